// Drawing the elements that are not text: bullets and list labels,
// pictures, named pictures, owner-drawn graphics with their selection
// handles, the red cross of a missing picture and a selected break's bar.
#include "editor/control/KestRichEditor.h"
#include "editor/engine/Rounding.h"

namespace kest {

namespace {

using namespace DrawTextFlags;
// DT_BOTTOM takes effect only together with DT_SINGLELINE. Since text hangs from the bottom of its
// rectangle, DrawBullet raises a label by lessening rect.Bottom. DT_NOPREFIX keeps an ampersand in
// a label as a plain character.
constexpr unsigned kTextFlags = DT_EDITCONTROL | DT_NOPREFIX | DT_EXTERNALLEADING | DT_SINGLELINE | DT_BOTTOM;

void DrawCross(TCanvas& canvas, const TRect& box) {
  canvas.Pen = {clRed, 1, TPenStyle::psSolid};
  canvas.MoveTo(box.Left, box.Top);
  canvas.LineTo(box.Right, box.Bottom);
  canvas.MoveTo(box.Right, box.Top);
  canvas.LineTo(box.Left, box.Bottom);
}

}  // namespace

// "Wingdings" is not available here: the symbol bullets are Unicode
// symbols that DejaVu Sans carries (circle, square, arrow, tick, star).
std::u16string TKestRichEditor::GetBulletChar(TBulletType type) {
  // A type without a symbol gives an empty string, on which DrawBullet stops before drawing.
  switch (type) {
    case btCircle: return u"\u25CF";
    case btSquare: return u"\u25A0";
    case btArrow: return u"\u27A2";
    case btTick: return u"\u2713";
    case btStar: return u"\u2605";
    default: return {};
  }
}

// Both tests can hold for the same element; the recorded points then span it from the line's top
// to its bottom at one x.
void TKestRichEditor::RecordSelectionPoints(const TREElement* element, int lineHeight, int y, int x) {
  if (element == FSelection.FromElement()) FSelection.FromXY = {x, y};
  if (element == FSelection.ToElement()) FSelection.ToXY = {x, y + lineHeight};
}

// The bar is painted at the x and y passed in, but the recorded points come from the element's
// laid-out place less the scroll offset. The ends are taken in document order: in a backward
// selection ToElement comes first, so it supplies FromXY.
void TKestRichEditor::DrawBreakSelection(TCanvas& canvas, int x, TREElement* element, int y) {
  canvas.Brush = {SelectionColor, TBrushStyle::bsSolid};
  canvas.Pen = {SelectionColor, 1, TPenStyle::psSolid};
  canvas.Rectangle({x - 1, y, x + 1, y + element->LH});
  const TPoint topLeft = TopLeft();
  const TPoint top{element->XY.X - topLeft.X, element->XY.Y - topLeft.Y};
  const bool forward = IsSelectionForward();
  if (element == (forward ? FSelection.FromElement() : FSelection.ToElement())) FSelection.FromXY = top;
  if (element == (forward ? FSelection.ToElement() : FSelection.FromElement()))
    FSelection.ToXY = {top.X, top.Y + element->LH};
}

// Types below btNumber are symbols, centred in the width of a "W"; the others are labels,
// left-aligned in a rectangle wide enough not to limit them.
void TKestRichEditor::DrawBullet(TCanvas& canvas, TBulletElement& bullet, int maxSub, int lineHeight, int y, int x) {
  const bool symbol = bullet.Type < btNumber;
  TRect rect{x, y, x + 65535, y + lineHeight};
  unsigned flags = kTextFlags;
  if (symbol) {
    rect.Right = x + MeasureText(canvas, &bullet, u"W").Width;
    flags |= DT_CENTER;
  }
  const int probeHeight = MeasureText(canvas, &bullet, std::u16string(kHeightProbe)).Height;
  const std::u16string text = symbol ? GetBulletChar(bullet.Type) : bullet.LabelText();
  if (text.empty()) return;

  canvas.Font = bullet.Style().Font;
  // Labels use the list's bullet font; symbols the symbol font.
  if (symbol) canvas.Font.Name = std::u16string(kBulletSymbolFont);
  else if (!bullet.Style().BulletFont.empty()) canvas.Font.Name = bullet.Style().BulletFont;
  canvas.Font.Charset = DEFAULT_CHARSET;
  canvas.Font.Color = bullet.Style().TextColor;
  canvas.Font.Style.Exclude(TFontStyle::fsUnderline);
  canvas.Font.Style.Exclude(TFontStyle::fsStrikeOut);
  // Comes before the zoom, so that the fallback size is scaled like any other.
  if (canvas.Font.Size() == 0) canvas.Font.SetSize(8);
  if (ZoomFactor != 1) canvas.Font.Height = Round(canvas.Font.Height * ZoomFactor);
  canvas.Brush = bullet.Style().Color == clNone ? TBrush{clWhite, TBrushStyle::bsClear}
                                        : TBrush{bullet.Style().Color, TBrushStyle::bsSolid};
  // When the line holds subscript, regular labels move up a quarter of the probe height to leave
  // room below: a height of 20 raises them by 5.
  if (bullet.Style().Baseline == tbRegular && maxSub > 0) rect.Bottom -= Round(probeHeight / 4.0);
  const int quarter = Round(bullet.TH / 4.0);
  // Superscript rises by one quarter of TH, or two when subscript has already lifted the regular
  // text. With TH 16 that is 4 or 8.
  if (bullet.Style().Baseline == tbSuperScript) rect.Bottom -= maxSub > 0 ? 2 * quarter : quarter;
  canvas.DrawText(text, rect, flags);
}

void TKestRichEditor::DrawGraphic(TCanvas& canvas, TCustomGraphicElement& graphic, int maxDescent, int lineHeight,
                                  int y, int x) {
  const double r = graphic.DPIratio > 0 ? graphic.DPIratio : 1.0;
  const TSize drawSize = graphic.DrawSize();
  // The picture stands on the line's baseline. For a picture that sets the
  // line height this puts its top maxDescent above the line's top; a smaller
  // one no longer hangs above its line into the one before.
  const int boxWidth = Round(drawSize.cx * r * ZoomFactor);
  const int boxHeight = Round(drawSize.cy * r * ZoomFactor);
  // The bottom edge lands on the baseline. With r 1, lineHeight 40, maxDescent 8 and boxHeight 30,
  // the top is y + 2 and the bottom y + 32.
  TRect box = TRect::FromBounds(x, y + Round((lineHeight - maxDescent) * r) - boxHeight, boxWidth, boxHeight);
  constexpr int kMargin = 4;  // the room a picture's Size adds to its width
  // Taken before the box is inset, because they are compared with the picture's own size further
  // down. At r 1 a box 104 wide gives cw 100 and an inset of 2 on each side.
  const int cw = box.Width() - kMargin;
  const int ch = box.Height();
  const int inset = Round(kMargin * r) / 2;
  box = {box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};

  // This marks a graphic inside a text selection and must be painted before the picture, which
  // goes on top. A graphic selected as an object gets handles at the end instead.
  if (graphic.Selected && !FHideSelection && HasTextSelection()) {
    canvas.Brush = {SelectionColor, TBrushStyle::bsSolid};
    canvas.Pen = {SelectionColor, 1, TPenStyle::psSolid};
    canvas.Rectangle(box);
  }
  if (r != 1) {
    canvas.Brush = {clWhite, TBrushStyle::bsSolid};
    canvas.FillRect(box);
  }

  // Stays null for owner-drawn graphics and for names not found, which skips the shared drawing
  // step below.
  const TGDIPPicture* picture = nullptr;
  bool storedSize = false;
  if (auto* named = dynamic_cast<TNamedPictureElement*>(&graphic)) {
    const TGDIPPicture* found = nullptr;
    // Emoticons are looked up in their own container first and fall back to PictureContainer.
    if (dynamic_cast<TEmoticonPictureElement*>(named) != nullptr && Emoticons != nullptr)
      found = Emoticons->FindPicture(named->Name);
    if (found == nullptr && PictureContainer != nullptr) found = PictureContainer->FindPicture(named->Name);
    if (found == nullptr) {
      DrawCross(canvas, box);
    } else {
      FScratchPicture = *found;
      // Painting updates the element's size here, after the box was computed, so this call still
      // uses the box from before the update.
      named->Width = FScratchPicture.Width();
      named->Height = FScratchPicture.Height();
      picture = &FScratchPicture;
    }
  } else if (auto* element = dynamic_cast<TPictureElement*>(&graphic)) {
    picture = &element->Picture;
    // Both dimensions must be at least 1; otherwise the picture counts as having no stored size.
    storedSize = element->PictureWidth() >= 1 && element->PictureHeight() >= 1;
  } else if (auto* owner = dynamic_cast<TGraphicElement*>(&graphic)) {
    if (!DoDrawGraphic(canvas, box, owner->ID)) DrawCross(canvas, box);
  }

  // An empty picture draws nothing, not even a cross. Stretching is used when r is not 1 or when a
  // stored size differs from the picture's own; without a stored size, as for named pictures, it
  // is drawn unstretched at r 1.
  if (picture != nullptr && !picture->Empty()) {
    bool drawn = false;
    if (r != 1) drawn = canvas.StretchDraw(box, *picture);
    else if (!storedSize) drawn = canvas.Draw(x + 2, y, *picture);
    else if (picture->Width() == cw && picture->Height() == ch)
      drawn = canvas.Draw(box.Left + inset, box.Top + inset, *picture);
    else drawn = canvas.StretchDraw(box, *picture);
    // Bytes that do not decode show as a missing picture.
    if (!drawn) DrawCross(canvas, box);
  }
  // Last, so that the handles lie over the picture or the cross.
  if (&graphic == Selected()) DrawGraphicSelection(canvas, box);
}

void TKestRichEditor::DrawGraphicSelection(TCanvas& canvas, const TRect& rect) {
  canvas.Brush = {GraphicSelection.Color, TBrushStyle::bsSolid};
  canvas.Pen = {GraphicSelection.BorderColor, 1, TPenStyle::psSolid};
  for (const TPoint corner : {TPoint{rect.Left, rect.Top}, TPoint{rect.Left, rect.Bottom}, TPoint{rect.Right, rect.Top},
                              TPoint{rect.Right, rect.Bottom}}) {
    // Each handle is centred on its corner and reaches 3 beyond it: a corner at (10, 10) gives 7
    // to 13 both ways.
    const TRect handle{corner.X - 3, corner.Y - 3, corner.X + 3, corner.Y + 3};
    if (GraphicSelection.Style == TGraphicSelectionStyle::gsCircle) canvas.Ellipse(handle);
    else canvas.Rectangle(handle);
  }
}

// The result tells only whether a handler is assigned, not whether it painted anything; on false
// DrawGraphic shows the cross.
bool TKestRichEditor::DoDrawGraphic(TCanvas& canvas, const TRect& rect, const std::u16string& id) {
  if (!OnDrawGraphic) return false;
  const TRect copy = rect;
  OnDrawGraphic(canvas, copy, id);
  return true;
}

}  // namespace kest
