// The edit frame every command that changes the document runs in, and the
// one way a text takes the selection's place (paste, drop, the input
// method, screen readers and the public widget all use it).
#include <optional>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

TKestRichEditorBase::TEditFrame::TEditFrame(TKestRichEditorBase& editor, bool byUser)
    : FEditor(editor), FStep(editor), FOuter(editor.FEditDepth++ == 0), FAllowed(!(byUser && editor.ReadOnly)) {
  if (FAllowed) FAllowed = editor.DoModified();
  FLayout.emplace(editor);
}

TKestRichEditorBase::TEditFrame::~TEditFrame() {
  --FEditor.FEditDepth;
  // The size is measured once, for the whole edit, with layout told which
  // elements changed.
  if (FOuter && FEditor.FEditSizePending) {
    FEditor.FEditSizePending = false;
    FEditor.UpdateSize();
  }
  FLayout.reset();
}

void TKestRichEditorBase::TEditFrame::RecordUndo(std::pair<int, int> range) {
  if (FAllowed) FEditor.PushUndoCovering(range);
}

bool TKestRichEditorBase::ReplaceSelection(const std::u16string& text, const TReplaceOptions& options) {
  if (text.empty() && !HasSelection()) return false;
  {
    TEditFrame frame(*this, options.ByUser);
    if (!frame.Allowed()) return false;
    ReplaceSelectionInFrame(frame, text, options);
  }
  // The frame measured the edit: the view moves to the caret from the line
  // table and repaints what it shows.
  if (options.ScrollToCaret) ScrollToCaret();
  DoRefresh();
  // Typed text reports its change as it goes in.
  if (!options.Typing) DoChange();
  return true;
}

void TKestRichEditorBase::ReplaceSelectionInFrame(TEditFrame& frame, const std::u16string& text,
                                                  const TReplaceOptions& options) {
  if (options.Typing) {
    EnsureCaret();
    RecordTypingUndo();
  } else {
    frame.RecordUndo(UndoRangeAroundSelection());
  }
  // Plain text takes the format of the text it replaces, or of the text
  // beside the caret, as QTextEdit's insertPlainText does.
  std::optional<TElementStyle> model;
  if (!options.Typing) {
    if (const TREElement* e = FormatModelForInsert()) model = e->Style();
    // Beside a link, not in place of one: the text does not join it.
    if (model && !HasSelection()) model->URL.clear();
  }
  if (HasSelection()) DeleteSelection();
  CaretToSelection();
  // The new text goes between the element before the caret and the caret's
  // element after the insertion: those and their neighbours are where links
  // and merges can appear.
  const int before = IndexOfElement(FCaret.Element) - 1;
  if (!text.empty()) {
    if (options.Typing) {
      InsertText(text);
    } else if (TTextElement* last = InsertMultiLineText(text, model ? &*model : nullptr)) {
      FCaret.MoveTo(last, last->TextLength());
      CaretToSelection();
    }
  }
  const auto after = [this] { return IndexOfElement(FCaret.Element) + 2; };
  if (options.DetectLinks) DetectURLs(before, after());
  if (options.Tidy) TidyElements(before, after());
  FModified = true;
  // Typing after a paste is undone on its own.
  if (!options.Typing) FDoUndo = true;
}

}  // namespace kest
