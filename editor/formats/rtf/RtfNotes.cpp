// The RTF reader's footnotes and endnotes: a superscript number where a note
// is anchored, the notes' text as numbered paragraphs after the document's.
#include <utility>

#include "editor/formats/rtf/RtfReaderCore.h"

namespace kest {
namespace {

std::u16string Decimal(int n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

// Endnotes count in lower-case roman numerals, as word processors number
// them by default, so an endnote's mark is never taken for a footnote's.
std::u16string Roman(int n) {
  if (n <= 0 || n >= 4000) return Decimal(n);
  static constexpr std::pair<int, std::u16string_view> kParts[] = {
      {1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"}, {90, u"xc"}, {50, u"l"},
      {40, u"xl"},  {10, u"x"},   {9, u"ix"},  {5, u"v"},    {4, u"iv"},  {1, u"i"}};
  std::u16string out;
  for (const auto& [value, part] : kParts)
    for (; n >= value; n -= value) out += part;
  return out;
}

std::u16string NoteLabel(bool endnote, int number) { return endnote ? Roman(number) : Decimal(number); }

}  // namespace

void TRtfReader::NoteAnchor() {
  // Inside its note the mark repeats the number, which the note's label gives.
  if (State().Note >= 0 || State().Dest != TRtfDest::rdNormal || State().Char.Hidden) return;
  Flush();
  // Numbered as the next footnote; "\ftnalt" in the note renumbers it.
  const std::u16string label = NoteLabel(false, FFootnotes + 1);
  TRtfCharState& c = State().Char;
  const TTextBaseLine baseline = c.Baseline;
  c.Baseline = tbSuperScript;
  Emit(label);
  c.Baseline = baseline;
  auto* last = dynamic_cast<TTextElement*>(Out().Last());
  FAnchor = {};
  if (last != nullptr && last->Text.size() >= label.size())
    FAnchor = {last, last->Text.size() - label.size(), label.size()};
}

void TRtfReader::OpenNote() {
  TRtfNote note;
  note.Number = ++FFootnotes;
  // The paragraph the note is anchored in goes on after it.
  note.ListLabel = std::move(FListLabel);
  note.ListLabelSeen = FListLabelSeen;
  note.CellTab = FCellTab;
  FListLabel.clear();
  FListLabelSeen = false;
  FCellTab = false;
  FNotes.push_back(std::move(note));
  TRtfGroupState& s = State();
  s.Note = static_cast<int>(FNotes.size()) - 1;
  // The note is no part of the anchor's superscript, link or list item.
  s.Para = {};
  s.Char.Baseline = tbRegular;
  s.Char.URL.clear();
}

void TRtfReader::NoteIsEndnote() {
  if (State().Note < 0) return;
  TRtfNote& note = FNotes[static_cast<size_t>(State().Note)];
  if (note.Endnote) return;
  if (note.Number == FFootnotes) --FFootnotes;
  note.Endnote = true;
  note.Number = ++FEndnotes;
  if (FAnchor.Element != nullptr) {
    const std::u16string label = NoteLabel(true, note.Number);
    FAnchor.Element->Text.replace(FAnchor.At, FAnchor.Length, label);
    FAnchor.Length = label.size();
  }
}

void TRtfReader::CloseNote(TRtfNote& note) {
  if (Out().HasContent()) EndParagraph();
  FListLabel = std::move(note.ListLabel);
  FListLabelSeen = note.ListLabelSeen;
  FCellTab = note.CellTab;
  FAnchor = {};
}

void TRtfReader::AppendNotes() {
  for (const bool endnotes : {false, true})
    for (TRtfNote& note : FNotes)
      if (note.Endnote == endnotes)
        FParagraphs.AppendNote(*note.Paragraphs, NoteLabel(endnotes, note.Number), FOptions.DefaultFont);
}

}  // namespace kest
