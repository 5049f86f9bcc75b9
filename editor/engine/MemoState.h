// The document-level state a native stream carries: selection and caret as
// positions, scroll offset, authoring details, default font and colours.
#pragma once

#include <cstdint>
#include <string>

#include "editor/platform/Color.h"
#include "editor/platform/Font.h"
#include "editor/engine/Elements.h"

namespace kest {

// The numbers are fixed: streams store them.
enum TRTEProducer : uint8_t { pVCL = 0, pFMX = 1 };

// Plain state record; the stream reader fills it and applies it.
class TMemoState {
 public:
  int Version = 0;
  int SelectionFromIndex = 0;
  int CaretIndex = 0;
  int SelectionTo = 0;
  int SelectionFrom = 0;
  int Caret = 0;
  int SelectionToIndex = 0;
  int Top = 0;
  int Left = 0;
  std::u16string Author;
  TRTEProducer Producer = pVCL;
  std::u16string Tags;
  std::u16string LastModifiedBy;
  std::u16string Comments;
  TFont DefaultFont;
  TColor Color = 0;
  TColor TextColor = 0;

  // Colours in the streamed red-green-blue order, resolved when read.
  [[nodiscard]] uint32_t ColorC() const noexcept { return SwapRedBlue(ColorToRGB(Color)); }
  void SetColorC(uint32_t value) noexcept { Color = SwapRedBlue(value); }
  [[nodiscard]] uint32_t TextColorC() const noexcept { return SwapRedBlue(ColorToRGB(TextColor)); }
  void SetTextColorC(uint32_t value) noexcept { TextColor = value == 0 ? 0 : SwapRedBlue(value); }

  [[nodiscard]] const std::u16string& FontName() const noexcept { return DefaultFont.Name; }
  void SetFontName(std::u16string value) { DefaultFont.Name = std::move(value); }
  // 8 when the font reports size 0.
  [[nodiscard]] int FontSize() const noexcept { return DefaultFont.Size() == 0 ? 8 : DefaultFont.Size(); }
  void SetFontSize(int value) noexcept { DefaultFont.SetSize(value); }
  [[nodiscard]] TFontStyles FontStyle() const noexcept { return DefaultFont.Style; }
  void SetFontStyle(TFontStyles value) noexcept { DefaultFont.Style = value; }
};

}  // namespace kest
