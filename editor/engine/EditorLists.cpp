// Bullet and numbered lists made from the selected paragraphs, retyped,
// dissolved, or cut in two around one item.
#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

// Left indent a list adds to its paragraphs.
constexpr int kListIndent = 24;

bool IsListPart(const TREElement* e) { return IsListStart(e) || IsListEnd(e) || IsBullet(e); }

// What a paragraph is made of between its breaks.
bool IsParagraphContent(const TREElement* e) { return IsText(e) || IsGraphic(e) || IsTab(e); }

void TakeLook(TREElement& target, const TREElement& source) {
  target.ChangeStyle([&](TElementStyle& style) {
    style.Font = source.Style().Font;
    style.Alignment = source.Style().Alignment;
    style.TextColor = source.Style().TextColor;
    style.Color = source.Style().Color;
  });
}

}  // namespace

void TKestRichEditorBase::RemoveListPart(TREElement* element) {
  // RemoveElement hands the removed element's indent to its successor,
  // which would move the paragraph after a list; a marker has no indent of
  // its own to hand on.
  TREElement* next = NextElement(element);
  const int32_t kept = next != nullptr ? next->Style().Indent : 0;
  if (RemoveElement(element) >= 0 && next != nullptr) next->EditStyle()->Indent = kept;
}

void TKestRichEditorBase::SetSelectionBullets(TBulletType aType) { SetSelectionBullets(aType, Font.Name); }

void TKestRichEditorBase::SetSelectionBullets(TBulletType aType, const std::u16string& aFontName) {
  if (!DoModified()) return;
  PushUndo();
  TBulletType listType = btNone;
  int index = 0;
  int indent = 0;
  if (IsCaretInBulletList(listType, index, indent)) {
    if (listType == aType) {
      RemoveBullets();
    } else {
      ChangeListType(aType);
      NumberBulletList(FCaret.Element);
      FModified = true;
      DoChange();
    }
    DoRefresh();
    return;
  }
  const bool hadSelection = HasSelection();
  if (!hadSelection && FCaret.Element != nullptr && !IsText(FCaret.Element) && FCaret.CharIndex() == 1 &&
      NextElement(FCaret.Element) != nullptr) {
    FCaret.MoveTo(NextElement(FCaret.Element), 0);
  }
  if (!hadSelection) CaretToSelection();
  SplitSelection(TSelectionType::stLine);
  const bool afterLast = FSelectionElements.size() == 1 && FSelectionElements.front() == FCaret.Element &&
                         !IsText(FCaret.Element) && FCaret.CharIndex() == 1 && FCaret.Element == LastElement();
  if (FSelectionElements.empty() || afterLast) {
    auto start = std::make_unique<TBulletStart>();
    start->SetLeftIndent(kListIndent);
    auto bullet = std::make_unique<TBulletElement>();
    bullet->Type = aType;
    bullet->ChangeStyle([&](TElementStyle& style) {
      style.Font = GetDefaultFont();
      style.BulletFont = aFontName;
    });
    bullet->SetLeftIndent(kListIndent);
    bullet->Spacing = BulletSpacing;
    bullet->EditStyle()->TextColor = GetTextColor();
    auto end = std::make_unique<TBulletEnd>();
    end->EditStyle()->Font = GetDefaultFont();
    AppendElement(std::move(start));
    TREElement* b = AppendElement(std::move(bullet));
    TREElement* e = AppendElement(std::move(end));
    if (e != nullptr) FCaret.MoveTo(e, 0);
    CaretToSelection();
    NumberBulletList(b);
  } else {
    MakeListOfCollection(aType, aFontName);
    if (!hadSelection) CaretToSelection();
  }
  DoRefresh();
}

void TKestRichEditorBase::MakeListOfCollection(TBulletType aType, const std::u16string& aFontName) {
  int a = IndexOfElement(FSelectionElements.front());
  int b = IndexOfElement(FSelectionElements.back());
  if (a < 0 || b < a) return;
  // Whole paragraphs: a break the selection starts or ends with is the
  // paragraph's edge, not a paragraph of its own.
  while (a < b && IsLineBreak(ElementAt(a))) ++a;
  while (a > 0 && IsParagraphContent(ElementAt(a - 1))) --a;
  while (b > a && IsLineBreak(ElementAt(b))) --b;
  if (!IsLineBreak(ElementAt(b))) {
    while (b + 1 < ElementCount() && IsParagraphContent(ElementAt(b + 1))) ++b;
  }
  // A list the range touches joins the new one whole, so no list is left
  // without its start or end.
  for (int k = a; k <= b; ++k) {
    const TREElement* e = ElementAt(k);
    if (!IsListPart(e)) continue;
    int s = k;
    while (s > 0 && !IsListStart(ElementAt(s)) && !(s != k && IsListEnd(ElementAt(s)))) --s;
    if (IsListStart(ElementAt(s))) a = std::min(a, s);
    int t = k;
    while (t + 1 < ElementCount() && !IsListEnd(ElementAt(t)) && !(t != k && IsListStart(ElementAt(t)))) ++t;
    if (IsListEnd(ElementAt(t))) b = std::max(b, t);
  }
  // Content is left indented from where the first paragraph stood, which
  // for a list taken in is where that list began.
  int li = ElementAt(a)->LeftIndent();
  if (const auto* oldStart = dynamic_cast<const TBulletStart*>(ElementAt(a))) li = oldStart->StartIndent;
  std::vector<TREElement*> items;
  std::vector<TREElement*> parts;
  for (int k = a; k <= b; ++k) (IsListPart(ElementAt(k)) ? parts : items).push_back(ElementAt(k));
  if (items.empty()) return;
  for (TREElement* part : parts) RemoveListPart(part);
  const TREElement& p = *items.front();
  const int itemIndent = std::min(li + kListIndent, 0xFFFF);

  auto start = std::make_unique<TBulletStart>();
  TakeLook(*start, p);
  start->SetLeftIndent(itemIndent);
  start->StartIndent = li;
  TREElement* s = InsertElement(IndexOfElement(&p), std::move(start));
  if (s != nullptr) FSelection.SetFrom(s, 0);

  auto makeBullet = [&](const TREElement& look) {
    auto bullet = std::make_unique<TBulletElement>();
    TakeLook(*bullet, look);
    bullet->Type = aType;
    bullet->EditStyle()->BulletFont = aFontName;
    bullet->SetLeftIndent(itemIndent);
    bullet->Spacing = BulletSpacing;
    return bullet;
  };
  TREElement* lastBullet = InsertElement(IndexOfElement(&p), makeBullet(p));
  for (TREElement* item : items) {
    item->SetLeftIndent(itemIndent);
    item->EditStyle()->Alignment = p.Style().Alignment;
  }
  // Every paragraph after a break starts an item; a run of breaks (empty
  // paragraphs) gives the paragraph after its last break the bullet.
  for (size_t k = 1; k + 1 < items.size(); ++k) {
    if (!IsLineBreak(items[k]) || IsLineBreak(items[k + 1])) continue;
    TREElement* bullet = InsertElement(IndexOfElement(items[k]) + 1, makeBullet(*items[k + 1]));
    if (bullet != nullptr) lastBullet = bullet;
  }
  auto end = std::make_unique<TBulletEnd>();
  TakeLook(*end, p);
  TREElement* e = InsertElement(IndexOfElement(items.back()) + 1, std::move(end));
  if (e != nullptr) FSelection.SetTo(e, 1);
  // A caret that stood on a marker taken in stays at the list's end.
  if (FCaret.Element == nullptr) FCaret.MoveTo(FSelection.ToElement(), FSelection.ToChar());
  NumberBulletList(lastBullet);
}

void TKestRichEditorBase::RemoveSelectionBullets() {
  TBulletType listType = btNone;
  int index = 0;
  int indent = 0;
  if (!IsCaretInBulletList(listType, index, indent)) return;
  PushUndo();
  RemoveBullets();
  DoRefresh();
}

void TKestRichEditorBase::ChangeListType(TBulletType aType) {
  const int at = IndexOfElement(FCaret.Element);
  if (at < 0) return;
  for (int k = at; k >= 0; --k) {
    TREElement* e = ElementAt(k);
    if (auto* bullet = dynamic_cast<TBulletElement*>(e)) bullet->Type = aType;
    if (IsListStart(e)) break;
  }
  for (int k = at + 1; k < ElementCount(); ++k) {
    TREElement* e = ElementAt(k);
    if (IsListEnd(e)) break;
    if (auto* bullet = dynamic_cast<TBulletElement*>(e)) bullet->Type = aType;
  }
}

void TKestRichEditorBase::RemoveBullets() {
  TREElement* caret = FCaret.Element;
  const int at = IndexOfElement(caret);
  if (at < 0) return;
  if (HasSelection()) {
    // The whole list at the caret goes; an end marker on the way back
    // means the caret is not inside a list.
    int s = at;
    while (s >= 0 && !IsListStart(ElementAt(s)) && !(s != at && IsListEnd(ElementAt(s)))) --s;
    if (s < 0 || !IsListStart(ElementAt(s))) return;
    int t = at;
    while (t < ElementCount() && !IsListEnd(ElementAt(t))) ++t;
    if (t >= ElementCount()) return;
    const TREElement* start = ElementAt(s);
    const int v = std::max(0, start->LeftIndent() - start->Style().BulletIndent);
    std::vector<TREElement*> parts;
    for (int k = s; k <= t; ++k) {
      TREElement* e = ElementAt(k);
      e->SetLeftIndent(v);
      e->EditStyle()->BulletIndent = 0;
      if (IsListPart(e)) parts.push_back(e);
    }
    for (TREElement* part : parts) RemoveListPart(part);
    return;
  }
  // Only the caret's item leaves its list.
  TREElement* b = FindBulletBackward(caret);
  if (b == nullptr) return;
  TREElement* n = nullptr;
  TREElement* e = nullptr;
  for (int k = at + 1; k < ElementCount(); ++k) {
    TREElement* x = ElementAt(k);
    if (IsBullet(x)) n = x;
    if (IsListEnd(x)) e = x;
    if (n != nullptr || e != nullptr || IsListStart(x)) break;
  }
  if (n == nullptr && e == nullptr) return;
  const int itemEnd = IndexOfElement(n != nullptr ? n : e);
  for (int k = IndexOfElement(b) + 1; k < itemEnd; ++k) {
    TREElement* x = ElementAt(k);
    if (x->LeftIndent() > kListIndent - 1) x->SetLeftIndent(std::max(0, x->LeftIndent() - kListIndent));
    x->EditStyle()->BulletIndent = 0;
  }
  TREElement* listStart = PreviousElement(b);
  const bool firstItem = IsListStart(listStart);
  TREElement* earlier = firstItem ? nullptr : FindListBullet(listStart);
  if (e != nullptr) {
    if (firstItem) {
      // The list's only item: the list goes altogether.
      RemoveListPart(b);
      RemoveListPart(listStart);
      RemoveListPart(e);
    } else {
      // The end marker moves up to where the bullet was.
      const int to = IndexOfElement(b);
      RemoveListPart(b);
      const int from = IndexOfElement(e);
      CoverUndo(std::min(from, to), std::max(from, to) + 1);
      std::unique_ptr<TREElement> moved = std::move(FContext.Content[static_cast<size_t>(from)]);
      FContext.Content.erase(FContext.Content.begin() + from);
      NoteLayoutChange(from, 1, 0);
      FContext.Content.insert(FContext.Content.begin() + to, std::move(moved));
      NoteLayoutChange(to, 0, 1);
    }
  } else {
    // The list is cut in two around the item. The part before it keeps
    // an end marker unless the item was the first (nothing is left there).
    const int to = IndexOfElement(b);
    if (firstItem) {
      RemoveListPart(b);
      RemoveListPart(listStart);
    } else {
      auto end = std::make_unique<TBulletEnd>();
      TakeLook(*end, *caret);
      end->SetLeftIndent(kListIndent);
      RemoveListPart(b);
      InsertElement(to, std::move(end));
    }
    auto start = std::make_unique<TBulletStart>();
    TakeLook(*start, *n);
    start->SetLeftIndent(kListIndent);
    start->StartIndent = n->LeftIndent();
    InsertElement(IndexOfElement(n), std::move(start));
    NumberBulletList(n);
    CaretToSelection();
  }
  if (earlier != nullptr) NumberBulletList(earlier);
  FModified = true;
  DoChange();
}

TBulletElement* TKestRichEditorBase::FindListBullet(const TREElement* element) const {
  if (element == nullptr || IsListEnd(element)) return nullptr;
  TBulletElement* first = nullptr;
  for (int k = IndexOfElement(element); k >= 0; --k) {
    TREElement* e = ElementAt(k);
    if (auto* bullet = dynamic_cast<TBulletElement*>(e)) first = bullet;
    if (IsListEnd(e)) return nullptr;
    if (IsListStart(e)) return first != nullptr ? first : dynamic_cast<TBulletElement*>(ElementAt(k + 1));
  }
  return nullptr;
}

}  // namespace kest
