// Mouse input of the control: caret placement, Shift+click, drag-selection,
// links, picture selection and resizing, cursor shapes, double click, the
// wheel, hints and the context menu hook.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/control/KestRichEditor.h"
#include "editor/engine/ElementKinds.h"
#include "editor/engine/Rounding.h"

namespace kest {

namespace {

// Turns mouse events into caret moves, selections, drags, picture resizes and link clicks. A press
// decides which gesture begins and records it in FMouseDown, FClickOnSel and FDoImageResize; moves
// act on those flags, and the release clears them and restarts the caret blink. Hovering takes
// part as well: the corner cursor it sets over a selected graphic is what makes the next press
// start a resize. Positions arrive relative to the view and need the scroll offset added before
// they are compared with an element's XY, while XYToCaret takes them as they are.
constexpr int kDragThreshold = 4;
// Serves both as the height of the strips at the view's top and bottom and as the distance one
// mouse move in them scrolls.
constexpr int kAutoScrollBand = 20;
constexpr int kGraphicGrip = 3;

// Takes content coordinates. The grip widens the box on all sides, so a graphic at X 100 with
// width 50 accepts x from 97 to 152, and a press just outside a corner still counts.
bool IsPressInside(const TREElement& element, int x, int y) {
  const TSize size = element.Size();
  return x >= element.XY.X - kGraphicGrip && x < element.XY.X + size.cx + kGraphicGrip &&
         y >= element.XY.Y - kGraphicGrip && y < element.XY.Y + size.cy + kGraphicGrip;
}

}  // namespace

void TKestRichEditor::SetTempCursor(TCursor cursor) {
  if (cursor == Cursor()) return;
  // Only the designed cursor is remembered, so that passing from one
  // temporary shape to another still restores the right one.
  if (FOrigCursor == -1) FOrigCursor = Cursor();
  SetCursor(cursor);
}

// FOrigCursor is -1 while no temporary shape is in force, so a call without an earlier
// SetTempCursor changes nothing.
void TKestRichEditor::RestoreCursor() {
  if (FOrigCursor == -1) return;
  SetCursor(static_cast<TCursor>(FOrigCursor));
  FOrigCursor = -1;
}

// Tries the meanings of a press in order: resize, text selection, selected graphic, link, then
// whatever lies under the pointer. The returns after FMouseDown is set leave it set, so that moves
// carry the gesture on, except where AllowSelect is off.
void TKestRichEditor::HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != TMouseButton::mbLeft) return;
  FClickOnSel = false;
  // Saved before the hit tests move the caret, because Shift+click selects from here.
  TREElement* caretElement = FCaret.Element;
  const int caretIndex = FCaret.CharIndex();
  // The corner cursor left by UpdateHoverCursor marks the press as a resize. The undo state is
  // pushed now, before any size changes, and not on each move.
  if (!FDoImageResize && (Cursor() == crSizeNESW || Cursor() == crSizeNWSE)) {
    FDoImageResize = true;
    PushUndo();
  }
  HidePopupToolBar();
  FMouseDown = true;
  if (FServices != nullptr) FServices->SetFocus();
  // FDownXY stays at the press and is the origin of a resize, while FDownPos follows the mouse
  // during it.
  FDownPos = FDownXY = {x, y};
  const TPoint offset = TopLeft();
  const int cx = x + offset.X;
  const int cy = y + offset.Y;

  // With Alt held these tests are skipped, so a press inside a selection goes straight on to
  // placing the caret.
  if (!shift.Contains(TShiftStateItem::ssAlt)) {
    bool inside = false;
    XYToCaret(x, y, true, inside);
    if (inside && AllowSelect && !FDoImageResize && HasSelection() && !IsGraphic(FSelected)) {
      // A press inside a text selection keeps it: it may become a drag, and
      // a release without one places the caret.
      FClickSelXY = {x, y};
      FClickOnSel = true;
      if (FServices != nullptr && !FServices->IsDragging()) FServices->SetMouseCapture(true);
      return;
    }
    TREElement* graphic = FCaret.Element;
    if (IsGraphic(graphic) && FSelected == graphic) {
      if (IsPressInside(*graphic, cx, cy)) {
        // A resize starts from the size the picture has now.
        FDownSize = graphic->DrawSize();
        bool allow = true;
        // The handler can refuse the selection, but OnClickGraphic is raised either way.
        if (OnCanSelectGraphic) OnCanSelectGraphic(graphic, allow);
        if (allow) {
          FSelected = graphic;
          FSelection.SetFromElement(graphic);
          FSelection.SetToElement(graphic);
          DoRefresh();
          DoSelectionChanged();
        }
        if (OnClickGraphic) OnClickGraphic(graphic);
        return;
      }
      // The caret can resolve to the graphic although the press lies outside its box. That
      // deselects it, unless a resize is starting, which still needs it.
      if (!FDoImageResize) {
        FSelected = nullptr;
        FSelection.SetFromElement(nullptr);
        FSelection.SetToElement(nullptr);
        graphic->Selected = false;
        DoRefresh();
        DoSelectionChanged();
        return;
      }
    }
  }

  bool unused = false;
  XYToCaret(x, y, false, unused);

  TREElement* at = FCaret.Element;
  // With AllowSelect off a plain click opens any link, even under uoNone; otherwise URLOpen names
  // the gesture. Opening a link does not end the press, and the steps below still run.
  if (at != nullptr && !at->Style().URL.empty() && (URLOpen != TURLOpen::uoNone || !AllowSelect)) {
    const bool open = !AllowSelect || URLOpen == TURLOpen::uoClick ||
                      (URLOpen == TURLOpen::uoCtrl && shift.Contains(TShiftStateItem::ssCtrl)) ||
                      (URLOpen == TURLOpen::uoAlt && shift.Contains(TShiftStateItem::ssAlt));
    if (open) DoClickHyperlink(at->Style().URL, at->Text);
  }
  if (!AllowSelect) {
    // Taken back so that later moves count as hovering and not as a drag.
    FMouseDown = false;
    return;
  }
  if (FServices != nullptr && !FServices->IsDragging()) FServices->SetMouseCapture(true);
  FDoCaret = true;
  StopCaretTimer();

  TREElement* element = nullptr;
  XYToElement(cx, cy, element);
  // A resize needs FSelected, which every other press that gets this far drops.
  const bool keepResizeTarget = FDoImageResize && IsGraphic(FSelected);
  if (!keepResizeTarget) FSelected = nullptr;
  // A tab is selected as a graphic is, but this branch does not return, so Shift+click can still
  // extend below.
  if (IsTab(element)) {
    FSelected = element;
    FSelection.SetFromElement(element);
    FSelection.SetToElement(element);
    DoRefresh();
    DoSelectionChanged();
  } else if (keepResizeTarget) {
    return;  // the press on a corner grip starts resizing the selected picture
  } else if (IsGraphic(element)) {
    bool allow = true;
    if (OnCanSelectGraphic) OnCanSelectGraphic(element, allow);
    FDownSize = element->DrawSize();
    if (allow) {
      FSelected = element;
      FSelection.SetFromElement(element);
      FSelection.SetToElement(element);
      DoRefresh();
      DoSelectionChanged();
    }
    if (OnClickGraphic) OnClickGraphic(element);
    return;
  }
  // Selects from the caret before the press: with it at index 5 and a press at 12 in the same run,
  // the selection goes from 5 to 12.
  if (shift.Contains(TShiftStateItem::ssShift) && caretElement != nullptr) {
    FSelection.SetFrom(caretElement, caretIndex);
    FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
    DoSelectionChanged();
  }
}

void TKestRichEditor::HandleMouseMove(TShiftState shift, int x, int y) {
  const int width = Width();
  const int height = Height();
  const TPageMargin& margin = FPageMargin;
  // Worked out before x and y are clamped, since afterwards a pointer in the margins would look as
  // if it were over the page.
  const bool inPage = x >= margin.Horizontal() && y >= margin.Vertical() && x <= width - margin.RightIndent();
  // Clamping lets a drag that strays into the margins or past the edges still hit the nearest
  // text.
  if (x < margin.Horizontal()) x = margin.Horizontal() + 3;
  if (y < margin.Vertical()) y = margin.Vertical() + 3;
  if (x > width - margin.RightIndent()) x = width - margin.RightIndent();
  if (y > height) y = height;
  const TPoint offset = TopLeft();
  const int cx = x + offset.X;
  const int cy = y + offset.Y;

  TREElement* element = nullptr;
  XYToElement(cx, cy, element);
  const bool over = element != nullptr || FSelected != nullptr;
  // The pointer has reached an element with a different hint, so the one on display is cancelled.
  if (element != nullptr && ShowHint && element->Style().Hint != FLastHint) {
    FLastHint = element->Style().Hint;
    if (FServices != nullptr) FServices->CancelHint();
  }
  UpdatePopupToolBar(x, y);

  if (FMouseDown && FClickOnSel && !FDoImageResize && !ReadOnly) {
    // The press stays a click until the pointer is more than four pixels away on either axis: from
    // (100, 50), the point (104, 54) is still a click and (105, 50) starts the drag.
    if (std::abs(x - FClickSelXY.X) <= kDragThreshold && std::abs(y - FClickSelXY.Y) <= kDragThreshold) return;
    StartSelectionDrag();
    return;
  }

  if (FMouseDown) {
    if (over) {
      if (FDoImageResize && IsGraphic(FSelected)) {
        ResizeSelectedGraphic(shift, x, y);
      } else if (IsGraphic(FSelected)) {
        if (element != nullptr) {
          // The graphic's middle decides the side: at X 100 with width 40, a pointer at 120 gives
          // 0 and one at 121 gives 1.
          FSelection.SetTo(element, cx > element->XY.X + element->Size().cx / 2 ? 1 : 0);
          RepaintNow();
        }
      } else if (!FDoImageResize && element != nullptr) {
        DragSelectTo(element, x, y, cx, cy);
      }
    }
    // The caret follows the moving end of the selection.
    if (FSelection.ToElement() != nullptr) FCaret.MoveTo(FSelection.ToElement(), FSelection.ToChar());
    DoRefresh();
    if (!SingleLine) {
      if (y < kAutoScrollBand) ScrollUp(kAutoScrollBand);
      else if (y > height - kAutoScrollBand) ScrollDown(kAutoScrollBand);
    }
  } else if (!over) {
    RestoreCursor();
  } else {
    UpdateHoverCursor(element, cx, cy);
  }

  // Comes last because it overrides the shape chosen above.
  if (!inPage && FOrigIBeam) SetTempCursor(crDefault);
  if (!AllowSelect && Cursor() == crIBeam && FOrigIBeam) SetTempCursor(crDefault);
}

// Moves only the selection's end; the start stays where it was. Each kind of element needs its own
// way to an index, since only text can be hit tested by character.
void TKestRichEditor::DragSelectTo(TREElement* element, int /*x*/, int /*y*/, int contentX, int contentY) {
  if (IsText(element)) {
    int charX = 0;
    int charY = 0;
    const int index = XYToChar(contentX, contentY, element, charX, charY);
    if (index >= 0) {
      FSelection.SetTo(element, index);
      FCaret.MoveTo(element, index);
      RepaintNow();
    }
  } else if (IsGraphic(element) || IsListStart(element)) {
    FSelection.SetTo(element, 0);
    RepaintNow();
  } else if (IsTab(element)) {
    FSelection.SetTo(element, FCaret.CharIndex());
    RepaintNow();
  } else if (IsLineBreak(element)) {
    // Below the break's line the break itself is selected too: the end goes to the start of the
    // next element past any list marks, or to index 1 of this break when nothing or another break
    // follows.
    if (element->XY.Y + element->LH < contentY) {
      TREElement* next = NextElement(element);
      while (IsListStart(next) || IsBullet(next)) next = NextElement(next);
      if (next == nullptr || IsLineBreak(next)) FSelection.SetTo(element, 1);
      else FSelection.SetTo(next, 0);
    } else {
      FSelection.SetTo(element, 0);
    }
    RepaintNow();
  }
}

// The new size is the size at the press plus the whole distance since then, not the last size plus
// a step, so rounding does not pile up over many moves.
void TKestRichEditor::ResizeSelectedGraphic(TShiftState shift, int x, int y) {
  const int dx = x - FDownXY.X;
  const int dy = y - FDownXY.Y;
  int dw = dx;
  int dh = dy;
  switch (FImageResizeCorner) {
    // Dragging this corner by (-10, -5) grows the picture by 10 and 5. The other corners flip only
    // the axis on which they face left or up.
    case TImageResizeCorner::irTopLeft: dw = -dx; dh = -dy; break;
    case TImageResizeCorner::irTopRight: dh = -dy; break;
    case TImageResizeCorner::irBottomLeft: dw = -dx; break;
    case TImageResizeCorner::irBottomRight: break;
  }
  if (dw == 0 && dh == 0) return;
  if (auto* picture = dynamic_cast<TPictureElement*>(FSelected)) {
    // Ctrl keeps the proportions and the larger change leads: 200 by 100 with changes 40 and 10
    // has ratio 2, so the height change becomes 20.
    if (shift.Contains(TShiftStateItem::ssCtrl) && FDownSize.cx > 0 && FDownSize.cy > 0) {
      const double ratio = static_cast<double>(FDownSize.cx) / FDownSize.cy;
      if (dw > dh) dh = Round(dw / ratio);
      else dw = Round(dh * ratio);
    }
    // Width and height are checked separately, and one that would fall to zero or below keeps its
    // last value.
    if (FDownSize.cx + dw > 0) picture->SetPictureWidth(FDownSize.cx + dw);
    if (FDownSize.cy + dh > 0) picture->SetPictureHeight(FDownSize.cy + dh);
    RepaintNow();
  } else if (auto* graphic = dynamic_cast<TGraphicElement*>(FSelected)) {
    if (FDownSize.cx + dw > 0) graphic->Width = FDownSize.cx + dw;
    if (FDownSize.cy + dh > 0) graphic->Height = FDownSize.cy + dh;
  } else if (auto* named = dynamic_cast<TNamedPictureElement*>(FSelected)) {
    if (FDownSize.cx + dw > 0) named->Width = FDownSize.cx + dw;
    if (FDownSize.cy + dh > 0) named->Height = FDownSize.cy + dh;
  }
  FDownPos = {x, y};
  DoRefresh();
}

void TKestRichEditor::UpdateHoverCursor(TREElement* element, int cx, int cy) {
  if (element == nullptr) {
    RestoreCursor();
    return;
  }
  const bool overLink = !element->Style().URL.empty() && cy < element->XYE.Y;
  if (!(IsGraphic(element) && element == FSelected)) {
    if (overLink && (cx < element->XYE.X || cy > element->XY.Y)) SetTempCursor(crHandPoint);
    else RestoreCursor();
    return;
  }
  // On a selected graphic that carries a link, the link's hand wins over the resize corners.
  if (overLink && cx < element->XYE.X) {
    SetTempCursor(crHandPoint);
    return;
  }
  // Set before the corner tests, so that leaving a corner drops its shape. HandleMouseDown would
  // otherwise take the next press for a resize.
  SetTempCursor(crDefault);
  bool allow = true;
  if (OnCanSizeGraphic) OnCanSizeGraphic(element, allow);
  // A refusal leaves the default cursor, and without a corner cursor no resize can start.
  if (!allow) return;
  const int left = element->XY.X;
  const int top = element->XY.Y;
  const TSize size = element->Size();
  const auto in = [](int v, int from, int to) { return v >= from && v < to; };
  const bool topBand = in(cy, top - 3, top + 3);
  const bool bottomBand = in(cy, top + size.cy - 3, top + size.cy + 3);
  const bool leftBand = in(cx, left - 3, left + 3);
  // This band lies wholly inside the graphic, while the left one straddles the edge: with left 100
  // and width 50 they cover 144 to 149 and 97 to 102.
  const bool rightBand = in(cx, left + size.cx - 6, left + size.cx);
  const auto corner = [&](TCursor cursor, TImageResizeCorner which) {
    SetTempCursor(cursor);
    FImageResizeCorner = which;
  };
  if (leftBand && topBand) corner(crSizeNWSE, TImageResizeCorner::irTopLeft);
  if (rightBand && topBand) corner(crSizeNESW, TImageResizeCorner::irTopRight);
  if (rightBand && bottomBand) corner(crSizeNWSE, TImageResizeCorner::irBottomRight);
  if (leftBand && bottomBand) corner(crSizeNESW, TImageResizeCorner::irBottomLeft);
}

void TKestRichEditor::HandleMouseUp(TMouseButton, TShiftState, int x, int y) {
  // The press put off placing the caret in case a drag followed, so it is placed now, before the
  // flag is cleared below.
  if (FClickOnSel) {
    bool unused = false;
    XYToCaret(x, y, false, unused);
  }
  if (FOrigIBeam && Cursor() != crIBeam) {
    SetCursor(crIBeam);
    FOrigCursor = -1;
  }
  // Kept aside so that all gesture flags are down before the change events run. A resize is
  // reported here once, not on every move.
  const bool resized = FDoImageResize;
  FDoImageResize = false;
  FMouseDown = false;
  FClickOnSel = false;
  StartCaretTimer();
  if (FServices != nullptr) FServices->SetMouseCapture(false);
  if (resized) {
    DoModified();
    DoChange();
    FModified = true;
  }
}

void TKestRichEditor::HandleDblClick(int x, int y) {
  if (!AllowSelect) return;
  SelectWordAtXY(x, y);
  // The press has already set these flags. Left standing, a small move could change the word's
  // selection, and the release could place the caret anew.
  FClickOnSel = false;
  FMouseDown = false;
  RepaintNow();
  DoSelectionChanged();
  if (OnDblClick) OnDblClick();
}

bool TKestRichEditor::DoMouseWheel(TShiftState, int wheelDelta, TPoint) {
  FDoCaret = false;
  StopCaretTimer();
  if (!SingleLine && wheelDelta != 0) {
    // A notch scrolls the desktop's lines per notch, each of the caret
    // line's height; part of a notch that part of it.
    const int lines = FServices != nullptr ? std::max(FServices->WheelScrollLines(), 1) : 3;
    // Three lines and a caret line of 20 give 60 pixels a notch. At least one line is used even if
    // the desktop reports zero or less, and 20 stands in while the caret has no line height.
    ScrollByWheel(wheelDelta, lines * (FCaret.LH > 0 ? FCaret.LH : 20), FWheelLineRest);
    DoRefresh();
  }
  StartCaretTimer();
  return false;
}

void TKestRichEditor::DoClickHyperlink(const std::u16string& url, const std::u16string& text) {
  // A URL of just "#" means that the link's text is the target.
  const std::u16string link = url == u"#" ? text : url;
  if (OnClickHyperlink) OnClickHyperlink(link);
  else if (FServices != nullptr) FServices->OpenURL(link);
}

std::u16string TKestRichEditor::GetElementHint(int x, int y) {
  std::u16string hint = Hint;
  const TPoint offset = TopLeft();
  TREElement* element = nullptr;
  if (XYToElement(x + offset.X, y + offset.Y, element) && element != nullptr) {
    std::u16string own = element->Style().Hint;
    // The handler may replace or empty the element's hint; when it ends up empty, the control's
    // own hint is used.
    if (OnGetElementHint) OnGetElementHint(element, own);
    if (!own.empty()) hint = own;
  }
  return hint;
}

std::u16string TKestRichEditor::HintShow(int x, int y) {
  // Remembered so that HandleMouseMove can tell when the pointer reaches an element with another
  // hint.
  FLastHint = GetElementHint(x, y);
  return FLastHint;
}

// The handlers are asked in turn, first the two for the word under the pointer and then the
// general one, and the first to set handled stops the rest.
bool TKestRichEditor::DoContextPopup(TPoint mousePos) {
  bool handled = false;
  const TPoint offset = TopLeft();
  TREElement* element = nullptr;
  if (XYToElement(mousePos.X + offset.X, mousePos.Y + offset.Y, element) && element != nullptr) {
    std::u16string word = WordAtXY(mousePos.X, mousePos.Y);
    if (OnContextCorrectWord) OnContextCorrectWord(mousePos, word, element, handled);
    if (!handled && OnContextForWord) OnContextForWord(mousePos, word, element, handled);
  }
  // Without a menu of its own the control shows its context menu.
  if (!handled && PopupMenu == nullptr) PopupMenu = &FPopupMenu;
  if (!handled && OnContextPopup) OnContextPopup(mousePos, handled);
  return handled;
}

}  // namespace kest
