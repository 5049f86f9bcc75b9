// Colours as the editor stores them: 32-bit values with red in the low byte,
// the "no colour" marker and the system colours resolved by ColorToRGB.
#pragma once

#include <array>
#include <cstdint>

namespace kest {

// Red in bits 0-7, green in 8-15, blue in 16-23. A top byte of 0xFF marks a
// system colour whose low byte is the system colour index.
using TColor = uint32_t;

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) noexcept {
  return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}
constexpr uint8_t GetRValue(TColor c) noexcept { return c & 0xFF; }
constexpr uint8_t GetGValue(TColor c) noexcept { return (c >> 8) & 0xFF; }
constexpr uint8_t GetBValue(TColor c) noexcept { return (c >> 16) & 0xFF; }

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

constexpr TColor SystemColor(uint8_t index) noexcept { return 0xFF000000u | index; }
constexpr bool IsSystemColor(TColor c) noexcept { return (c & 0xFF000000u) == 0xFF000000u; }

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// Resolves a system colour to a real one from a fixed table of the classic
// desktop defaults (so output does not depend on the desktop theme). Every
// other value, clNone included, passes through unchanged.
TColor ColorToRGB(TColor color) noexcept;

// A text colour as elements keep it: clWindowText stands for "the default
// colour" (the palette's text on screen, black on paper, the automatic colour
// in files) and is kept; any other colour is resolved to RGB.
[[nodiscard]] inline TColor StoredTextColor(TColor color) noexcept {
  return color == clWindowText ? color : ColorToRGB(color);
}

// The value of every system colour, by index.
using TSystemColorTable = std::array<TColor, 31>;
// The classic desktop defaults ColorToRGB uses.
[[nodiscard]] const TSystemColorTable& ClassicSystemColors() noexcept;
// ColorToRGB with the system colours taken from table.
[[nodiscard]] TColor ColorToRGB(TColor color, const TSystemColorTable& table) noexcept;

}  // namespace kest
