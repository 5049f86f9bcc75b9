// Bounds-checked reading and little-endian writing on the byte stream the
// format readers and writers share.
#include "editor/formats/ByteStream.h"

#include <cstring>

namespace kest {

bool TByteStream::ReadBytes(void* target, size_t count) noexcept {
  // Comparing count with the bytes left, rather than adding it to the position, keeps a huge count
  // from wrapping round and passing.
  if (count > Remaining()) return false;
  // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
  if (count > 0) std::memcpy(target, FData.data() + FPosition, count);
  FPosition += count;
  return true;
}

bool TByteStream::ReadBytes(std::vector<uint8_t>& target, size_t count) {
  if (count > Remaining()) return false;  // checked before allocating
  target.assign(FData.begin() + static_cast<ptrdiff_t>(FPosition),
                FData.begin() + static_cast<ptrdiff_t>(FPosition + count));
  FPosition += count;
  return true;
}

bool TByteStream::ReadString(std::string& target, size_t count) {
  if (count > Remaining()) return false;
  target.assign(reinterpret_cast<const char*>(FData.data() + FPosition), count);
  FPosition += count;
  return true;
}

bool TByteStream::Skip(size_t count) noexcept {
  if (count > Remaining()) return false;
  FPosition += count;
  return true;
}

bool TByteStream::ReadLE(uint64_t& value, size_t width) noexcept {
  uint8_t bytes[8] = {};
  if (width > 8 || !ReadBytes(bytes, width)) return false;
  // Builds the value from the last byte down, so the first ends up lowest: bytes 34 12 (hex) with
  // width 2 give 0x1234. A failed read leaves value untouched; width 0 succeeds with 0.
  value = 0;
  for (size_t i = width; i > 0; --i) value = (value << 8) | bytes[i - 1];
  return true;
}

void TByteStream::WriteBytes(const void* source, size_t count) {
  if (count == 0) return;
  // Grows only by what sticks out: 4 bytes written at position 2 of a 5-byte buffer replace three
  // and make it 6 long.
  if (FPosition + count > FData.size()) FData.resize(FPosition + count);
  std::memcpy(FData.data() + FPosition, source, count);
  FPosition += count;
}

void TByteStream::WriteLE(uint64_t value, size_t width) {
  uint8_t bytes[8];
  for (size_t i = 0; i < width && i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  WriteBytes(bytes, width < 8 ? width : 8);
}

}  // namespace kest
