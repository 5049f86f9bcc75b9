// Qt events in, frame decisions out.
#include "editor/control/qt/ScrollingControlWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtDebug>

#include <exception>

#include "editor/platform/qt/QtBitmap.h"
#include "editor/platform/qt/QtCanvas.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/control/qt/QtInput.h"

namespace kest {

// The host is attached last, so the viewport and the scroll bar connections are ready before the
// control can call back.
TScrollingControlWidget::TScrollingControlWidget(std::unique_ptr<TCustomScrollingControl> control,
                                                 QWidget* parent)
    : QAbstractScrollArea(parent), FControl(std::move(control)) {
  // Qt no longer clears the viewport before painting, so PaintWindow has to cover the whole
  // exposed area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only while a button is held down.
  viewport()->setMouseTracking(true);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { OnScrollBarValue(TScrollBarKind::sbHorizontal, v); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { OnScrollBarValue(TScrollBarKind::sbVertical, v); });
  FControl->AttachHost(this);
}

// Detaching happens in the destructor's body, while the widget's members still exist, so the
// control cannot call a host that is partly destroyed.
TScrollingControlWidget::~TScrollingControlWidget() { FControl->AttachHost(nullptr); }

TSize TScrollingControlWidget::OuterSize() const { return {width(), height()}; }

// Uses the size hint rather than the current size, so the answer does not depend on the bar being
// shown or laid out.
int TScrollingControlWidget::SystemScrollBarExtent(TScrollBarKind kind) const {
  return kind == TScrollBarKind::sbVertical ? verticalScrollBar()->sizeHint().width()
                                            : horizontalScrollBar()->sizeHint().height();
}

void TScrollingControlWidget::ShowScrollBar(TScrollBarKind kind, const TScrollBarView& view) {
  const bool vertical = kind == TScrollBarKind::sbVertical;
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  // Setting range or value can emit valueChanged, and the flag keeps OnScrollBarValue from
  // reporting that as a scroll by the user. Shrinking the range to 300 with the bar at 500, for
  // example, moves it to 300 before setValue runs.
  FApplyingScrollBar = true;
  // The range comes before the value because the bar clamps to its current range: with an old
  // maximum of 300, a new position of 500 would end up as 300.
  bar->setRange(0, view.MaxPosition);
  // Steps are at least 1, so a view with a zero page or line size still leaves the bar movable by
  // clicks and keys.
  bar->setPageStep(std::max(1, view.PageSize));
  bar->setSingleStep(std::max(1, view.LineStep));
  bar->setTracking(view.Tracking);
  bar->setValue(view.Position);
  FApplyingScrollBar = false;
  // The policy is never "as needed": the control alone decides whether a bar shows, and Qt must
  // not override it from the range.
  const Qt::ScrollBarPolicy policy = view.Visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (vertical) setVerticalScrollBarPolicy(policy);
  else setHorizontalScrollBarPolicy(policy);
}

// Only schedules a repaint; several calls before the next paint event are merged into one.
void TScrollingControlWidget::InvalidateAll() { viewport()->update(); }

void TScrollingControlWidget::ApplyBorderStyle(TBorderStyle style) {
  if (style == TBorderStyle::bsSingle) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
  // Repaints the widget itself, where the frame is drawn; InvalidateAll reaches only the viewport.
  update();
}

void TScrollingControlWidget::ApplyCursor(TCursor cursor) {
  viewport()->setCursor(CursorShapeFromCursor(cursor));
}

void TScrollingControlWidget::ApplyFocusPolicy(bool canFocus, bool tabStop) {
  // tabStop matters only when focus is allowed at all: true accepts Tab and clicks, false clicks
  // only.
  if (!canFocus) setFocusPolicy(Qt::NoFocus);
  else setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TScrollingControlWidget::ApplyOuterSize(TSize size) { resize(size.cx, size.cy); }

TCanvas* TScrollingControlWidget::MeasuringCanvas() {
  // Created on first use and kept. It has no painter, so text can be measured outside a paint
  // event. The widget owns it, and callers must not delete the pointer.
  if (!FMeasuringCanvas)
    FMeasuringCanvas = std::make_unique<TQtCanvas>(nullptr, FromQRect(viewport()->rect()), logicalDpiX());
  return FMeasuringCanvas.get();
}

// Both callbacks capture this widget and look up density and colours when called, so a bitmap must
// not use them after the widget is gone.
std::unique_ptr<TBitmap> TScrollingControlWidget::CreateBitmap() {
  // The buffer follows the screen's pixel density, so text is drawn at device
  // pixels instead of being scaled up.
  return std::make_unique<TQtBitmap>(
      logicalDpiX(), TQtBitmapSource{[this] { return devicePixelRatioF(); }, [this] { return FSystemColors; }});
}

void TScrollingControlWidget::SetSystemColors(const TSystemColorTable& table) {
  FSystemColors = table;
  InvalidateAll();
}

bool TScrollingControlWidget::event(QEvent* e) {
  const bool result = QAbstractScrollArea::event(e);
  // The widget's own paint event draws the frame; the control's outline goes
  // over what the style drew.
  if (e->type() == QEvent::Paint) {
    // Painting on the widget is allowed here because its paint event is still being delivered; the
    // base class has already finished its own drawing.
    QPainter painter(this);
    TQtCanvas canvas(&painter, FromQRect(rect()), logicalDpiX());
    FControl->DrawBorder(canvas);
  }
  return result;
}

void TScrollingControlWidget::paintEvent(QPaintEvent* e) {
  // In a scroll area this event belongs to the viewport, so the painter opens on it and not on the
  // widget.
  QPainter painter(viewport());
  TQtCanvas canvas(&painter, FromQRect(e->rect()), logicalDpiX());
  canvas.SetSystemColors(FSystemColors);
  // Exceptions must not travel through Qt's event handling, so a failed paint is logged and
  // whatever was drawn so far remains.
  try {
    FControl->PaintWindow(canvas);
  } catch (const std::exception& error) {
    qWarning("Painting the editor failed: %s", error.what());
  }
}

void TScrollingControlWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  FControl->Resized();
}

void TScrollingControlWidget::mousePressEvent(QMouseEvent* e) {
  // Buttons without a counterpart in the control are ignored. Coordinates are relative to the
  // viewport, for the other mouse handlers as well.
  if (const auto button = MouseButtonFromQt(e->button())) {
    const QPoint p = e->position().toPoint();
    FControl->MouseDown(*button, ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
  }
}

void TScrollingControlWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FControl->MouseMove(ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TScrollingControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (const auto button = MouseButtonFromQt(e->button())) {
    const QPoint p = e->position().toPoint();
    FControl->MouseUp(*button, ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
  }
}

// A left double click goes only to the double-click handler; other buttons
// report a second press with ssDouble.
void TScrollingControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    FControl->DblClick(p.x(), p.y());
    return;
  }
  if (const auto button = MouseButtonFromQt(e->button())) {
    TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    // Added to the converted state because this press reaches the control through the ordinary
    // MouseDown, which could not tell it from a first one.
    shift.Include(TShiftStateItem::ssDouble);
    FControl->MouseDown(*button, shift, p.x(), p.y());
  }
}

void TScrollingControlWidget::wheelEvent(QWheelEvent* e) {
  const QPoint p = e->position().toPoint();
  // The vertical delta is passed on in Qt's unit, eighths of a degree, so one notch of a common
  // wheel is 120.
  const bool handled = FControl->MouseWheel(ShiftStateFromQt(e->modifiers(), e->buttons()),
                                            e->angleDelta().y(), {p.x(), p.y()});
  // An event the control did not use is left unaccepted, so Qt offers it to the parent widget,
  // which may scroll instead.
  e->setAccepted(handled);
}

// A key goes down as its virtual key code; the characters it types then
// arrive one by one as key presses. With Ctrl held a key types no printable
// character (it is a shortcut), and Delete types nothing.
void TScrollingControlWidget::keyPressEvent(QKeyEvent* e) {
  uint16_t key = VirtualKeyFromQt(e->key());
  // KeyDown comes before any KeyPress of the same event. Keys without a code skip it, but their
  // text is still delivered below.
  if (key != 0) FControl->KeyDown(key, ShiftStateFromQt(e->modifiers(), Qt::NoButton));
  const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
  const QString text = e->text();
  for (const QChar c : text) {
    char16_t ch = c.unicode();
    // Control characters pass even with Ctrl held: Ctrl+C with the text 0x03 still gives a
    // KeyPress, while a printable "c" would be dropped. A character beyond U+FFFF arrives as two
    // calls, one per surrogate.
    if (ch == 0x7F || (ctrl && ch >= 0x20)) continue;
    FControl->KeyPress(ch);
  }
}

void TScrollingControlWidget::keyReleaseEvent(QKeyEvent* e) {
  uint16_t key = VirtualKeyFromQt(e->key());
  if (key != 0) FControl->KeyUp(key, ShiftStateFromQt(e->modifiers(), Qt::NoButton));
}

void TScrollingControlWidget::scrollContentsBy(int, int) {}

void TScrollingControlWidget::OnScrollBarValue(TScrollBarKind kind, int value) {
  // Values set by ShowScrollBar came from the control itself, so only changes made outside it are
  // passed on.
  if (!FApplyingScrollBar) FControl->ScrollBarMoved(kind, value);
}

}  // namespace kest
