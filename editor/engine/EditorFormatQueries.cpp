// The format at the caret as a toolbar shows it: the caret element's
// attributes, or the default typing state while a command changed it.
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

bool HasStyle(const TFont& font, TFontStyle style) { return font.Style.Contains(style); }

}  // namespace

// The caret element, or nil when the default typing state is what shows.
const TREElement* TKestRichEditorBase::FormatSource() const {
  // Null also when the caret has no element, so one null test in the callers covers both cases and
  // leads to the default state.
  return FDefaultChanged ? nullptr : FCaret.Element;
}

std::u16string TKestRichEditorBase::GetSelectionFontName() const {
  const TREElement* e = FormatSource();
  return e == nullptr ? GetDefaultFont().Name : e->FontName();
}

// A default size of 0 is shown as 8; an element's own size is passed on as it is.
int TKestRichEditorBase::GetSelectionFontSize() const {
  const TREElement* e = FormatSource();
  if (e != nullptr) return e->FontSize();
  const int size = GetDefaultFont().Size();
  return size == 0 ? 8 : size;
}

// Looks past the caret element to the nearest content, on the side chosen by whether the caret is
// beyond index 0. Only text supplies a colour; beside anything else the default text colour shows.
TColor TKestRichEditorBase::GetSelectionTextColor() const {
  if (FDefaultChanged || FCaret.Element == nullptr) return GetTextColor();
  const TREElement* nearest = NearestContentElement(FCaret.Element, FCaret.CharIndex() != 0);
  return IsText(nearest) ? nearest->Style().TextColor : GetTextColor();
}

// Text with clNone has no background of its own, so the editor's colour shows, as it does for
// elements that are not text.
TColor TKestRichEditorBase::GetSelectionBkColor() const {
  const TREElement* e = FormatSource();
  if (IsText(e) && e->Style().Color != clNone) return e->Style().Color;
  return Color;
}

// Indents belong to the caret element even while FDefaultChanged is set, so FormatSource is not
// asked; without an element the answer is 0.
int TKestRichEditorBase::GetSelectionIndent() const {
  return FCaret.Element == nullptr ? 0 : FCaret.Element->LeftIndent();
}

int TKestRichEditorBase::GetSelectionRightIndent() const {
  return FCaret.Element == nullptr ? 0 : FCaret.Element->RightIndent();
}

// btNone when no list bullet is found for the caret element.
TBulletType TKestRichEditorBase::GetSelectionBullet() const {
  const TBulletElement* bullet = FindListBullet(FCaret.Element);
  return bullet == nullptr ? btNone : bullet->Type;
}

// Bold and the three font style queries after it work alike: the element's font decides, or the
// default font when FormatSource gives null.
bool TKestRichEditorBase::IsSelectionBold() const {
  const TREElement* e = FormatSource();
  return HasStyle(e == nullptr ? GetDefaultFont() : e->Style().Font, TFontStyle::fsBold);
}

bool TKestRichEditorBase::IsSelectionItalic() const {
  const TREElement* e = FormatSource();
  return HasStyle(e == nullptr ? GetDefaultFont() : e->Style().Font, TFontStyle::fsItalic);
}

bool TKestRichEditorBase::IsSelectionUnderline() const {
  const TREElement* e = FormatSource();
  return HasStyle(e == nullptr ? GetDefaultFont() : e->Style().Font, TFontStyle::fsUnderline);
}

bool TKestRichEditorBase::IsSelectionStrikeOut() const {
  const TREElement* e = FormatSource();
  return HasStyle(e == nullptr ? GetDefaultFont() : e->Style().Font, TFontStyle::fsStrikeOut);
}

// The baseline is kept apart from the font, so the default comes from FFontBaseline. One value is
// compared here and in IsSelectionSuperscript, so both can't be true at once.
bool TKestRichEditorBase::IsSelectionSubscript() const {
  const TREElement* e = FormatSource();
  return (e == nullptr ? FFontBaseline : e->Style().Baseline) == tbSubscript;
}

bool TKestRichEditorBase::IsSelectionSuperscript() const {
  const TREElement* e = FormatSource();
  return (e == nullptr ? FFontBaseline : e->Style().Baseline) == tbSuperScript;
}

// The case is held in the text element's StyleTag, 1 for uppercase and 2 for lowercase. It is read
// from the caret element whatever FDefaultChanged says, and an element that is not text answers
// false to both.
bool TKestRichEditorBase::IsSelectionUppercase() const {
  const auto* text = dynamic_cast<const TTextElement*>(FCaret.Element);
  return text != nullptr && text->StyleTag == 1;
}

bool TKestRichEditorBase::IsSelectionLowercase() const {
  const auto* text = dynamic_cast<const TTextElement*>(FCaret.Element);
  return text != nullptr && text->StyleTag == 2;
}

// FAlignment counts only when the caret has no element; a changed default typing state does not
// override the element's alignment. The centre and right queries follow the same rule, so at most
// one of the three is true.
bool TKestRichEditorBase::IsSelectionLeft() const {
  return (FCaret.Element == nullptr ? FAlignment : FCaret.Element->Style().Alignment) == taLeftJustify;
}

bool TKestRichEditorBase::IsSelectionCenter() const {
  return (FCaret.Element == nullptr ? FAlignment : FCaret.Element->Style().Alignment) == taCenter;
}

bool TKestRichEditorBase::IsSelectionRight() const {
  return (FCaret.Element == nullptr ? FAlignment : FCaret.Element->Style().Alignment) == taRightJustify;
}

}  // namespace kest
