// The picture object a picture element owns: the encoded image bytes exactly
// as loaded, the sniffed format and the natural size read from the headers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/platform/Geometry.h"

namespace kest {

enum class TPictureFormat : uint8_t { pfNone, pfUnknown, pfBMP, pfGIF, pfPNG, pfJPEG, pfICO, pfTIFF, pfSVG };

// What a platform layer decoded from a picture's bytes, kept so a picture is
// not decoded again on every paint.
class TDecodedPicture {
 public:
  virtual ~TDecodedPicture() = default;
};

// Value type; copies share the bytes. Holds no pixels: decoding and drawing belong to the platform
// layer, which reads Data(). Loading never fails hard: bytes of an unknown
// or malformed image are kept with format pfUnknown (or the sniffed format
// with size 0 x 0 when its header is cut short). Only a picture without
// bytes is Empty.
class TGDIPPicture {
 public:
  TGDIPPicture() = default;

  // Replaces the content; an empty byte string empties the picture.
  void LoadFromBytes(std::vector<uint8_t> bytes);
  // Reads a whole file; returns false (and leaves the picture empty) when
  // the file cannot be read.
  bool LoadFromFile(const std::string& path);
  void Clear() noexcept;
  void Assign(const TGDIPPicture& source) { *this = source; }

  [[nodiscard]] bool Empty() const noexcept { return Data().empty(); }
  [[nodiscard]] const std::vector<uint8_t>& Data() const noexcept { return FData ? *FData : NoBytes(); }
  [[nodiscard]] TPictureFormat Format() const noexcept { return FFormat; }
  // Natural size in pixels; 0 x 0 when the header does not give one.
  [[nodiscard]] int Width() const noexcept { return FSize.cx; }
  [[nodiscard]] int Height() const noexcept { return FSize.cy; }

  // The decode cache: one slot per loaded content, shared by the copies of
  // the picture, so a copy made before the first paint profits too. Loading
  // or clearing starts a new empty slot; equality ignores it.
  [[nodiscard]] std::shared_ptr<TDecodedPicture> Decoded() const noexcept {
    return FDecoded ? FDecoded->Value : nullptr;
  }
  void SetDecoded(std::shared_ptr<TDecodedPicture> value) const;

  bool operator==(const TGDIPPicture& other) const noexcept {
    return FFormat == other.FFormat && FSize == other.FSize && (FData == other.FData || Data() == other.Data());
  }

 private:
  struct TDecodeSlot {
    std::shared_ptr<TDecodedPicture> Value;
  };

  static const std::vector<uint8_t>& NoBytes() noexcept;

  // The bytes never change once loaded, so copies of the picture (the undo
  // steps' among them) share them.
  std::shared_ptr<const std::vector<uint8_t>> FData;
  TPictureFormat FFormat = TPictureFormat::pfNone;
  TSize FSize;
  mutable std::shared_ptr<TDecodeSlot> FDecoded;
};

// Sniffs the format from the leading bytes (SVG by its root element).
[[nodiscard]] TPictureFormat SniffPictureFormat(const std::vector<uint8_t>& bytes) noexcept;
// Reads the natural size from the header of the given format; 0 x 0 when the
// header is missing, cut short or malformed. Never reads outside bytes.
[[nodiscard]] TSize ReadPictureSize(const std::vector<uint8_t>& bytes, TPictureFormat format) noexcept;

}  // namespace kest
