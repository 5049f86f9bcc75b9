// The process-wide picture rasterizer slot.
#include "editor/platform/PictureRaster.h"

#include <atomic>

namespace kest {
namespace {
std::atomic<TPictureRasterizer> gRasterizer{nullptr};
}  // namespace

void SetPictureRasterizer(TPictureRasterizer rasterizer) noexcept { gRasterizer.store(rasterizer); }
TPictureRasterizer PictureRasterizer() noexcept { return gRasterizer.load(); }

}  // namespace kest
