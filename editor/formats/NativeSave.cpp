// Writing the native stream: the state record filled from the editor, the
// tab record and the element pairs of the document or of the selection.
#include <algorithm>

#include "editor/formats/FileWriting.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/Records.h"

namespace kest {

void FillMemoState(const TKestRichEditorBase& editor, TMemoState& state) {
  const TContext& context = editor.Context();
  state.Version = 1;
  state.Caret = context.IndexOf(editor.Caret().Element);
  state.CaretIndex = editor.Caret().CharIndex();
  state.SelectionFrom = context.IndexOf(editor.Selection().FromElement());
  state.SelectionFromIndex = editor.Selection().FromChar();
  state.SelectionTo = context.IndexOf(editor.Selection().ToElement());
  state.SelectionToIndex = editor.Selection().ToChar();
  state.Top = editor.TopLeft().Y;
  state.Left = editor.TopLeft().X;
  state.Author = editor.Author;
  state.Comments = editor.Comments;
  state.Tags = editor.Tags;
  state.DefaultFont = editor.Font;
  state.Color = ColorToRGB(editor.Color);
  state.TextColor = StoredTextColor(editor.Font.Color);
  state.Producer = pVCL;
}

void SaveToStream(TKestRichEditorBase& editor, TByteStream& stream) {
  editor.TidyElements();
  TMemoState state;
  FillMemoState(editor, state);
  WriteStateRecord(stream, state);
  TTabPersistElement tabs;
  tabs.Tabs = editor.TabPositions().AsText();
  WriteClassRecord(stream, tabs.CN());
  WriteElementRecord(stream, tabs);
  for (auto& element : editor.Context().Content) {
    WriteClassRecord(stream, element->CN());
    WriteElementRecord(stream, *element);
  }
}

bool SaveToFile(TKestRichEditorBase& editor, const std::string& fileName) {
  TByteStream stream;
  SaveToStream(editor, stream);
  return WriteFileAtomically(fileName, stream.Data());
}

void SaveSelectionToStream(TKestRichEditorBase& editor, TByteStream& stream) {
  TMemoState state;
  FillMemoState(editor, state);
  WriteStateRecord(stream, state);
  if (!editor.HasSelection()) return;
  const TSelection& selection = editor.Selection();
  if (selection.FromElement() == nullptr || selection.ToElement() == nullptr) return;
  // The runs at the selection's two ends are split in the document, so the
  // stream holds whole elements. Saving is no edit: the modified flag, the
  // caret's end of the selection and its direction stay as they were.
  const bool wasModified = editor.Modified();
  const bool backward = !editor.IsSelectionForward();
  const TCaret& caret = editor.Caret();
  const bool noCaret = caret.Element == nullptr;
  const bool caretAtTo = caret.Element == selection.ToElement() && caret.CharIndex() == selection.ToChar();
  const bool caretAtFrom = caret.Element == selection.FromElement() && caret.CharIndex() == selection.FromChar();
  editor.SplitSelection(TSelectionType::stDefault);
  TREElement* first = selection.FromElement();
  const int firstChar = selection.FromChar();
  TREElement* last = selection.ToElement();
  const int lastChar = selection.ToChar();
  if (backward) {
    editor.Selection().SetFrom(last, lastChar);
    editor.Selection().SetTo(first, firstChar);
  }
  if (noCaret) {
    editor.Caret().MoveTo(nullptr, 0);
  } else if (caretAtTo != caretAtFrom) {
    const bool atLast = caretAtTo != backward;
    editor.Caret().MoveTo(atLast ? last : first, atLast ? lastChar : firstChar);
  }
  editor.SetModified(wasModified);
  for (TREElement* element : editor.SelectionElements()) {
    // A non-text element the selection only touches (starting after it or
    // ending before it) is not part of it.
    if (!IsText(element) && first != last &&
        ((element == first && firstChar >= 1) || (element == last && lastChar <= 0))) {
      continue;
    }
    WriteClassRecord(stream, element->CN());
    WriteElementRecord(stream, *element);
  }
}

}  // namespace kest
