// The lines of the last layout pass, so painting, hit testing and the scroll
// range find a line by binary search instead of walking every element, and an
// edit re-lays out only the lines it touched.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editor/engine/LayoutRecords.h"

namespace kest {

// One laid-out line: where it starts and where the next one starts, its top,
// height and extent (as TLineInfo::Extent).
struct TLaidLine {
  TLineStart Start;
  TLineStart End;
  int Y = 0;
  int Height = 0;
  int Extent = 0;
  // The line follows a paragraph break or starts the document.
  bool StartsParagraph = false;
  // Not a line: the first paragraphs of the document, not laid out at the
  // present width yet, kept at the height they had (see StartAt).
  bool Estimated = false;
};

// What lines are broken against besides the elements; a change of any of
// them lays every line out again.
struct TLayoutKey {
  int Width = -1;
  int LeftMargin = 0;
  int TopMargin = 0;
  int VisibleWidth = 0;
  double DPIratio = 0;
  double ZoomFactor = 0;
  int TabSize = 0;
  std::u16string TabStops;
  bool operator==(const TLayoutKey&) const = default;
};

// The lines in document order. Lines [0, Valid()) are laid out for the
// present document at their y; the lines after them come from an earlier
// pass over elements that have not changed since and are kept to be reused
// (with a new y) when layout reaches them again. Where a change removed
// lines, the kept ones leave a gap that layout fills.
class TLineTable {
 public:
  [[nodiscard]] const std::vector<TLaidLine>& Lines() const noexcept { return FLines; }
  [[nodiscard]] size_t Valid() const noexcept { return FValid; }
  [[nodiscard]] bool Empty() const noexcept { return FValid == 0; }
  [[nodiscard]] const TLaidLine& operator[](size_t i) const noexcept { return FLines[i]; }
  [[nodiscard]] const TLaidLine& LastValid() const noexcept { return FLines[FValid - 1]; }

  // Forgets every line: the next pass lays out from the top.
  void Clear() noexcept;
  // Forgets every line but stands in the elements before element index (a
  // paragraph's first) by one estimated line ending at y, so layout goes on
  // from that paragraph where it stood: the view keeps its place when the
  // width changes far down a document.
  void StartAt(int index, int y, int topMargin);
  // Whether the first line is the estimated one, and the element it ends at.
  [[nodiscard]] bool HasEstimate() const noexcept { return FValid > 0 && FLines[0].Estimated; }
  // Puts lines laid out for the estimated part in its place; the lines after
  // move down by what the part grew.
  void ReplaceEstimate(std::vector<TLaidLine>&& laid);
  // Elements [index, index + removed) were replaced by inserted new ones
  // (an element changed in place is (index, 1, 1)). Lines over the change and
  // the lines of its paragraph before it are dropped; later lines keep their
  // place with their element indexes moved on.
  void NoteChange(int index, int removed, int inserted);

  // First valid line whose bottom lies below y; Valid() when none does.
  [[nodiscard]] size_t LineAtY(int y) const noexcept;
  // Last valid line that starts at or before element index (a line of the
  // element itself when it starts one); 0 when there is none.
  [[nodiscard]] size_t LineOfElement(int index) const noexcept;
  // The widest valid line's extent.
  [[nodiscard]] int WidestExtent() const noexcept;

  // Layout's side: the valid lines end at Valid(); lines laid out from there
  // replace the kept lines [Valid(), keepFrom) and the kept lines from
  // keepFrom on follow them.
  void Splice(std::vector<TLaidLine>&& laid, size_t keepFrom);
  // Kept line Valid() is valid again, at y.
  void Reuse(int y) noexcept;
  // Forgets the kept lines (layout reached the document's end).
  void DropKept();

 private:
  std::vector<TLaidLine> FLines;
  size_t FValid = 0;
};

}  // namespace kest
