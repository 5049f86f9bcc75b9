// Where the picture of an IMG tag comes from: bytes in a data: URI, a local
// file (a plain path or a file:// URL), or an address that is never fetched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../../platform/Picture.h"

namespace kest {

enum class TPictureSourceKind : uint8_t { psData, psLocalFile, psRemote };

struct TPictureSource {
  TPictureSourceKind Kind = TPictureSourceKind::psRemote;
  std::vector<uint8_t> Bytes;  // psData: the decoded payload
  std::string Path;            // psLocalFile: the file (UTF-8)
};

// data: URIs are decoded (base64, or percent-encoded bytes). "file:" URLs
// naming this machine (no host or "localhost") and plain paths are local;
// a relative path is taken from baseDirectory when that is given. Every
// other scheme, and "//host/...", is remote.
[[nodiscard]] TPictureSource ClassifyPictureSource(std::u16string_view src, const std::string& baseDirectory);

// Loads a local picture: only a regular file whose bytes are a picture
// format the editor knows; false (picture untouched) otherwise.
bool LoadLocalPicture(const std::string& path, TGDIPPicture& picture);

}  // namespace kest
