// Creates the editor control inside its widget and serves it: timer, focus,
// hints, input method, context menu and links.
#include "editor/control/qt/KestRichEditorWidget.h"


#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "editor/formats/PlainText.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/platform/qt/QtShell.h"
#include "editor/control/qt/EditorAccessible.h"
#include "editor/control/qt/EditorContextMenu.h"
#include "editor/control/qt/QtInput.h"
#include "editor/control/qt/QtPrinter.h"

namespace kest {

namespace {

// The screen-reader interface follows the editor as one of its listeners;
// the editor's own events stay free for whoever uses the editor.
class TAccessibilityFeed final : public IEditorListener {
 public:
  explicit TAccessibilityFeed(TEditorAccessibility& accessibility) : FAccessibility(accessibility) {}
  void DocumentChanged() override { FAccessibility.EditorChanged(); }
  void CaretMoved() override { FAccessibility.EditorChanged(); }
  void SelectionChanged() override { FAccessibility.EditorChanged(); }
  // Every caret or selection move asks for a repaint.
  void RefreshRequested() override { FAccessibility.EditorChanged(); }

 private:
  TEditorAccessibility& FAccessibility;
};

}  // namespace

TKestRichEditorWidget::TKestRichEditorWidget(QWidget* parent)
    : TScrollingControlWidget(std::make_unique<TKestRichEditor>(), parent),
      FAccessibility(std::make_unique<TEditorAccessibility>(*this)),
      FAccessibilityFeed(std::make_unique<TAccessibilityFeed>(*FAccessibility)) {
  Editor().AddListener(FAccessibilityFeed.get());
  setAttribute(Qt::WA_InputMethodEnabled, true);
  viewport()->setAcceptDrops(true);
  connect(&FCaretTimer, &QTimer::timeout, this, [this] { Editor().CaretTimerTick(); });
  FLayoutTimer.setSingleShot(true);
  FLayoutTimer.setInterval(0);
  // The scroll bar grows as the layout goes; the view already shows its part.
  connect(&FLayoutTimer, &QTimer::timeout, this, [this] { Editor().LayoutSlice(); });
  Editor().AttachServices(this);
  Editor().AttachClipboard(&FClipboard);
  // An editor nobody gave a font starts with the widget's, as QTextEdit does
  // (it would otherwise write 0 pt text).
  if (Editor().Font.Height == 0) TakeWidgetFont();
}

void TKestRichEditorWidget::TakeWidgetFont() {
  TFont font = FromQFont(this->font());
  font.Color = Editor().Font.Color;
  Editor().Font = font;
}

void TKestRichEditorWidget::SetPaletteColors(bool enabled) {
  if (enabled == FPaletteColors) return;
  FPaletteColors = enabled;
  TKestRichEditor& editor = Editor();
  if (enabled) {
    editor.Color = clWindow;
    editor.SelectionColor = clHighlight;
    editor.SelectionTextColor = clHighlightText;
    editor.URLColor = clHotLight;
    TakePaletteColors();
  } else {
    // The control's own defaults.
    editor.Color = clWhite;
    editor.SelectionColor = clBlue;
    editor.SelectionTextColor = clWhite;
    editor.URLColor = clBlue;
    editor.Font.Color = TFont{}.Color;
    SetSystemColors(ClassicSystemColors());
  }
}

void TKestRichEditorWidget::TakePaletteColors() {
  const QPalette& colors = palette();
  TSystemColorTable table = ClassicSystemColors();
  const auto set = [&](TColor systemColor, QPalette::ColorRole role) {
    table[systemColor & 0xFF] = FromQColor(colors.color(QPalette::Active, role));
  };
  set(clWindow, QPalette::Base);
  set(clWindowText, QPalette::Text);
  set(clHighlight, QPalette::Highlight);
  set(clHighlightText, QPalette::HighlightedText);
  set(clHotLight, QPalette::Link);
  set(clBtnFace, QPalette::Button);
  set(clBtnText, QPalette::ButtonText);
  set(clGrayText, QPalette::PlaceholderText);
  set(clInfoBk, QPalette::ToolTipBase);
  set(clInfoText, QPalette::ToolTipText);
  // Typed text keeps the default colour (clWindowText), so it shows in the
  // palette's text colour here and prints black.
  SetSystemColors(table);
}

void TKestRichEditorWidget::changeEvent(QEvent* e) {
  // setFont on the widget sets the font of text typed into a new document.
  if (e->type() == QEvent::FontChange) TakeWidgetFont();
  if (e->type() == QEvent::PaletteChange && FPaletteColors) TakePaletteColors();
  TScrollingControlWidget::changeEvent(e);
}

TKestRichEditorWidget::~TKestRichEditorWidget() {
  Editor().RemoveListener(FAccessibilityFeed.get());
  // Child objects that listen to the editor (spell checking) go while the
  // editor is still there for them to leave.
  const QObjectList kids = children();
  for (QObject* child : kids) {
    if (dynamic_cast<IEditorListener*>(child) != nullptr) delete child;
  }
  Editor().AttachServices(nullptr);
  Editor().AttachClipboard(nullptr);
  FCaretTimer.stop();
  FLayoutTimer.stop();
}

void TKestRichEditorWidget::SetCaretTimer(bool enabled, int intervalMs) {
  if (!enabled) {
    FCaretTimer.stop();
  } else if (!FCaretTimer.isActive() || FCaretTimer.interval() != intervalMs) {
    FCaretTimer.start(intervalMs);
  }
}

void TKestRichEditorWidget::SetFocus() { setFocus(Qt::MouseFocusReason); }

void TKestRichEditorWidget::UpdateNow() { viewport()->repaint(); }

void TKestRichEditorWidget::RequestLayoutSlice() {
  if (!FLayoutTimer.isActive()) FLayoutTimer.start();
}

// Qt grabs the mouse for the widget a button went down on.
void TKestRichEditorWidget::SetMouseCapture(bool) {}

void TKestRichEditorWidget::CancelHint() { QToolTip::hideText(); }

int TKestRichEditorWidget::WheelScrollLines() const { return QApplication::wheelScrollLines(); }

TShiftState TKestRichEditorWidget::KeyboardShiftState() const {
  return ShiftStateFromQt(FKeyModifiers.value_or(QGuiApplication::queryKeyboardModifiers()), Qt::NoButton);
}

bool TKestRichEditorWidget::OpenURL(const std::u16string& url) { return OpenDesktopLink(url); }

TPoint TKestRichEditorWidget::ClientToScreen(TPoint p) const {
  const QPoint global = viewport()->mapToGlobal(QPoint(p.X, p.Y));
  return {global.x(), global.y()};
}

QVariant TKestRichEditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return !Editor().ReadOnly;
    case Qt::ImCursorRectangle: {
      const TRect r = Editor().CaretRect();
      return QRect(viewport()->pos() + QPoint(r.Left, r.Top), QSize(r.Right - r.Left, r.Bottom - r.Top));
    }
    case Qt::ImAnchorRectangle: return inputMethodQuery(Qt::ImCursorRectangle);
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: return 0;
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection: return QString();
    default: return TScrollingControlWidget::inputMethodQuery(query);
  }
}

void TKestRichEditorWidget::keyPressEvent(QKeyEvent* e) {
  FKeyModifiers = e->modifiers();
  TScrollingControlWidget::keyPressEvent(e);
  FKeyModifiers.reset();
  // Shift with the arrows (or Ctrl+A) selects as the mouse does.
  OfferPrimarySelection();
}

void TKestRichEditorWidget::mousePressEvent(QMouseEvent* e) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (e->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    const QPoint p = e->position().toPoint();
    Editor().PasteTextAt(p.x(), p.y(), FromQString(clipboard->text(QClipboard::Selection)));
    e->accept();
    return;
  }
  TScrollingControlWidget::mousePressEvent(e);
}

void TKestRichEditorWidget::mouseReleaseEvent(QMouseEvent* e) {
  TScrollingControlWidget::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) OfferPrimarySelection();
}

void TKestRichEditorWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  TScrollingControlWidget::mouseDoubleClickEvent(e);
  OfferPrimarySelection();
}

void TKestRichEditorWidget::OfferPrimarySelection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection() || !Editor().HasSelection()) return;
  QString text = ToQString(SelectedText(Editor()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Each key of a held Shift+arrow would otherwise claim the selection anew.
  if (text.isEmpty() || (text == FOfferedSelection && clipboard->ownsSelection())) return;
  FOfferedSelection = text;
  clipboard->setText(text, QClipboard::Selection);
}

void TKestRichEditorWidget::resizeEvent(QResizeEvent* e) {
  TScrollingControlWidget::resizeEvent(e);
  // The document did not change: layout sees the new width itself, and far
  // down a long document keeps the view's paragraph where it stood.
  Editor().UpdateLayoutSize();
  Editor().DoRefresh();
}

void TKestRichEditorWidget::focusInEvent(QFocusEvent* e) {
  TScrollingControlWidget::focusInEvent(e);
  Editor().DoEnter();
}

void TKestRichEditorWidget::focusOutEvent(QFocusEvent* e) {
  TScrollingControlWidget::focusOutEvent(e);
  Editor().DoExit();
}

// Committed text goes into the document normalised to compatibility
// composition (full-width letters, ligatures and the like become plain
// characters); the preedit text is only shown at the caret.
void TKestRichEditorWidget::inputMethodEvent(QInputMethodEvent* e) {
  const QString commit = e->commitString();
  // The committed text goes in as the input method gave it: full-width
  // letters and circled digits are what the user chose, not forms to fold.
  if (!commit.isEmpty()) Editor().ImeCommit(commit.toStdU16String());
  Editor().SetImePreedit(e->preeditString().toStdU16String());
  e->accept();
}

void TKestRichEditorWidget::contextMenuEvent(QContextMenuEvent* e) {
  const QPoint p = viewport()->mapFrom(this, e->pos());
  e->accept();
  if (Editor().DoContextPopup({p.x(), p.y()}) || Editor().PopupMenu == nullptr) return;
  const std::unique_ptr<QMenu> menu = CreateEditorMenu(*Editor().PopupMenu, Editor(), this);
  menu->exec(e->globalPos());
}

void TKestRichEditorWidget::showEvent(QShowEvent* e) {
  TScrollingControlWidget::showEvent(e);
  if (!FContextMenuBuilt) {
    FContextMenuBuilt = true;
    Editor().BuildContextMenu();
  }
  Editor().ShowingChanged(true);
}

void TKestRichEditorWidget::hideEvent(QHideEvent* e) {
  TScrollingControlWidget::hideEvent(e);
  Editor().ShowingChanged(false);
}

std::unique_ptr<IPrinter> TKestRichEditorWidget::DefaultPrinter() { return CreateDefaultPrinter(); }

bool TKestRichEditorWidget::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    if (!Editor().ShowHint) return true;
    const QString hint = QString::fromStdU16String(Editor().HintShow(help->pos().x(), help->pos().y()));
    if (hint.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), hint, viewport());
    return true;
  }
  return TScrollingControlWidget::viewportEvent(e);
}

bool TKestRichEditorWidget::focusNextPrevChild(bool next) {
  if (Editor().WantTab && hasFocus()) return false;
  return TScrollingControlWidget::focusNextPrevChild(next);
}

}  // namespace kest
