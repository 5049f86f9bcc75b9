// A picture as an RTF group: rendered into a bitmap and wrapped in a
// metafile holding one stretch-DIB record, written as hex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/platform/Picture.h"
#include "editor/platform/PictureRaster.h"

namespace kest {

// The picture group for a picture shown at pictureWidth x pictureHeight
// pixels; empty when there is nothing to draw. Without an installed
// rasterizer a BMP picture still goes into the metafile, and PNG or JPEG
// bytes are embedded as they are.
[[nodiscard]] std::u16string PictureToRTF(const TGDIPPicture& picture, int pictureWidth, int pictureHeight);

// The BMP file image (14-byte file header, then a 24-bit DIB) of an image.
[[nodiscard]] std::vector<uint8_t> BmpFileImage(const TRasterImage& image);

}  // namespace kest
