// Collects the paragraphs an RTF reader produces and assembles them into the
// editor's element list, turning list paragraphs into real lists.
#pragma once

#include <memory>
#include <vector>

#include "editor/engine/Context.h"

namespace kest {

// How a paragraph belongs to a list.
struct TRtfListMark {
  int Key = 0;                  // 0: no list; paragraphs with one key form one list
  TBulletType Type = btCircle;
  bool Continuation = false;    // more text of the item before, no bullet
};

// Identity type. Elements go into the open paragraph; EndParagraph closes
// it with the paragraph's attributes.
class TRtfParagraphs {
 public:
  TRtfParagraphs() = default;
  TRtfParagraphs(const TRtfParagraphs&) = delete;
  TRtfParagraphs& operator=(const TRtfParagraphs&) = delete;

  void Add(std::unique_ptr<TREElement> element);
  // The last element of the open paragraph, nil when it has none.
  [[nodiscard]] TREElement* Last() const noexcept;
  void RemoveLast();
  [[nodiscard]] bool HasContent() const noexcept { return !FOpen.Content.empty(); }
  void EndParagraph(TAlignment alignment, int leftIndent, const TRtfListMark& list, const TFont& breakFont);
  // Moves a note's paragraphs after the paragraphs read so far, the first
  // one led by label and a space in place of the note's own mark.
  void AppendNote(TRtfParagraphs& note, const std::u16string& label, const TFont& defaultFont);
  // The element list: a paragraph break between paragraphs, lists as
  // TBulletStart, bullet, item, { break, bullet, item }, TBulletEnd.
  [[nodiscard]] TElementList Assemble(const TFont& defaultFont);

 private:
  struct TParagraph {
    TElementList Content;
    TAlignment Alignment = taLeftJustify;
    int LeftIndent = 0;
    TRtfListMark List;
    TFont BreakFont;
  };
  TParagraph FOpen;
  std::vector<TParagraph> FDone;
};

}  // namespace kest
