// The byte stream the format readers and writers work on: a growable byte
// buffer with a position, bounds-checked reads and little-endian integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kest {

// Value type. Reads never go past the end: a read that does not fit leaves
// the position where it was and returns false. Writes overwrite or extend
// the buffer at the position and move it on.
class TByteStream {
 public:
  TByteStream() = default;
  explicit TByteStream(std::vector<uint8_t> bytes) noexcept : FData(std::move(bytes)) {}

  [[nodiscard]] const std::vector<uint8_t>& Data() const noexcept { return FData; }
  [[nodiscard]] std::vector<uint8_t> TakeData() noexcept { FPosition = 0; return std::move(FData); }
  [[nodiscard]] size_t Size() const noexcept { return FData.size(); }
  [[nodiscard]] size_t Position() const noexcept { return FPosition; }
  // Clamped to the size.
  void SetPosition(size_t value) noexcept { FPosition = value < FData.size() ? value : FData.size(); }
  [[nodiscard]] size_t Remaining() const noexcept { return FData.size() - FPosition; }
  [[nodiscard]] bool AtEnd() const noexcept { return FPosition >= FData.size(); }

  bool ReadBytes(void* target, size_t count) noexcept;
  bool ReadBytes(std::vector<uint8_t>& target, size_t count);
  bool ReadString(std::string& target, size_t count);
  bool Skip(size_t count) noexcept;
  bool ReadU8(uint8_t& value) noexcept { return ReadBytes(&value, 1); }
  bool ReadLE(uint64_t& value, size_t width) noexcept;

  void WriteBytes(const void* source, size_t count);
  void WriteU8(uint8_t value) { WriteBytes(&value, 1); }
  void WriteLE(uint64_t value, size_t width);

 private:
  std::vector<uint8_t> FData;
  size_t FPosition = 0;
};

}  // namespace kest
