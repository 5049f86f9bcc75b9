// The Qt window of a scrolling control: a QAbstractScrollArea that forwards
// input, paint and resize to the control and shows what the control decides
// about scroll bars, frame, cursor and focus.
#pragma once

#include <QAbstractScrollArea>

#include <memory>

#include "editor/frame/KestScrollControl.h"
#include "editor/frame/ScrollingHost.h"

namespace kest {

class TQtCanvas;

// Owns its control and is the control's host for the widget's lifetime.
class TScrollingControlWidget : public QAbstractScrollArea, public IScrollingHost {
  Q_OBJECT

 public:
  TScrollingControlWidget(std::unique_ptr<TCustomScrollingControl> control, QWidget* parent = nullptr);
  ~TScrollingControlWidget() override;

  [[nodiscard]] TCustomScrollingControl& Control() const noexcept { return *FControl; }

  // IScrollingHost
  [[nodiscard]] TSize OuterSize() const override;
  [[nodiscard]] int SystemScrollBarExtent(TScrollBarKind kind) const override;
  void ShowScrollBar(TScrollBarKind kind, const TScrollBarView& view) override;
  void InvalidateAll() override;
  void ApplyBorderStyle(TBorderStyle style) override;
  void ApplyCursor(TCursor cursor) override;
  void ApplyFocusPolicy(bool canFocus, bool tabStop) override;
  void ApplyOuterSize(TSize size) override;
  TCanvas* MeasuringCanvas() override;
  // A QImage bitmap the size the control asks for.
  [[nodiscard]] std::unique_ptr<TBitmap> CreateBitmap() override;
  [[nodiscard]] bool HasFocus() const override { return hasFocus(); }

  // The values system colours are painted in (the classic defaults until set).
  void SetSystemColors(const TSystemColorTable& table);
  [[nodiscard]] const TSystemColorTable& SystemColors() const noexcept { return FSystemColors; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  // The control repaints itself after a scroll; no pixels are moved here.
  void scrollContentsBy(int dx, int dy) override;

 private:
  void OnScrollBarValue(TScrollBarKind kind, int value);

  std::unique_ptr<TCustomScrollingControl> FControl;
  std::unique_ptr<TQtCanvas> FMeasuringCanvas;
  bool FApplyingScrollBar = false;
  TSystemColorTable FSystemColors = ClassicSystemColors();
};

}  // namespace kest
