// Pictures of RTF "\pict" groups: PNG and JPEG bytes kept as they are, a
// device-independent bitmap (bare or inside a metafile) turned into a BMP.
#pragma once

#include <optional>
#include <string_view>

#include "editor/platform/Picture.h"

namespace kest {

// The BMP file image for a DIB (bitmap info header, colour table, bits);
// nothing when the header is not a usable one or the bits are cut short.
[[nodiscard]] std::optional<std::vector<uint8_t>> BmpFromDib(std::string_view dib);
// The DIB of the first stretch-DIB or DIB-stretch-blit record of a Windows
// metafile (with or without its placeable header); empty when none.
[[nodiscard]] std::string_view DibFromMetafile(std::string_view metafile);

}  // namespace kest
