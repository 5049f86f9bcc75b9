// Where the picture of an IMG tag comes from: bytes in a data: URI, a local
// file (a plain path or a file:// URL), or an address that is never fetched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/platform/Picture.h"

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

// The largest picture file read.
inline constexpr uintmax_t kMaxPictureFileBytes = 64u * 1024 * 1024;

// Loads a local picture: only a regular file of at most kMaxPictureFileBytes
// whose first bytes are a picture format the editor knows (checked before
// the rest is read); false (picture untouched) otherwise.
bool LoadLocalPicture(const std::string& path, TGDIPPicture& picture);

// Loads a picture a page names: only from the page's folder or below it
// (symbolic links resolved first, so none leads out), never without a folder
// (pasted or dropped HTML). A page cannot make the editor read other files.
bool LoadPagePicture(const std::string& path, const std::string& pageFolder, TGDIPPicture& picture);

}  // namespace kest
