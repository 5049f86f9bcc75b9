// Assembling read paragraphs into the element list with list markers.
#include "editor/formats/rtf/RtfParagraphs.h"

#include <algorithm>

#include "editor/engine/ElementKinds.h"

namespace kest {

void TRtfParagraphs::Add(std::unique_ptr<TREElement> element) { FOpen.Content.push_back(std::move(element)); }

TREElement* TRtfParagraphs::Last() const noexcept {
  return FOpen.Content.empty() ? nullptr : FOpen.Content.back().get();
}

void TRtfParagraphs::RemoveLast() {
  if (!FOpen.Content.empty()) FOpen.Content.pop_back();
}

namespace {

// How far list text stands in from where the list starts, as the editor's
// own lists do.
constexpr int kListIndent = 24;

}  // namespace

// Closes the open paragraph with attributes that are passed in only now, at its end, and starts a
// fresh one.
void TRtfParagraphs::EndParagraph(TAlignment alignment, int leftIndent, const TRtfListMark& list,
                                  const TFont& breakFont) {
  FOpen.Alignment = alignment;
  FOpen.LeftIndent = leftIndent;
  FOpen.List = list;
  FOpen.BreakFont = breakFont;
  // Alignment is final here and goes onto the elements at once. The left indent waits for
  // Assemble, which may replace it with the list's.
  for (auto& e : FOpen.Content) e->EditStyle()->Alignment = alignment;
  FDone.push_back(std::move(FOpen));
  FOpen = TParagraph{};
}

// The note's paragraphs go straight behind the finished ones, so a document paragraph still open
// at this point would end up after them.
void TRtfParagraphs::AppendNote(TRtfParagraphs& note, const std::u16string& label, const TFont& defaultFont) {
  if (note.HasContent()) note.EndParagraph(taLeftJustify, 0, {}, defaultFont);
  // A note without any text still gets one paragraph, so that its label has a place to stand.
  if (note.FDone.empty()) {
    note.FDone.emplace_back();
    note.FDone.back().BreakFont = defaultFont;
  }
  TParagraph& first = note.FDone.front();
  // Writers put the note's number and a tab or space before its text: the
  // label stands in for them.
  while (!first.Content.empty()) {
    // Tabs and runs of nothing but blanks are removed whole, and the first run with other text
    // loses just its leading blanks.
    TREElement* e = first.Content.front().get();
    if (IsText(e)) {
      const size_t at = e->Text.find_first_not_of(u" \t");
      if (at != std::u16string::npos) {
        e->Text.erase(0, at);
        break;
      }
    } else if (!IsTab(e)) {
      break;
    }
    first.Content.erase(first.Content.begin());
  }
  TREElement* lead = first.Content.empty() ? nullptr : first.Content.front().get();
  // The label joins the first run only when that is plain text. In a link or a superscript it
  // would become part of the link or be raised with it, so it gets a run of its own.
  if (IsText(lead) && lead->Style().URL.empty() && lead->Style().Baseline == tbRegular) {
    lead->Text = label + u" " + lead->Text;
  } else {
    auto run = std::make_unique<TTextElement>();
    run->ChangeStyle([&](TElementStyle& style) {
      style.Font = IsText(lead) ? lead->Style().Font : first.BreakFont;
      style.TextColor = IsText(lead) ? lead->Style().TextColor : defaultFont.Color;
      style.Font.Color = style.TextColor;
      style.Alignment = first.Alignment;
    });
    run->Text = label + u" ";
    first.Content.insert(first.Content.begin(), std::move(run));
  }
  for (TParagraph& p : note.FDone) FDone.push_back(std::move(p));
  note.FDone.clear();
}

// Breaks are written when the next paragraph begins, so the last one gets none. The finished
// paragraphs are consumed: their elements move to the result, while previous is still read for its
// list, indent and break font.
TElementList TRtfParagraphs::Assemble(const TFont& defaultFont) {
  TElementList out;
  const TParagraph* previous = nullptr;
  int itemIndex = 0;
  const auto breakAfter = [&](const TParagraph& p) {
    auto lineBreak = std::make_unique<TLineBreakElement>();
    lineBreak->ChangeStyle([&](TElementStyle& style) {
      style.Font = p.BreakFont;
      style.Alignment = p.Alignment;
    });
    lineBreak->SetLeftIndent(p.LeftIndent);
    out.push_back(std::move(lineBreak));
  };
  const auto bullet = [&](const TParagraph& p) {
    auto b = std::make_unique<TBulletElement>();
    b->ChangeStyle([&](TElementStyle& style) {
      // The bullet follows the font of the item's first element, without bold or other styles, so
      // it must be built before the content is moved out.
      style.Font = p.Content.empty() ? defaultFont : p.Content.front()->Style().Font;
      style.Font.Style = {};
      style.BulletFont = defaultFont.Name;
    });
    b->Type = p.List.Type;
    b->Index = itemIndex++;
    b->ChangeStyle([&](TElementStyle& style) {
      style.TextColor = defaultFont.Color;
      style.Alignment = p.Alignment;
    });
    b->SetLeftIndent(p.LeftIndent);
    out.push_back(std::move(b));
  };
  int listIndent = kListIndent;
  for (TParagraph& p : FDone) {
    const bool listed = p.List.Key != 0;
    const bool previousListed = previous != nullptr && previous->List.Key != 0;
    // More text of the item before belongs to that item's list.
    if (listed && previousListed && p.List.Continuation) p.List.Key = previous->List.Key;
    // Only neighbours are compared, so a plain paragraph between two items with the same key
    // splits them into two lists.
    const bool sameList = listed && previousListed && previous->List.Key == p.List.Key;
    // Every item takes the indent its list starts with (the first item's
    // own, at least the list indent), whatever indent the item names: items
    // of one list line up.
    if (listed && !sameList) listIndent = std::clamp(p.LeftIndent, kListIndent, 0xFFFF);
    // With a first item at 10, the whole list stands at 24 and starts at 0; with a first item at
    // 48, it stands at 48 and starts at 24.
    if (listed) p.LeftIndent = listIndent;
    if (sameList) {
      breakAfter(*previous);
      if (!p.List.Continuation) bullet(p);
    } else {
      // The end marker of a list already ends the paragraph, so no line break is added to it.
      if (previousListed) out.push_back(std::make_unique<TBulletEnd>());
      else if (previous != nullptr) breakAfter(*previous);
      // A continuation with no list before it also comes here, and gets a bullet like a first
      // item.
      if (listed) {
        auto start = std::make_unique<TBulletStart>();
        start->EditStyle()->Font = defaultFont;
        start->SetLeftIndent(listIndent);
        start->StartIndent = listIndent - kListIndent;
        out.push_back(std::move(start));
        itemIndex = 0;
        bullet(p);
      }
    }
    for (auto& e : p.Content) {
      e->SetLeftIndent(p.LeftIndent);
      out.push_back(std::move(e));
    }
    previous = &p;
  }
  // A list that runs to the last paragraph has no follower to close it.
  if (previous != nullptr && previous->List.Key != 0) out.push_back(std::make_unique<TBulletEnd>());
  FDone.clear();
  return out;
}

}  // namespace kest
