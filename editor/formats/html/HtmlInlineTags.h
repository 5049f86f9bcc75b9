// The character formatting the HTML writer puts around text, as tags that
// always nest: they open in one fixed order (link, background, font, bold,
// italic, underline, strike-out, baseline), and a change closes the open
// tags from the first one that differs inward before opening the new ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/engine/ElementStyle.h"
#include "editor/platform/Color.h"

namespace kest {

// What a run needs beyond the text around it; an empty field writes no tag.
struct THtmlInline {
  std::u16string Link;
  TColor Background = clNone;
  std::u16string FontName;
  int FontSize = 0;
  TColor Color = clNone;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  TTextBaseLine Baseline = tbRegular;
};

class THtmlInlineTags {
 public:
  // Closes and opens the tags that take the open formatting to format.
  void Change(std::u16string& out, const THtmlInline& format);
  // Closes every open tag (at the end of a paragraph or list item).
  void CloseAll(std::u16string& out);
  [[nodiscard]] const THtmlInline& Current() const noexcept { return FCurrent; }

 private:
  enum TLevel : uint8_t { lLink, lBackground, lFont, lBold, lItalic, lUnderline, lStrikeOut, lBaseline, lCount };

  [[nodiscard]] static bool Same(TLevel level, const THtmlInline& a, const THtmlInline& b);
  [[nodiscard]] static bool Wanted(TLevel level, const THtmlInline& format);
  static void Open(std::u16string& out, TLevel level, const THtmlInline& format);
  // Closes the open tags of level from and inward.
  void CloseFrom(std::u16string& out, int from);

  THtmlInline FCurrent;
  std::array<TLevel, lCount> FOpen{};
  int FOpenCount = 0;
};

}  // namespace kest
