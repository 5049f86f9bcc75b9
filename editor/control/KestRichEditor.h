// The rich-text editor control placed on the main window: the engine plus
// what needs the platform, here measuring on the canvas.
#pragma once

#include <functional>
#include <memory>

#include "../engine/KestRichEditorBase.h"
#include "../platform/Bitmap.h"
#include "../platform/PictureContainer.h"

namespace kest {

enum class TGraphicSelectionStyle : uint8_t { gsRect, gsCircle };

// How the handles of a selected picture look.
struct TGraphicSelection {
  TColor Color = clWhite;
  TColor BorderColor = clGray;
  TGraphicSelectionStyle Style = TGraphicSelectionStyle::gsRect;
};

class TKestRichEditor : public TKestRichEditorBase {
 public:
  TKestRichEditor();

  [[nodiscard]] int GetVisibleWidth() override { return ClientWidth(); }
  [[nodiscard]] int GetVisibleHeight() override { return ClientHeight(); }

  // Measuring on the canvas interface (any TCanvas keeps the contract).
  using TKestRichEditorBase::CalcContentSize;
  [[nodiscard]] TTextMeasure MeasureText(TCanvas& canvas, const TREElement* element,
                                         const std::u16string& text) override;
  [[nodiscard]] int GetTextDescent(TCanvas& canvas, const TREElement* element) override;
  [[nodiscard]] int GetDefaultLineHeight(const TREElement* element) override;
  [[nodiscard]] TSize MeasureBullet(const TREElement* element, const std::u16string& text) override;
  [[nodiscard]] int GetCharsInWidth(const TREElement* element, const std::u16string& text, int width) override;
  [[nodiscard]] int GetCharOffsetWidth(const std::u16string& word, int n) override;

  // Spoils the line-height cache, stores the zoom, re-measures and repaints.
  void SetZoomFactor(double value);
  // One tick of the 500 ms caret timer: every tenth tick runs a pending
  // deferred size update.
  void CaretTimerTick();

  // Set while the control renders to an outside canvas or prints.
  bool FIsPainting = false;
  bool FIsPrinting = false;

  // --- painting (KestRichEditorPaint*.cpp) ---
  TGraphicSelection GraphicSelection;
  // Containers named pictures and emoticons are looked up in (not owned).
  TGDIPPictureContainer* PictureContainer = nullptr;
  TGDIPPictureContainer* Emoticons = nullptr;
  // After the page background is filled, with the filled rectangle.
  std::function<void(TCanvas&, const TRect&)> OnDrawBackground;
  // Draws an owner-drawn graphic into its box; the string is its ID.
  std::function<void(TCanvas&, const TRect&, const std::u16string&)> OnDrawGraphic;
  // Renders the whole document onto canvas inside rect (printing: inside a
  // margin of a twentieth of the page); measureOnly walks without drawing.
  // Returns the height rendered (on the last page).
  int RenderTo(TCanvas& canvas, const TRect& rect, bool measureOnly);
  // A change to show: the next paint rebuilds the buffer and shows the caret.
  void DoRefresh() override;
  // The caret is in its visible phase; the timer toggles it.
  bool FDoCaret = true;
  // Set by the caret timer for a caret-only repaint: the buffer is reused.
  bool FCaretUpdate = false;
  // The drop caret of a drag over the control (no element: none).
  [[nodiscard]] TCaret& DragCaret() noexcept { return FDragCaret; }
  // The off-screen buffer of the last paint (nil before the first).
  [[nodiscard]] TBitmap* Buffer() const noexcept { return FBuffer.get(); }
  // The symbol drawn for a symbol bullet type (empty for the others).
  [[nodiscard]] static std::u16string GetBulletChar(TBulletType type);
  // The installed font the symbol bullets are drawn in.
  static constexpr std::u16string_view kBulletSymbolFont = u"DejaVu Sans";

 protected:
  TSize CalcContentSize() override { return CalcContentSize(false, 0); }
  void HandleMouseDown(TMouseButton, TShiftState, int, int) override {}
  void HandleMouseMove(TShiftState, int, int) override {}
  void HandleMouseUp(TMouseButton, TShiftState, int, int) override {}
  void HandleKeyDown(uint16_t&, TShiftState) override {}
  void HandleKeyUp(uint16_t&, TShiftState) override {}
  void HandleKeyPress(char16_t&) override {}
  // Paints the document through the buffer, then the caret and the drop
  // caret straight onto the window.
  void DoPaint() override;
  int LocateCaret() override { return LocateCaretWalk(); }
  TCanvas* PrepareBuffer() override;
  void PaintBuffer() override;
  [[nodiscard]] bool HasFocus() const override;
  void DrawElement(TCanvas& canvas, TREElement* element, bool hasSpace, int charOffset, const std::u16string& word,
                   int maxSub, int maxDescent, int lineHeight, int rightLimit, int y, int x) override;
  void DrawBreakSelection(TCanvas& canvas, int x, TREElement* element, int y) override;
  void DrawBackground(TCanvas& canvas) override;
  void DrawPageMargins(TCanvas& canvas) override;
  virtual void DrawCaret(TCanvas& canvas);
  virtual void DrawDragCaret(TCanvas& canvas);
  virtual void DrawGraphicSelection(TCanvas& canvas, const TRect& rect);
  // Fires OnDrawGraphic; returns whether a handler is assigned.
  virtual bool DoDrawGraphic(TCanvas& canvas, const TRect& rect, const std::u16string& id);

 private:
  // One-entry cache of the zoomed height-probe height of the last font.
  TFont FCacheFont;
  int FCacheHeight = 0;
  int FCaretTicks = 0;
  std::unique_ptr<TBitmap> FBuffer;
  // The picture a named picture was found as, copied from its container.
  TGDIPPicture FScratchPicture;

  void DrawTextWord(TCanvas& canvas, TTextElement& run, bool hasSpace, int charOffset, const std::u16string& word,
                    int maxSub, int maxDescent, int lineHeight, int rightLimit, int y, int x);
  void DrawBullet(TCanvas& canvas, TBulletElement& bullet, int maxSub, int lineHeight, int y, int x);
  void DrawGraphic(TCanvas& canvas, TCustomGraphicElement& graphic, int maxDescent, int lineHeight, int y, int x);
  // Records the selection's pixel ends at an element drawn as one piece.
  void RecordSelectionPoints(const TREElement* element, int lineHeight, int y, int x);
  // A two-pixel-high zigzag under width pixels from x, phased on absolute x.
  void DrawErrorMark(TCanvas& canvas, int x, TColor color, int y, int width);
};

}  // namespace kest
