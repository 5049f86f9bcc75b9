// The picture rasterizer on Qt's decoders, for writers that embed bitmaps.
#pragma once

namespace kest {

// Installs the Qt rasterizer as the process-wide one (see PictureRaster.h).
void InstallQtPictureRasterizer() noexcept;

}  // namespace kest
