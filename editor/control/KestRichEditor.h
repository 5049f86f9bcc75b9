// The rich-text editor control placed on the main window: the engine plus
// what needs the platform, here measuring on the canvas.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/platform/Bitmap.h"
#include "editor/formats/ByteStream.h"
#include "editor/platform/PictureContainer.h"
#include "editor/control/Clipboard.h"
#include "editor/control/EditorActions.h"
#include "editor/control/EditorCommands.h"
#include "editor/control/EditorServices.h"
#include "editor/control/EditorToolBars.h"
#include "editor/control/KestRichEditorDragDrop.h"
#include "editor/control/PopupMenu.h"
#include "editor/control/Printer.h"

namespace kest {

enum class TGraphicSelectionStyle : uint8_t { gsRect, gsCircle };

// How the handles of a selected picture look.
struct TGraphicSelection {
  TColor Color = clWhite;
  TColor BorderColor = clGray;
  TGraphicSelectionStyle Style = TGraphicSelectionStyle::gsRect;
};

// When a click on a link opens it: never, with Ctrl, with Alt, always.
enum class TURLOpen : uint8_t { uoNone, uoCtrl, uoAlt, uoClick };
enum class TImageResizeCorner : uint8_t { irTopLeft, irTopRight, irBottomLeft, irBottomRight };
// The class of modifier keys a shift state belongs to (EditorCommands.h).
[[nodiscard]] TKeyModifier ModifierClass(TShiftState shift) noexcept;

// The caret blink timer as the control sees it; the window runs it.
struct TCaretTimer {
  int Interval = 500;
  bool Enabled = false;
};

class TKestRichEditor : public TKestRichEditorBase {
 public:
  TKestRichEditor();

  // The window's services beyond the frame's host (null detaches them; the
  // services must outlive the attachment).
  void AttachServices(IEditorServices* services);
  [[nodiscard]] IEditorServices* Services() const noexcept { return FServices; }

  // --- input settings ---
  // False: the mouse places no selection, a click on a link always opens
  // it, and a double click does nothing.
  bool AllowSelect = true;
  // Enter inserts nothing and the view does not scroll vertically.
  bool SingleLine = false;
  TURLOpen URLOpen = TURLOpen::uoCtrl;
  // The library's version, "major.minor.patch" (the build's project version).
  [[nodiscard]] static std::u16string Version();
  [[nodiscard]] const TCaretTimer& CaretTimer() const noexcept { return FCaretTimer; }

  // --- input events ---
  // A link was clicked; when unassigned the desktop opens it.
  std::function<void(const std::u16string& url)> OnClickHyperlink;
  std::function<void(TREElement* graphic)> OnClickGraphic;
  std::function<void(TREElement* graphic, bool& allow)> OnCanSelectGraphic;
  std::function<void(TREElement* graphic, bool& allow)> OnCanSizeGraphic;
  // Right click over an element: first the correction hook, which may change
  // the word and take the click, then OnContextForWord.
  std::function<void(TPoint mousePos, std::u16string& word, TREElement* element, bool& handled)> OnContextCorrectWord;
  std::function<void(TPoint mousePos, const std::u16string& word, TREElement* element, bool& handled)>
      OnContextForWord;
  // Before the control's context menu shows; handled keeps it hidden.
  std::function<void(TPoint mousePos, bool& handled)> OnContextPopup;
  std::function<void(TREElement* element, std::u16string& hint)> OnGetElementHint;
  std::function<void()> OnDblClick;
  std::function<void()> OnEnter;
  std::function<void()> OnExit;

  // --- drag and drop (KestRichEditorDragDrop.*, KestRichEditorDrag.cpp) ---
  // The drop target the window hands its drag events to; its Accept
  // switches say which drags are taken.
  [[nodiscard]] TKestRichEditorDropTarget& DropTarget() noexcept { return FDropTarget; }
  // A file (or a picture) is about to be dropped; allow false refuses it.
  std::function<void(const std::u16string& fileName, bool& allow)> OnDropFile;
  std::function<void(const TGDIPPicture& image, bool& allow)> OnDropImage;
  // Fire the events; true when the drop may go on.
  virtual bool DoDropFile(const std::u16string& fileName);
  virtual bool DoDropImage(const TGDIPPicture& image);
  // Whether a drag this control started is running.
  [[nodiscard]] bool IsInternalDrag() const noexcept { return FInternalDD; }

  // --- focus, hints, context menu, input method (called by the window) ---
  void DoEnter();
  void DoExit();
  // The hint for view point (x, y): the element's hint (through
  // OnGetElementHint) or the control's own Hint.
  [[nodiscard]] std::u16string GetElementHint(int x, int y);
  // The hint to show now at (x, y); it becomes the last hint shown.
  std::u16string HintShow(int x, int y);
  std::u16string Hint;
  // A right click at view point mousePos: answers whether it was handled,
  // so that the window shows no menu.
  bool DoContextPopup(TPoint mousePos);
  // Composition text committed by the input method, already normalised:
  // inserted at the caret as one undo step.
  void ImeCommit(const std::u16string& text);
  // The composition being edited: shown at the caret, not in the document.
  void SetImePreedit(const std::u16string& text);
  [[nodiscard]] const std::u16string& ImePreedit() const noexcept { return FPreedit; }
  // The growing composition of an input method that reports the whole
  // string each time: the characters from FIMEPos on go in, and the
  // position moves past them. An empty string resets the position.
  void ImeComposition(const std::u16string& composition);
  void ImeStartComposition() noexcept { FIMEPos = 0; }
  void ImeEndComposition() noexcept { FIMEPos = 0; }
  [[nodiscard]] int ImePosition() const noexcept { return FIMEPos; }
  // Where a candidate window goes: the caret's line in view coordinates.
  [[nodiscard]] TRect CaretRect() const;
  // Opens a link: "#" stands for the link's own text; OnClickHyperlink
  // gets it when assigned, otherwise the desktop opens it.
  virtual void DoClickHyperlink(const std::u16string& url, const std::u16string& text);
  bool UpdateScrollRange(TSize size) override;
  // The picture resize corner the pointer last hovered.
  [[nodiscard]] TImageResizeCorner ImageResizeCorner() const noexcept { return FImageResizeCorner; }
  [[nodiscard]] bool IsResizingImage() const noexcept { return FDoImageResize; }
  [[nodiscard]] bool IsMouseDown() const noexcept { return FMouseDown; }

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

  // Stores the zoom, re-measures and repaints.
  void SetZoomFactor(double value);
  // Spoils the line-height cache.
  void ForgetMeasures() override { FCacheFont.Name = u"new"; }
  // One tick of the 500 ms caret timer: every tenth tick runs a pending
  // deferred size update.
  void CaretTimerTick();

  // --- actions, context menu, toolbars and printing ---
  // The control's own actions (no Control: they act on the editor the
  // window system offers as target).
  [[nodiscard]] TKestRichEditorAction& ClearAction() noexcept { return FClearAction; }
  [[nodiscard]] TKestRichEditorAction& CutAction() noexcept { return FCutAction; }
  [[nodiscard]] TKestRichEditorAction& CopyAction() noexcept { return FCopyAction; }
  [[nodiscard]] TKestRichEditorAction& PasteAction() noexcept { return FPasteAction; }
  [[nodiscard]] TKestRichEditorAction& LeftAction() noexcept { return FLeftAction; }
  [[nodiscard]] TKestRichEditorAction& CenterAction() noexcept { return FCenterAction; }
  [[nodiscard]] TKestRichEditorAction& RightAction() noexcept { return FRightAction; }
  // The control's own context menu; empty until BuildContextMenu ran.
  [[nodiscard]] TPopupMenu& ContextMenu() noexcept { return FPopupMenu; }
  [[nodiscard]] const TImageList& ContextMenuImages() const noexcept { return FImageList; }
  // The menu a right click shows (not owned); the context menu when unset.
  TPopupMenu* PopupMenu = nullptr;
  // Fired with the context menu once it is built, to add, remove or change
  // items.
  std::function<void(TPopupMenu&)> OnBeforePopupMenu;
  // Fills the context menu (the window calls it when it is created); built
  // again from scratch each time, never doubled.
  virtual void BuildContextMenu();
  [[nodiscard]] TKestRichEditorPopup* PopupToolBar() const noexcept { return FRichEditorPopup; }
  // Keeps the toolbar (not owned) and binds it to this control; the control
  // forgets it when it is freed.
  void SetPopupToolBar(TKestRichEditorPopup* value);
  // Toolbars updated after every selection change, in the order added; the
  // control holds a reference on each.
  void AddToolBar(std::shared_ptr<IZellRichEditorToolBar> toolBar);
  void RemoveToolBar(const IZellRichEditorToolBar* toolBar);
  [[nodiscard]] int ToolBarCount() const noexcept { return static_cast<int>(FToolBarList.size()); }
  // Prints the whole document on the printer: pages with a margin of a
  // twentieth of the page, a new page where the next line would pass the
  // printable height. False when the job could not start or finish.
  bool Print(IPrinter& printer);
  // Prints on the window's default printer; false without one.
  bool Print();
  // Renders the whole document into rect of any canvas.
  void PaintTo(TCanvas& canvas, const TRect& rect);
  // The height the document needs laid out in rect's width; draws nothing.
  [[nodiscard]] int CalcHeight(TCanvas& canvas, const TRect& rect);
  // The window was shown or hidden; hiding hides the popup toolbar.
  void ShowingChanged(bool showing);
  // After the engine's events: clears the typing-state flag and updates the
  // attached toolbars.
  void DoSelectionChanged() override;

  // --- clipboard (KestRichEditorClipboard.cpp, KestRichEditorPaste.cpp) ---
  // The system clipboard (null detaches it; it must outlive the attachment).
  // Without one, copies write nothing and pastes change nothing.
  void AttachClipboard(IClipboard* clipboard);
  [[nodiscard]] IClipboard* Clipboard() const noexcept;
  // The formats a paste may take; copying writes its formats regardless.
  TClipboardFormats ClipboardFormats = kAllClipboardFormats;
  // Before plain text is pasted: the handler may change it or refuse.
  std::function<void(std::u16string& text, bool& allow)> OnPasteText;
  // Before a clipboard picture is pasted.
  std::function<void(const TGDIPPicture& bitmap, bool& allow)> OnPasteBitmap;
  // During a native-stream paste, with the stream at its first element
  // record (the state record is read).
  std::function<void(TByteStream& stream)> OnPasteFormattedText;
  // CopyTextAndFormats with the selection's text.
  void CopyToClipboard();
  // Runs a command of the key map as its key would (the public widget's
  // slots call it directly: no key event, the caret keeps blinking).
  void RunCommand(TEditorCommand command);
  // A selected picture is copied as a picture and deleted; otherwise the
  // selection is copied as text and formats and deleted.
  void CutToClipboard();
  // Nothing for an empty document; otherwise the text, the selection's
  // native stream, its RTF and its HTML together, leaving the document as it was (an
  // undo step is recorded).
  virtual void CopyTextAndFormats(const std::u16string& text);
  // A BMP, GIF, JPEG, PNG or ICO picture alone; other formats copy nothing.
  virtual void CopyPicture(const TGDIPPicture& picture);
  // The selection's native stream, added to what the clipboard holds.
  void CopyFormattedSelectionToClipboard();
  // The selection's RTF alone.
  void CopyRTFToClipboard();
  // The whole document as HTML, in the clipboard envelope and plain.
  void CopyHTMLToClipboard();
  // The selection's HTML (pictures inline), added to what the clipboard holds.
  void CopySelectionHTMLToClipboard();
  // Pastes the first format present and allowed of: native stream, RTF,
  // picture, HTML, text, files. Returns the text when text was pasted or
  // offered to OnPasteText and refused; empty otherwise.
  std::u16string PasteFromClipboard();
  // Pastes the native stream when the clipboard holds one.
  void PasteFormattedSelectionFromClipboard();
  // Inserts text as plain text where view point (x, y) falls, as one undo
  // step, through the paste-text event; nothing when read-only. The middle
  // button's paste of the desktop's primary selection.
  void PasteTextAt(int x, int y, std::u16string text);
  // Whether the clipboard holds text, a picture or a native stream.
  [[nodiscard]] bool ClipboardHasContent();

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
  // In a window: lays out the view; the rest follows in slices when the
  // window is idle. Without one, everything at once.
  TSize CalcContentSize() override { return FServices != nullptr ? LazyContentSize() : CalcContentSize(false, 0); }
  void ScheduleLayoutSlice() override;
  void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void HandleMouseMove(TShiftState shift, int x, int y) override;
  void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void HandleKeyDown(uint16_t& key, TShiftState shift) override;
  void HandleKeyUp(uint16_t& key, TShiftState shift) override;
  void HandleKeyPress(char16_t& key) override;
  void HandleDblClick(int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  // Repaints at once through the window (drag-selection follows the pointer).
  void RepaintNow() override;
  // The key map: the command bound to key with modifier (EditorCommands.h).
  void KeyCommand(uint16_t key, TKeyModifier modifier);
  void SetTempCursor(TCursor cursor);
  void RestoreCursor();
  void StartCaretTimer();
  void StopCaretTimer();

  // Fire the paste events.
  virtual void DoPasteText(std::u16string& text, bool& allow);
  virtual void DoPasteBitmap(const TGDIPPicture& bitmap, bool& allow);
  virtual void DoPasteFormattedText(TByteStream& stream);
  // A drag of the selection starts (the press was inside it and the pointer
  // moved more than 4 pixels).
  // The selection is dragged as text, RTF and native stream; the control
  // itself never deletes it (a move within the control does, on the drop).
  virtual void StartSelectionDrag();
  // Ctrl+B, I, U: the style's new value is the opposite of the selection's.
  virtual void ToggleSelectionStyle(TFontStyle style);
  // Ctrl+L, E, R.
  virtual void AlignSelection(TAlignment alignment);
  // Forgets the popup toolbar when it is freed.
  void Notification(TComponent* component, TOperation operation) override;
  // Paints the document through the buffer, then the caret and the drop
  // caret straight onto the window.
  void DoPaint() override;
  int LocateCaret() override { return LocateCaretWalk(); }
  // Emoticon names and sizes come from the Emoticons container.
  [[nodiscard]] bool IsEmoticonName(const std::u16string& name) const override {
    return Emoticons != nullptr && Emoticons->FindPicture(name) != nullptr;
  }
  [[nodiscard]] TSize EmoticonSize(const std::u16string& name) const override {
    const TGDIPPicture* picture = Emoticons != nullptr ? Emoticons->FindPicture(name) : nullptr;
    return picture != nullptr ? TSize{picture->Width(), picture->Height()} : TSize{};
  }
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
  IEditorServices* FServices = nullptr;
  TCaretTimer FCaretTimer;
  // Mouse state: the left button went down here; where (FDownPos follows
  // resize moves); the picture's size then; a press inside the selection.
  bool FMouseDown = false;
  TPoint FDownPos;
  TPoint FDownXY;
  TSize FDownSize;
  bool FDoImageResize = false;
  TImageResizeCorner FImageResizeCorner = TImageResizeCorner::irBottomRight;
  bool FClickOnSel = false;
  // The wheel's part of a line not yet scrolled (see WheelPixels).
  TWheelRest FWheelLineRest;
  TPoint FClickSelXY;
  std::u16string FLastHint;
  // The cursor SetTempCursor replaced (-1: none), and whether the designed
  // cursor is the text cursor.
  int FOrigCursor = -1;
  bool FOrigIBeam = true;
  int FIMEPos = 0;
  std::u16string FPreedit;

  void DeleteKey(TKeyModifier modifier);
  // Ctrl+Backspace and Ctrl+Delete: from the caret to the start of the word
  // before it or of the next word (the selection when there is one).
  void DeleteWord(bool backward);
  void CopyKey();
  void PasteKey();
  void CutKey();
  TClipboard FClipboard;
  // The paste steps; each answers whether the paste ends with it.
  bool PasteRTF();
  bool PastePicture();
  bool PasteHTML();
  std::u16string PasteText();
  void PasteFiles();
  void MoveVertically(uint16_t key, TKeyModifier modifier, TPoint scroll);
  void MoveToLineEdge(uint16_t key, TKeyModifier modifier, TPoint scroll);
  // The character and word moves, extending or not.
  void MoveHorizontally(TEditorCommand command, TPoint scroll);
  void LocateCaretOutsideView();
  // Mouse move steps: drag-selecting, resizing, and the hover cursor.
  void DragSelectTo(TREElement* element, int x, int y, int contentX, int contentY);
  void ResizeSelectedGraphic(TShiftState shift, int x, int y);
  void UpdateHoverCursor(TREElement* element, int contentX, int contentY);
  void DrawPreedit(TCanvas& canvas);
  std::unique_ptr<TBitmap> FBuffer;
  // Actions, context menu, toolbars and the printer of a running Print.
  TKestRichEditorClear FClearAction;
  TKestRichEditorUndo FUndoAction;
  TKestRichEditorRedo FRedoAction;
  TKestRichEditorDelete FDeleteAction;
  TKestRichEditorSelectAll FSelectAllAction;
  TKestRichEditorCut FCutAction;
  TKestRichEditorCopy FCopyAction;
  TKestRichEditorPaste FPasteAction;
  TKestRichEditorAlignLeft FLeftAction;
  TKestRichEditorAlignCenter FCenterAction;
  TKestRichEditorAlignRight FRightAction;
  TPopupMenu FPopupMenu;
  TImageList FImageList;
  TKestRichEditorPopup* FRichEditorPopup = nullptr;
  std::vector<std::shared_ptr<IZellRichEditorToolBar>> FToolBarList;
  IPrinter* FPrinter = nullptr;
  void CreateActions();
  // Shows the popup toolbar over the selection or hides it as the pointer
  // enters or leaves the selection (view point x, y).
  void UpdatePopupToolBar(int x, int y);
  void HidePopupToolBar();
  // The picture a named picture was found as, copied from its container.
  TGDIPPicture FScratchPicture;
  // Drag and drop: the target lives as long as the control, the source for
  // one drag; FInternalDD is set while a drag of this control runs.
  friend class TKestRichEditorDropTarget;
  TKestRichEditorDropTarget FDropTarget{*this};
  std::unique_ptr<TKestRichEditorDropSource> FDropSource;
  bool FInternalDD = false;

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
