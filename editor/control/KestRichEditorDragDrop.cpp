// Drops into the editor: the drop caret and scrolling while a drag is over
// it, and each dropped format inserted at the drop point as one undo step.
#include "editor/control/KestRichEditorDragDrop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "editor/engine/ElementKinds.h"
#include "editor/formats/ByteStream.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/platform/Utf.h"
#include "editor/control/KestRichEditor.h"

namespace kest {

namespace {

// The scroll step when the caret has not been laid out yet.
constexpr int kDefaultLineStep = 20;

// The file's extension with its dot, upper-cased ("" without one).
std::string UpperExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

bool TKestRichEditorDropTarget::CanDrop() const { return !FRichEditor.ReadOnly; }

void TKestRichEditorDropTarget::LocateDropPoint(TPoint pt, TREElement*& element, int& index) {
  TKestRichEditor& editor = FRichEditor;
  editor.FTempCaret.Assign(editor.FCaret);
  editor.FTempSelection.Assign(editor.FSelection);
  bool unused = false;
  editor.XYToCaret(pt.X, pt.Y, false, unused);
  element = editor.FCaret.Element;
  index = editor.FCaret.CharIndex();
  editor.FSelection.Assign(editor.FTempSelection);
  editor.FCaret.Assign(editor.FTempCaret);
}

void TKestRichEditorDropTarget::LocateTextDropPoint(TPoint pt, TREElement*& element, int& index) {
  TKestRichEditor& editor = FRichEditor;
  // Text dropped beside the page lands as if dropped just inside it.
  const TPageMargin& margin = editor.FPageMargin;
  if (pt.X < margin.Horizontal()) pt.X = margin.Horizontal() + 3;
  if (pt.Y < margin.Vertical()) pt.Y = margin.Vertical() + 3;
  if (pt.X > editor.Width() - margin.RightIndent()) pt.X = editor.Width() - margin.RightIndent();
  if (pt.Y > editor.Height()) pt.Y = editor.Height();
  const TPoint offset = editor.TopLeft();
  TREElement* at = nullptr;
  if (editor.XYToElement(pt.X + offset.X, pt.Y + offset.Y, at) && IsText(at)) {
    int charX = 0;
    int charY = 0;
    const int charIndex = editor.XYToChar(pt.X + offset.X, pt.Y + offset.Y, at, charX, charY);
    if (charIndex >= 0) {
      element = at;
      index = charIndex;
      return;
    }
  }
  // No character there (or no text): the place a click would give, so that
  // a drop never goes nowhere.
  LocateDropPoint(pt, element, index);
}

bool TKestRichEditorDropTarget::BeginDrop(TDropEffect effect, TREElement*& element, int& index) {
  TKestRichEditor& editor = FRichEditor;
  const bool internal = editor.FInternalDD;
  editor.FInternalDD = false;
  editor.DoModified();
  if (!internal || !editor.HasSelection()) {
    editor.PushUndo();
    return true;
  }
  // The dragged selection with its ends in document order.
  TREElement* from = editor.FSelection.FromElement();
  int fromChar = editor.FSelection.FromChar();
  TREElement* to = editor.FSelection.ToElement();
  int toChar = editor.FSelection.ToChar();
  if (!editor.IsSelectionForward()) {
    std::swap(from, to);
    std::swap(fromChar, toChar);
  }
  const auto place = [&editor](const TREElement* e, int i) { return std::pair{editor.IndexOfElement(e), i}; };
  const bool beforeSelection = place(element, index) < place(from, fromChar);
  const bool afterSelection = place(to, toChar) < place(element, index);
  if (!beforeSelection && !afterSelection) return false;
  if (effect != deMove) {
    editor.PushUndo();
    return true;
  }
  // Deleting the selection keeps every element before it and the text of
  // its first run up to its start; after it, only the run it ends in loses
  // the characters up to the end. So the drop place moves only there.
  if (afterSelection && element == to && IsText(to)) index -= from == to ? toChar - fromChar : toChar;
  // A picture selected alone leaves too, as when it is selected as an object.
  if (from == to && IsGraphic(from)) editor.FSelected = from;
  editor.DeleteSelection();  // records the undo step of the whole move
  if (editor.IndexOfElement(element) < 0 || index < 0 || index > element->IndexAtEnd()) {
    element = editor.FCaret.Element;
    index = editor.FCaret.CharIndex();
  }
  return true;
}

void TKestRichEditorDropTarget::PlaceCaret(TREElement* element, int index) {
  TKestRichEditor& editor = FRichEditor;
  editor.FCaret.MoveTo(element, index);
  editor.FCaret.EndOfLine = false;
  editor.CaretToSelection();
  editor.EnsureCaret();
}

void TKestRichEditorDropTarget::EndDrop(bool changed) {
  TKestRichEditor& editor = FRichEditor;
  if (changed) {
    editor.FModified = true;
    editor.SetUndoStepPending(true);
    editor.UpdateSize();
    editor.DoChange();
  }
  editor.FDragCaret.Element = nullptr;
  editor.DoRefresh();
  editor.RepaintNow();
}

void TKestRichEditorDropTarget::DropStream(TPoint pt, const std::vector<uint8_t>& bytes, TDropEffect effect) {
  const TKestRichEditorBase::TUndoGroup step(FRichEditor);  // one step per drop
  TKestRichEditor& editor = FRichEditor;
  TByteStream stream(bytes);
  TMemoState state;
  // A stream whose state record cannot be read drops nothing, and the
  // dragged selection stays where it is.
  if (!ReadMemoState(stream, &state).Ok()) {
    editor.FInternalDD = false;
    EndDrop(false);
    return;
  }
  TREElement* element = nullptr;
  int index = 0;
  LocateDropPoint(pt, element, index);
  if (!BeginDrop(effect, element, index)) {
    EndDrop(false);
    return;
  }
  // Only the producer is taken from the state; fonts are never rescaled on
  // a drop, whoever wrote the stream.
  editor.Producer = state.Producer;
  PlaceCaret(element, index);
  InsertElementsFromStream(editor, stream, true, 1.0);
  EndDrop(true);
}

void TKestRichEditorDropTarget::DropText(TPoint pt, const std::u16string& s, TDropEffect effect) {
  const TKestRichEditorBase::TUndoGroup step(FRichEditor);  // one step per drop
  TREElement* element = nullptr;
  int index = 0;
  LocateTextDropPoint(pt, element, index);
  if (s.empty() || !BeginDrop(effect, element, index)) {
    FRichEditor.FInternalDD = false;
    EndDrop(false);
    return;
  }
  PlaceCaret(element, index);
  // Lines end paragraphs, as when text is pasted.
  const bool inserted = FRichEditor.ReplaceSelection(s, {.ScrollToCaret = false});
  FRichEditor.SetUndoStepPending(true);
  EndDrop(!inserted);
}

void TKestRichEditorDropTarget::DropRTF(TPoint pt, const std::string& rtf, TDropEffect effect) {
  const TKestRichEditorBase::TUndoGroup step(FRichEditor);  // one step per drop
  TREElement* element = nullptr;
  int index = 0;
  LocateDropPoint(pt, element, index);
  if (!BeginDrop(effect, element, index)) {
    EndDrop(false);
    return;
  }
  PlaceCaret(element, index);
  const bool inserted = InsertRTFBytes(FRichEditor, rtf).Ok();
  EndDrop(inserted);
}

void TKestRichEditorDropTarget::DropURL(TPoint pt, const std::u16string& s, TDropEffect effect) {
  const TKestRichEditorBase::TUndoGroup step(FRichEditor);  // one step per drop
  TREElement* element = nullptr;
  int index = 0;
  LocateDropPoint(pt, element, index);
  if (s.empty() || !BeginDrop(effect, element, index)) {
    EndDrop(false);
    return;
  }
  PlaceCaret(element, index);
  if (TTextElement* run = FRichEditor.InsertText(s)) run->EditStyle()->URL = s;
  EndDrop(true);
}

void TKestRichEditorDropTarget::DropBMP(TPoint pt, const TGDIPPicture& bmp, TDropEffect effect) {
  const TKestRichEditorBase::TUndoGroup step(FRichEditor);  // one step per drop
  if (!FRichEditor.DoDropImage(bmp)) {
    FRichEditor.FInternalDD = false;
    EndDrop(false);
    return;
  }
  TREElement* element = nullptr;
  int index = 0;
  LocateDropPoint(pt, element, index);
  if (!BeginDrop(effect, element, index)) {
    EndDrop(false);
    return;
  }
  PlaceCaret(element, index);
  EndDrop(FRichEditor.InsertImage(bmp, 0, 0) != nullptr);
}

void TKestRichEditorDropTarget::DropFiles(TPoint pt, const std::vector<std::string>& files, TDropEffect) {
  const TKestRichEditorBase::TUndoGroup step(FRichEditor);  // one step per drop
  if (files.empty()) return;
  TKestRichEditor& editor = FRichEditor;
  const std::string& name = files.front();  // only the first file counts
  const std::string extension = UpperExtension(name);
  bool changed = false;
  if (editor.DoDropFile(FromUtf8(name))) {
    if (extension == ".BMP" || extension == ".JPEG" || extension == ".JPG" || extension == ".GIF" ||
        extension == ".ICO" || extension == ".PNG") {
      TREElement* element = nullptr;
      int index = 0;
      LocateDropPoint(pt, element, index);
      if (BeginDrop(deCopy, element, index)) {
        PlaceCaret(element, index);
        changed = editor.InsertImage(name, 0, 0) != nullptr;
        if (editor.Services() != nullptr) editor.Services()->SetFocus();
      }
    } else if (extension == ".RTE") {
      changed = LoadFromFile(editor, name).Ok();
    } else if (extension == ".TXT") {
      changed = LoadFromTextFile(editor, name).Ok();
    } else if (extension == ".RTF") {
      // Inserted at the caret, not at the drop point.
      std::string bytes;
      if (ReadWholeFile(name, bytes)) {
        editor.DoModified();
        editor.PushUndo();
        changed = InsertRTFBytes(editor, bytes).Ok();
      }
    }
  }
  EndDrop(changed);
}

void TKestRichEditorDropTarget::DragMouseMove(TPoint pt, bool& /*allow*/, TDropFormats /*formats*/) {
  TKestRichEditor& editor = FRichEditor;
  const TPoint topLeft = editor.TopLeft();
  const int line = editor.FCaret.LH > 0 ? editor.FCaret.LH : kDefaultLineStep;
  if (!editor.SingleLine && pt.Y <= kScrollBandTop && topLeft.Y >= 1) {
    editor.SetTopLeft({topLeft.X, topLeft.Y - line});
    editor.DoRefresh();
    return;
  }
  if (!editor.SingleLine && pt.Y > editor.Height() - kScrollBandBottom) {
    editor.SetTopLeft({topLeft.X, topLeft.Y + line});
    editor.DoRefresh();
    return;
  }
  // The drop caret is the caret a click here would place, laid out to find
  // its pixel place and height; the caret and the selection stay.
  editor.FTempCaret.Assign(editor.FCaret);
  editor.FTempSelection.Assign(editor.FSelection);
  bool unused = false;
  editor.XYToCaret(pt.X, pt.Y, false, unused);
  editor.FCaret.XY = {-1, -1};
  editor.LocateCaret();
  editor.FDragCaret.Assign(editor.FCaret);
  editor.FSelection.Assign(editor.FTempSelection);
  editor.FCaret.Assign(editor.FTempCaret);
  editor.DoRefresh();
}

void TKestRichEditorDropTarget::DragMouseLeave() {
  // The drop caret goes with the drag that left.
  if (FRichEditor.FDragCaret.Element == nullptr) return;
  FRichEditor.FDragCaret.Element = nullptr;
  FRichEditor.DoRefresh();
}

void TKestRichEditorDropSource::CurrentEffect(TDropEffect effect) {
  if (effect == deMove || effect == deCopy) FLastEffect = effect;
}

}  // namespace kest
