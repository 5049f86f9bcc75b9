// Keyboard input of the control: key down and key press, and the key map
// that turns navigation keys and Ctrl shortcuts into engine commands.
#include "editor/formats/PlainText.h"
#include "editor/control/KestRichEditor.h"
#include "editor/engine/ElementKinds.h"

namespace kest {

using namespace VirtualKeys;

// Turns keyboard input into edits, caret moves and selection changes along two paths: key down
// maps a key and its modifier to a command for RunCommand, while key press inserts characters,
// breaks and tabs. RunCommand notes the caret and selection before the dispatch and compares them
// afterwards, so one place reports what moved. The movers share the caret and the selection and
// mostly find their target by hit testing a view position, so they depend on a paint having laid
// the lines out. The caret stops blinking on key down and starts again on key up.
TKeyModifier ModifierClass(TShiftState shift) noexcept {
  const bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
  if (shift.Contains(TShiftStateItem::ssShift)) return ctrl ? TKeyModifier::kmShiftCtrl : TKeyModifier::kmShift;
  // AltGr arrives as Ctrl+Alt on Windows, so that pair counts as no modifier and characters typed
  // with it do not set off Ctrl shortcuts. Once Shift is held, Alt is not looked at.
  return ctrl && !shift.Contains(TShiftStateItem::ssAlt) ? TKeyModifier::kmCtrl : TKeyModifier::kmNone;
}

namespace {

// These keys reach RunCommand even when nothing is bound to them. An unbound letter does not,
// which leaves the typing state alone for the character that its key press is about to insert.
bool IsKeyMapKey(uint16_t key) {
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE: return true;
    default: return false;
  }
}

// The caret and selection ends, to tell afterwards what moved.
struct TPositionNote {
  // The elements are held as bare pointers for comparison only. A command may delete the element
  // noted here, so they must not be dereferenced after it has run.
  TREElement* CaretElement;
  int CaretIndex;
  TREElement* From;
  int FromChar;
  TREElement* To;
  int ToChar;
};

// The ends are taken as stored, not put in document order, so a selection whose start and end
// trade places counts as changed.
TPositionNote NotePositions(const TKestRichEditorBase& editor) {
  const TSelection& s = editor.Selection();
  return {editor.Caret().Element, editor.Caret().CharIndex(), s.FromElement(), s.FromChar(),
          s.ToElement(),          s.ToChar()};
}

}  // namespace

void TKestRichEditor::HandleKeyDown(uint16_t& key, TShiftState shift) {
  EnsureCaret();
  // Each timer tick toggles this flag, so it is set before the timer stops. A key pressed in the
  // dark half of the blink could otherwise keep the caret hidden until the key is released.
  FDoCaret = true;
  StopCaretTimer();  // the caret does not blink while a key is held
  const TKeyModifier modifier = ModifierClass(shift);
  // Read-only mode lets nothing but Ctrl+C through, so even the arrow keys stop here. The modifier
  // must be exactly kmCtrl.
  if (ReadOnly) {
    if (key == 'C' && modifier == TKeyModifier::kmCtrl) KeyCommand(key, modifier);
    return;
  }
  // Navigation keys without a binding still end the typing state.
  const TEditorCommand command = CommandForKey(key, modifier);
  if (IsKeyMapKey(key) || command != TEditorCommand::ecNone) RunCommand(command);
}

// Runs for every key, read-only or not, because HandleKeyDown stops the timer before it looks at
// ReadOnly.
void TKestRichEditor::HandleKeyUp(uint16_t&, TShiftState) { StartCaretTimer(); }

// A key press carries no shift state, so Shift and Ctrl are asked of the services. Without
// services Enter counts as unshifted and Backspace goes to DeleteBackward.
void TKestRichEditor::HandleKeyPress(char16_t& key) {
  EnsureCaret();
  if (ReadOnly) return;
  switch (key) {
    case u'\r': {
      if (SingleLine) return;
      const bool shiftDown =
          FServices != nullptr && FServices->KeyboardShiftState().Contains(TShiftStateItem::ssShift);
      TBulletType type = btNone;
      int index = 0;
      int indent = 0;
      // Shift+Enter skips the list test, so inside a list it goes to InsertParagraphBreak and
      // starts no new item through InsertListBreak.
      if (!shiftDown && IsCaretInBulletList(type, index, indent)) InsertListBreak(type, indent);
      else InsertParagraphBreak(shiftDown, 0, false);
      DoChange();
      return;
    }
    case u' ': InsertChar(u' '); return;
    case u'\b':
      // Ctrl+Backspace deleted a word on its key down.
      if (FServices != nullptr && FServices->KeyboardShiftState().Contains(TShiftStateItem::ssCtrl)) return;
      DeleteBackward();
      return;
    case u'\t':
      if (WantTab) InsertTab();
      return;
    default:
      if (key < 32) return;  // other control characters, Ctrl+V/X/Z among them
      InsertChar(key);
  }
}

// Unlike HandleKeyDown this has no IsKeyMapKey test: any unbound key runs ecNone, which also ends
// the typing state.
void TKestRichEditor::KeyCommand(uint16_t key, TKeyModifier modifier) { RunCommand(CommandForKey(key, modifier)); }

// The order is fixed: note the positions, give an unset selection a place, bring the layout up to
// date for navigation, dispatch, then end the typing state and report what moved. A new case must
// leave the switch with break, since a return would skip that last part.
void TKestRichEditor::RunCommand(TEditorCommand command) {
  using enum TEditorCommand;
  // Noted before the next line may fill an unset selection, so that this filling can be reported
  // as a selection change too.
  const TPositionNote before = NotePositions(*this);
  // This gives the extending commands an anchor at the caret. With none, extend would select from
  // the document's first element.
  if (FSelection.FromElement() == nullptr && FSelection.ToElement() == nullptr) CaretToSelection();
  const TPoint scroll = TopLeft();
  // Extending: the selection runs from where it started to the caret.
  TREElement* anchor = FSelection.FromElement();
  // Copied before the dispatch, so the start survives whatever a caret move does to the selection.
  const int anchorIndex = FSelection.FromChar();
  const auto extend = [&] {
    if (anchor != nullptr) FSelection.SetFrom(anchor, anchorIndex);
    else FSelection.SetFrom(FirstElement(), 0);
    FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
  };
  bool isSelected = false;
  const auto hit = [&](int x, int y) { XYToCaret(x, y, false, isSelected); };

  if (IsNavigation(command)) {
    // A page key reads the positions of every line the last paint walked.
    const bool page = command == ecPageUp || command == ecPageDown || command == ecSelectPageUp ||
                      command == ecSelectPageDown;
    RepaintIfModified(page);
    FDoUndo = true;
  }
  switch (command) {
    case ecPageUp:
    case ecPageDown:
    case ecSelectPageUp:
    case ecSelectPageDown: {
      const bool up = command == ecPageUp || command == ecSelectPageUp;
      const TPoint caretXY = FCaret.XY;
      const int caretLH = FCaret.LH;
      if (up ? PageUp() : PageDown()) {
        RepaintNow();  // the records hit testing reads are those of the new view
        // The caret keeps its row on the screen: its old view position is hit in the new view.
        // Page up aims at the line's top and page down at its bottom, so a caret at Y 500 with
        // line height 20 and scroll 400 gives 100 or 120.
        const int y = up ? caretXY.Y - scroll.Y : caretXY.Y + caretLH - scroll.Y;
        hit(caretXY.X - scroll.X, y);
      } else if (up) {
        // When PageUp or PageDown returns false the caret goes to the edge of the present view
        // instead: near the top left going up, the bottom right going down.
        hit(GetLeftMargin(), GetTopMargin() + 2);
      } else {
        hit(Width(), Height());
      }
      if (command == ecSelectPageUp || command == ecSelectPageDown) extend();
      else CaretToSelection();
      break;
    }
    // The command is turned back into a key and modifier to choose a branch of MoveToLineEdge.
    // These name the branch, not the key that was pressed, which the key map decides.
    case ecLineStart: MoveToLineEdge(VK_HOME, TKeyModifier::kmNone, scroll); break;
    case ecSelectLineStart: MoveToLineEdge(VK_HOME, TKeyModifier::kmShift, scroll); break;
    case ecDocumentStart: MoveToLineEdge(VK_HOME, TKeyModifier::kmCtrl, scroll); break;
    case ecSelectDocumentStart: MoveToLineEdge(VK_HOME, TKeyModifier::kmShiftCtrl, scroll); break;
    case ecLineEnd: MoveToLineEdge(VK_END, TKeyModifier::kmNone, scroll); break;
    case ecSelectLineEnd: MoveToLineEdge(VK_END, TKeyModifier::kmShift, scroll); break;
    case ecDocumentEnd: MoveToLineEdge(VK_END, TKeyModifier::kmCtrl, scroll); break;
    case ecSelectDocumentEnd: MoveToLineEdge(VK_END, TKeyModifier::kmShiftCtrl, scroll); break;
    case ecCharLeft:
    case ecCharRight:
    case ecWordLeft:
    case ecWordRight:
    case ecSelectCharLeft:
    case ecSelectCharRight:
    case ecSelectWordLeft:
    case ecSelectWordRight: MoveHorizontally(command, scroll); break;
    case ecLineUp: MoveVertically(VK_UP, TKeyModifier::kmNone, scroll); break;
    case ecSelectLineUp: MoveVertically(VK_UP, TKeyModifier::kmShift, scroll); break;
    case ecLineDown: MoveVertically(VK_DOWN, TKeyModifier::kmNone, scroll); break;
    case ecSelectLineDown: MoveVertically(VK_DOWN, TKeyModifier::kmShift, scroll); break;
    case ecCopy: CopyKey(); break;
    case ecPaste: PasteKey(); break;
    case ecCopyAndDelete:
      // The copy must come first, because DeleteKey removes the selection that CopyKey reads.
      CopyKey();
      DeleteKey(TKeyModifier::kmShift);
      break;
    case ecDelete: DeleteKey(TKeyModifier::kmNone); break;
    case ecDeleteWordLeft:
    case ecDeleteWordRight: DeleteWord(command == ecDeleteWordLeft); break;
    case ecSelectAll: SelectAll(); break;
    case ecCut: CutKey(); break;
    case ecUndo:
      Undo();
      DoChange();
      break;
    case ecRedo:
      Redo();
      DoChange();
      break;
    case ecBold:
    case ecItalic:
    case ecUnderline:
      // With AllowFormatShortCuts off the key is still used up here, but nothing changes and
      // DoChange is not called.
      if (!AllowFormatShortCuts) break;
      ToggleSelectionStyle(command == ecBold     ? TFontStyle::fsBold
                           : command == ecItalic ? TFontStyle::fsItalic
                                                 : TFontStyle::fsUnderline);
      DoChange();
      break;
    case ecAlignLeft:
    case ecAlignCenter:
    case ecAlignRight:
      if (!AllowFormatShortCuts) break;
      AlignSelection(command == ecAlignLeft ? taLeftJustify : command == ecAlignCenter ? taCenter : taRightJustify);
      DoChange();
      break;
    case ecNone: break;
  }

  // A formatting shortcut without a selection sets the typing state, which
  // the next typed character needs; every other key ends it.
  if (!IsFormatting(command)) FDefaultChanged = false;
  const TPositionNote after = NotePositions(*this);
  // Only the end result counts: a Left key at the very start of the document leaves the caret
  // where it was and reports nothing from here.
  if (after.CaretElement != before.CaretElement || after.CaretIndex != before.CaretIndex) DoCaretChanged();
  if (after.From != before.From || after.FromChar != before.FromChar || after.To != before.To ||
      after.ToChar != before.ToChar)
    DoSelectionChanged();
}

// Moves the caret, repaints so that FCaret.XY is current, then scrolls just far enough to show it.
// The scrolling cannot come earlier, since it would work with the position from before the move.
void TKestRichEditor::MoveHorizontally(TEditorCommand command, TPoint scroll) {
  using enum TEditorCommand;
  const bool left = command == ecCharLeft || command == ecWordLeft || command == ecSelectCharLeft ||
                    command == ecSelectWordLeft;
  const bool byWord = command == ecWordLeft || command == ecWordRight || command == ecSelectWordLeft ||
                      command == ecSelectWordRight;
  const bool extending = command == ecSelectCharLeft || command == ecSelectCharRight || command == ecSelectWordLeft ||
                         command == ecSelectWordRight;
  const auto move = [&](bool collapse) {
    if (left) {
      if (byWord) WordLeft(collapse);
      else CharLeft(collapse);
    } else if (byWord) {
      WordRight(collapse);
    } else {
      CharRight(collapse);
    }
  };
  if (extending) {
    // The extending forms move the caret and take the selection's end along.
    if (FSelection.FromElement() == nullptr) FSelection.SetFrom(FCaret.Element, FCaret.CharIndex());
    // The move leaves the start alone and only the end follows. Two steps left from index 5 give
    // start 5 and end 3, so the ends need not be in document order.
    move(false);
    FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
  } else {
    move(true);
  }
  // The view shows what it shows; the caret's place comes from the line
  // table when it left the view.
  RepaintNow();
  LocateCaretOutsideView();
  const TPoint at = FCaret.XY;
  if (left) {
    // Leaves the caret one margin inside the left edge: with margin 10, scroll 200 and the caret
    // at 150, the view moves to 140.
    if (at.X - GetLeftMargin() < scroll.X) SetLeftPos(at.X - GetLeftMargin());
    if (at.Y - GetTopMargin() < scroll.Y) SetTopPos(at.Y - GetTopMargin());
  } else {
    // The mirror case: with visible width 400, margin 10, no scroll and the caret at 395, the view
    // moves to 5 and the caret shows at 390. The vertical test uses the bottom of the caret's
    // line, hence the added LH.
    if (at.X - scroll.X >= GetVisibleWidth() - GetLeftMargin()) SetLeftPos(at.X + GetLeftMargin() - GetVisibleWidth());
    if (at.Y + FCaret.LH - scroll.Y >= GetVisibleHeight() - GetTopMargin())
      SetTopPos(at.Y + FCaret.LH + GetTopMargin() - GetVisibleHeight());
  }
}

// A paint places the caret only when it is in view; a caret that moved out
// of view is found by walking the lines from the top.
void TKestRichEditor::LocateCaretOutsideView() {
  if (FCaret.Element == nullptr || (FCaret.XY.X >= 0 && FCaret.XY.Y >= 0)) return;
  // A negative coordinate marks a caret that was not placed. Both are reset, so the walk does not
  // start from a half-known position.
  FCaret.XY = {-1, -1};
  LocateCaret();
}

// The line forms hit test at the caret's row, while the Ctrl forms go straight to the first or
// last element. The old caret and selection start are saved first because the move overwrites the
// caret. Plain Shift keeps the start of an existing selection and otherwise starts from the old
// caret.
void TKestRichEditor::MoveToLineEdge(uint16_t key, TKeyModifier modifier, TPoint scroll) {
  bool isSelected = false;
  TREElement* caretElement = FCaret.Element;
  const int caretIndex = FCaret.CharIndex();
  const bool hadSelection = HasSelection();
  TREElement* from = FSelection.FromElement();
  const int fromChar = FSelection.FromChar();
  const auto selectFromOldCaret = [&] {
    FSelection.SetFrom(caretElement, caretIndex);
    FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
  };
  const auto selectFromStart = [&] {
    FSelection.SetFrom(from, fromChar);
    FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
  };
  // Four pixels below the line's top, so the probe falls inside the line and not on its border
  // with the one above. Only the vertical scroll is used, so the SetLeftPos calls below do not
  // make it stale.
  const int lineY = FCaret.XY.Y - scroll.Y + 4;
  if (key == VK_HOME) {
    // Comes before the hit test, so that the view's left margin is where the line begins.
    SetLeftPos(0);
    switch (modifier) {
      case TKeyModifier::kmNone:
      case TKeyModifier::kmShift:
        FCaret.EndOfLine = false;
        XYToCaret(GetLeftMargin(), lineY, false, isSelected);
        // Cleared again so that Home ends with the flag down whatever the hit test left in it. End
        // raises it in the same place.
        FCaret.EndOfLine = false;
        if (modifier == TKeyModifier::kmShift) {
          if (hadSelection) selectFromStart();
          else selectFromOldCaret();
        }
        break;
      case TKeyModifier::kmCtrl:
        ClearSelection();
        ScrollToTop();
        if (!IsEmpty()) {
          FCaret.MoveTo(FirstElement(), 0);
          FCaret.EndOfLine = false;
        }
        DoRefresh();
        break;
      case TKeyModifier::kmShiftCtrl:
        FCaret.MoveTo(FirstElement(), 0);
        selectFromOldCaret();
        ScrollToTop();
        DoRefresh();
        break;
    }
    return;
  }
  SetLeftPos(1000);
  // Aims just inside the right margin: visible width 400 and margin 10 give x 386.
  const auto lineEnd = [&] { XYToCaret(GetVisibleWidth() - GetLeftMargin() - 4, lineY, false, isSelected); };
  switch (modifier) {
    case TKeyModifier::kmNone:
      lineEnd();
      FCaret.EndOfLine = true;
      break;
    case TKeyModifier::kmShift:
      lineEnd();
      if (hadSelection) {
        FCaret.EndOfLine = true;
        selectFromStart();
      } else {
        // If the hit landed on the line break, the caret steps back to the end of the element
        // before it, so the new selection stops short of the break.
        if (IsLineBreak(FCaret.Element)) {
          if (TREElement* previous = PreviousElement(FCaret.Element)) FCaret.MoveTo(previous, EndIndexOf(previous));
        }
        FCaret.EndOfLine = true;
        selectFromOldCaret();
      }
      break;
    case TKeyModifier::kmCtrl:
      // The very end: after a closing paragraph break, on the empty last line.
      ClearSelection();
      ScrollToBottom();
      if (!IsEmpty()) FCaret.MoveTo(LastElement(), EndIndexOf(LastElement()));
      DoRefresh();
      break;
    case TKeyModifier::kmShiftCtrl:
      // The start has to be taken before MoveTo below overwrites the caret.
      FSelection.SetFrom(FCaret.Element, FCaret.CharIndex());
      if (!IsEmpty()) {
        FCaret.MoveTo(LastElement(), EndIndexOf(LastElement()));
        FCaret.EndOfLine = true;
      }
      FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
      ScrollToBottom();
      DoRefresh();
      break;
  }
}

// Aims at the caret's own x in the neighbouring line, so the column is kept in pixels and not in
// characters. It comes from the caret's present place on each press.
void TKestRichEditor::MoveVertically(uint16_t key, TKeyModifier modifier, TPoint scroll) {
  TREElement* anchor = FSelection.FromElement();
  const int anchorIndex = FSelection.FromChar();
  bool isSelected = false;
  FCaret.EndOfLine = false;
  const int x = FCaret.XY.X - scroll.X;
  if (key == VK_UP) {
    const int y = FCaret.XY.Y - scroll.Y - 4;
    // There is no line above within the view, so the caret and selection stay where they are.
    if (y < 0) return;
    XYToCaret(x, y, false, isSelected);
    RepaintNow();  // lays the moved caret out
    LocateCaretOutsideView();
    // Keeps a line's height free above the caret, so the next press has a line to hit. With line
    // height 20 and the caret 20 pixels below the view's top, the test value is -4 and the view
    // scrolls up by 20.
    if (FCaret.XY.Y - scroll.Y - FCaret.LH - 4 < GetTopMargin()) ScrollUp(FCaret.LH);
  } else {
    const int lineHeight = FCaret.LH;
    // A quarter line past the bottom reaches safely into the next line: a caret at view Y 100 with
    // height 20 probes 125.
    XYToCaret(x, FCaret.XY.Y - scroll.Y + lineHeight + lineHeight / 4, false, isSelected);
    RepaintNow();
    LocateCaretOutsideView();
    if (FCaret.XY.Y - scroll.Y + 2 * FCaret.LH + 4 > Height()) ScrollDown(FCaret.LH);
  }
  if (modifier == TKeyModifier::kmShift) {
    if (anchor != nullptr) FSelection.SetFrom(anchor, anchorIndex);
    else FSelection.SetFrom(FirstElement(), 0);
    FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
  } else {
    CaretToSelection();
  }
}

// Selects from the caret to where the word move lands and lets DeleteKey remove it, so both
// directions share its selection path. Going backward, the start lies after the end.
void TKestRichEditor::DeleteWord(bool backward) {
  // Over a selection both keys delete the selection, as Delete does.
  if (!HasSelection() && FCaret.Element != nullptr) {
    TREElement* from = FCaret.Element;
    const int fromChar = FCaret.CharIndex();
    if (backward) WordLeft(false);
    else WordRight(false);
    FSelection.SetFrom(from, fromChar);
    FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
    // The word move went nowhere, as at the edge of the document. Going on would make DeleteKey
    // delete the next character, even for the backward key.
    if (!HasSelection()) return;
  }
  DeleteKey(TKeyModifier::kmNone);
}

void TKestRichEditor::DeleteKey(TKeyModifier) {
  if (IsGraphic(FSelected)) {
    // The picture goes as one undo step, and nothing else goes with it.
    PushUndoCovering(UndoRangeAroundSelection());
    DeleteSelected();
    return;
  }
  TREElement* element = FCaret.Element;
  // Read before the deletion, which may destroy the element.
  const bool wasError = IsText(element) && static_cast<TTextElement*>(element)->Error;
  if (HasSelection()) {
    DeleteSelection();
    CaretToSelection();
  } else {
    // Asked before the deletion, since that can take the caret out of the list or join two items.
    // The renumbering has to wait until it is done.
    const bool inList = IsCaretInList();
    DeleteForward(false);
    if (inList && FCaret.Element != nullptr) NumberBulletList(FCaret.Element);
  }
  // IndexOfElement confirms that the old element is still in the document before it is touched
  // again. The word is then checked anew, and the error mark goes when CorrectWordEvents returns
  // false.
  if (wasError && FCaret.Element != nullptr && IndexOfElement(element) >= 0) {
    std::u16string word = FCaret.Element->Text;
    if (!CorrectWordEvents(word)) {
      if (auto* run = dynamic_cast<TTextElement*>(element)) run->Error = false;
      DoRefresh();
    }
  }
}

// A selected picture is copied as an image. Another kind of selected graphic copies nothing,
// rather than falling back to text.
void TKestRichEditor::CopyKey() {
  if (auto* picture = dynamic_cast<TPictureElement*>(FSelected)) CopyPicture(picture->Picture);
  else if (!IsGraphic(FSelected)) CopyTextAndFormats(SelectedText(*this));
}

void TKestRichEditor::PasteKey() {
  // Cleared first, so that a value found after the paste must come from this paste. If it stays
  // null the caret is not moved here.
  FLastElement = nullptr;
  PasteFromClipboard();
  if (FLastElement != nullptr) FCaret.MoveTo(FLastElement, EndIndexOf(FLastElement));
}

void TKestRichEditor::CutKey() {
  CutToClipboard();
  // A selected graphic has nothing to copy, but the key still removes it.
  if (IsGraphic(FSelected)) {
    DeleteSelection();
    DeleteSelected();
  }
}

}  // namespace kest
