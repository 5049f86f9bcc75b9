// Inserting the elements of a native stream at the caret, splitting the
// text run there and keeping a list intact when the caret is inside one.
#include <algorithm>

#include "editor/engine/Rounding.h"
#include "editor/formats/InsertionPoint.h"
#include "editor/formats/NativeLoad.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/Records.h"

namespace kest {
namespace {

// The bullet of the list item around the caret: backwards from the caret
// element up to a list end marker, then forwards up to one.
TBulletElement* CaretListBullet(TKestRichEditorBase& editor) {
  const TElementList& content = editor.Context().Content;
  const int at = editor.Context().IndexOf(editor.Caret().Element);
  if (at < 0) return nullptr;
  for (int i = at; i >= 0; --i) {
    TREElement* e = content[static_cast<size_t>(i)].get();
    if (auto* bullet = dynamic_cast<TBulletElement*>(e)) return bullet;
    // An end marker met before any bullet means the list further up is already closed, so its
    // bullets do not count.
    if (dynamic_cast<TBulletEnd*>(e)) break;
  }
  for (size_t i = static_cast<size_t>(at); i < content.size(); ++i) {
    TREElement* e = content[i].get();
    if (dynamic_cast<TBulletEnd*>(e)) break;
    if (auto* bullet = dynamic_cast<TBulletElement*>(e)) return bullet;
  }
  return nullptr;
}

}  // namespace

// Reads element pairs until the stream ends and puts them in one after another from the caret's
// index. With stateRead true the caller has already consumed the memo state at the front of the
// stream; otherwise it is read here, and a failure returns before the document is changed.
TStreamResult InsertElementsFromStream(TKestRichEditorBase& editor, TByteStream& stream, bool stateRead,
                                       double scale) {
  TREElement* caret = editor.Caret().Element;
  const bool caretOnBullet = dynamic_cast<TBulletElement*>(caret) != nullptr;
  const bool caretOnListEnd = dynamic_cast<TBulletEnd*>(caret) != nullptr;
  // Looked up before anything is inserted, so that the incoming bullets cannot be mistaken for the
  // list the caret was in.
  TBulletElement* listBullet = CaretListBullet(editor);
  if (!stateRead) {
    const TStreamResult state = ReadMemoState(stream);
    if (!state.Ok()) return state;
  }
  // The undo region must cover the selection's surroundings before the first change, or the step
  // could not give the old elements back.
  editor.CoverUndo(editor.UndoRangeAroundSelection());
  TElementList& content = editor.Context().Content;
  int index = static_cast<int>(SplitForInsertionAtCaret(editor));
  bool firstBulletDropped = false;
  bool breakInserted = false;
  while (!stream.AtEnd()) {
    std::unique_ptr<TREElement> element = ReadElementPair(stream);
    // Inserted content brings no tab stops of its own.
    if (!element || dynamic_cast<TTabPersistElement*>(element.get()) != nullptr) continue;
    // A scale of 1 leaves sizes as read, without rounding or clamping. The limit is symmetric
    // because font sizes may be negative.
    if (scale != 1) element->SetFontSize(std::clamp(Round(element->Style().Font.Size() * scale), -kMaxStreamFontSize,
                                                    kMaxStreamFontSize));
    if (listBullet) {
      // The surrounding list has its own start and end markers; a second pair would nest or cut
      // it, so only what lies between them is taken over.
      if (dynamic_cast<TBulletStart*>(element.get()) || dynamic_cast<TBulletEnd*>(element.get())) continue;
      const bool isBullet = dynamic_cast<TBulletElement*>(element.get()) != nullptr;
      // The caret's item already has its bullet, so the first incoming one is dropped and its text
      // joins that item. Pasting bullet, "a", bullet, "b" there adds "a", one bullet and "b".
      if (caretOnBullet && isBullet && !firstBulletDropped) {
        firstBulletDropped = true;
        continue;
      }
      if (caretOnListEnd && isBullet && !breakInserted) {
        breakInserted = true;
        auto lineBreak = std::make_unique<TLineBreakElement>();
        content.insert(content.begin() + index, std::move(lineBreak));
        ++index;
      }
    }
    content.insert(content.begin() + std::min<ptrdiff_t>(index, static_cast<ptrdiff_t>(content.size())),
                   std::move(element));
    // When the pair just inserted was the last, index stays on it, which lets the code below find
    // it and put the caret at its end.
    if (!stream.AtEnd()) ++index;
  }
  if (index >= 0 && index < static_cast<int>(content.size())) {
    TREElement* target = content[static_cast<size_t>(index)].get();
    editor.Caret().MoveTo(target, target->IndexAtEnd());
  } else {
    // With index past the end of the list, the caret stays in its element and goes to that
    // element's end.
    editor.Caret().MoveTo(editor.Caret().Element, editor.Caret().Element ? editor.Caret().Element->IndexAtEnd() : 0);
  }
  // Added bullets shift the numbers of the items after them, so the list is numbered again once
  // all are in.
  if (listBullet) editor.NumberBulletList(listBullet);
  editor.EnsureCaret();
  editor.UpdateSize();
  editor.DoRefresh();
  editor.CaretToSelection();
  return TStreamResult::Success(stream.Position());
}

TStreamResult InsertFromStream(TKestRichEditorBase& editor, TByteStream& stream, double scale) {
  const TStreamResult state = ReadMemoState(stream);
  if (!state.Ok()) return state;
  // Passes true because the state has just been read; reading it again would consume element data.
  return InsertElementsFromStream(editor, stream, true, scale);
}

}  // namespace kest

namespace kest {

TStreamResult InsertSelectionFromStream(TKestRichEditorBase& editor, TByteStream& stream) {
  // The selection goes first, so the caret and the list around it are looked up in the document as
  // it stands without the selected elements.
  if (editor.HasTextSelection()) editor.DeleteSelection();
  TMemoState state;
  const TStreamResult read = ReadMemoState(stream, &state);
  if (!read.Ok()) return read;
  editor.Producer = state.Producer;
  // Content whose producer is pFMX has its font sizes cut to three quarters, 16 becoming 12; sizes
  // from other producers are kept.
  return InsertElementsFromStream(editor, stream, true, state.Producer == pFMX ? 0.75 : 1);
}

}  // namespace kest
