// The Qt widget that shows a TKestRichEditor and gives it its window
// services: the caret timer, focus, hints, the input method and links.
#pragma once

#include <QDrag>
#include <QTimer>

#include <memory>
#include <optional>

#include "editor/control/EditorServices.h"
#include "editor/control/KestRichEditor.h"
#include "editor/control/qt/QtClipboard.h"
#include "editor/control/qt/ScrollingControlWidget.h"

namespace kest {

class TEditorAccessibility;

class TKestRichEditorWidget : public TScrollingControlWidget, public IEditorServices {
  Q_OBJECT

 public:
  explicit TKestRichEditorWidget(QWidget* parent = nullptr);
  ~TKestRichEditorWidget() override;

  [[nodiscard]] TKestRichEditor& Editor() const noexcept { return static_cast<TKestRichEditor&>(Control()); }
  [[nodiscard]] const QTimer& CaretTimer() const noexcept { return FCaretTimer; }

  // IEditorServices
  void SetCaretTimer(bool enabled, int intervalMs) override;
  void SetFocus() override;
  void UpdateNow() override;
  // A zero-time single-shot timer: the slice runs once pending events are done.
  void RequestLayoutSlice() override;
  void SetMouseCapture(bool capture) override;
  void CancelHint() override;
  [[nodiscard]] TShiftState KeyboardShiftState() const override;
  [[nodiscard]] int WheelScrollLines() const override;
  bool OpenURL(const std::u16string& url) override;
  [[nodiscard]] TPoint ClientToScreen(TPoint p) const override;
  // The desktop's default printer (QPrinter), or null when there is none.
  [[nodiscard]] std::unique_ptr<IPrinter> DefaultPrinter() override;
  // Drags data with a QDrag (KestRichEditorWidgetDrag.cpp).
  TDragDropResult StartDragDrop(TRichEditorDropSource& source, const TTransferData& data, TDropEffect allowed,
                                TDropEffect& effect) override;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // On: the widget's palette gives the background (Base), the text typed
  // into a new document (Text), the selection (Highlight, HighlightedText)
  // and links (Link), and follows palette changes. Off (the default): the
  // classic fixed colours.
  void SetPaletteColors(bool enabled);
  [[nodiscard]] bool PaletteColors() const noexcept { return FPaletteColors; }

  // What assistive technology reads of the editor and the change events it
  // is sent (EditorAccessible.h); every editor widget has its accessible
  // interface.
  [[nodiscard]] TEditorAccessibility& Accessibility() const noexcept { return *FAccessibility; }

 protected:
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // The middle button pastes the primary selection at the pointer; a
  // selection made with the mouse becomes the primary selection.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // A new size lays the document out at the new width (the view keeps
  // its paragraph far down a long document) and repaints it.
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  // The first show builds the context menu; hiding hides the popup toolbar.
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  // Tab stays in the editor when it takes tabs.
  bool focusNextPrevChild(bool next) override;
  // Drags over the view go to the editor's drop target.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // Runs the drag loop of a drag this widget started (QDrag::exec) and
  // answers the action the target took.
  virtual Qt::DropAction ExecDrag(QDrag& drag, Qt::DropActions actions);

 private:
  // The widget's font becomes the editor's default font.
  void TakeWidgetFont();
  // The palette's colours become the system colours the editor paints with.
  void TakePaletteColors();
  // Offers a selection the user made as the desktop's primary selection
  // (X11), as text.
  void OfferPrimarySelection();

  QTimer FCaretTimer;
  QTimer FLayoutTimer;
  bool FContextMenuBuilt = false;
  bool FPaletteColors = false;
  // The text last offered as the primary selection.
  QString FOfferedSelection;
  // The desktop clipboard the editor copies to and pastes from.
  TQtClipboard FClipboard;
  // The modifiers of the key event being handled (the live state otherwise).
  std::optional<Qt::KeyboardModifiers> FKeyModifiers;
  // Told after every change of the editor's document, caret or selection.
  std::unique_ptr<TEditorAccessibility> FAccessibility;
  // Tells FAccessibility of the editor's changes (an editor listener).
  std::unique_ptr<IEditorListener> FAccessibilityFeed;
};

}  // namespace kest
