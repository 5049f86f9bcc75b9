// Picture bytes for tests, encoded by Qt as an image file would hold them.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

namespace kest::test {

inline std::vector<uint8_t> EncodedImage(const QImage& image, const char* format = "PNG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return {bytes.begin(), bytes.end()};
}

// A PNG of one colour.
inline std::vector<uint8_t> PngBytes(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return EncodedImage(image);
}

}  // namespace kest::test
