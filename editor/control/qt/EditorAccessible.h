// What assistive technology (a screen reader over the AT-SPI bus, or a test
// through QAccessible) sees of the editor widget: an editable multi-line
// text with its caret, selection, text units, character boxes and
// attributes, and the events that tell of every change.
#pragma once

#include <QAccessibleWidget>
#include <QTimer>

#include <optional>

#include "editor/control/qt/EditorAccessibleText.h"

namespace kest {

class TKestRichEditor;
class TKestRichEditorWidget;

// The accessibility side of one editor widget. It keeps the text of the
// document (built again only after a change) and, once the widget's
// accessible interface exists and while assistive technology listens
// (QAccessible::isActive), reports changes as the events screen readers
// follow: the text removed and inserted (the part between what stayed the
// same at both ends of the text last reported), the selection changed and
// the caret moved. They go out when the event loop is next idle, so an edit
// made of several steps is reported once, complete. Changes made while
// nobody listens are not reported: when assistive technology starts
// listening, the document as it is then is where reporting starts.
class TEditorAccessibility : private QAccessible::ActivationObserver {
 public:
  explicit TEditorAccessibility(TKestRichEditorWidget& widget);
  ~TEditorAccessibility() override;
  TEditorAccessibility(const TEditorAccessibility&) = delete;
  TEditorAccessibility& operator=(const TEditorAccessibility&) = delete;

  // The text of the document as it is now.
  [[nodiscard]] const TAccessibleText& Text();
  [[nodiscard]] int CaretOffset();
  // The selection in document order; {0, 0} when nothing is selected.
  [[nodiscard]] TTextRange SelectionRange();

  // The editor's document, caret or selection may have changed.
  void EditorChanged();
  // Reports changes from now on, against the state as it is now.
  void Watch();
  // Sends the events for what changed since the last report.
  void SendChanges();

  // A listener in the process (null: none) hears every change reported,
  // whether or not assistive technology is active; QAccessible is told
  // only while it is (and Qt hands events to an update handler installed
  // with QAccessible::installUpdateHandler only then).
  using TListener = void (*)(QAccessibleEvent* event);
  static void SetListener(TListener listener) noexcept { FListener = listener; }

 private:
  void accessibilityActiveChanged(bool active) override;
  [[nodiscard]] bool Reporting() const;
  // The state now becomes the state last reported.
  void TakeReportedState();
  static void Send(QAccessibleEvent& event);

  static inline TListener FListener = nullptr;
  TKestRichEditorWidget& FWidget;
  std::optional<TAccessibleText> FText;
  // Grows with every build of FText: an unchanged count is an unchanged text.
  uint64_t FTextBuilds = 0;
  QTimer FSendTimer;
  bool FWatching = false;
  // Changed while nobody listened: the state last reported is no longer
  // what the next report is to be told against.
  bool FReportedStale = false;
  uint64_t FReportedBuild = 0;
  QString FReportedText;
  int FReportedCaret = 0;
  TTextRange FReportedSelection;
};

// The widget's accessible interface: role EditableText; editable (read-only
// while the editor is), multi-line unless SingleLine, with selectable text.
// Its text is TAccessibleText's; setting the caret or the selection puts the
// editor's caret where the keys would and scrolls it into view, and editing
// goes through the editor's own insertion and deletion, one undo step each.
class TEditorAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit TEditorAccessible(TKestRichEditorWidget* widget);

  void* interface_cast(QAccessible::InterfaceType type) override;
  [[nodiscard]] QAccessible::State state() const override;
  // Value is the whole text; setting it replaces the document's text.
  [[nodiscard]] QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& text) override;

  // One selection at most: selection index 0.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  [[nodiscard]] int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  // The caret goes to endOffset, the selection runs from startOffset.
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  [[nodiscard]] int cursorPosition() const override;
  void setCursorPosition(int position) override;
  [[nodiscard]] QString text(int startOffset, int endOffset) const override;
  // No such text: empty, with both offsets -1.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  [[nodiscard]] int characterCount() const override;
  // Screen coordinates, as painted at the present scroll position.
  [[nodiscard]] QRect characterRect(int offset) const override;
  // -1 outside the widget's view.
  [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // Nothing while the editor is read-only.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  [[nodiscard]] TKestRichEditorWidget& Widget() const;
  [[nodiscard]] TKestRichEditor& Editor() const;
  [[nodiscard]] TEditorAccessibility& Accessibility() const;
  // The range of the text unit of that kind holding offset.
  [[nodiscard]] TTextRange UnitAt(int offset, QAccessible::TextBoundaryType boundaryType) const;
  // Caret at position, selection from anchor (none when they are equal).
  void PlaceCaret(int anchor, int position);
  // Scrolls the view the least that shows rect (content coordinates).
  void ShowContentRect(const TRect& rect);
};

// Makes QAccessible create a TEditorAccessible for every editor widget; the
// widget calls it, and only the first call installs the factory.
void InstallEditorAccessibleFactory();

}  // namespace kest
