// Turning a picture object into pixels, for writers that embed bitmaps. The
// decoders live in a platform layer, which installs its rasterizer here.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/platform/Picture.h"

namespace kest {

// Value type: Width x Height pixels, top row first, each 0xAARRGGBB.
struct TRasterImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

// Draws picture stretched over a white width x height image; false when the
// picture does not decode.
using TPictureRasterizer = bool (*)(const TGDIPPicture& picture, int width, int height, TRasterImage& image);

// The process-wide rasterizer (nil until a platform layer installs one):
// decoding images is a service of the platform, like its codecs.
void SetPictureRasterizer(TPictureRasterizer rasterizer) noexcept;
[[nodiscard]] TPictureRasterizer PictureRasterizer() noexcept;

}  // namespace kest
