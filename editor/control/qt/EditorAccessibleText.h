// The editor's document as assistive technology reads it: one string with
// offsets, mapped to and from the engine's (element, index) places, and the
// text units, geometry and attributes a screen reader asks for by offset.
#pragma once

#include <QString>
#include <QTextBoundaryFinder>

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/platform/Color.h"
#include "editor/platform/Geometry.h"

namespace kest {

class TKestRichEditor;
class TKestRichEditorBase;
class TREElement;

// A range of offsets, [Start, End).
struct TTextRange {
  int Start = 0;
  int End = 0;
  bool operator==(const TTextRange&) const = default;
};

// A caret place as the engine keeps it.
struct TTextPlace {
  TREElement* Element = nullptr;
  int Index = 0;
};

// The text: every text run gives its characters, a paragraph break (or a
// rule, which also ends a paragraph) one "\n", a tab "\t" and a picture or
// graphic U+FFFC. Bullets, list numbers and list markers give nothing: they
// are drawn, not typed, and the caret never stands inside them; a screen
// reader learns of lists from the indentation, not from the text. A merge
// field reads as its name, without the guillemets it is shown in.
//
// Built from the document as it is and not kept up to date: IsCurrent tells
// whether the document changed since (the engine's content version and
// modification index, which every edit moves).
class TAccessibleText {
 public:
  explicit TAccessibleText(const TKestRichEditorBase& editor);

  [[nodiscard]] const QString& Text() const noexcept { return FText; }
  [[nodiscard]] int Length() const noexcept { return static_cast<int>(FText.size()); }
  [[nodiscard]] bool IsCurrent(const TKestRichEditorBase& editor) const noexcept;

  // The offsets element i gives its characters at: [Start(i), End(i)).
  [[nodiscard]] int Start(int i) const { return FStarts[static_cast<size_t>(i)]; }
  [[nodiscard]] int End(int i) const { return FStarts[static_cast<size_t>(i) + 1]; }
  // The element whose character stands at offset (0 <= offset < Length()).
  [[nodiscard]] int ElementAt(int offset) const;

  // The offset of a caret or selection end; 0 for no element.
  [[nodiscard]] int OffsetOf(const TKestRichEditorBase& editor, const TREElement* element, int index) const;
  // Where the caret stands for offset (clamped to the text): inside a run;
  // at the end of a run that ends there; at a line's first place (after its
  // bullet) after a break, tab or picture; at the document's end.
  [[nodiscard]] TTextPlace PlaceOf(const TKestRichEditorBase& editor, int offset) const;

  // The paragraph holding offset with the "\n" that ends it; at the end of
  // a text that ends in a break, the empty paragraph after it.
  [[nodiscard]] TTextRange Paragraph(int offset) const;
  // The grapheme, word or sentence holding offset, found in its paragraph.
  // Words alternate with what lies between them (spaces, punctuation), so
  // every offset lies in one unit. At the text's end: the empty range there
  // for a grapheme, the last unit otherwise.
  [[nodiscard]] TTextRange Unit(QTextBoundaryFinder::BoundaryType type, int offset) const;
  // The laid-out line holding offset, from the editor's line table (laid
  // out as far as needed): a wrapped paragraph gives one range per line,
  // the break belongs to the line it ends.
  [[nodiscard]] TTextRange Line(TKestRichEditorBase& editor, int offset) const;

  // The box of the character at offset in content coordinates: its left
  // edge where a caret before it is drawn, its right edge where a caret
  // after it is drawn (measured in its font where that caret goes to the
  // next line), the height of its line. Nothing outside the text.
  [[nodiscard]] std::optional<TRect> CharacterBox(TKestRichEditor& editor, int offset) const;
  // The offset a click at content point p would put the caret at, found
  // from the positions the last paint recorded; -1 for an empty document.
  [[nodiscard]] int OffsetAtPoint(TKestRichEditor& editor, TPoint p) const;

  // The attributes of the character at offset (the last character at the
  // end of the text) in the IAccessible2 form, "name:value;" each:
  // font-family, font-size (points), font-weight, font-style,
  // text-underline-type and -style, text-line-through-type, text-position,
  // color and background-color as rgb(r,g,b) as painted (a link in the
  // link colour, system colours from colors), invalid:spelling on a word
  // marked as misspelt and link-url for a link. run receives the extent of
  // the characters around offset with the same attributes, inside its
  // paragraph.
  [[nodiscard]] QString Attributes(const TKestRichEditor& editor, const TSystemColorTable& colors, int offset,
                                   TTextRange& run) const;

 private:
  QString FText;
  // FStarts[i] is Start(i); one more entry holds the length.
  std::vector<int> FStarts;
  uint64_t FContentVersion = 0;
  int FModifyIndex = 0;
  int FCount = 0;
};

}  // namespace kest
