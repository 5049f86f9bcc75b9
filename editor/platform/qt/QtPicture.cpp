// Picture decoding for the Qt canvas, cached on the picture object.
#include "editor/platform/qt/QtPicture.h"

#include <QByteArray>
#include <QSvgRenderer>

namespace kest {

TQtDecodedPicture::TQtDecodedPicture(const TGDIPPicture& picture) {
  const auto& data = picture.Data();
  if (data.empty()) return;
  const QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
  if (picture.Format() == TPictureFormat::pfSVG) {
    auto renderer = std::make_unique<QSvgRenderer>(bytes);
    if (renderer->isValid()) FSvg = std::move(renderer);
    return;
  }
  // The format sniffed from the bytes is only a hint: QImage reads the
  // header itself and refuses what it cannot decode.
  FImage.loadFromData(bytes);
}

TQtDecodedPicture::~TQtDecodedPicture() = default;

bool TQtDecodedPicture::IsValid() const noexcept { return FSvg != nullptr || !FImage.isNull(); }

QSize TQtDecodedPicture::NaturalSize() const {
  if (FSvg) return FSvg->defaultSize();
  return FImage.size();
}

void TQtDecodedPicture::Paint(QPainter& painter, const QRectF& target) const {
  if (FSvg) FSvg->render(&painter, target);
  else if (!FImage.isNull()) painter.drawImage(target, FImage);
}

std::shared_ptr<const TQtDecodedPicture> DecodedPicture(const TGDIPPicture& picture) {
  if (picture.Empty()) return nullptr;
  auto cached = std::dynamic_pointer_cast<TQtDecodedPicture>(picture.Decoded());
  if (!cached) {
    cached = std::make_shared<TQtDecodedPicture>(picture);
    picture.SetDecoded(cached);
  }
  return cached;
}

}  // namespace kest
