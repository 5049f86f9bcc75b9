// Copying, comparing and sizing of the element classes, and the picture
// fitting rule used when a picture is inserted.
#include "editor/engine/Elements.h"

#include <cmath>
#include <string>

namespace kest {

// Lets elements copy themselves, compare themselves with others and report their sizes and end
// positions. Copy makes an empty element through the virtual Create and fills it through the
// virtual Assign, where a class adds its own members to the ones AssignBase brings. Styles are
// references to shared records, so copying one is cheap and a change goes through ChangeStyle or
// EditStyle rather than into the record. The picture and list classes also work out what is shown:
// a size that fits the page, and the label of a list item.
bool SameFont(const TFont& a, const TFont& b) noexcept {
  // The font's own colour is not compared, so fonts that differ only in Color count as the same.
  return a.Name == b.Name && a.Size() == b.Size() && a.Style == b.Style && a.Charset == b.Charset;
}

// --- TREElement ---

std::unique_ptr<TREElement> TREElement::Create() const { return std::make_unique<TREElement>(); }

std::u16string_view TREElement::CN() const noexcept {
  static constexpr std::u16string_view kNames[] = {
      u"TREElement",     u"TTextElement",         u"TLineBreakElement",      u"TLineElement",
      u"TTabElement",    u"TTabPersistElement",   u"TPictureElement",        u"TNamedPictureElement",
      u"TEmoticonPictureElement", u"TGraphicElement", u"TBulletElement",    u"TBulletStart",
      u"TBulletEnd",     u"TTableElement"};
  // FClass is used directly as the index, without a range check, so the table must keep the order
  // of the class values and gain a name with each new one.
  return kNames[static_cast<size_t>(FClass)];
}

// Layout positions and selection marks are taken along with text and style, so a fresh copy
// carries the source's until they are set anew.
void TREElement::AssignBase(const TREElement& source) {
  XY = source.XY;
  XYE = source.XYE;
  LH = source.LH;
  TH = source.TH;
  Selected = source.Selected;
  SelFrom = source.SelFrom;
  SelTo = source.SelTo;
  Text = source.Text;
  Tag = source.Tag;
  FStyle = source.FStyle;
}

std::unique_ptr<TREElement> TREElement::Copy() const {
  std::unique_ptr<TREElement> copy = Create();
  copy->Assign(*this);
  // Assign may have altered the style: a text run turns system colours into plain RGB. Setting it
  // again makes the copy share the source's exact record.
  copy->FStyle = FStyle;
  // TBulletElement::Assign leaves Width out, so a plain Assign keeps the target's width while Copy
  // carries it over. The cast relies on Create having made the same class.
  if (HasKind(kKindBullet)) static_cast<TBulletElement&>(*copy).Width = static_cast<const TBulletElement&>(*this).Width;
  return copy;
}

void TREElement::Assign(const TREElement& source) {
  if (&source != this) AssignBase(source);
}

// Text is not compared: this asks whether two elements are of one class and look alike. The same
// record settles it at once; different records can still be equal, as only five attributes count
// here.
bool TREElement::Equal(const TREElement& other) const {
  if (FClass != other.FClass) return false;
  if (FStyle == other.FStyle) return true;
  const TElementStyle& a = Style();
  const TElementStyle& b = other.Style();
  return a.Alignment == b.Alignment && a.URL == b.URL && a.Color == b.Color && a.TextColor == b.TextColor &&
         a.MergeRef == b.MergeRef;
}

int TREElement::TextLength() const { return 0; }
// A non-text element has two caret places, 0 before it and 1 after it, though its text length is
// 0.
int TREElement::IndexAtEnd() const { return 1; }
TSize TREElement::Size() const { return {0, 0}; }
TSize TREElement::DrawSize() const { return Size(); }

std::u16string TREElement::DisplayText() const {
  return Style().MergeRef.empty() ? Text : u"\u00AB" + Text + u"\u00BB";
}

// The view points into the element's Text or into holder, so it lasts only while both live
// unchanged. Only a merge field needs the copy in holder.
std::u16string_view DisplayTextView(const TREElement& element, std::u16string& holder) {
  if (element.Style().MergeRef.empty()) return element.Text;
  holder = element.DisplayText();
  return holder;
}

void TREElement::SetLeftIndent(int value) {
  // The mask keeps a negative or large value out of the right indent's half. With left 10 and
  // right 20 the field is 0x0014000A; setting left to 5 gives 0x00140005.
  const uint32_t packed =
      (static_cast<uint32_t>(Style().Indent) & 0xFFFF0000u) | (static_cast<uint32_t>(value) & 0xFFFFu);
  EditStyle()->Indent = static_cast<int32_t>(packed);
}

void TREElement::SetRightIndent(int value) {
  // The shift drops whatever lies above 16 bits of value, and the low half keeps the left indent.
  const uint32_t packed = (static_cast<uint32_t>(Style().Indent) & 0xFFFFu) | (static_cast<uint32_t>(value) << 16);
  EditStyle()->Indent = static_cast<int32_t>(packed);
}

// --- TTextElement ---

std::unique_ptr<TREElement> TTextElement::Create() const { return std::make_unique<TTextElement>(); }

void TTextElement::Assign(const TREElement& source) {
  const auto* text = dynamic_cast<const TTextElement*>(&source);
  if (text == nullptr || text == this) return;
  AssignBase(source);
  // Colours are taken as plain RGB (a system colour becomes its value), but
  // the default text colour stays the default.
  if (ColorToRGB(Style().Color) != Style().Color || StoredTextColor(Style().TextColor) != Style().TextColor) {
    // Done only when a colour would really change, so a style that is already plain stays on the
    // source's record.
    ChangeStyle([](TElementStyle& style) {
      style.Color = ColorToRGB(style.Color);
      style.TextColor = StoredTextColor(style.TextColor);
    });
  }
  StyleTag = text->StyleTag;
  TextWidth = text->TextWidth;
  TextHeight = text->TextHeight;
  Error = text->Error;
  Line = text->Line;
}

bool TTextElement::Equal(const TREElement& other) const {
  if (!TREElement::Equal(other)) return false;
  const auto* text = dynamic_cast<const TTextElement*>(&other);
  if (text == nullptr || Error != text->Error) return false;
  // Error is kept outside the style, so it has to be compared before this shortcut.
  if (SameStyle(other)) return true;
  const TElementStyle& a = Style();
  const TElementStyle& b = other.Style();
  // Adds what matters to text beyond the base test. Hint, Comment, TagText and WriteAccess are not
  // looked at, so runs that are equal here may still hold different records.
  return a.Highlight == b.Highlight && a.Indent == b.Indent && a.Baseline == b.Baseline && SameFont(a.Font, b.Font);
}

// Counts the two marks DisplayText puts around a merge field, whereas IndexAtEnd does not: a merge
// field with the text "Name" has length 6 and end index 4.
int TTextElement::TextLength() const { return static_cast<int>(Text.size() + (Style().MergeRef.empty() ? 0 : 2)); }
int TTextElement::IndexAtEnd() const { return static_cast<int>(Text.size()); }

// --- line break, rule, tabs ---

std::unique_ptr<TREElement> TLineBreakElement::Create() const { return std::make_unique<TLineBreakElement>(); }
std::unique_ptr<TREElement> TLineElement::Create() const { return std::make_unique<TLineElement>(); }

void TLineElement::Assign(const TREElement& source) {
  // The class check comes before anything is copied, so a source of another class leaves this
  // element wholly unchanged.
  const auto* line = dynamic_cast<const TLineElement*>(&source);
  if (line == nullptr || line == this) return;
  AssignBase(source);
  Width = line->Width;
  PenStyle = line->PenStyle;
}

std::unique_ptr<TREElement> TTabElement::Create() const { return std::make_unique<TTabElement>(); }
std::unique_ptr<TREElement> TTabPersistElement::Create() const { return std::make_unique<TTabPersistElement>(); }

// --- pictures ---

std::unique_ptr<TREElement> TPictureElement::Create() const { return std::make_unique<TPictureElement>(); }

// A stored 0 means no explicit size, and the picture's natural one is used.
int TPictureElement::PictureWidth() const noexcept { return FPictureWidth != 0 ? FPictureWidth : Picture.Width(); }
int TPictureElement::PictureHeight() const noexcept { return FPictureHeight != 0 ? FPictureHeight : Picture.Height(); }

void TPictureElement::FitToPage(int width, int height) {
  const int pw = Picture.Width();
  const int ph = Picture.Height();
  // Without a natural size there is no ratio to keep: show it as it comes.
  if (pw <= 0 || ph <= 0 || (width >= pw && ph <= height)) {
    // Zeros also clear an explicit size set earlier, so the picture goes back to its natural one.
    FPictureWidth = 0;
    FPictureHeight = 0;
  } else if (width < pw) {
    // Aims at 80% of the page width and scales the height alike: a 1000 x 500 picture on a page
    // 500 wide has r = 0.5 and becomes 400 wide and 500 * 0.8 * 0.5 = 200 high.
    const double r = static_cast<double>(width) / pw;
    FPictureWidth = static_cast<int>(std::nearbyint(width * 0.8));
    FPictureHeight = static_cast<int>(std::nearbyint(ph * 0.8 * r));
  } else {
    // The same rule led by the height: 400 x 1000 on a 600 x 500 page has r = 0.5 and becomes 400
    // high and 400 * 0.8 * 0.5 = 160 wide.
    const double r = static_cast<double>(height) / ph;
    FPictureHeight = static_cast<int>(std::nearbyint(height * 0.8));
    FPictureWidth = static_cast<int>(std::nearbyint(pw * 0.8 * r));
  }
}

void TPictureElement::Assign(const TREElement& source) {
  const auto* picture = dynamic_cast<const TPictureElement*>(&source);
  if (picture == nullptr || picture == this) return;
  AssignBase(source);
  Picture.Assign(picture->Picture);
  // Read through the getters: a natural size becomes an explicit one.
  FPictureWidth = picture->PictureWidth();
  FPictureHeight = picture->PictureHeight();
}

TSize TPictureElement::Size() const {
  // The width taken in a line is 4 more than the width drawn; DrawSize gives the picture without
  // it. An explicit size counts only when both dimensions are positive.
  if (PictureWidth() > 0 && PictureHeight() > 0) return {PictureWidth() + 4, PictureHeight()};
  if (!Picture.Empty()) return {Picture.Width() + 4, Picture.Height()};
  return {0, 0};
}

TSize TPictureElement::DrawSize() const {
  if (PictureWidth() > 0 && PictureHeight() > 0) return {PictureWidth(), PictureHeight()};
  if (!Picture.Empty()) return {Picture.Width(), Picture.Height()};
  return {0, 0};
}

std::unique_ptr<TREElement> TNamedPictureElement::Create() const { return std::make_unique<TNamedPictureElement>(); }

void TNamedPictureElement::Assign(const TREElement& source) {
  const auto* named = dynamic_cast<const TNamedPictureElement*>(&source);
  if (named == nullptr || named == this) return;
  Width = named->Width;
  Height = named->Height;
  Name = named->Name;
}

std::unique_ptr<TREElement> TEmoticonPictureElement::Create() const {
  return std::make_unique<TEmoticonPictureElement>();
}

std::unique_ptr<TREElement> TGraphicElement::Create() const { return std::make_unique<TGraphicElement>(); }

void TGraphicElement::Assign(const TREElement& source) {
  const auto* graphic = dynamic_cast<const TGraphicElement*>(&source);
  if (graphic == nullptr || graphic == this) return;
  AssignBase(source);
  Width = graphic->Width;
  Height = graphic->Height;
  // The ID is carried over as it is, so source and copy have the same one.
  ID = graphic->ID;
}

// --- lists ---

std::unique_ptr<TREElement> TBulletElement::Create() const { return std::make_unique<TBulletElement>(); }

void TBulletElement::Assign(const TREElement& source) {
  const auto* bullet = dynamic_cast<const TBulletElement*>(&source);
  if (bullet == nullptr || bullet == this) return;
  AssignBase(source);
  Type = bullet->Type;
  Bullet = bullet->Bullet;
  Index = bullet->Index;
  BulletFormat = bullet->BulletFormat;
  Spacing = bullet->Spacing;
}

namespace {

// Formats the number into the first %d of format; %% gives one percent sign.
std::u16string FormatNumber(const std::u16string& format, int number) {
  std::u16string result;
  bool done = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size()) {
      // Tested before %d so that "%%d" gives the plain characters "%d" and not a number.
      if (format[i + 1] == u'%') {
        result += u'%';
        ++i;
        continue;
      }
      // Only the first %d takes the number: "%d-%d" with 3 gives "3-%d". Any other use of the
      // percent sign is copied as it stands.
      if (format[i + 1] == u'd' && !done) {
        for (char c : std::to_string(number)) result += static_cast<char16_t>(c);
        done = true;
        ++i;
        continue;
      }
    }
    result += format[i];
  }
  return result;
}

}  // namespace

std::u16string TBulletElement::LabelText() const {
  switch (Type) {
    // Index counts from 0, so the first item shows 1 here and, for btChar, the letter a (97);
    // Index 2 gives 3 or c. Types without a case have an empty label.
    case btNumber: return FormatNumber(BulletFormat, Index + 1);
    case btChar: return std::u16string(1, static_cast<char16_t>(97 + Index));
    case btCustom: return Bullet;
    default: return {};
  }
}

std::unique_ptr<TREElement> TBulletStart::Create() const { return std::make_unique<TBulletStart>(); }

void TBulletStart::Assign(const TREElement& source) {
  const auto* start = dynamic_cast<const TBulletStart*>(&source);
  if (start == nullptr || start == this) return;
  AssignBase(source);
  // StartIndent is a member of the list start and not part of the shared style, so AssignBase does
  // not bring it.
  StartIndent = start->StartIndent;
}

std::unique_ptr<TREElement> TBulletEnd::Create() const { return std::make_unique<TBulletEnd>(); }
std::unique_ptr<TREElement> TTableElement::Create() const { return std::make_unique<TTableElement>(); }

}  // namespace kest
