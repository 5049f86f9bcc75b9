// The editor's drop target and drop source: drag events turned into editing
// operations on one TKestRichEditor.
#pragma once

#include "editor/control/DragDrop.h"

namespace kest {

class TKestRichEditor;
class TREElement;

// The drop target of one editor (which owns it). It shows a drop caret where
// the content would land, scrolls when the pointer nears the top or bottom
// edge, and inserts what is dropped there. A drag the editor started itself
// and drops as a move takes the selection away from its old place; a drop
// inside that selection changes nothing. Every drop that changes the
// document is one undo step.
class TKestRichEditorDropTarget : public TRichEditorDropTarget {
 public:
  explicit TKestRichEditorDropTarget(TKestRichEditor& richEditor) noexcept : FRichEditor(richEditor) {}

  // Rows from the top (and from the bottom) of the view in which a drag
  // scrolls by one line per drag-over.
  static constexpr int kScrollBandTop = 9;
  static constexpr int kScrollBandBottom = 10;

 protected:
  [[nodiscard]] bool CanDrop() const override;
  void DropText(TPoint pt, const std::u16string& s, TDropEffect effect) override;
  void DropStream(TPoint pt, const std::vector<uint8_t>& stream, TDropEffect effect) override;
  void DropRTF(TPoint pt, const std::string& rtf, TDropEffect effect) override;
  void DropFiles(TPoint pt, const std::vector<std::string>& files, TDropEffect effect) override;
  void DropURL(TPoint pt, const std::u16string& s, TDropEffect effect) override;
  void DropBMP(TPoint pt, const TGDIPPicture& bmp, TDropEffect effect) override;
  void DragMouseMove(TPoint pt, bool& allow, TDropFormats formats) override;
  void DragMouseLeave() override;

 private:
  // The caret place a click at view point pt would give; the caret and the
  // selection are left as they were.
  void LocateDropPoint(TPoint pt, TREElement*& element, int& index);
  // The place of a text drop: pt kept inside the page, a character of the
  // text run there, else the click place.
  void LocateTextDropPoint(TPoint pt, TREElement*& element, int& index);
  // Starts the undo step of a drop at (element, index). A move of the
  // editor's own drag deletes the selection first and moves the place to
  // where it is afterwards. False (nothing changed) for a drop of the
  // editor's own drag inside its selection.
  bool BeginDrop(TDropEffect effect, TREElement*& element, int& index);
  // The caret and an empty selection at (element, index).
  void PlaceCaret(TREElement* element, int index);
  // Reports the change, hides the drop caret and repaints.
  void EndDrop(bool changed);

  TKestRichEditor& FRichEditor;
};

// The source of a drag the editor started: remembers the last move or copy
// the targets reported.
class TKestRichEditorDropSource : public TRichEditorDropSource {
 public:
  explicit TKestRichEditorDropSource(TKestRichEditor& richEditor) noexcept : FRichEditor(richEditor) {}
  [[nodiscard]] TDropEffect LastEffect() const noexcept { return FLastEffect; }
  [[nodiscard]] TKestRichEditor& RichEditor() const noexcept { return FRichEditor; }

 protected:
  void CurrentEffect(TDropEffect effect) override;

 private:
  TKestRichEditor& FRichEditor;
  TDropEffect FLastEffect = deNone;
};

}  // namespace kest
