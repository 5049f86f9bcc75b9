// The character formatting commands: font, style, colours, baseline, case,
// rule, hint, link, highlight and error marks on the selection, or on the
// default typing state when there is nothing to format.
#include <algorithm>
#include <functional>
#include <utility>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// Where a command records its undo step.
// Either way the step holds the document as it was before the selection's
// runs were split, so undo gives it back exactly.
enum class TUndoAt : uint8_t {
  kNone,          // no step
  kWhenChanging,  // when elements are changed
  kAlways,        // also when only the typing state changes
};

// One member of the formatting family.
struct TFormatCommand {
  bool AskModified = false;
  TSelectionType Mode = TSelectionType::stDefault;
  TUndoAt Undo = TUndoAt::kWhenChanging;
  // Changes the default typing state; unset: the command has none.
  std::function<void()> ToDefault = nullptr;
  // A lone collected line break is formatted like any element, and only an
  // empty collection goes to the default typing state.
  bool FormatLoneBreak = false;
  std::function<void(TREElement&)> Each = nullptr;
};

namespace {

void SetStyle(TFont& font, TFontStyle style, bool on) {
  if (on) font.Style.Include(style);
  else font.Style.Exclude(style);
}

}  // namespace

bool TKestRichEditorBase::ApplyFormat(const TFormatCommand& command) {
  // A formatting command ends the typing step: what is typed next is undone
  // on its own.
  FDoUndo = true;
  const TLayoutEditScope noted(*this);
  if (command.AskModified && !DoModified()) return false;
  // The step, taken before splitting, is recorded only once the command
  // changes something; meanwhile the split widens it.
  const std::pair<int, int> range = UndoRangeAroundSelection();
  std::unique_ptr<TUndoStep> unsplit;
  if (command.Undo != TUndoAt::kNone && UndoStepWanted()) unsplit = TakeUndoStep(range.first, range.second);
  else CoverUndo(range);
  TUndoStep* const outer = FOpenStep;
  if (unsplit) FOpenStep = unsplit.get();
  const int countBefore = ElementCount();
  SplitSelection(command.Mode);
  FOpenStep = outer;
  if (command.Undo == TUndoAt::kAlways && unsplit) PushUndoStep(std::exchange(unsplit, nullptr));
  const bool loneBreak =
      FSelectionElements.size() == 1 && IsLineBreak(FSelectionElements.front()) && !command.FormatLoneBreak;
  if (FSelectionElements.empty() || loneBreak) {
    // Nothing to format: a split made on the way is taken back.
    if (unsplit && ElementCount() != countBefore) ApplyUndoStep(std::move(*unsplit));
    if (command.ToDefault) {
      command.ToDefault();
      FDefaultChanged = true;
    }
    return false;
  }
  if (command.Undo == TUndoAt::kWhenChanging && unsplit) PushUndoStep(std::exchange(unsplit, nullptr));
  for (TREElement* element : FSelectionElements) command.Each(*element);
  // Fonts change what lines hold: the formatted elements' lines are laid
  // out again, and the scroll range follows.
  NoteElementsChanged(FSelectionElements.front(), FSelectionElements.back());
  UpdateLayoutSize();
  FModified = true;
  DoChange();
  return true;
}

void TKestRichEditorBase::SetSelectionBold(bool doBold) {
  ApplyFormat({.AskModified = true,
               .Mode = SelectionType,
               .ToDefault = [this, doBold] { SetStyle(Font, TFontStyle::fsBold, doBold); },
               .Each = [doBold](TREElement& e) { SetStyle(e.EditStyle()->Font, TFontStyle::fsBold, doBold); }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionItalic(bool doItalic) {
  ApplyFormat({.Mode = SelectionType,
               .ToDefault = [this, doItalic] { SetStyle(Font, TFontStyle::fsItalic, doItalic); },
               .Each = [doItalic](TREElement& e) { SetStyle(e.EditStyle()->Font, TFontStyle::fsItalic, doItalic); }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionUnderline(bool doUnderline) {
  ApplyFormat({.Mode = SelectionType,
               .ToDefault = [this, doUnderline] { SetStyle(Font, TFontStyle::fsUnderline, doUnderline); },
               .Each = [doUnderline](TREElement& e) { SetStyle(e.EditStyle()->Font, TFontStyle::fsUnderline, doUnderline); }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionStrikeOut(bool doStrikeOut) {
  ApplyFormat({.AskModified = true,
               .Mode = SelectionType,
               .ToDefault = [this, doStrikeOut] { SetStyle(Font, TFontStyle::fsStrikeOut, doStrikeOut); },
               .Each = [doStrikeOut](TREElement& e) { SetStyle(e.EditStyle()->Font, TFontStyle::fsStrikeOut, doStrikeOut); }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionSubscript(bool doSubScript) {
  const TTextBaseLine baseline = doSubScript ? tbSubscript : tbRegular;
  ApplyFormat({.Mode = SelectionType,
               .ToDefault = [this, baseline] { FFontBaseline = baseline; },
               .Each = [baseline](TREElement& e) { e.EditStyle()->Baseline = baseline; }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionSuperscript(bool doSuperScript) {
  const TTextBaseLine baseline = doSuperScript ? tbSuperScript : tbRegular;
  ApplyFormat({.Mode = SelectionType,
               .ToDefault = [this, baseline] { FFontBaseline = baseline; },
               .Each = [baseline](TREElement& e) { e.EditStyle()->Baseline = baseline; }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionColor(TColor aColor) {
  const TColor c = StoredTextColor(aColor == clNone ? GetTextColor() : aColor);
  if (ApplyFormat({.AskModified = true,
                   .Mode = SelectionType,
                   .ToDefault = [this, c] { Font.Color = c; },
                   .Each = [c](TREElement& e) { e.EditStyle()->TextColor = c; }})) {
    // Without a text run among them (a picture, a break) the colour is
    // meant for what is typed next as well.
    const bool anyText = std::any_of(FSelectionElements.begin(), FSelectionElements.end(),
                                     [](const TREElement* e) { return IsText(e); });
    if (!anyText) Font.Color = c;
  }
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionBkColor(TColor aColor) {
  const TColor c = ColorToRGB(aColor == clNone ? Color : aColor);
  ApplyFormat({.Mode = SelectionType,
               .ToDefault = [this, c] { Color = c; },
               .Each = [c](TREElement& e) { e.EditStyle()->Color = c; }});
  DoRefresh();
}

void TKestRichEditorBase::NumberCollectedBullets() {
  // Numbering may touch other elements of the list; the collection is only read.
  const std::vector<TREElement*> collected = FSelectionElements;
  for (TREElement* e : collected) {
    if (IsBullet(e)) NumberBulletList(e);
  }
}

void TKestRichEditorBase::SetSelectionFontName(const std::u16string& aName) {
  const bool changed = ApplyFormat({.AskModified = true,
                                    .Mode = SelectionType,
                                    .Undo = TUndoAt::kAlways,
                                    .ToDefault = [this, aName] { Font.Name = aName; },
                                    .Each = [aName](TREElement& e) { e.SetFontName(aName); }});
  if (changed) {
    NumberCollectedBullets();
    UpdateLayoutSize();
  }
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionFontSize(int aSize) {
  const bool changed = ApplyFormat({.AskModified = true,
                                    .Mode = SelectionType,
                                    .Undo = TUndoAt::kAlways,
                                    .ToDefault = [this, aSize] { Font.SetSize(aSize); },
                                    .FormatLoneBreak = true,
                                    .Each = [aSize](TREElement& e) { e.SetFontSize(aSize); }});
  if (changed) {
    NumberCollectedBullets();
    UpdateLayoutSize();
  }
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionFontCharset(TFontCharset aCharset) {
  const bool changed = ApplyFormat({.AskModified = true,
                                    .Mode = SelectionType,
                                    .Undo = TUndoAt::kAlways,
                                    .ToDefault = [this, aCharset] { Font.Charset = aCharset; },
                                    .Each = [aCharset](TREElement& e) { e.EditStyle()->Font.Charset = aCharset; }});
  if (changed) {
    NumberCollectedBullets();
    UpdateLayoutSize();
  }
  DoRefresh();
}

namespace {

// Sets the case a text run is shown in; other elements are passed over.
auto ShowCase(int styleTag) {
  return [styleTag](TREElement& e) {
    if (auto* text = dynamic_cast<TTextElement*>(&e)) text->StyleTag = styleTag;
  };
}

}  // namespace

void TKestRichEditorBase::SetSelectionUppercase(bool doUppercase) {
  ApplyFormat({.Mode = SelectionType, .Undo = TUndoAt::kAlways, .Each = ShowCase(doUppercase ? 1 : 0)});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionLowercase(bool doLowercase) {
  ApplyFormat({.Mode = SelectionType, .Undo = TUndoAt::kAlways, .Each = ShowCase(doLowercase ? 2 : 0)});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionNoCase(bool doNoCase) {
  ApplyFormat({.Mode = SelectionType, .Undo = TUndoAt::kAlways, .Each = [doNoCase](TREElement& e) {
                 if (doNoCase) ShowCase(0)(e);
               }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionLine(bool doLine) {
  ApplyFormat({.Undo = TUndoAt::kNone, .Each = [doLine](TREElement& e) {
                 if (auto* text = dynamic_cast<TTextElement*>(&e)) text->Line = doLine;
               }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionHint(const std::u16string& aHint) {
  ApplyFormat({.Each = [aHint](TREElement& e) { e.EditStyle()->Hint = aHint; }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionHyperlink(const std::u16string& aURL) {
  // Without a selection a link has nothing to name.
  if (!HasSelection()) return;
  ApplyFormat({.AskModified = true, .Undo = TUndoAt::kAlways, .Each = [aURL](TREElement& e) { e.EditStyle()->URL = aURL; }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionHighlight() {
  ApplyFormat({.Each = [](TREElement& e) { e.EditStyle()->Highlight = true; }});
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionAttribute(bool aError) {
  ApplyFormat({.Undo = TUndoAt::kAlways, .Each = [aError](TREElement& e) {
                 if (auto* text = dynamic_cast<TTextElement*>(&e)) text->Error = aError;
               }});
  DoRefresh();
}

// --- a whole font and colours ---

namespace {

void TakeFont(TREElement& e, const TFont& font, TColor color, TColor bkColor) {
  e.ChangeStyle([&](TElementStyle& style) {
    style.Font = font;
    style.TextColor = color;
    style.Color = bkColor;
  });
}

int TextIndexOf(const TREElement& run, int index) {
  const int shift = run.Style().MergeRef.empty() ? 0 : 1;
  return std::clamp(index - shift, 0, static_cast<int>(run.Text.size()));
}

}  // namespace

void TKestRichEditorBase::SetSelectionAttribute(const TFont& aFont, TColor aColor, TColor bkColor) {
  const TLayoutEditScope noted(*this);
  PushUndoCovering(UndoRangeAroundSelection());
  NormalizePaintSelection();
  TREElement* from = FPaintSelection.FromElement();
  TREElement* to = FPaintSelection.ToElement();
  if (from != nullptr && to != nullptr) {
    FSelection.SetFrom(from, FPaintSelection.FromChar());
    FSelection.SetTo(to, FPaintSelection.ToChar());
  }
  // The collection the last command left: empty means that command found
  // nothing to format, so this one goes to the default typing state too.
  if (FSelectionElements.empty()) {
    Font.SetSize(aFont.Size());
    Font.Color = aFont.Color;
    Font.Name = aFont.Name;
    FDefaultChanged = true;
  }
  bool changed = false;
  if (IsText(from)) {
    const TFont font = from->Style().Font;
    const TColor textColor = from->Style().TextColor;
    const TColor color = from->Style().Color;
    const std::u16string s = from->Text;
    int i = IndexOfElement(from);
    const int f = TextIndexOf(*from, FPaintSelection.FromChar());
    const int te = to == from ? std::max(TextIndexOf(*from, FPaintSelection.ToChar()), f) : static_cast<int>(s.size());
    if (f < 1) {
      TakeFont(*from, aFont, aColor, bkColor);
      if (to == from) from->Text = s.substr(0, static_cast<size_t>(te));
      changed = true;
    } else if (f < static_cast<int>(s.size())) {
      from->Text = s.substr(0, static_cast<size_t>(f));
      std::unique_ptr<TREElement> piece = from->Copy();
      piece->Text = s.substr(static_cast<size_t>(f), static_cast<size_t>(te - f));
      piece->EditStyle()->Font = aFont;
      if (aColor != clNone) piece->EditStyle()->TextColor = aColor;
      if (bkColor != clNone) piece->EditStyle()->Color = bkColor;
      if (TREElement* added = InsertElement(i + 1, std::move(piece))) {
        ++i;
        // The selection and caret move onto the piece, as a split does, so
        // that no position points past the shortened run.
        FCaret.MoveTo(added, 0);
        FSelection.SetFrom(added, 0);
        if (to == from) FSelection.SetTo(added, added->TextLength());
      }
      changed = true;
    }
    if (to == from && te < static_cast<int>(s.size())) {
      std::unique_ptr<TREElement> tail = from->Copy();
      tail->Text = s.substr(static_cast<size_t>(te));
      tail->ChangeStyle([&](TElementStyle& style) {
        style.Font = font;
        style.TextColor = textColor;
        style.Color = color;
      });
      InsertElement(i + 1, std::move(tail));
    }
  }
  if (from != nullptr && to != nullptr && to != from) {
    const int last = IndexOfElement(to);
    for (int k = IndexOfElement(from) + 1; k < last; ++k) {
      if (TREElement* e = ElementAt(k); IsText(e)) {
        TakeFont(*e, aFont, aColor, bkColor);
        changed = true;
      }
    }
    if (IsText(to)) {
      const int cut = TextIndexOf(*to, FPaintSelection.ToChar());
      if (cut < static_cast<int>(to->Text.size())) {
        std::unique_ptr<TREElement> piece = to->Copy();
        piece->Text = to->Text.substr(0, static_cast<size_t>(cut));
        TakeFont(*piece, aFont, aColor, bkColor);
        TREElement* added = cut > 0 ? InsertElement(IndexOfElement(to), std::move(piece)) : nullptr;
        if (added != nullptr) {
          to->Text.erase(0, static_cast<size_t>(cut));
          if (FCaret.Element == to && FCaret.CharIndex() == FPaintSelection.ToChar()) {
            FCaret.MoveTo(added, added->TextLength());
          }
          FSelection.SetTo(added, added->TextLength());
        }
      } else {
        TakeFont(*to, aFont, aColor, bkColor);
      }
      changed = true;
    }
  }
  if (changed) {
    NoteElementsChanged(from, to != nullptr ? to : from);
    UpdateLayoutSize();
    FModified = true;
    DoChange();
  }
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionAttribute(const std::u16string& aFontName, int aFontSize,
                                                TFontStyles aFontStyle, TColor aColor, TColor bkColor) {
  TFont font;
  font.Name = aFontName;
  font.Color = aColor;
  font.SetSize(aFontSize);
  font.Style = aFontStyle;
  SetSelectionAttribute(font, aColor, bkColor);
}

}  // namespace kest
