// Decoding a picture object's bytes for drawing with Qt: raster formats with
// QImage, SVG with QSvgRenderer, kept in the picture's decode cache.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <memory>

#include "editor/platform/Picture.h"

class QSvgRenderer;

namespace kest {

// One decoded picture: an image, a vector renderer, or nothing when the
// bytes could not be decoded (so they are not tried again on every paint).
class TQtDecodedPicture : public TDecodedPicture {
 public:
  explicit TQtDecodedPicture(const TGDIPPicture& picture);
  ~TQtDecodedPicture() override;

  [[nodiscard]] bool IsValid() const noexcept;
  // Size in pixels the picture draws at when not stretched.
  [[nodiscard]] QSize NaturalSize() const;
  void Paint(QPainter& painter, const QRectF& target) const;

 private:
  QImage FImage;
  std::unique_ptr<QSvgRenderer> FSvg;
};

// The decoded form of picture, decoded on first use and cached on it.
[[nodiscard]] std::shared_ptr<const TQtDecodedPicture> DecodedPicture(const TGDIPPicture& picture);

}  // namespace kest
