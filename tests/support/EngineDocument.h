// Engine test support: a concrete editor that records its notifications, a
// one-line document notation, and a document snapshot tests compare.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"

namespace kest::testing {

// The engine with the control's pure virtuals filled in and every
// notification counted. Protected state is opened up for the tests.
class TTestEditor : public TKestRichEditorBase {
 public:
  int Changes = 0;
  int Refreshes = 0;
  int SelectionChanges = 0;
  int Measures = 0;
  int Locates = 0;
  // What LocateCaret reports: the caret's Y (or -1 for not found) and the
  // height of the last line walked.
  int LocatedCaretY = -1;
  int LocatedLineHeight = 0;

  int GetVisibleWidth() override { return ClientWidth(); }
  int GetVisibleHeight() override { return ClientHeight(); }
  void DoChange() override {
    ++Changes;
    TKestRichEditorBase::DoChange();
  }
  void DoRefresh() override {
    ++Refreshes;
    TKestRichEditorBase::DoRefresh();
  }
  void DoSelectionChanged() override {
    ++SelectionChanges;
    TKestRichEditorBase::DoSelectionChanged();
  }

  TCaret& DragCaret() { return FDragCaret; }
  TCaret& FindPos() { return FFindPos; }
  TSelection& PaintSelection() { return FPaintSelection; }
  std::vector<TREElement*>& SelectionElements() { return FSelectionElements; }
  TREElement*& LastInsertElement() { return FLastInsertElement; }
  bool& DefaultChanged() { return FDefaultChanged; }
  TColor& DefaultColor() { return FDefaultColor; }
  using TKestRichEditorBase::AppendElement;
  using TKestRichEditorBase::AppendNewElement;
  using TKestRichEditorBase::InsertAtCaret;
  using TKestRichEditorBase::InsertElement;
  using TKestRichEditorBase::InsertElementAfter;
  using TKestRichEditorBase::InsertElementBefore;

 protected:
  TSize CalcContentSize() override {
    ++Measures;
    return {100, 100};
  }
  int LocateCaret() override {
    ++Locates;
    if (LocatedCaretY >= 0) Caret().XY = {0, LocatedCaretY};
    return LocatedLineHeight;
  }
  void HandleMouseDown(TMouseButton, TShiftState, int, int) override {}
  void HandleMouseMove(TShiftState, int, int) override {}
  void HandleMouseUp(TMouseButton, TShiftState, int, int) override {}
  void HandleKeyDown(uint16_t&, TShiftState) override {}
  void HandleKeyUp(uint16_t&, TShiftState) override {}
  void HandleKeyPress(char16_t&) override {}
  void DoPaint() override {}
};

// Document notation, UTF-8, elements separated by '|':
//   plain text is a text run; "\n" a line break; <line> <tab> <persist>
//   <pic> <pic:WxH> <named> <emoticon> <graphic> <bullet> <start> <end>
//   <table> <base> the other classes. Any element may start with attribute
//   prefixes: {b} {i} {u} {s} {err} {hl} {sub} {sup} {center} {right}
//   {indent:N} {color:N} {textcolor:N} {url:X} {merge:X} {font:Name}
//   {size:N} {upper} {lower} {rule} {hint:X} (numbers decimal; {upper},
//   {lower} and {rule} are the case a run shows and its ruled line). An
//   empty text run is {}.
// Example: "{b}ab|\n|{i}cd".
std::unique_ptr<TREElement> ParseElement(const std::string& token);
void AppendDocument(TContext& context, const std::string& notation);
// Clears the editor (undo snapshots stay) and loads the notation.
void LoadDocument(TKestRichEditorBase& editor, const std::string& notation);
// The notation of an element or a whole list; attributes at their defaults
// are left out, so Describe(Parse(x)) == x for canonical x.
std::string Describe(const TREElement& element);
std::string Describe(const TElementList& content);

// The notation with positions: '^' marks the caret, '[' and ']' the
// selection's From and To ends. Inside a text run a marker stands at its
// character index; before a non-text element it means index 0, after it 1.
// Example: "a[b|\n|c]d^". The markers are not text characters here.
void LoadWithCaret(TKestRichEditorBase& editor, const std::string& notation);
// The document with the caret (and a non-empty selection) marked.
std::string ShowWithCaret(const TKestRichEditorBase& editor);
// Prefixes "{indent:24}" to every element from each <start> up to (not
// including) its <end>: list content as numbering leaves it.
std::string Indented(const std::string& notation);

// The whole document as a value: elements in notation, caret and selection
// as (element index, char index) with -1 for no element.
struct TDocumentSnapshot {
  std::string Elements;
  int CaretElement = -1;
  int CaretIndex = 0;
  int FromElement = -1;
  int FromChar = 0;
  int ToElement = -1;
  int ToChar = 0;
  bool operator==(const TDocumentSnapshot&) const = default;
};
TDocumentSnapshot Snapshot(const TKestRichEditorBase& editor);
// An undo snapshot's own caret and selection.
TDocumentSnapshot Snapshot(const TContext& context);
void PrintTo(const TDocumentSnapshot& snapshot, std::ostream* os);

// A PNG header of the given natural size (enough for the picture object).
std::vector<uint8_t> PngHeader(int width, int height);

// Typing as the insertion operations will do it, reduced to what undo tests
// need: starts an undo step when one is pending, then inserts text at the
// caret (into its text run, or as a new run after a non-text element).
void Type(TKestRichEditorBase& editor, const std::u16string& text);
// A navigation key: the next typing starts a new undo step.
inline void Navigate(TKestRichEditorBase& editor) { editor.SetUndoStepPending(true); }
// Enter as the key does it: a new item inside a list, else a paragraph break.
inline void PressEnter(TKestRichEditorBase& editor) {
  TBulletType type = btCircle;
  int index = 0;
  int indent = 0;
  if (editor.IsCaretInBulletList(type, index, indent)) editor.InsertListBreak(type, indent);
  else editor.InsertParagraphBreak(false, 0, false);
}
// Typing key by key through InsertChar, with everything a typed key sets off
// (auto-correction, link detection, word notifications).
inline void TypeKeys(TKestRichEditorBase& editor, const std::u16string& keys) {
  for (char16_t c : keys) editor.InsertChar(c);
}

}  // namespace kest::testing
