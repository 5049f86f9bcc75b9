// Reading the native stream: the state record, then class and element
// record pairs appended to the document; damaged pairs are skipped.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "editor/engine/Rounding.h"
#include "editor/formats/AnsiCodePage.h"
#include "editor/formats/NativeLoad.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/Records.h"

namespace kest {

void ResyncAfter(TByteStream& stream, size_t failedAt) {
  const auto& data = stream.Data();
  static constexpr char kSignature[4] = {'T', 'P', 'F', '0'};
  const auto from = data.begin() + static_cast<ptrdiff_t>(std::min(failedAt + 1, data.size()));
  const auto found = std::search(from, data.end(), std::begin(kSignature), std::end(kSignature));
  stream.SetPosition(static_cast<size_t>(found - data.begin()));
}

std::unique_ptr<TREElement> ReadElementPair(TByteStream& stream) {
  const size_t start = stream.Position();
  TClassRecord classRecord;
  if (!ReadClassRecord(stream, classRecord).Ok()) {
    ResyncAfter(stream, start);
    return nullptr;
  }
  std::unique_ptr<TREElement> element = CreateElement(classRecord.ElementClass);
  if (!element) {
    // An unknown class: its element record is skipped by the next resync.
    ResyncAfter(stream, start);
    return nullptr;
  }
  element->EditStyle()->WriteAccess = false;
  const size_t recordStart = stream.Position();
  if (!ReadElementRecord(stream, *element).Ok()) {
    ResyncAfter(stream, recordStart);
    return nullptr;
  }
  return element;
}

TStreamResult ReadMemoState(TByteStream& stream, TMemoState* state) {
  TMemoState ignored;
  return ReadStateRecord(stream, state ? *state : ignored);
}

namespace {

TREElement* ElementAtIndex(TKestRichEditorBase& editor, int base, int index) {
  if (index < 0) return nullptr;
  index += base;
  return index >= 0 && index < editor.ElementCount() ? editor.Context().Content[static_cast<size_t>(index)].get()
                                                      : nullptr;
}

int IndexInside(const TREElement* element, int index) {
  return element ? std::clamp(index, 0, element->IndexAtEnd()) : 0;
}

}  // namespace

void ApplyMemoState(TKestRichEditorBase& editor, const TMemoState& state, int firstElement) {
  if (state.Version != 1) return;
  editor.Producer = state.Producer;
  TREElement* caret = ElementAtIndex(editor, firstElement, state.Caret);
  editor.Caret().MoveTo(caret, IndexInside(caret, state.CaretIndex));
  TREElement* from = ElementAtIndex(editor, firstElement, state.SelectionFrom);
  TREElement* to = ElementAtIndex(editor, firstElement, state.SelectionTo);
  editor.Selection().SetFrom(from, IndexInside(from, state.SelectionFromIndex));
  editor.Selection().SetTo(to, IndexInside(to, state.SelectionToIndex));
  editor.Author = state.Author;
  editor.Comments = state.Comments;
  editor.LastModifiedBy = state.LastModifiedBy;
  editor.Tags = state.Tags;
  editor.Font = state.DefaultFont;
  editor.Font.Color = state.TextColor;
  editor.Color = state.Color;
  if (editor.HandleAllocated()) editor.SetTopLeft({state.Left, state.Top});
}

TStreamResult LoadFromStream(TKestRichEditorBase& editor, TByteStream& stream, bool internal) {
  if (stream.Size() == 0) return TStreamResult::Success(0);
  if (!internal && !editor.DoModified()) return TStreamResult::Success(stream.Position());
  editor.SetModified(true);
  TMemoState state;
  const TStreamResult stateResult = ReadStateRecord(stream, state);
  std::u16string tabs;
  bool tabRecordRead = false;
  // The saved positions count the saved document's elements, which follow
  // the elements already here.
  int firstElement = editor.ElementCount();
  // The loaded elements follow the document's; the state record may restyle
  // every element (see below).
  editor.CoverUndo(state.Producer == pFMX ? 0 : firstElement, editor.ElementCount());
  size_t damaged = 0;
  size_t firstDamage = 0;
  if (stateResult.Ok()) {
    bool first = true;
    while (!stream.AtEnd()) {
      const size_t start = stream.Position();
      std::unique_ptr<TREElement> element = ReadElementPair(stream);
      if (!element) {
        if (damaged++ == 0) firstDamage = start;
        continue;
      }
      // The tab record's stops become the editor's; it is no element of the
      // document. Files an older version wrote can hold stale copies after
      // the first record: the first one wins, and the copies, which the
      // saved positions counted as elements, shift them back.
      if (auto* tab = dynamic_cast<TTabPersistElement*>(element.get())) {
        if (!tabRecordRead) tabs = tab->Tabs;
        tabRecordRead = true;
        if (!first) --firstElement;
        first = false;
        continue;
      }
      first = false;
      editor.Context().Content.push_back(std::move(element));
    }
    editor.UpdateSize();
    ApplyMemoState(editor, state, firstElement);
    if (editor.Producer == pFMX)
      for (auto& element : editor.Context().Content)
        element->SetFontSize(Round(element->Style().Font.Size() * 0.75));
  }
  if (!internal) editor.DoChange();
  if (tabRecordRead) {
    editor.TabPositions().SetAsText(tabs);
    if (editor.OnRulerUpdate) editor.OnRulerUpdate();
  }
  if (!stateResult.Ok()) return stateResult;
  TStreamResult result = TStreamResult::Success(stream.Position());
  result.Damaged = damaged;
  result.FirstDamage = firstDamage;
  return result;
}

bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

namespace {

TStreamResult ReadFileAtTheEnd(TKestRichEditorBase& editor, const std::string& fileName, bool undoable) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) return TStreamResult::Failure(0, "Cannot open file \"" + fileName + "\"");
  TByteStream stream(std::move(bytes));
  // Appending is a change: one undo step takes the document back.
  if (undoable) editor.PushUndo();
  const TStreamResult result = LoadFromStream(editor, stream);
  editor.UpdateSize();
  editor.DoRefresh();
  editor.ScrollToTop();
  return result;
}

}  // namespace

TStreamResult AppendFile(TKestRichEditorBase& editor, const std::string& fileName) {
  return ReadFileAtTheEnd(editor, fileName, true);
}

// Undo stops at the opened document.
TStreamResult LoadFromFile(TKestRichEditorBase& editor, const std::string& fileName) {
  editor.Clear();
  editor.ResetUndoRedo();
  return ReadFileAtTheEnd(editor, fileName, false);
}

std::u16string ContentAsRTE(TKestRichEditorBase& editor) {
  TByteStream stream;
  SaveToStream(editor, stream);
  return AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(stream.Data().data()), stream.Size()));
}

TStreamResult SetContentAsRTE(TKestRichEditorBase& editor, const std::u16string& value) {
  editor.Clear();
  const std::string bytes = UnicodeToAnsi(value);
  TByteStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return LoadFromStream(editor, stream);
}

}  // namespace kest
