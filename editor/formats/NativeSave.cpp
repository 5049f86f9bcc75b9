// Writing the native stream: the state record filled from the editor, the
// tab record and the element pairs of the document or of the selection.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "NativeStream.h"
#include "Records.h"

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
  state.TextColor = ColorToRGB(editor.Font.Color);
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
  const std::string temporary = fileName + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(stream.Data().data()), static_cast<std::streamsize>(stream.Size()));
    if (!out.flush()) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), fileName.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void SaveSelectionToStream(TKestRichEditorBase& editor, TByteStream& stream) {
  TMemoState state;
  FillMemoState(editor, state);
  WriteStateRecord(stream, state);
  const TContext& context = editor.Context();
  const TSelection& selection = editor.Selection();
  int from = context.IndexOf(selection.FromElement());
  int fromChar = selection.FromChar();
  int to = context.IndexOf(selection.ToElement());
  int toChar = selection.ToChar();
  if (from < 0 || to < 0) return;
  if (from > to || (from == to && fromChar > toChar)) {
    std::swap(from, to);
    std::swap(fromChar, toChar);
  }
  // Copies of the selected elements; the runs at the two ends keep only
  // their selected characters, and the document itself is left as it is.
  for (int i = from; i <= to; ++i) {
    const TREElement& source = *context.Content[static_cast<size_t>(i)];
    std::unique_ptr<TREElement> copy = source.Clone();
    copy->Assign(source);
    if (IsText(&source)) {
      const int length = static_cast<int>(source.Text.size());
      const int begin = i == from ? std::clamp(fromChar, 0, length) : 0;
      const int end = i == to ? std::clamp(toChar, begin, length) : length;
      if ((i == from || i == to) && begin == end) continue;
      copy->Text = source.Text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
    } else if ((i == from && fromChar >= 1 && from != to) || (i == to && toChar <= 0)) {
      continue;  // the selection only touches the element
    }
    WriteClassRecord(stream, copy->CN());
    WriteElementRecord(stream, *copy);
  }
}

}  // namespace kest
