// Inserting elements into the document: the core list operations, the one
// element put at the caret, tabs, pictures, graphics and new lists.
#include <algorithm>
#include <istream>
#include <iterator>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// Puts new elements into the document's content list: one at an index, beside an anchor or at the
// caret, or the start, bullet and end that form a list. InsertElement clamps the index, asks
// DoModified, widens the undo step, takes ownership and reports the change. The anchor versions
// rest on it, and InsertAtCaret adds splitting the text run and placing the caret, while pictures,
// graphics and line breaks build their element first and hand it over. InsertTab with an index and
// InsertBullet write to the list directly and widen the undo step themselves. A null result means
// nothing was inserted and the element is gone.
TREElement* TKestRichEditorBase::InsertElement(int index, std::unique_ptr<TREElement> element) {
  if (element == nullptr || !DoModified()) return nullptr;
  TREElement* added = element.get();
  const int at = std::clamp(index, 0, ElementCount());
  // Callers change the neighbours too (the two halves of a split run).
  CoverUndo(at - 1, at + 1);
  // Content owns the element from here. Growing the vector moves only the owning pointers, so raw
  // element pointers held elsewhere, such as the caret's, stay valid.
  FContext.Content.insert(FContext.Content.begin() + at, std::move(element));
  // The arguments read as position, elements removed, elements added; taking one out is noted as
  // (at, 1, 0).
  NoteLayoutChange(at, 0, 1);
  FLastElement = added;
  DoChange();
  FModified = true;
  UpdateSize();
  return added;
}

// The new element takes the anchor's font, replacing whatever font the caller had set on it.
TREElement* TKestRichEditorBase::InsertElementAfter(TREElement* anchor, std::unique_ptr<TREElement> element) {
  if (element == nullptr) return nullptr;
  const int at = IndexOfElement(anchor);
  // An anchor outside the document counts as none: appending keeps the
  // element from landing at the front.
  if (at < 0) {
    element->EditStyle()->Font = GetDefaultFont();
    return InsertElement(ElementCount(), std::move(element));
  }
  element->EditStyle()->Font = anchor->Style().Font;
  return InsertElement(at + 1, std::move(element));
}

TREElement* TKestRichEditorBase::InsertElementBefore(TREElement* anchor, std::unique_ptr<TREElement> element) {
  if (element == nullptr) return nullptr;
  const int at = IndexOfElement(anchor);
  // An unknown anchor means the front here, the mirror of InsertElementAfter, which appends.
  if (at < 0) {
    element->EditStyle()->Font = GetDefaultFont();
    return InsertElement(0, std::move(element));
  }
  element->EditStyle()->Font = anchor->Style().Font;
  return InsertElement(at, std::move(element));
}

TREElement* TKestRichEditorBase::InsertAtCaret(std::unique_ptr<TREElement> element) {
  if (element == nullptr) return nullptr;
  // Pointer and length are taken before ownership moves. A refused insertion destroys the element,
  // so each branch returns on null before it uses e.
  TREElement* e = element.get();
  TREElement* v = FCaret.Element;
  const int i = FCaret.CharIndex();
  const int ownLength = static_cast<int>(e->Text.size());
  if (v == nullptr) {
    element->EditStyle()->Font = GetDefaultFont();
    if (AppendElement(std::move(element)) == nullptr) return nullptr;
    FCaret.MoveTo(e, IsText(e) ? ownLength : 1);
  } else if (IsText(v)) {
    // Inside a run the element lands between two halves. With "abcdef" and the caret at 2, v keeps
    // "ab", the element follows, a copy of v holds "cdef", and the caret ends at the start of that
    // copy. At the end of the run there is no right half and the caret stays in the new element.
    if (i > 0) {
      const size_t cut = std::min(static_cast<size_t>(i), v->Text.size());
      std::u16string right = v->Text.substr(cut);
      element->EditStyle()->Font = v->Style().Font;
      if (InsertElement(IndexOfElement(v) + 1, std::move(element)) == nullptr) return nullptr;
      // The run is shortened only after the insertion succeeded, so a refusal leaves its text
      // whole.
      v->Text.resize(cut);
      FCaret.MoveTo(e, ownLength);
      if (!right.empty()) {
        std::unique_ptr<TREElement> rest = v->Copy();
        rest->Text = std::move(right);
        TREElement* r = InsertElement(IndexOfElement(e) + 1, std::move(rest));
        if (r != nullptr) FCaret.MoveTo(r, 0);
        // InsertElement has just set FLastElement to the right half, which is old text and not the
        // element this call was asked to insert.
        FLastElement = nullptr;
      }
    } else {
      if (InsertElement(IndexOfElement(v), std::move(element)) == nullptr) return nullptr;
      FCaret.MoveTo(e, ownLength);
    }
  } else if (IsGraphic(v)) {
    // Beside an element that is not text, index 1 means after it and anything else before it. When
    // inserting before a graphic the caret needs no move: position 0 on v is already just behind
    // the new element.
    if (InsertElement(IndexOfElement(v) + (i == 1 ? 1 : 0), std::move(element)) == nullptr) return nullptr;
    if (i == 1) FCaret.MoveTo(e, IsGraphic(e) ? 1 : 0);
  } else if (IsLineBreak(v) || IsBullet(v) || IsListStart(v) || IsListEnd(v) || IsTab(v)) {
    if (InsertElement(IndexOfElement(v) + (i == 1 ? 1 : 0), std::move(element)) == nullptr) return nullptr;
    FCaret.MoveTo(e, ownLength);
  } else {
    return nullptr;  // a tab carrier or a table takes nothing
  }
  CaretToSelection();
  DoRefresh();
  return e;
}

TLineBreakElement* TKestRichEditorBase::InsertLineBreak() {
  auto* added = static_cast<TLineBreakElement*>(InsertAtCaret(std::make_unique<TLineBreakElement>()));
  // InsertAtCaret can leave the index at 1, as it does when the document had no caret element.
  if (added != nullptr) FCaret.SetCharIndex(0);
  return added;
}

TTabElement* TKestRichEditorBase::InsertTab() {
  // The step typing opens also covers the selection it replaces.
  const TUndoGroup step(*this);
  if (!DoModified()) {
    DoRefresh();
    return nullptr;
  }
  RecordTypingUndo();
  FModified = true;
  if (HasSelection()) DeleteSelection();
  auto tab = std::make_unique<TTabElement>();
  TTabElement* t = tab.get();
  // The caret is read only now, because deleting the selection can move it.
  TREElement* v = FCaret.Element;
  const int i = FCaret.CharIndex();
  TREElement* added = nullptr;
  if (v == nullptr) {
    added = AppendElement(std::move(tab));
  } else if (IsText(v) && i > 0) {
    if (i >= static_cast<int>(v->Text.size())) {
      added = InsertElementAfter(v, std::move(tab));
    } else {
      // Here the copy becomes the left half and v keeps the right, the reverse of InsertAtCaret.
      // "abcd" with the caret at 1 becomes "a", the tab, and v with "bcd"; v is cut last, after
      // both insertions used it as their reference point.
      std::unique_ptr<TREElement> left = v->Copy();
      left->Text.resize(static_cast<size_t>(i));
      InsertElement(IndexOfElement(v), std::move(left));
      added = InsertElementBefore(v, std::move(tab));
      v->Text.erase(0, static_cast<size_t>(i));
    }
  } else if (IsText(v)) {
    added = InsertElementBefore(v, std::move(tab));
  } else if (i != 0) {
    added = InsertElementAfter(v, std::move(tab));
  } else {
    added = InsertElementBefore(v, std::move(tab));
  }
  if (added != nullptr) FCaret.MoveTo(t, 1);
  DoRefresh();
  return added != nullptr ? t : nullptr;
}

// Neither moves the caret nor calls DoChange, and the tab keeps its own default font.
TTabElement* TKestRichEditorBase::InsertTab(int index) {
  auto tab = std::make_unique<TTabElement>();
  TTabElement* t = tab.get();
  const int at = std::clamp(index, 0, ElementCount());
  CoverUndo(at - 1, at + 1);
  FContext.Content.insert(FContext.Content.begin() + at, std::move(tab));
  NoteLayoutChange(at, 0, 1);
  return t;
}

TGraphicElement* TKestRichEditorBase::InsertGraphic(const std::u16string& id, int width, int height) {
  auto graphic = std::make_unique<TGraphicElement>();
  graphic->ID = id;
  graphic->Width = width;
  graphic->Height = height;
  // The cast holds because InsertAtCaret returns either the element it was given or null.
  auto* added = static_cast<TGraphicElement*>(InsertAtCaret(std::move(graphic)));
  DoRefresh();
  return added;
}

TNamedPictureElement* TKestRichEditorBase::InsertNamedPicture(const std::u16string& name, int width, int height) {
  auto picture = std::make_unique<TNamedPictureElement>();
  picture->Name = name;
  picture->Width = width;
  picture->Height = height;
  return static_cast<TNamedPictureElement*>(InsertAtCaret(std::move(picture)));
}

TEmoticonPictureElement* TKestRichEditorBase::InsertEmoticonPicture(const std::u16string& name, int width,
                                                                    int height) {
  auto picture = std::make_unique<TEmoticonPictureElement>();
  picture->Name = name;
  picture->Width = width;
  picture->Height = height;
  return static_cast<TEmoticonPictureElement*>(InsertAtCaret(std::move(picture)));
}

TPictureElement* TKestRichEditorBase::InsertImage(const std::string& fileName, int width, int height) {
  TGDIPPicture loaded;
  // A file that cannot be loaded returns before the selection is deleted, so the document stays as
  // it was.
  if (!loaded.LoadFromFile(fileName)) return nullptr;
  return InsertImage(loaded, width, height);
}

TPictureElement* TKestRichEditorBase::InsertImage(std::istream& stream, int width, int height) {
  std::vector<uint8_t> bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  } catch (...) {
    return nullptr;  // a stream that fails while read inserts nothing
  }
  if (bytes.empty()) return nullptr;
  TGDIPPicture loaded;
  loaded.LoadFromBytes(std::move(bytes));
  return InsertImage(loaded, width, height);
}

TPictureElement* TKestRichEditorBase::InsertImage(const TGDIPPicture& picture, int width, int height) {
  // The selection goes first, so that the style below comes from the element the caret stands on
  // afterwards.
  if (HasSelection()) DeleteSelection();
  auto element = std::make_unique<TPictureElement>();
  if (const TREElement* at = FCaret.Element) {
    element->ChangeStyle([&](TElementStyle& style) {
      style.Font = at->Style().Font;
      style.TextColor = at->Style().TextColor;
      style.Indent = at->Style().Indent;
    });
  } else {
    element->ChangeStyle([&](TElementStyle& style) {
      style.Font = GetDefaultFont();
      style.TextColor = GetTextColor();
    });
  }
  element->Picture = picture;
  element->FitToPage(GetVisibleWidth(), GetVisibleHeight());
  // An explicit size overrides the fitted one only when both values are positive; 200 by 0 keeps
  // the size FitToPage chose.
  if (width > 0 && height > 0) {
    element->SetPictureWidth(width);
    element->SetPictureHeight(height);
  }
  return static_cast<TPictureElement*>(InsertAtCaret(std::move(element)));
}

TBulletElement* TKestRichEditorBase::InsertBullet(TBulletType type) {
  auto bullet = std::make_unique<TBulletElement>();
  bullet->Type = type;
  bullet->ChangeStyle([&](TElementStyle& style) {
    style.Font = GetDefaultFont();
    style.BulletFont = Font.Name;
  });
  bullet->SetLeftIndent(24);
  bullet->Spacing = BulletSpacing;
  auto start = std::make_unique<TBulletStart>();
  start->SetLeftIndent(24);
  TBulletElement* b = bullet.get();
  auto& content = FContext.Content;
  // The selected elements, in document order.
  int first = IndexOfElement(FSelection.FromElement());
  int last = IndexOfElement(FSelection.ToElement());
  if (first > last) std::swap(first, last);
  // After the swap first is the smaller index, so a single end that is not found (-1) is enough to
  // append an empty list at the end of the document.
  if (!HasSelection() || first < 0) {
    CoverUndo(ElementCount(), ElementCount());
    content.push_back(std::move(start));
    content.push_back(std::move(bullet));
    content.push_back(std::make_unique<TBulletEnd>());
  } else {
    CoverUndo(first, last + 1);
    // Inserting from the back keeps the earlier indices valid. For a selection of elements 2 to 4,
    // the end goes to 5, then the bullet and the start both to 2, which gives start 2, bullet 3,
    // the selected elements 4 to 6 and end 7.
    content.insert(content.begin() + last + 1, std::make_unique<TBulletEnd>());
    content.insert(content.begin() + first, std::move(bullet));
    content.insert(content.begin() + first, std::move(start));
  }
  FCaret.MoveTo(b, 1);
  DoRefresh();
  return b;
}

}  // namespace kest
