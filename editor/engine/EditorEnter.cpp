// Enter: paragraph breaks and list items, and where the caret stands in a list.
#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

TREElement* TKestRichEditorBase::InsertParagraphBreak(bool keepAlignment, int indent, bool skipWordCheck) {
  // The step typing opens also covers the selection it replaces.
  const TUndoGroup step(*this);
  // Enter is a step of its own, and typing after it opens the next one.
  FDoUndo = true;
  RecordTypingUndo();
  TREElement* made = InsertBreak(false, btCircle, skipWordCheck, keepAlignment, indent);
  FDoUndo = true;
  if (made != nullptr) SetLeftPos(made->LeftIndent());
  RequestSizeUpdate();
  return made;
}

TREElement* TKestRichEditorBase::InsertListBreak(TBulletType type, int indent) {
  // The step typing opens also covers the selection it replaces.
  const TUndoGroup step(*this);
  FDoUndo = true;
  RecordTypingUndo();
  TREElement* made = InsertBreak(true, type, false, false, indent);
  FDoUndo = true;
  if (made != nullptr) SetLeftPos(made->LeftIndent());
  RequestSizeUpdate();
  return made;
}

namespace {

// A line break taking font and indents from a model element.
std::unique_ptr<TREElement> BreakLike(const TREElement& model, bool keepAlignment) {
  auto lineBreak = std::make_unique<TLineBreakElement>();
  lineBreak->ChangeStyle([&](TElementStyle& style) {
    style.Font = model.Style().Font;
    style.Indent = model.Style().Indent;
    style.BulletIndent = model.Style().BulletIndent;
  });
  if (keepAlignment) lineBreak->EditStyle()->Alignment = model.Style().Alignment;
  return lineBreak;
}

}  // namespace

TREElement* TKestRichEditorBase::InsertBreak(bool withBullet, TBulletType type, bool skipWordCheck,
                                             bool keepAlignment, int bulletIndent) {
  const TLayoutEditScope noted(*this);
  const bool correctAfter = !skipWordCheck && IsText(FCaret.Element) && FCaret.CharIndex() > 0 && CheckWordBeforeBreak();
  if (HasSelection()) DeleteSelection();

  // A new bullet for the item the break starts, styled like model.
  auto newBullet = [&](const TREElement& model) {
    auto bullet = std::make_unique<TBulletElement>();
    bullet->Type = type;
    bullet->ChangeStyle([&](TElementStyle& style) {
      style.Font = model.Style().Font;
      style.TextColor = model.Style().TextColor;
      style.Color = model.Style().Color;
      style.BulletFont = Font.Name;
    });
    bullet->SetLeftIndent(bulletIndent);
    bullet->Spacing = BulletSpacing;
    bullet->EditStyle()->BulletIndent = 24;
    return bullet;
  };

  // The caret leaves the list at its end marker: the line after the list
  // is an ordinary empty paragraph, ended by a break of its own when more
  // content follows. Answers the break made, if any.
  const auto leaveListAt = [this](TREElement& listEnd) -> TREElement* {
    listEnd.SetLeftIndent(0);
    TREElement* lineBreak = nullptr;
    if (NextElement(&listEnd) != nullptr) {
      auto q = std::make_unique<TLineBreakElement>();
      q->EditStyle()->Font = listEnd.Style().Font;
      lineBreak = InsertElement(IndexOfElement(&listEnd) + 1, std::move(q));
    }
    FCaret.MoveTo(&listEnd, 1);
    return lineBreak;
  };

  TREElement* made = nullptr;
  if (FCaret.Element == nullptr) {
    made = AddLineBreak();
    if (made != nullptr) FCaret.MoveTo(made, 1);
  } else {
    // Where the caret stands on list markers, Enter acts on the item's text.
    TREElement* e = FCaret.Element;
    TREElement* n = NextElement(e);
    TREElement* p = PreviousElement(e);
    if (IsListStart(e) && FCaret.CharIndex() == 1 && n != nullptr) {
      TREElement* after = IsBullet(n) ? NextElement(n) : n;
      FCaret.MoveTo(after != nullptr ? after : n, 0);
    } else if (IsBullet(e) && n != nullptr && !IsListEnd(n)) {
      FCaret.MoveTo(n, 0);
    } else if (IsListEnd(e) && IsBullet(p)) {
      if (n == nullptr) {
        // Enter on the end of a list whose last item is empty leaves the list.
        FCaret.SetCharIndex(1);
        e->SetLeftIndent(0);
        auto lineBreak = std::make_unique<TLineBreakElement>();
        lineBreak->EditStyle()->Font = e->Style().Font;
        TREElement* appended = AppendElement(std::move(lineBreak));
        CaretToSelection();
        DoRefresh();
        return appended;
      }
      // The empty item's bullet: the list ends there, as below.
      FCaret.MoveTo(p, 1);
    } else if (IsLineBreak(e) && IsBullet(p) && IsListEnd(n)) {
      RemoveElement(e);
      n->EditStyle()->Indent = 0;
      FCaret.MoveTo(p, 1);
    }

    TREElement* v = FCaret.Element;
    const int i = FCaret.CharIndex();
    n = NextElement(v);
    p = PreviousElement(v);
    if (IsText(v)) {
      std::u16string rest;
      const int length = static_cast<int>(v->Text.size());
      if (i > 0 && i < length) rest = v->Text.substr(static_cast<size_t>(i));
      const int at = IndexOfElement(v) + (i > 0 ? 1 : 0);
      made = InsertElement(at, BreakLike(*v, keepAlignment));
      TREElement* lastInserted = made;
      if (made != nullptr && withBullet) {
        if (TREElement* b = InsertElement(IndexOfElement(made) + 1, newBullet(*v))) lastInserted = b;
      }
      if (made != nullptr && !rest.empty()) {
        v->Text.resize(static_cast<size_t>(i));
        std::unique_ptr<TREElement> tail = v->Copy();
        tail->Text = std::move(rest);
        if (TREElement* r = InsertElement(IndexOfElement(lastInserted) + 1, std::move(tail))) {
          FCaret.MoveTo(r, 0);
          FCaret.EndOfLine = false;
        }
      } else if (lastInserted != nullptr) {
        FCaret.MoveTo(lastInserted, 1);
      }
    } else if (IsGraphic(v) || IsTab(v)) {
      made = InsertElement(IndexOfElement(v) + (i == 1 ? 1 : 0), BreakLike(*v, keepAlignment));
      TREElement* b = nullptr;
      if (made != nullptr && withBullet) b = InsertElement(IndexOfElement(made) + 1, newBullet(*v));
      if (made != nullptr && i == 1) {
        if (b != nullptr) FCaret.MoveTo(b, 1);
        else FCaret.MoveTo(made, i);
      }
    } else if (IsLineBreak(v)) {
      if (IsListEnd(n) && IsBullet(p)) {
        // An empty last item made of a bullet and a break ends the list.
        RemoveElement(p);
        RemoveElement(v);
        made = leaveListAt(*n);
      } else {
        auto q = std::make_unique<TLineBreakElement>();
        q->EditStyle()->Font = v->Style().Font;
        if (i == 0) q->EditStyle()->Indent = v->Style().Indent;
        if (keepAlignment) q->EditStyle()->Alignment = v->Style().Alignment;
        made = InsertElement(IndexOfElement(v) + (i == 1 ? 1 : 0), std::move(q));
        if (made != nullptr && withBullet) {
          TREElement* b = InsertElement(IndexOfElement(made) + 1, newBullet(*v));
          TREElement* after = b != nullptr ? NextElement(b) : nullptr;
          if (after != nullptr) FCaret.MoveTo(after, 0);
          else if (b != nullptr) FCaret.MoveTo(b, 1);
        } else if (made != nullptr) {
          FCaret.MoveTo(made, 1);
        }
      }
    } else if (IsBullet(v) && IsListEnd(n)) {
      // Enter on an empty last item: the item goes and the list ends.
      RemoveElement(v);
      made = leaveListAt(*n);
    } else if (IsListEnd(v)) {
      if (i == 1) {
        auto lineBreak = std::make_unique<TLineBreakElement>();
        lineBreak->ChangeStyle([&](TElementStyle& style) {
          style.Font = v->Style().Font;
          style.Indent = v->Style().Indent;
        });
        made = InsertElement(IndexOfElement(v) + 1, std::move(lineBreak));
        if (made != nullptr) FCaret.MoveTo(made, 1);
      } else {
        auto lineBreak = std::make_unique<TLineBreakElement>();
        lineBreak->EditStyle()->Font = v->Style().Font;
        lineBreak->SetLeftIndent(bulletIndent);
        made = InsertElement(IndexOfElement(v), std::move(lineBreak));
        if (made != nullptr) {
          if (TREElement* b = InsertElement(IndexOfElement(v), newBullet(*v))) FCaret.MoveTo(b, 1);
        }
      }
    } else if (IsListStart(v) && i == 0) {
      auto lineBreak = std::make_unique<TLineBreakElement>();
      lineBreak->EditStyle()->Font = v->Style().Font;
      made = InsertElement(IndexOfElement(v), std::move(lineBreak));
    }
  }

  if (FCaret.XY.Y >= 0 && ClientHeight() - FCaret.LH - 20 < FCaret.XY.Y - TopLeft().Y) {
    UpdateSize();
    SetTopLeft({TopLeft().X, TopLeft().Y + FCaret.LH});
  }
  if (withBullet) NumberBulletList(FCaret.Element);
  if (correctAfter) {
    const int at = IndexOfElement(FCaret.Element) - 2;
    if (TREElement* before = ElementAt(at)) {
      FCaret.MoveTo(before, before->TextLength());
      AutoCorrectWord();
    }
  }
  CaretToSelection();
  DoRefresh();
  return made;
}

bool TKestRichEditorBase::IsCaretInBulletList(TBulletType& type, int& index, int& indent) const {
  const TREElement* start = FCaret.Element;
  if (start == nullptr) return false;
  int i = IndexOfElement(start);
  if (IsListEnd(start) && FCaret.CharIndex() == 0) {
    while (i > 0 && !IsBullet(ElementAt(i))) --i;
  }
  for (; i > 0; --i) {
    const TREElement* e = ElementAt(i);
    if (IsListEnd(e)) return false;
    if ((IsText(e) || IsGraphic(e)) && IsListEnd(ElementAt(i - 1))) return false;
    if (const auto* bullet = dynamic_cast<const TBulletElement*>(e)) {
      type = bullet->Type;
      index = bullet->Index;
      indent = bullet->LeftIndent();
      return true;
    }
  }
  return false;
}

bool TKestRichEditorBase::IsCaretInList() const {
  TBulletType type = btCircle;
  int index = 0;
  int indent = 0;
  return IsCaretInBulletList(type, index, indent);
}

}  // namespace kest
