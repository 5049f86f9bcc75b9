// The editing engine: one document (element list, caret, selection), its
// change notifications, positions, navigation and undo snapshots.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/frame/KestScrollControl.h"
#include "editor/engine/Caret.h"
#include "editor/engine/Context.h"
#include "editor/engine/Elements.h"
#include "editor/engine/LayoutRecords.h"
#include "editor/engine/LineTable.h"
#include "editor/engine/MemoState.h"
#include "editor/engine/PageMargin.h"
#include "editor/engine/EditorListener.h"
#include "editor/engine/TabPositions.h"
#include "editor/engine/UndoStep.h"
#include "editor/engine/WordServices.h"

namespace kest {

// How formatting extends an empty selection.
enum class TSelectionType : uint8_t { stDefault, stWord, stLine, stSingle };
// One entry of the names and values Merge fills merge fields from; a
// picture, when present, is inserted before the field.
struct TMergeValue {
  std::u16string Name;
  std::u16string Value;
  std::optional<TGDIPPicture> Picture;
};
using TMergeValues = std::vector<TMergeValue>;
// One character formatting command (defined where the commands live).
struct TFormatCommand;
// Caret targets of SetCaret.
enum class TCaretPos : uint8_t { cpBeginDoc, cpEndDoc };
// How the HTML writer emits pictures: files in a folder, inline data, content
// IDs for a mail (the pictures go to HTMLImageList), not at all, or names only.
enum class THTMLImageGeneration : uint8_t { igFile, igInline, igID, igNone, igReference };

// The engine between the scrolling frame and the editor control. It owns
// the document (Context), carets, selections, undo snapshots, tab stops and
// page margin; every raw element pointer it keeps is non-owning and is
// cleared when that element leaves the document (Check() verifies this).
// Measuring, painting and repainting come from the control through virtual
// seams; the engine itself never draws.
class TKestRichEditorBase : public TCustomScrollingControl {
 public:
  TKestRichEditorBase();
  ~TKestRichEditorBase() override;

  // --- events (fired by the Do operations below) ---
  std::function<void()> OnChange;
  std::function<void()> OnSelectionChanged;
  std::function<void()> OnCaretChanged;
  std::function<void()> OnToolBarUpdate;
  std::function<void()> OnRulerUpdate;
  std::function<void()> OnModified;

  // --- settings ---
  bool AllowFormatShortCuts = true;
  int LineSpacing = 0;
  bool RTFAnsiEncoding = false;
  TColor URLColor = clBlue;
  bool URLUnderline = true;
  TColor SelectionColor = clBlue;
  TColor SelectionTextColor = clWhite;
  TColor HighlightColor = clYellow;
  TColor HighlightTextColor = clBlack;
  // The HTML writer writes every space as "&nbsp;"; by default it writes
  // ordinary spaces, with "&nbsp;" only where a browser would drop them.
  bool SpaceAsNbsp = false;
  THTMLImageGeneration HTMLImages = THTMLImageGeneration::igFile;
  // The pictures the last HTML export referenced as "cid:imageN" (igID), in
  // order; the writer empties it at the start of every export.
  std::vector<TGDIPPicture> HTMLImageList;
  int TabSize = 100;
  bool WantTab = false;
  int BulletSpacing = 0;
  int PageWidth = 0;
  int PageHeight = 0;
  TSelectionType SelectionType = TSelectionType::stWord;
  // The selection is not shown while the window has no focus.
  bool HideSelection = false;
  double DPIratio = 1.0;
  double ZoomFactor = 1.0;
  // Document details the native stream carries; the producer tells whose
  // font sizes a stream holds.
  std::u16string Author;
  std::u16string Comments;
  std::u16string Tags;
  std::u16string LastModifiedBy;
  TRTEProducer Producer = pVCL;

  // Copies colours, page size, tab size and bullet spacing; not the document.
  void Assign(const TKestRichEditorBase& source);

  // --- state ---
  [[nodiscard]] TContext& Context() noexcept { return FContext; }
  [[nodiscard]] const TContext& Context() const noexcept { return FContext; }
  [[nodiscard]] TCaret& Caret() noexcept { return FCaret; }
  [[nodiscard]] const TCaret& Caret() const noexcept { return FCaret; }
  [[nodiscard]] TSelection& Selection() noexcept { return FSelection; }
  [[nodiscard]] const TSelection& Selection() const noexcept { return FSelection; }
  [[nodiscard]] TSelection& CheckWord() noexcept { return FWord; }
  [[nodiscard]] TPageMargin& PageMargin() noexcept { return FPageMargin; }
  [[nodiscard]] TTabPositions& TabPositions() noexcept { return FTabPositions; }
  [[nodiscard]] const TTabPositions& TabPositions() const noexcept { return FTabPositions; }
  [[nodiscard]] bool Modified() const noexcept { return FModified; }
  void SetModified(bool value) noexcept { FModified = value; }
  [[nodiscard]] int ModifyIndex() const noexcept { return FModifyIndex; }
  [[nodiscard]] int UpdateCount() const noexcept { return FUpdateCount; }
  // The picture or graphic selected as an object; must be in the document.
  [[nodiscard]] TREElement* Selected() const noexcept { return FSelected; }
  void SetSelected(TREElement* element) noexcept { FSelected = element; }
  // The element most recently added or inserted (nil once it has left).
  [[nodiscard]] TREElement* LastAddedElement() const noexcept { return FLastElement; }
  void SetLastAddedElement(TREElement* element) noexcept { FLastElement = element; }
  // The error element spell-check stepping selected last.
  [[nodiscard]] TREElement* CurrentError() const noexcept { return FCurrErr; }
  void SetCurrentError(TREElement* element) noexcept { FCurrErr = element; }

  // --- life ---
  // Empties the document; the undo snapshots stay and the index becomes 0.
  virtual void Clear();
  void BeginUpdate() override;
  // Unbalanced calls are ignored; the last one re-measures.
  void EndUpdate() override;
  // Measures the content and sets the scroll ranges; nothing while an
  // update bracket is open, without a window or while being destroyed.
  // Outside an edit scope every line is laid out again (the caller may have
  // changed elements without telling layout); inside one only the lines the
  // noted changes touched.
  void UpdateSize() override;
  // UpdateSize over the lines no noted change touched, reused.
  void UpdateLayoutSize();

  // An edit that tells layout what it changed: every element it inserts or
  // removes is noted where that happens, and the elements around the caret
  // and the selection's ends when it began and ended are noted as changed
  // in place, so layout passes inside and after it re-lay out only those
  // lines. Typing, deleting and breaking lines run in one.
  class TLayoutEditScope {
   public:
    explicit TLayoutEditScope(TKestRichEditorBase& editor);
    ~TLayoutEditScope();
    TLayoutEditScope(const TLayoutEditScope&) = delete;
    TLayoutEditScope& operator=(const TLayoutEditScope&) = delete;
    // Notes the elements around the caret and selection, then and now.
    void Flush();

   private:
    TKestRichEditorBase& FEditor;
    bool FOuter;
    const TREElement* FCaretElement;
    const TREElement* FFrom;
    const TREElement* FTo;
  };

  // --- list access ---
  [[nodiscard]] bool IsEmpty() const noexcept { return FContext.Content.empty(); }
  [[nodiscard]] int ElementCount() const override { return FContext.Count(); }
  [[nodiscard]] TREElement* FirstElement() const noexcept;
  [[nodiscard]] TREElement* LastElement() const noexcept;
  // After element; the first element for nil or an element not in the list.
  [[nodiscard]] TREElement* NextElement(const TREElement* element) const noexcept;
  // Before element; nil for the first one and for one not in the list.
  [[nodiscard]] TREElement* PreviousElement(const TREElement* element) const noexcept;
  [[nodiscard]] TREElement* ElementAt(int index) const noexcept;
  [[nodiscard]] int IndexOfElement(const TREElement* element) const noexcept { return FContext.IndexOf(element); }
  // Takes element out of the document and frees it, moving the caret and
  // selection off it and handing its indent on. Returns its former index,
  // or -1 (then nothing changed) for nil or an element not in the list.
  int RemoveElement(TREElement* element);
  // Merges neighbouring text runs with equal attributes.
  void TidyElements();
  // The same over the pairs of elements [first, last] only.
  void TidyElements(int first, int last);

  // --- positions ---
  // The characters an element spans in a character position: TextLength,
  // or 2 (CR LF) for a line break.
  [[nodiscard]] static int PositionSpan(const TREElement& element);
  // The character position of (element, index); the total length when the
  // element is not in the document.
  [[nodiscard]] int CharPosition(const TREElement* element, int index) const;
  [[nodiscard]] int SelStart() const { return GetSelStart(FSelection); }
  [[nodiscard]] int SelLength() const { return GetSelLength(FSelection); }
  [[nodiscard]] int GetSelStart(const TSelection& selection) const;
  [[nodiscard]] int GetSelLength(const TSelection& selection) const;
  // Moves the selection start (or end) to a character position; positions
  // outside the document change nothing.
  void SetSelStart(int value);
  void SetSelLength(int value);
  // Selects length characters from fromChar of the text view (a line break
  // reads as CR LF, other non-text elements as nothing) and puts the caret
  // on the start. Negative arguments count as 0.
  void SelectText(int fromChar, int length);

  // --- caret and selection ---
  void CaretToSelection();
  void SelectionToCaret();
  void EnsureCaret();
  void ClearCaret();
  void SetCaret(TCaretPos caretPos);
  void SetCaret(int charPos);
  [[nodiscard]] bool HasTextSelection() const noexcept;
  [[nodiscard]] bool HasSelection() const override { return HasTextSelection(); }
  [[nodiscard]] bool IsSelectionForward() const override;
  void SelectAll() override;
  void UnSelect();
  void ClearSelection() override;
  void SelectElement(TREElement* element);
  [[nodiscard]] TPoint GetSelectionFromXY() const override { return FSelection.FromXY; }
  [[nodiscard]] TPoint GetSelectionToXY() const override { return FSelection.ToXY; }
  [[nodiscard]] TPoint GetCaretXY() const override { return FCaret.XY; }
  [[nodiscard]] int GetCaretLineHeight() const override { return FCaret.LH; }

  // --- navigation ---
  void GotoLineBegin();
  void GotoLineEnd();
  void GotoTextBegin();
  void GotoTextEnd();
  void ScrollToBegin();
  void ScrollToEnd();
  void ScrollToCaret();
  // Moves the caret one character left; returns whether it moved or was placed.
  bool CharLeft(bool collapse);
  // Moves the caret one character right, stepping over a surrogate pair and
  // across element boundaries to the next place the caret can stand.
  void CharRight(bool collapse);
  // Moves the caret to the start of the word before (after) it; the word
  // delimiters are space ; . , : ! ? " and -.
  void WordLeft(bool collapse);
  void WordRight(bool collapse);

  // --- adding at the end of the document (EditorAdd.cpp) ---
  // None of these moves the caret, except that a document without a caret
  // element gets one. Each returns the new element, or nil when refused.
  TTextElement* AddText(const std::u16string& value);
  TTextElement* AddText(const std::u16string& value, TColor color);
  TTextElement* AddText(const std::u16string& value, TAlignment alignment);
  TTextElement* AddText(const std::u16string& value, TColor color, TColor bkColor);
  TTextElement* AddText(const std::u16string& value, const TFont& font);
  TTextElement* AddText(const std::u16string& value, int fontSize, const std::u16string& fontName, TFontStyles fontStyle,
                        TAlignment alignment = taLeftJustify);
  TTextElement* AddHyperlink(const std::u16string& value, const std::u16string& url);
  TLineBreakElement* AddLineBreak();
  TLineElement* AddLine(TColor color, int width, TPenStyle penStyle);
  TTabElement* AddTab();
  // A line break, then a bullet; no list markers.
  TBulletElement* AddBullet(TBulletType type);
  // The bitmap is given as a picture object; its natural size becomes the
  // stored size.
  TPictureElement* AddBitmap(const TGDIPPicture& bitmap);
  // A file that cannot be read adds nothing (nil); 0 for a size keeps the
  // natural size.
  TPictureElement* AddImage(const std::string& fileName, int width = 0, int height = 0);
  TPictureElement* AddImage(const TGDIPPicture& picture, int width = 0, int height = 0);
  TGraphicElement* AddGraphic(int width, int height, const std::u16string& id);
  TNamedPictureElement* AddNamedPicture(int width, int height, const std::u16string& name);
  TEmoticonPictureElement* AddEmoticonPicture(int width, int height, const std::u16string& name);
  // CR ends a paragraph, LF is dropped, a tab becomes a tab (WantTab) or a space.
  void AddMultiLineText(const std::u16string& value);
  // A line break with the last element's attributes (not its link or text),
  // appended silently; the caret goes after it.
  TLineBreakElement* AppendBreakLikeLast();

  // --- inserting at the caret (EditorInsert.cpp, EditorInsertText.cpp, EditorEnter.cpp) ---
  // Text with the typing attributes at the caret; returns the last run made.
  TTextElement* InsertText(const std::u16string& value);
  // A run with the typing font at a list index; the caret stays.
  TTextElement* InsertText(int index, const std::u16string& value);
  // CR, LF, CR LF and LF CR end a paragraph each; the caret ends after the text.
  // With model, the new runs take its attributes and the new paragraph
  // breaks its alignment and indents; without, the default font.
  TTextElement* InsertMultiLineText(const std::u16string& value, const TElementStyle* model = nullptr);
  TLineBreakElement* InsertLineBreak();
  // The Tab key: one undo step with the typing around it.
  TTabElement* InsertTab();
  // A tab put straight into the list (no notifications).
  TTabElement* InsertTab(int index);
  TGraphicElement* InsertGraphic(const std::u16string& id, int width, int height);
  TNamedPictureElement* InsertNamedPicture(const std::u16string& name, int width, int height);
  TEmoticonPictureElement* InsertEmoticonPicture(const std::u16string& name, int width, int height);
  // Pictures: unreadable input inserts nothing and returns nil; unknown bytes
  // are kept by the picture object. Sizes above 0 replace the fitted size.
  TPictureElement* InsertImage(const std::string& fileName, int width, int height);
  TPictureElement* InsertImage(std::istream& stream, int width = 0, int height = 0);
  TPictureElement* InsertImage(const TGDIPPicture& picture, int width, int height);
  // Makes the selected paragraphs a list, or appends an empty list.
  TBulletElement* InsertBullet(TBulletType type);
  // The typed-character path.
  void InsertChar(char16_t ch) override;
  void InsertChar(const std::u16string& s) override;
  // Whether the caret is inside a list item, and that item's bullet.
  bool IsCaretInBulletList(TBulletType& type, int& index, int& indent) const;
  [[nodiscard]] bool IsCaretInList() const;
  // Enter: a paragraph break, or a new list item. Return the break made.
  TREElement* InsertParagraphBreak(bool keepAlignment, int indent, bool skipWordCheck);
  TREElement* InsertListBreak(TBulletType type, int indent);

  // --- deleting (EditorDelete.cpp, EditorDeleteSelection.cpp) ---
  // Backspace.
  void DeleteBackward() override;
  // Delete (fromBackspace false) or the forward half of Backspace.
  void DeleteForward(bool fromBackspace);
  void DeleteChar() { DeleteForward(true); }
  void DeleteCaretElement() { RemoveCaretElement(true); }
  void RemoveCaretElement(bool toPrevious);
  // Joins the first item of the list that starts at start to the paragraph
  // before it; the other items stay a list.
  void JoinFirstListItem(TREElement* start);
  // Removes the picture selected as an object.
  void DeleteSelected();
  void DeleteSelection() override;
  // The first bullet from element on, nil when an end marker comes first.
  [[nodiscard]] TREElement* FindBulletForward(const TREElement* element) const;
  // The first bullet from element back (element included), nil when an end
  // marker comes first.
  [[nodiscard]] TREElement* FindBulletBackward(const TREElement* element) const;
  // Gives every list item of element's list but the first its line break.
  void RepairListBreaks(TREElement* element);

  // --- selection formatting (EditorFormatting.cpp, EditorFormatQueries.cpp,
  // EditorParagraphs.cpp, EditorLists.cpp, EditorMergeFields.cpp) ---
  // A command applies to the selection. With nothing selected and
  // SelectionType stWord it applies to the word around the caret, and with
  // the caret at a word's edge (or nothing to split) to the default typing
  // state: the control's Font and Color, the baseline and the alignment the
  // next typed text takes (IsDefaultChanged then reports true until the
  // selection changes). Element-changing commands record one undo step.
  void SetSelectionBold(bool doBold);
  void SetSelectionItalic(bool doItalic);
  void SetSelectionUnderline(bool doUnderline);
  void SetSelectionStrikeOut(bool doStrikeOut);
  void SetSelectionSubscript(bool doSubScript);
  void SetSelectionSuperscript(bool doSuperScript);
  // clNone stands for the typing colour (text) or the control's Color
  // (background); system colours are resolved.
  void SetSelectionColor(TColor aColor);
  void SetSelectionBkColor(TColor aColor);
  void SetSelectionFontName(const std::u16string& aName);
  void SetSelectionFontSize(int aSize);
  void SetSelectionFontCharset(TFontCharset aCharset);
  // The case text is shown in (the text itself keeps its letters).
  void SetSelectionUppercase(bool doUppercase);
  void SetSelectionLowercase(bool doLowercase);
  void SetSelectionNoCase(bool doNoCase);
  // These four apply to a selection only (no word, no typing state).
  void SetSelectionLine(bool doLine);
  void SetSelectionHint(const std::u16string& aHint);
  void SetSelectionHyperlink(const std::u16string& aURL);
  void SetSelectionHighlight();
  // Marks (or unmarks) the selected text runs as a spelling error.
  void SetSelectionAttribute(bool aError);
  // A whole font and colours for the selection; clNone colours are kept
  // where a run is cut out of a longer one.
  void SetSelectionAttribute(const TFont& aFont, TColor aColor, TColor bkColor = clNone);
  void SetSelectionAttribute(const std::u16string& aFontName, int aFontSize, TFontStyles aFontStyle, TColor aColor,
                             TColor bkColor = clNone);
  // The paragraph at the caret, or every selected element.
  void SetSelectionAttribute(TAlignment aAlignment);
  // Left indent changed by aIndent (may be negative) or set to aIndentPos,
  // never below a list's bullet indent; the list's bullet and start marker
  // move with their first item.
  void SetSelectionIndent(int aIndent);
  void SetSelectionIndentPos(int aIndentPos);
  void SetSelectionRightIndent(int aIndent);
  [[nodiscard]] bool CanUnindent();
  // Makes the selected paragraphs a list; inside a list of the same type the
  // list is removed, of another type it is retyped.
  void SetSelectionBullets(TBulletType aType);
  void SetSelectionBullets(TBulletType aType, const std::u16string& aFontName);
  // With a selection the whole list at the caret is dissolved; without one
  // only the caret's item leaves the list, which is cut in two around it.
  void RemoveSelectionBullets();
  // Toolbar queries: the format at the caret (not over the whole selection),
  // or the default typing state while it was changed.
  [[nodiscard]] std::u16string GetSelectionFontName() const;
  [[nodiscard]] int GetSelectionFontSize() const;
  [[nodiscard]] TColor GetSelectionTextColor() const;
  [[nodiscard]] TColor GetSelectionBkColor() const;
  [[nodiscard]] int GetSelectionIndent() const;
  [[nodiscard]] int GetSelectionRightIndent() const;
  [[nodiscard]] TBulletType GetSelectionBullet() const;
  [[nodiscard]] bool IsSelectionBold() const;
  [[nodiscard]] bool IsSelectionItalic() const;
  [[nodiscard]] bool IsSelectionUnderline() const;
  [[nodiscard]] bool IsSelectionStrikeOut() const;
  [[nodiscard]] bool IsSelectionSubscript() const;
  [[nodiscard]] bool IsSelectionSuperscript() const;
  [[nodiscard]] bool IsSelectionUppercase() const;
  [[nodiscard]] bool IsSelectionLowercase() const;
  [[nodiscard]] bool IsSelectionLeft() const;
  [[nodiscard]] bool IsSelectionCenter() const;
  [[nodiscard]] bool IsSelectionRight() const;
  // The default typing state was changed by a command; the control clears
  // it whenever the selection changes.
  [[nodiscard]] bool IsDefaultChanged() const noexcept { return FDefaultChanged; }
  void SetDefaultChanged(bool value) noexcept { FDefaultChanged = value; }
  // Collects the elements a command applies to (SelectionElements),
  // splitting text runs in the document so that the collected pieces hold
  // exactly the selected characters; the selection then runs forward over
  // them. mode says what an empty selection stands for. Public for the
  // writers, which save a selection as whole elements.
  void SplitSelection(TSelectionType mode);
  [[nodiscard]] const std::vector<TREElement*>& SelectionElements() const noexcept { return FSelectionElements; }
  // Highlights every match of aText; false when there is none.
  bool Highlight(const std::u16string& aText, bool matchCase);
  void UnHighlight();
  // Merge fields: a text run with a MergeRef, shown between guillemets.
  void SetSelectionMergeField(const std::u16string& aMergeName);
  // Every field name in document order, repeats included.
  void GetMergeFields(std::vector<std::u16string>& aList) const;
  // Fills the fields from namesAndValues (names compare without case; an
  // entry with a picture inserts it before the field); fields not named
  // there are offered to OnMergeField. The document with its fields is kept
  // until UnMerge, which brings it back (dropping edits of the merged one).
  virtual void Merge(const TMergeValues& namesAndValues);
  void UnMerge();
  [[nodiscard]] bool IsMerged() const noexcept { return FIsMerged; }
  // Asked for a field missing from the names: set mergeValue, or doMerge
  // false to leave the field as it is.
  std::function<void(const std::u16string& mergeName, std::u16string& mergeValue, bool& doMerge)> OnMergeField;
  // After wholesale changes: re-measures, repaints the whole view at once
  // and scrolls the caret into view.
  virtual void UpdateAndScrollToCaret();

  // --- undo and redo (EditorUndo.cpp) ---
  // Undo steps hold what each change replaced, oldest first; redo steps
  // what undoing replaced, the next one to redo last (see TUndoStep). A
  // change records its step before it starts: PushUndo opens a step over the
  // whole document, PushUndoCovering over elements [from, to) only, and
  // either drops the redo steps. Undo and Redo move the present region to
  // the other side, so no step is ever lost, and leave the next change to
  // start a step of its own.
  void PushUndo();
  void PushUndoCovering(int from, int to);
  void PushUndoCovering(std::pair<int, int> range) { PushUndoCovering(range.first, range.second); }
  // Before a change to elements [from, to) (an insertion at from when they
  // are equal) that opens no step of its own: the open step widens to cover
  // them, and the redo steps go (they undo into a document that is gone).
  // The element operations (InsertElement, RemoveElement, ...) call it.
  void CoverUndo(int from, int to);
  void CoverUndo(std::pair<int, int> range) { CoverUndo(range.first, range.second); }
  // The typing, Tab, Enter and deletion keys: a new step over the caret's
  // surroundings when FDoUndo is set (then cleared), else the open one widened.
  void RecordTypingUndo();
  // The elements an edit at the caret, the selection or the selected picture
  // may touch: from the paragraph before the first to the paragraph after
  // the last, with the list markers next to them.
  [[nodiscard]] std::pair<int, int> UndoRangeAroundSelection() const;
  // The same around elements first..last (indexes, either order).
  [[nodiscard]] std::pair<int, int> UndoRangeAround(int first, int last) const;
  // Whether a PushUndo now would record a step (not inside a group that
  // recorded one already).
  [[nodiscard]] bool UndoStepWanted() const noexcept { return FUndoGroupDepth == 0 || !FUndoGroupRecorded; }
  void Undo();
  void Redo();
  [[nodiscard]] bool CanUndo() const noexcept { return !FUndoSteps.empty(); }
  [[nodiscard]] bool CanRedo() const noexcept { return !FRedoSteps.empty(); }
  // Forgets every step (after a load: the loaded document is where undo
  // stops) and lets the next change start a step.
  void ResetUndoRedo();
  // Steps kept; the oldest go first beyond it. 0 keeps every step.
  [[nodiscard]] int UndoLimit() const noexcept { return FUndoLimit; }
  void SetUndoLimit(int limit);
  // Appends copies of source's elements to target; target's caret and
  // selection take the copies of the editor's caret element and selection ends.
  void CopyContext(const TContext& source, TContext& target) const;
  [[nodiscard]] int UndoCount() const noexcept { return static_cast<int>(FUndoSteps.size()); }
  [[nodiscard]] int RedoCount() const noexcept { return static_cast<int>(FRedoSteps.size()); }
  // Undo step index (0: the oldest).
  [[nodiscard]] const TUndoStep& UndoStepAt(int index) const { return *FUndoSteps.at(static_cast<size_t>(index)); }
  // Changes layout was told of that no open step covered: each is a fault
  // (such a step cannot give the document back exactly). A change of the
  // element count outside the open step also drops every step, so undo
  // never replaces the wrong elements.
  [[nodiscard]] int UncoveredChanges() const noexcept { return FUncoveredChanges; }
  // While one is alive, changes widen a step of its own instead of the undo
  // steps, and the document returns to how it was when it ends: writing the
  // selection to the clipboard splits runs and leaves no trace.
  class TScratchEdit {
   public:
    TScratchEdit(TKestRichEditorBase& editor, std::pair<int, int> range);
    TScratchEdit(const TScratchEdit&) = delete;
    TScratchEdit& operator=(const TScratchEdit&) = delete;
    ~TScratchEdit();

   private:
    TKestRichEditorBase& FEditor;
    std::unique_ptr<TUndoStep> FStep;
    TUndoStep* FOuter;
  };
  // While one is alive, only the first PushUndo records a step: an
  // operation made of several (a paste that deletes the selection first)
  // is undone in one.
  class TUndoGroup {
   public:
    explicit TUndoGroup(TKestRichEditorBase& editor) : FEditor(editor) {
      if (FEditor.FUndoGroupDepth++ == 0) FEditor.FUndoGroupRecorded = false;
    }
    TUndoGroup(const TUndoGroup&) = delete;
    TUndoGroup& operator=(const TUndoGroup&) = delete;
    ~TUndoGroup() { --FEditor.FUndoGroupDepth; }

   private:
    TKestRichEditorBase& FEditor;
  };
  // One edit as users meet it, the frame a command that changes the
  // document runs in: it refuses a read-only editor (and one whose
  // OnModified handler says no), makes everything inside one undo step,
  // tells layout what changed so that only those lines are laid out again,
  // and measures the document once, when the outermost frame ends. Frames
  // nest; an inner one joins the outer.
  class TEditFrame {
   public:
    // byUser: an edit the user makes, refused while the editor is
    // read-only; a program's edit (the public widget's calls) is not.
    explicit TEditFrame(TKestRichEditorBase& editor, bool byUser = true);
    ~TEditFrame();
    TEditFrame(const TEditFrame&) = delete;
    TEditFrame& operator=(const TEditFrame&) = delete;
    // False when the edit is refused: the command does nothing then.
    [[nodiscard]] bool Allowed() const noexcept { return FAllowed; }
    // Elements [from, to) as they are now become the undo step (the first
    // record of the outermost frame counts; later edits widen it).
    void RecordUndo(std::pair<int, int> range);

   private:
    TKestRichEditorBase& FEditor;
    TUndoGroup FStep;
    std::optional<TLayoutEditScope> FLayout;
    bool FOuter;
    bool FAllowed;
  };
  // What ReplaceSelection does besides replacing.
  struct TReplaceOptions {
    // Web and mail addresses in the new text become links.
    bool DetectLinks = false;
    // Runs of equal format beside the new text are merged.
    bool Tidy = false;
    // The view moves to the caret afterwards (else it only repaints).
    bool ScrollToCaret = true;
    // Joins the typing undo step, as typed characters do, and inserts the
    // text as typed text (one paragraph).
    bool Typing = false;
    // The user's edit, refused while read-only (else a program's).
    bool ByUser = true;
  };
  // Replaces the selection (or inserts at the caret) with text as one edit:
  // line ends in text end paragraphs, the caret ends after the new text,
  // and link detection and tidying look at the new text and its neighbours
  // only. False when the edit is refused or there is nothing to do.
  bool ReplaceSelection(const std::u16string& text, const TReplaceOptions& options);
  bool ReplaceSelection(const std::u16string& text) { return ReplaceSelection(text, TReplaceOptions{}); }
  void ReplaceSelectionInFrame(TEditFrame& frame, const std::u16string& text, const TReplaceOptions& options);

  // Whether the next typing or deletion starts a new undo step.
  [[nodiscard]] bool UndoStepPending() const noexcept { return FDoUndo; }
  // The character just before the caret (across into the run before); 0
  // when none is.
  [[nodiscard]] char16_t CharBeforeCaret() const;
  // The text whose format inserted plain text takes: the selection's first
  // character, else the character before the caret (or after it at a
  // paragraph's start); null beside no text.
  [[nodiscard]] const TREElement* FormatModelForInsert() const;
  void SetUndoStepPending(bool value) noexcept { FDoUndo = value; }

  // --- notifications ---
  // Listeners are told of every change, caret move, selection change and
  // repaint request after the editor's own events; a listener must outlive
  // its place in the list (RemoveListener before it goes).
  void AddListener(IEditorListener* listener);
  void RemoveListener(IEditorListener* listener) noexcept;
  // Calls event on every listener (a listener may leave the list meanwhile).
  void NotifyListeners(void (IEditorListener::*event)());
  void DoSelectionChanged() override;
  // Requests a repaint; the control also marks the caret for drawing.
  virtual void DoRefresh();
  // Repaints at once when something changed since the last such repaint:
  // the view (and the caret found wherever it is), or with everyLine every
  // line of the document, as the page keys' hit testing reads them.
  void RepaintIfModified(bool everyLine = false);
  virtual void DoChange();
  virtual void DoCaretChanged();
  // Asked before a change; fires OnModified outside update brackets and
  // always allows.
  virtual bool DoModified();

  // --- measuring (the control implements these on its canvas) ---
  // Width and line height of text in element's font (the control's font for
  // nil), zoomed. The default measures nothing.
  [[nodiscard]] virtual TTextMeasure MeasureText(TCanvas& canvas, const TREElement* element, const std::u16string& text);
  // Descent of the canvas's current font (the one the last MeasureText chose).
  [[nodiscard]] virtual int GetTextDescent(TCanvas& canvas, const TREElement* element);
  // Unzoomed height of the height probe in element's font, plus LineSpacing.
  [[nodiscard]] virtual int GetDefaultLineHeight(const TREElement* element);
  // Drops what measuring cached for the old zoom or line spacing.
  virtual void ForgetMeasures() {}
  // Size of text in element's font renamed to the bullet symbol font; a
  // bullet adds its Spacing to the width.
  [[nodiscard]] virtual TSize MeasureBullet(const TREElement* element, const std::u16string& text);
  [[nodiscard]] virtual const TFont& GetDefaultFont() const { return Font; }
  // How many leading characters of text, in element's zoomed font, a click
  // width pixels into it passes: a character counts once the click is past
  // its right edge less half an "n"; under 2 pixels gives 0.
  [[nodiscard]] virtual int GetCharsInWidth(const TREElement* element, const std::u16string& text, int width);
  // Width of the first n characters of word in the caret element's zoomed
  // font (the control's font when that is no text run); 0 for n <= 0.
  [[nodiscard]] virtual int GetCharOffsetWidth(const std::u16string& word, int n);

  // --- hit testing (content coordinates, from the positions the last paint
  // recorded in the elements) ---
  // The element under (x, y); false for an empty document.
  bool XYToElement(int x, int y, TREElement*& element);
  // The character boundary of a text element nearest (x, y): its index in
  // the display text, or -1; cx, cy receive its pixel position.
  int XYToChar(int x, int y, TREElement* element, int& cx, int& cy);
  // The word of a text element under (x, y), with its trailing space; ''.
  std::u16string XYToWord(int x, int y, TREElement* element);
  std::u16string XYToWord(int x, int y);
  // Places the caret for a click at view point (x, y). With testSelection
  // nothing moves: isSelected tells whether the point is inside the selection.
  void XYToCaret(int x, int y, bool testSelection, bool& isSelected);
  void XYToCaret(double x, double y, bool testSelection, bool& isSelected);

  // --- layout ---
  // The string whose height in a font is the height of a line in that font.
  static constexpr std::u16string_view kHeightProbe = u"\u3042gh";
  // x of a line with zero indent, y of the first line.
  [[nodiscard]] int GetLeftMargin() const noexcept { return FPageMargin.Horizontal() + 2; }
  [[nodiscard]] int GetTopMargin() const noexcept { return FPageMargin.Vertical() + 2; }
  // The right limit lines wrap at: the page width, or the view widened to
  // the widest line of the last content pass, less the right margin.
  [[nodiscard]] int GetMaxLineWidth();
  // The tab stop after content x: the nearest explicit stop beyond x, else
  // the next multiple of TabSize.
  [[nodiscard]] int NextTabStop(int x) const;
  // The nearest element whose font gives an empty or bullet line its height.
  [[nodiscard]] TREElement* NearestContentElement(const TREElement* element, bool forward) const;
  // x where a line broken against limit maxWidth starts for its alignment
  // (before the first element's left indent is added).
  [[nodiscard]] int LineStartX(const TLineInfo& line, int maxWidth) const noexcept;
  // Breaks one line starting at word wordIndex of element elementIndex
  // (wordOffset: the code units those words take, -1 to count them); y is -1
  // when the caller only measures.
  TLineInfo CalcLine(TCanvas& canvas, int x0, int elementIndex, int wordIndex, int maxWidth, int y,
                     int wordOffset = -1);
  TLineInfo CalcLine(TCanvas& canvas, int x0, const TLineStart& start, int maxWidth, int y) {
    return CalcLine(canvas, x0, start.Index, start.Word, maxWidth, y, start.Offset);
  }
  // Lays the document out (reusing the lines no change touched) and returns
  // its extent; (0, 0) without a window or canvas. With stopAtHeight only as
  // far as the view's height. fromIndex is accepted and not needed.
  TSize CalcContentSize(bool stopAtHeight, int fromIndex);

  // --- the line table (layout: Relayout, LineTable) ---
  // Lays lines out until one ends below content y untilY and one starts
  // after element untilIndex, or to the end; lines no change touched are
  // reused with their new y.
  void ExtendLayout(int untilY, int untilIndex = -1);
  // Lays out the line starting at pos with its top at y into a table line,
  // recording its elements' line height as a pass from the top does.
  TLaidLine LayOutLine(TCanvas& canvas, const TLineStart& pos, int y, int maxWidth);
  // ExtendLayout that also stops once the clock passes deadline.
  void ExtendLayout(int untilY, int untilIndex, std::chrono::steady_clock::time_point deadline);
  // The content extent with the document laid out only through the view:
  // what is not laid out yet is estimated from the lines that are, and laid
  // out later in slices (LayoutSlice).
  TSize LazyContentSize();
  // The extent from the line table; with estimate, the part not laid out
  // yet at the height per element of the part that is.
  TSize ContentSizeFromTable(bool estimate);
  // One slice of background layout: a few milliseconds more of lines and
  // the scroll range updated; false when there was nothing left to lay out.
  bool LayoutSlice();
  // Lays out the estimated first part of the table (left by a width change
  // far down the document) until deadline; when done it takes the
  // estimate's place and the answer is how much the part grew.
  std::optional<int> ResolveEstimate(
      std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
  // Whether the line table reaches the document's end.
  [[nodiscard]] bool LayoutComplete() const noexcept;
  [[nodiscard]] const TLineTable& LineTable() const noexcept { return FLineTable; }
  // Tells layout that elements [index, index + removed) became inserted new
  // ones; every change to the element list goes through here, and so does
  // the check that an undo step covered it (CheckUndoCoverage).
  void NoteLayoutChange(int index, int removed, int inserted);
  // Tells layout that element (and so its neighbours' lines) changed in place.
  void NoteElementChanged(const TREElement* element);
  // The same for an element an edit may have changed (the caret's, when the
  // edit scope ends): the edit's own undo step covered it if it did.
  void NoteElementMaybeChanged(const TREElement* element);
  // Tells layout that the elements from first to last changed in place.
  void NoteElementsChanged(const TREElement* first, const TREElement* last);
  // Every line is laid out again by the next pass.
  void InvalidateLayout() noexcept { FLineTable.Clear(); }
  // The width lines are broken against in the content pass.
  [[nodiscard]] int LayoutLineWidth();
  // Paragraphs: 0 for an empty document, else 1 + the line breaks.
  [[nodiscard]] int LineCount() const;
  [[nodiscard]] int ContentHeight();
  // Resizes the control to a paper size at the current DPIratio; PageWidth
  // and PageHeight stay.
  void SetPageSize(TPageSize pageSize);
  // Times one full content pass and writes the milliseconds to the log stream.
  void MeasureGetSize();
  // Numbers the bullets of the list around element and sets the list's indents.
  void NumberBulletList(TREElement* element);
  // Asks for a deferred UpdateSize (typing and deleting call this).
  void RequestSizeUpdate() noexcept;
  // Runs the deferred size update: over the noted changes only when every
  // request came from an edit scope.
  void RunRequestedSizeUpdate();
  [[nodiscard]] bool SizeUpdatePending() const noexcept { return FSizeUpdate; }
  [[nodiscard]] int TextWidth() const noexcept { return FTextWidth; }
  // Stores the fixed wrap width (0: follow the window) and re-measures.
  void SetPageWidth(int value);
  // Stores a changed value, lays the document out again and repaints.
  void SetLineSpacing(int value);
  // Whether ZoomFactor, LineSpacing or PageWidth differ from the values the
  // line table was laid out with; if so the table is dropped (and the
  // measures that depend on them), so that a change made through the field
  // takes effect at the next layout or paint as through its setter.
  bool CheckLayoutSettings();
  // A counter that grows with every change to the element list.
  [[nodiscard]] uint64_t ContentVersion() const noexcept { return FContentVersion; }

  // --- painting: the line walk (layout: PaintDocument, DrawLine, PlaceCaret) ---
  // Paints the visible lines into the buffer and copies it to the window;
  // records element positions, the caret and the selection's pixel ends.
  void PaintDocument();
  // Walks one line from word wordIndex of element elementIndex up to where
  // CalcLine ended it (endIndex, endWord), recording positions and, with
  // doDraw, drawing. x, y: the line's start and top on canvas. wordOffset
  // as for CalcLine.
  void DrawLine(TCanvas& canvas, int x, bool doDraw, int maxSub, int maxDescent, int lineHeight, int limit,
                int wordIndex, int elementIndex, int y, int endIndex, int endWord, int wordOffset = -1);
  // Records the caret on element (nil: the empty document) at content (x, y).
  void PlaceCaret(TCanvas& canvas, TREElement* element, bool doDraw, int charOffset, const std::u16string& word,
                  int maxSub, int maxDescent, int lineHeight, int y, int x);
  // Records the position of the run at element index from the line it
  // begins on, when a walk starts on a later line of it.
  void RecordRunStart(TCanvas& canvas, int index, int maxWidth);
  // Records the element positions of the lines around content y (the
  // paragraph there and a line on each side) by walking them without
  // drawing, so hit
  // testing reads positions of the present layout wherever the view is.
  void RecordLinesAt(int y);
  // Walks lines without drawing until the caret's XY.x is no longer -1;
  // returns the height of the last line walked.
  int LocateCaretWalk();
  // FPaintSelection becomes the selection with its ends in document order.
  void NormalizePaintSelection();
  [[nodiscard]] const TSelection& PaintSelection() const noexcept { return FPaintSelection; }
  [[nodiscard]] bool SelectionHidden() const noexcept { return FHideSelection; }

  // Word services (EditorWords.cpp, EditorFindReplace.cpp, EditorSpelling.cpp,
  // EditorAutoCorrect.cpp, EditorUrls.cpp)
  // Events: the correction handlers may change the word and set error to
  // mark it as misspelt; OnEnterWord hears every word typing ends.
  std::function<void(std::u16string& word, bool& error)> OnCorrectWord;
  std::function<void(std::u16string& word, bool& error)> OnAutoCorrectWord;
  std::function<void(const std::u16string& word)> OnEnterWord;
  // Word pairs typing replaces as a word ends.
  TRichEditorAutoCorrect AutoCorrect;
  // Whether typed, pasted and loaded text that reads as an address becomes a link.
  TURLAuto URLAuto = TURLAuto::uAuto;
  // Character tests of one-character strings; anything longer is no member.
  // Delimiters (space ; . , : ! ? " -) end a word for typing and spell
  // checking; separators (space ; . - , ( ) [ ] { } ") bound the word at a
  // position.
  [[nodiscard]] static bool IsWordDelimiter(std::u16string_view s) noexcept;
  [[nodiscard]] virtual bool IsWordSeparator(std::u16string_view s) const;
  // Text reads as an address when it contains "://" or "mailto:".
  [[nodiscard]] virtual bool IsURL(std::u16string_view s) const;
  // The word around (element, index), bounded by separators or, with
  // spaceOnly, by spaces alone. It may span adjacent text runs but never a
  // non-text element; beside a non-text element the neighbouring run is
  // used. offset receives how far index lies into the word. With select the
  // word becomes the selection and the caret goes to its end.
  std::u16string GetWordAt(TREElement* element, int index, bool select, bool spaceOnly, int& offset);
  [[nodiscard]] std::u16string WordAtCaret();
  // The word under view point (x, y), as mouse input arrives; '' off text.
  [[nodiscard]] std::u16string WordAtXY(int x, int y);
  virtual std::u16string SelectWordAtCaret();
  std::u16string SelectWordAtXY(int x, int y);
  virtual void GetWordAndIndexAtCaret(std::u16string& value, int& index, bool spaceOnly);
  // Replaces the word at the caret by value; the caret ends index places
  // after the start of the inserted text (never beyond its run).
  virtual void UpdateWordAndIndexAtCaret(const std::u16string& value, int index, bool spaceOnly);
  // Replaces the word at (element, index) by text.
  void ReplaceWordAt(TREElement* element, int index, const std::u16string& text);
  // Find selects the next match after the caret (a match right at the caret
  // is passed over) and starts from the top after a failed search or at the
  // document's end. FindFirst searches from the top, FindNext goes on with
  // the last search without wrapping. A match may span text runs but no
  // other element. An empty text or document finds nothing.
  bool Find(const std::u16string& text, bool matchCase);
  bool FindFirst(const std::u16string& text, bool matchCase);
  bool FindNext();
  // Find that goes on from the top once when nothing follows the caret,
  // as far as where it started: every match in the document is met once.
  // A failed search leaves the caret and the selection where they were.
  bool FindWrapping(const std::u16string& text, bool matchCase);
  // The same searches, replacing the match found.
  bool Replace(const std::u16string& text, const std::u16string& replacement, bool matchCase);
  bool ReplaceFirst(const std::u16string& text, const std::u16string& replacement, bool matchCase);
  bool ReplaceNext();
  // Replaces every match from the top, never inside a replacement already
  // made; true when at least one was replaced.
  bool ReplaceAll(const std::u16string& text, const std::u16string& replacement, bool matchCase);
  // Whether the last Find or Replace succeeded (false in a new editor).
  [[nodiscard]] bool LastResult() const noexcept { return FLastResult; }
  [[nodiscard]] const std::u16string& FindText() const noexcept { return FFindText; }
  [[nodiscard]] const std::u16string& ReplaceText() const noexcept { return FReplaceText; }
  [[nodiscard]] bool FindMatchCase() const noexcept { return FFindMatchCase; }
  // Spell-check stepping: each call answers the next word between word
  // delimiters (across runs) and leaves its range in CheckWord(); '' at the end.
  std::u16string CheckFirstWord();
  std::u16string CheckNextWord();
  // Error marks: SetSelectionError marks (or unmarks) the selected text as
  // misspelt, splitting runs at the selection's ends, as one undo step.
  void SetSelectionError(bool doError);
  [[nodiscard]] int ErrorCount() const;
  virtual void ClearErrors();
  // Selects the error run found and makes it the current error; nil (and no
  // selection) when there is none.
  TREElement* SelectError(TErrorSelection errorSelection);
  // Unmarks the current error run (the word is not consulted).
  void IgnoreSelectedError(const std::u16string& errorWord);
  void IgnoreAllErrors(const std::u16string& errorWord);
  void CorrectSelectedError(const std::u16string& newWord);
  void CorrectAllErrors(const std::u16string& errorWord, const std::u16string& newWord);
  // Gives every address in the document's text its own link run (not in the
  // document's last element); only while URLAuto is uAuto.
  void DetectURLs();
  // The same over elements [first, last) only.
  void DetectURLs(int first, int last);

  // Spell-checker marks (EditorSpellMarks.cpp). Sets the error mark of the
  // characters from (first, fromChar) to (last, toChar), element indexes of
  // consecutive text runs, splitting runs where the mark changes inside
  // them. A mark is the checker's view of the text, not an edit: it records
  // no undo step, fires no OnChange and leaves Modified alone, and the undo
  // and redo steps are moved in line with the runs a split adds, so undo
  // and redo still give back their documents. Returns where the range ends
  // afterwards (element index, character index). A range over another
  // element or a merge field changes nothing, nor does a call during a
  // scratch edit, a command's pending step or an undo being applied.
  std::pair<int, int> MarkSpelling(int first, int fromChar, int last, int toChar, bool error);

  // Verifies that every element reference the engine and its snapshots hold
  // lies in its own list. Returns false and says which one does not.
  [[nodiscard]] bool Check(std::string* problem = nullptr) const;

 protected:
  // Seams the layout and painting layers fill in.
  // The content extent for the scroll bars; the frame's current range until
  // layout exists.
  [[nodiscard]] virtual TSize CalcContentSize() { return Range(); }
  // Asks the window to call LayoutSlice when it is idle; without a window
  // layout happens only as far as something needs it.
  virtual void ScheduleLayoutSlice() {}
  // Walks the lines until the caret's XY is known and returns the height of
  // the last line walked; leaves XY at (-1, -1) until painting exists.
  virtual int LocateCaret() { return 0; }
  // Repaints the window at once (default: invalidate it).
  virtual void RepaintNow();
  // The control's hook after ClearSelection and UpdateSelectionPoint.
  virtual void SelectionHook() {}

  // Core list operations of insertion; each asks DoModified first and
  // returns the element, or nil when refused (the element is then freed).
  TREElement* AppendElement(std::unique_ptr<TREElement> element);
  // Appends with the font of the element before it (the typing font first).
  TREElement* AppendNewElement(std::unique_ptr<TREElement> element);
  // Appends when index is at or past the end.
  TREElement* InsertElement(int index, std::unique_ptr<TREElement> element);
  // After (before) anchor with its font; a nil anchor appends (goes first)
  // with the typing font.
  TREElement* InsertElementAfter(TREElement* anchor, std::unique_ptr<TREElement> element);
  TREElement* InsertElementBefore(TREElement* anchor, std::unique_ptr<TREElement> element);
  // Puts one new element at the caret, splitting a text run; nil when the
  // caret element takes nothing (a tab carrier, a table).
  TREElement* InsertAtCaret(std::unique_ptr<TREElement> element);
  // Enter's common part; returns the break made (nil when none).
  TREElement* InsertBreak(bool withBullet, TBulletType type, bool skipWordCheck, bool keepAlignment, int bulletIndent);
  // Scrolls so that the caret, with the typed text measured, stays in view.
  void KeepCaretVisible(const std::u16string& typed);
  // Backspace on a list's first item: the item becomes text before the list,
  // which starts again at bullet.
  void RestartListAt(TREElement* start, TREElement* bullet);
  // Takes a list's start marker and its end marker out (its items are gone).
  void RemoveListMarkers(TREElement* start);
  // DeleteSelection's work while OnChange is detached; false when it stopped
  // before changing anything.
  bool DeleteSelectionContent();
  // The typing text colour: the colour of the typing font.
  [[nodiscard]] TColor GetTextColor() const { return GetDefaultFont().Color; }

  // --- selection formatting: the shared steps ---
  // Gives every bullet of the caret's list the type aType.
  void ChangeListType(TBulletType aType);
  void RemoveBullets();
  // The first bullet of the list holding element; nil outside a list.
  [[nodiscard]] TBulletElement* FindListBullet(const TREElement* element) const;
  virtual void DoMergeField(const std::u16string& mergeName, std::u16string& mergeValue, bool& doMerge);
  // Runs one command of the character formatting family (EditorFormatting.cpp);
  // true when it changed elements rather than the default typing state.
  bool ApplyFormat(const TFormatCommand& command);
  // Renumbers the lists of the collected bullets (their font changed).
  void NumberCollectedBullets();
  // The element whose format the toolbar queries report: the caret's, or
  // nil for the default typing state.
  [[nodiscard]] const TREElement* FormatSource() const;
  // The indent commands' collection: the caret's element or the selection,
  // with the bullet and start marker of a list item it begins.
  void CollectIndentTargets();
  // Gives every collected element the left indent indentOf(its indent).
  void ChangeLeftIndents(const std::function<int(int)>& indentOf);
  // Makes a list of the collected paragraphs (SetSelectionBullets).
  void MakeListOfCollection(TBulletType aType, const std::u16string& aFontName);
  // Removes a list marker or bullet without handing its indent on.
  void RemoveListPart(TREElement* element);
  bool FIsMerged = false;

  // Word services the typing path calls.
  // Replaces the space-bounded word before the caret (and the typed space
  // when withSpace) by an emoticon of that name; true when it did.
  virtual bool ReplaceEmoticonWord(bool withSpace);
  // Auto-corrects the word just ended at the caret.
  virtual void AutoCorrectWord();
  // Reports the word just ended to OnEnterWord.
  virtual void FireEnterWord();
  // Asks the correction handlers about a run marked as an error; true when
  // a handler kept the mark.
  virtual bool CorrectWordEvents(std::u16string& word);
  // Takes a space typed at the end of a link out of it; true when it did.
  virtual bool EndLinkAtTypedSpace(TTextElement& run);
  // Makes the word at the caret a link when its run now reads as one.
  virtual void MakeTypedLink(TTextElement& run, bool linkEnded);
  // Whether inserted text is cut into words so that links get their own runs,
  // and whether a piece reads as a link.
  [[nodiscard]] virtual bool IsAutoLinkText(const std::u16string& value) const;
  // The word check of Enter before the caret; true when auto-correct is to
  // run after the break.
  virtual bool CheckWordBeforeBreak();
  // Whether an emoticon picture of this name exists, and its size; the
  // control answers from its emoticon container.
  [[nodiscard]] virtual bool IsEmoticonName(const std::u16string& /*name*/) const { return false; }
  [[nodiscard]] virtual TSize EmoticonSize(const std::u16string& /*name*/) const { return {}; }
  // Searches text from offset startOffset of start's run onwards and
  // selects (or, with replace, replaces) the first match that starts before
  // offset stopOffset of element stopIndex's run; remembers the search as
  // the last one. A failed search changes nothing.
  bool SearchText(TREElement* start, int startOffset, bool replace, bool matchCase, const std::u16string& replacement,
                  const std::u16string& text, int stopIndex = std::numeric_limits<int>::max(), int stopOffset = 0);
  // A position given as an offset into the run of text elements that starts
  // at element index, as the element holding it and the offset there.
  void ResolveRunOffset(int& index, int& offset) const;
  // The place of a character position: in the text run holding the
  // character before it, or with after in the run holding the one after it;
  // beside no text, the element starting there (else the document's end).
  void PlaceOfPosition(int position, bool after, TREElement*& element, int& index) const;
  // Whether Find and Replace start again at the top: after a failed one,
  // in a new editor, and from the end of the document.
  [[nodiscard]] bool WrapsToTop() const;
  // The last search and whether the last Find or Replace succeeded.
  std::u16string FFindText;
  std::u16string FReplaceText;
  bool FFindMatchCase = false;
  bool FLastResult = false;

  // Drawing operations of the paint walk; the control draws them on its
  // canvas. The engine's defaults draw nothing.
  // One word of a text run, or a bullet, rule, picture or graphic.
  virtual void DrawElement(TCanvas& /*canvas*/, TREElement* /*element*/, bool /*hasSpace*/, int /*charOffset*/,
                           const std::u16string& /*word*/, int /*maxSub*/, int /*maxDescent*/, int /*lineHeight*/,
                           int /*rightLimit*/, int /*y*/, int /*x*/) {}
  virtual void DrawBreakSelection(TCanvas& /*canvas*/, int /*x*/, TREElement* /*element*/, int /*y*/) {}
  virtual void DrawBackground(TCanvas& /*canvas*/) {}
  virtual void DrawPageMargins(TCanvas& /*canvas*/) {}
  // The canvas the paint draws on: the off-screen buffer, made and sized to
  // the view on demand; the paint canvas when there is no buffer.
  virtual TCanvas* PrepareBuffer() { return Canvas(); }
  // Copies the buffer to the paint canvas.
  virtual void PaintBuffer() {}
  // Whether the window has the keyboard focus (the caret is placed only then).
  [[nodiscard]] virtual bool HasFocus() const { return false; }

  // While set (RenderTo) no selection is painted.
  bool FHideSelection = false;
  // While set (RenderTo) the line walk ignores the scroll offset.
  bool FRenderPass = false;
  // Indexes of FPaintSelection's two ends (-1 without both ends).
  int FPaintFromIndex = -1;
  int FPaintToIndex = -1;

  // Lets every reference the engine keeps go of element, which is leaving
  // the document.
  void ForgetElement(const TREElement* element);
  // Lets go of every element of the document, which is being replaced.
  void ForgetAllElements();

  // A step over elements [from, to) of the present document (clamped to it)
  // with the present caret and selection.
  [[nodiscard]] std::unique_ptr<TUndoStep> TakeUndoStep(int from, int to) const;
  // Records step as the newest undo step and drops the redo steps.
  void PushUndoStep(std::unique_ptr<TUndoStep> step);
  // Puts step's elements in place of its region and returns the step that
  // undoes that: the region's elements with the caret and selection as they were.
  std::unique_ptr<TUndoStep> ApplyUndoStep(TUndoStep&& step);
  // Applies the newest step of from and puts the step that takes it back on
  // to; the next change starts a step of its own.
  void StepAcross(TUndoSteps& from, TUndoSteps& to);
  // The step a change widens: FOpenStep, else the last undo step, else none.
  [[nodiscard]] TUndoStep* OpenUndoStep() noexcept;
  // NoteLayoutChange's check that an open step covered the change.
  void CheckUndoCoverage(int index, int removed, int inserted);

  TAlignment FAlignment = taLeftJustify;
  TContext FContext;
  TContext FMergeContext;
  TUndoSteps FUndoSteps;
  TUndoSteps FRedoSteps;
  // Where CoverUndo widens instead of the last undo step (a scratch edit, or
  // a step a command records only once it knows it changes something).
  TUndoStep* FOpenStep = nullptr;
  // A step being applied: its own changes are no others to cover.
  bool FApplyingStep = false;
  int FUncoveredChanges = 0;
  int FUndoLimit = 1000;
  int FUndoGroupDepth = 0;
  bool FUndoGroupRecorded = false;
  std::vector<IEditorListener*> FListeners;
  // Edit frames open now, and whether one asked for a size update, which
  // the outermost runs once at its end.
  int FEditDepth = 0;
  bool FEditSizePending = false;
  std::vector<TREElement*> FSelectionElements;
  std::vector<std::unique_ptr<TStyleElement>> FStyles;
  TSelection FSelection;
  TSelection FWord;
  TREElement* FSelected = nullptr;
  TSelection FPaintSelection;
  TCaret FCaret;
  TCaret FDragCaret;
  TCaret FTempCaret;
  TSelection FTempSelection;
  TREElement* FLastElement = nullptr;
  TREElement* FLastInsertElement = nullptr;
  TREElement* FCurrErr = nullptr;
  TCaret FFindPos;
  bool FDoUndo = true;
  bool FModified = false;
  int FUpdateCount = 0;
  int FModifyIndex = 0;
  uint64_t FContentVersion = 0;
  // The settings the line table was laid out with (CheckLayoutSettings).
  double FLaidOutZoom = 1.0;
  int FLaidOutLineSpacing = 0;
  int FLaidOutPageWidth = 0;
  int FLastModifyIndex = 0;
  TTextBaseLine FFontBaseline = tbRegular;
  bool FDefaultChanged = false;
  bool FPaintClip = true;
  bool FDestroying = false;
  // Left margin plus the widest line of the last content pass.
  int FTextWidth = 0;
  bool FSizeUpdate = false;
  TLineTable FLineTable;
  TLayoutKey FLayoutKey;
  TLayoutEditScope* FLayoutEdit = nullptr;
  // The lines laid out so far for the estimated part, where they stop and
  // the y there.
  std::vector<TLaidLine> FResolving;
  TLineStart FResolvePos;
  int FResolveY = 0;
  bool FSizeUpdateFull = false;
  // The control's Color at the last RTF insertion; 0 before any.
  TColor FDefaultColor = 0;
  TPageMargin FPageMargin;
  TTabPositions FTabPositions;
};

}  // namespace kest
