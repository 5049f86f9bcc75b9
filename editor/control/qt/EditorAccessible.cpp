// The editor widget's accessible interface, its change events and the
// factory that gives every editor widget the interface.
#include "editor/control/qt/EditorAccessible.h"

#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/control/qt/KestRichEditorWidget.h"

namespace kest {

// --- change events ---

TEditorAccessibility::TEditorAccessibility(TKestRichEditorWidget& widget) : FWidget(widget) {
  InstallEditorAccessibleFactory();
  // A single shot of zero milliseconds fires once control is back in the event loop, so a burst of
  // edits is reported as one change.
  FSendTimer.setSingleShot(true);
  FSendTimer.setInterval(0);
  // The timer is also the context object of the connection, so the lambda cannot run once the
  // timer is gone.
  QObject::connect(&FSendTimer, &QTimer::timeout, &FSendTimer, [this] { SendChanges(); });
  QAccessible::installActivationObserver(this);
}

// Qt keeps the plain pointer given to it, so it has to be withdrawn before this object goes.
TEditorAccessibility::~TEditorAccessibility() { QAccessible::removeActivationObserver(this); }

// Returns the cached text model, rebuilt when it no longer matches the editor. A rebuild destroys
// the old model, so a reference obtained here must not be used after an edit and a further call.
// FTextBuilds counts the rebuilds, which lets SendChanges tell cheaply that the text cannot have
// changed.
const TAccessibleText& TEditorAccessibility::Text() {
  const TKestRichEditor& editor = FWidget.Editor();
  if (!FText || !FText->IsCurrent(editor)) {
    FText.emplace(editor);
    ++FTextBuilds;
  }
  return *FText;
}

int TEditorAccessibility::CaretOffset() {
  const TKestRichEditor& editor = FWidget.Editor();
  return Text().OffsetOf(editor, editor.Caret().Element, editor.Caret().CharIndex());
}

TTextRange TEditorAccessibility::SelectionRange() {
  const TKestRichEditor& editor = FWidget.Editor();
  if (!editor.HasSelection()) return {};
  const TSelection& selection = editor.Selection();
  const TAccessibleText& text = Text();
  const int from = text.OffsetOf(editor, selection.FromElement(), selection.FromChar());
  const int to = text.OffsetOf(editor, selection.ToElement(), selection.ToChar());
  // Ends on either side of a list marker select no character.
  if (from == to) return {};
  // The selection may run backwards, with its From end behind its To end: offsets 9 and 4 give the
  // range 4 to 9.
  return {std::min(from, to), std::max(from, to)};
}

bool TEditorAccessibility::Reporting() const { return FWatching && (FListener != nullptr || QAccessible::isActive()); }

// The events live on the caller's stack, so a listener must not keep the pointer. The listener is
// served even when no assistive technology is active.
void TEditorAccessibility::Send(QAccessibleEvent& event) {
  if (FListener != nullptr) FListener(&event);
  if (QAccessible::isActive()) QAccessible::updateAccessibility(&event);
}

void TEditorAccessibility::EditorChanged() {
  if (!FWatching) return;
  // With nobody to tell, the change is only noted as stale; otherwise the timer is started unless
  // it is already running, which gathers further changes into the same report.
  if (!Reporting()) FReportedStale = true;
  else if (!FSendTimer.isActive()) FSendTimer.start();
}

void TEditorAccessibility::Watch() {
  if (FWatching) return;
  FWatching = true;
  TakeReportedState();
}

void TEditorAccessibility::accessibilityActiveChanged(bool active) {
  // Changes made while accessibility was inactive were not sent, so the comparison starts afresh
  // from the present state.
  if (active && FWatching) TakeReportedState();
}

void TEditorAccessibility::TakeReportedState() {
  // Text() comes first because it may rebuild the model and raise FTextBuilds; the counter stored
  // next then belongs to the text stored here.
  FReportedText = Text().Text();
  FReportedBuild = FTextBuilds;
  FReportedCaret = CaretOffset();
  FReportedSelection = SelectionRange();
  FReportedStale = false;
}

void TEditorAccessibility::SendChanges() {
  // The receiver may have gone between the start of the timer and its firing.
  if (!Reporting()) return;
  // Edits made without a receiver are not replayed: the present state becomes the new baseline and
  // no event is sent.
  if (FReportedStale) {
    TakeReportedState();
    return;
  }
  QObject* object = &FWidget;
  const QString now = Text().Text();
  const int caret = CaretOffset();
  // The counter spares comparing the whole text after a mere caret move. A rebuild that yields the
  // same text sends no text event either.
  if (FTextBuilds != FReportedBuild && now != FReportedText) {
    const QString& old = FReportedText;
    // The change is what lies between the longest common start and the longest common end. From
    // abcd to axyd both are 1 long, so bc is removed and xy inserted at position 1.
    const qsizetype shorter = std::min(old.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shorter && old[prefix] == now[prefix]) ++prefix;
    // The suffix is held to what the prefix left over. From aa to aaa the prefix is 2; a suffix of
    // 2 on top would make the removed length -2.
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
    qsizetype removedLength = old.size() - prefix - suffix;
    qsizetype insertedLength = now.size() - prefix - suffix;
    // Typing "l" after the first "l" of "ll" could be an insertion at
    // either place: the one next to the caret is what happened.
    if (removedLength == 0) {
      // Slides the insertion left while the text reads the same, until it ends at the caret, where
      // typing leaves it. From aa to aaa with the caret at 1, the position goes from 2 to 0. A
      // pure deletion slides likewise until it starts at the caret.
      while (prefix > 0 && prefix + insertedLength > caret && now[prefix - 1] == now[prefix + insertedLength - 1])
        --prefix;
    } else if (insertedLength == 0) {
      while (prefix > caret && old[prefix - 1] == old[prefix + removedLength - 1]) --prefix;
    }
    const int position = static_cast<int>(prefix);
    const QString removed = old.mid(prefix, removedLength);
    const QString inserted = now.mid(prefix, insertedLength);
    // A replacement goes out as a removal and then an insertion at the same position, so a
    // receiver applying them in turn arrives at the new text.
    if (!removed.isEmpty()) {
      QAccessibleTextRemoveEvent event(object, position, removed);
      event.setCursorPosition(caret);
      Send(event);
    }
    if (!inserted.isEmpty()) {
      QAccessibleTextInsertEvent event(object, position, inserted);
      event.setCursorPosition(caret);
      Send(event);
    }
    FReportedText = now;
  }
  // Also stored when the text proved equal, so the next call need not compare it again.
  FReportedBuild = FTextBuilds;
  // Selection and caret offsets count in the new text, so they are sent after the text events.
  const TTextRange selection = SelectionRange();
  if (selection != FReportedSelection) {
    // A selection that went away is reported as an empty one at the caret.
    const bool none = selection.Start == selection.End;
    QAccessibleTextSelectionEvent event(object, none ? caret : selection.Start, none ? caret : selection.End);
    event.setCursorPosition(caret);
    Send(event);
    FReportedSelection = selection;
  }
  if (caret != FReportedCaret) {
    QAccessibleTextCursorEvent event(object, caret);
    Send(event);
    FReportedCaret = caret;
  }
}

// --- the interface ---

TEditorAccessible::TEditorAccessible(TKestRichEditorWidget* widget)
    : QAccessibleWidget(widget, QAccessible::EditableText) {
  // What assistive technology reads from now on is what changes are told against.
  widget->Accessibility().Watch();
}

// The cast holds because the constructor accepts no other widget type.
TKestRichEditorWidget& TEditorAccessible::Widget() const { return *static_cast<TKestRichEditorWidget*>(widget()); }
TKestRichEditor& TEditorAccessible::Editor() const { return Widget().Editor(); }
TEditorAccessibility& TEditorAccessible::Accessibility() const { return Widget().Accessibility(); }

// Qt asks here for the optional interfaces. The static_casts matter: each base has its own address
// inside the object, and a plain this returned as void* would be read as the wrong one.
void* TEditorAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TEditorAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  const TKestRichEditor& editor = Editor();
  state.editable = !editor.ReadOnly;
  state.readOnly = editor.ReadOnly;
  state.multiLine = !editor.SingleLine;
  state.selectableText = true;
  return state;
}

QString TEditorAccessible::text(QAccessible::Text type) const {
  if (type == QAccessible::Value) return Accessibility().Text().Text();
  QString own = QAccessibleWidget::text(type);
  // The editor sits inside a frame widget (the public widget) whose name
  // and description the application sets: without its own, it has theirs.
  if (own.isEmpty() && (type == QAccessible::Name || type == QAccessible::Description)) {
    // The focus proxy tells the editor's own frame from some other parent widget, whose name would
    // not describe the editor.
    if (const QWidget* frame = widget()->parentWidget(); frame != nullptr && frame->focusProxy() == widget())
      own = type == QAccessible::Name ? frame->accessibleName() : frame->accessibleDescription();
  }
  return own;
}

void TEditorAccessible::setText(QAccessible::Text type, const QString& text) {
  if (type == QAccessible::Value) replaceText(0, characterCount(), text);
  else QAccessibleWidget::setText(type, text);
}

void TEditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  // There is at most one selection, so any index but 0 yields the default range.
  const TTextRange range = selectionIndex == 0 ? Accessibility().SelectionRange() : TTextRange{};
  *startOffset = range.Start;
  *endOffset = range.End;
}

int TEditorAccessible::selectionCount() const {
  const TTextRange range = Accessibility().SelectionRange();
  return range.Start != range.End ? 1 : 0;
}

void TEditorAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TEditorAccessible::removeSelection(int selectionIndex) {
  TKestRichEditor& editor = Editor();
  if (selectionIndex != 0 || !editor.HasSelection()) return;
  // The caret stays; the selection closes on it.
  editor.CaretToSelection();
  editor.DoRefresh();
  editor.DoSelectionChanged();
}

void TEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // The end offset becomes the caret and the start offset the anchor, so a start greater than the
  // end makes a backward selection.
  if (selectionIndex == 0) PlaceCaret(startOffset, endOffset);
}

int TEditorAccessible::cursorPosition() const { return Accessibility().CaretOffset(); }

void TEditorAccessible::setCursorPosition(int position) { PlaceCaret(position, position); }

// Turns both offsets into places, sets caret and selection, scrolls the caret into view and then
// notifies. Equal offsets give a bare caret with the selection closed on it.
void TEditorAccessible::PlaceCaret(int anchor, int position) {
  TKestRichEditor& editor = Editor();
  const TAccessibleText& text = Accessibility().Text();
  const TTextPlace to = text.PlaceOf(editor, position);
  const TTextPlace from = anchor == position ? to : text.PlaceOf(editor, anchor);
  TCaret& caret = editor.Caret();
  TSelection& selection = editor.Selection();
  // Both comparisons must be made before the caret and selection are written; afterwards they
  // would find no difference and no notification would go out.
  const bool caretMoves = caret.Element != to.Element || caret.CharIndex() != to.Index;
  const bool selectionMoves = selection.FromElement() != from.Element || selection.FromChar() != from.Index ||
                              selection.ToElement() != to.Element || selection.ToChar() != to.Index;
  caret.EndOfLine = false;
  caret.MoveTo(to.Element, to.Index);
  selection.SetFrom(from.Element, from.Index);
  selection.SetTo(to.Element, to.Index);
  // Shown in view, as the keys show the caret they move.
  caret.XY = {-1, -1};
  (void)editor.LocateCaretWalk();
  // XY was set to -1 as a marker: if the walk leaves it so, the caret has no known position and
  // nothing is scrolled.
  if (caret.XY.X != -1) ShowContentRect(TRect::FromBounds(caret.XY.X, caret.XY.Y, 1, std::max(caret.LH, 1)));
  editor.DoRefresh();
  if (caretMoves) editor.DoCaretChanged();
  if (selectionMoves) editor.DoSelectionChanged();
}

void TEditorAccessible::ShowContentRect(const TRect& rect) {
  TKestRichEditor& editor = Editor();
  const TPoint view = editor.TopLeft();
  const int width = editor.ClientWidth();
  const int height = editor.ClientHeight();
  // With the view at 100, 200 high, a top margin of 5 and a rectangle ending at 350, the new top
  // is 350 + 5 - 200 = 155: the view ends at 355, a margin below the rectangle. When the rectangle
  // sticks out at both edges, its top wins; left and right work the same way.
  if (rect.Top < view.Y) editor.SetTopPos(rect.Top - editor.GetTopMargin());
  else if (rect.Bottom > view.Y + height) editor.SetTopPos(rect.Bottom + editor.GetTopMargin() - height);
  if (rect.Left < view.X) editor.SetLeftPos(rect.Left - editor.GetLeftMargin());
  else if (rect.Right > view.X + width) editor.SetLeftPos(rect.Right + editor.GetLeftMargin() - width);
}

QString TEditorAccessible::text(int startOffset, int endOffset) const {
  const QString& text = Accessibility().Text().Text();
  // Offsets outside the text are pulled in, and the end is never below the start: in a text of 10
  // characters, 7 to 3 becomes 7 to 7 and gives an empty string.
  const qsizetype start = std::clamp<qsizetype>(startOffset, 0, text.size());
  const qsizetype end = std::clamp<qsizetype>(endOffset, start, text.size());
  return text.mid(start, end - start);
}

TTextRange TEditorAccessible::UnitAt(int offset, QAccessible::TextBoundaryType boundaryType) const {
  const TAccessibleText& text = Accessibility().Text();
  switch (boundaryType) {
    case QAccessible::CharBoundary: return text.Unit(QTextBoundaryFinder::Grapheme, offset);
    case QAccessible::WordBoundary: return text.Unit(QTextBoundaryFinder::Word, offset);
    case QAccessible::SentenceBoundary: return text.Unit(QTextBoundaryFinder::Sentence, offset);
    case QAccessible::ParagraphBoundary: return text.Paragraph(offset);
    case QAccessible::LineBoundary: return text.Line(Editor(), offset);
    case QAccessible::NoBoundary: break;
  }
  // NoBoundary ends here and takes the whole text as one unit.
  return {0, text.Length()};
}

QString TEditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const {
  *startOffset = *endOffset = -1;
  // An offset equal to the character count is accepted, since the caret can stand behind the last
  // character. A refused offset leaves both results at -1.
  if (offset < 0 || offset > characterCount()) return {};
  const TTextRange unit = UnitAt(offset, boundaryType);
  *startOffset = unit.Start;
  *endOffset = unit.End;
  return text(unit.Start, unit.End);
}

QString TEditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = -1;
  if (offset < 0 || offset > characterCount() || boundaryType == QAccessible::NoBoundary) return {};
  const TTextRange unit = UnitAt(offset, boundaryType);
  // For a unit from 5 to 8 the one before it is the unit holding offset 4; a unit starting at 0
  // has none before it.
  if (unit.Start <= 0) return {};
  return textAtOffset(unit.Start - 1, boundaryType, startOffset, endOffset);
}

QString TEditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
  *startOffset = *endOffset = -1;
  if (offset < 0 || offset > characterCount() || boundaryType == QAccessible::NoBoundary) return {};
  const TTextRange unit = UnitAt(offset, boundaryType);
  // The end is exclusive, so End is already the first offset of the next unit.
  if (unit.End >= characterCount()) return {};
  return textAtOffset(unit.End, boundaryType, startOffset, endOffset);
}

int TEditorAccessible::characterCount() const { return Accessibility().Text().Length(); }

QRect TEditorAccessible::characterRect(int offset) const {
  TKestRichEditor& editor = Editor();
  const std::optional<TRect> box = Accessibility().Text().CharacterBox(editor, offset);
  if (!box) return {};
  const TPoint scroll = editor.TopLeft();
  // The box is in content coordinates: subtracting the scroll position gives viewport coordinates,
  // which are then mapped to the screen.
  const QPoint topLeft = Widget().viewport()->mapToGlobal(QPoint(box->Left - scroll.X, box->Top - scroll.Y));
  return {topLeft, QSize(box->Width(), box->Height())};
}

int TEditorAccessible::offsetAtPoint(const QPoint& point) const {
  const QWidget* view = Widget().viewport();
  const QPoint at = view->mapFromGlobal(point);
  // A point outside the viewport, even over the widget's own scroll bars, hits no text.
  if (!view->rect().contains(at)) return -1;
  TKestRichEditor& editor = Editor();
  const TPoint scroll = editor.TopLeft();
  // The reverse of characterRect: the scroll position is added to get back to content coordinates.
  return Accessibility().Text().OffsetAtPoint(editor, {at.x() + scroll.X, at.y() + scroll.Y});
}

void TEditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
  TKestRichEditor& editor = Editor();
  const TAccessibleText& text = Accessibility().Text();
  const std::optional<TRect> first = text.CharacterBox(editor, startIndex);
  if (!first) return;
  TRect rect = *first;
  // The end is exclusive, so 12 to 20 looks at characters 12 and 19. The maximum makes an empty or
  // reversed range fall back on the first character.
  if (const std::optional<TRect> last = text.CharacterBox(editor, std::max(startIndex, endIndex - 1))) {
    // A range longer than the view shows its start.
    if (last->Bottom - rect.Top <= editor.ClientHeight()) {
      rect.Left = std::min(rect.Left, last->Left);
      rect.Right = std::max(rect.Right, last->Right);
      rect.Bottom = std::max(rect.Bottom, last->Bottom);
    }
  }
  ShowContentRect(rect);
  editor.DoRefresh();
}

QString TEditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = -1;
  if (offset < 0 || offset > characterCount()) return {};
  TTextRange run;
  // run is filled in by the call with the stretch of text that shares these attributes.
  const QString attributes = Accessibility().Text().Attributes(Editor(), Widget().SystemColors(), offset, run);
  *startOffset = run.Start;
  *endOffset = run.End;
  return attributes;
}

void TEditorAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void TEditorAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

// Inserting, deleting and setting the value all come through here, so the ReadOnly test covers
// each of them.
void TEditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  TKestRichEditor& editor = Editor();
  if (editor.ReadOnly) return;
  const int length = characterCount();
  // Offsets may come reversed or out of range: in a text of 10 characters, 12 and 4 become 4 to
  // 10.
  const int start = std::clamp(std::min(startOffset, endOffset), 0, length);
  const int end = std::clamp(std::max(startOffset, endOffset), 0, length);
  // Nothing to remove and nothing to insert: return before an undo step is opened.
  if (start == end && text.isEmpty()) return;
  {
    // One undo step: the range goes and the text comes in its place.
    const TKestRichEditorBase::TUndoGroup step(editor);
    const TAccessibleText& model = Accessibility().Text();
    // Both places are looked up before anything changes, as the offsets count in the text as it
    // stands.
    const TTextPlace from = model.PlaceOf(editor, start);
    const TTextPlace to = model.PlaceOf(editor, end);
    editor.Caret().MoveTo(to.Element, to.Index);
    editor.Selection().SetFrom(from.Element, from.Index);
    editor.Selection().SetTo(to.Element, to.Index);
    // A range of one picture and nothing else selects the picture itself.
    if (from.Element == to.Element && IsGraphic(from.Element)) editor.SetSelected(from.Element);
    (void)editor.ReplaceSelection(FromQString(text));
  }
}

// --- the factory ---

namespace {

QAccessibleInterface* CreateEditorAccessible(const QString& /*className*/, QObject* object) {
  // The object's type decides, not the class name, so classes derived from the widget are covered
  // too.
  if (auto* widget = qobject_cast<TKestRichEditorWidget*>(object)) return new TEditorAccessible(widget);
  // Null tells Qt that this factory does not handle the object, and it goes on to the others.
  return nullptr;
}

}  // namespace

void InstallEditorAccessibleFactory() {
  // Each editor widget calls this, but a local static is initialised once, so the factory is
  // registered on the first call only.
  static const bool installed = [] {
    QAccessible::installFactory(&CreateEditorAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace kest
