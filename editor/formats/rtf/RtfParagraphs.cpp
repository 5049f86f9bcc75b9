// Assembling read paragraphs into the element list with list markers.
#include "editor/formats/rtf/RtfParagraphs.h"

namespace kest {

void TRtfParagraphs::Add(std::unique_ptr<TREElement> element) { FOpen.Content.push_back(std::move(element)); }

TREElement* TRtfParagraphs::Last() const noexcept {
  return FOpen.Content.empty() ? nullptr : FOpen.Content.back().get();
}

void TRtfParagraphs::RemoveLast() {
  if (!FOpen.Content.empty()) FOpen.Content.pop_back();
}

void TRtfParagraphs::EndParagraph(TAlignment alignment, int leftIndent, const TRtfListMark& list,
                                  const TFont& breakFont) {
  FOpen.Alignment = alignment;
  FOpen.LeftIndent = list.Key != 0 ? 0 : leftIndent;
  FOpen.List = list;
  FOpen.BreakFont = breakFont;
  for (auto& e : FOpen.Content) {
    e->EditStyle()->Alignment = alignment;
    e->SetLeftIndent(FOpen.LeftIndent);
  }
  FDone.push_back(std::move(FOpen));
  FOpen = TParagraph{};
}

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
    out.push_back(std::move(b));
  };
  for (TParagraph& p : FDone) {
    const bool listed = p.List.Key != 0;
    const bool previousListed = previous != nullptr && previous->List.Key != 0;
    // More text of the item before belongs to that item's list.
    if (listed && previousListed && p.List.Continuation) p.List.Key = previous->List.Key;
    if (listed && previousListed && previous->List.Key == p.List.Key) {
      breakAfter(*previous);
      if (!p.List.Continuation) bullet(p);
    } else {
      if (previousListed) out.push_back(std::make_unique<TBulletEnd>());
      else if (previous != nullptr) breakAfter(*previous);
      if (listed) {
        auto start = std::make_unique<TBulletStart>();
        start->EditStyle()->Font = defaultFont;
        out.push_back(std::move(start));
        itemIndex = 0;
        bullet(p);
      }
    }
    for (auto& e : p.Content) out.push_back(std::move(e));
    previous = &p;
  }
  if (previous != nullptr && previous->List.Key != 0) out.push_back(std::make_unique<TBulletEnd>());
  FDone.clear();
  return out;
}

}  // namespace kest
