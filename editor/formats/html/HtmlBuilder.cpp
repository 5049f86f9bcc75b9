// Building the element list of an HTML read.
#include "editor/formats/html/HtmlBuilder.h"

#include <algorithm>

#include "editor/engine/ElementKinds.h"

namespace kest {

// Appends elements to one list in reading order and gives each its style. Character attributes
// come with each call as a THtmlFormat, while alignment and indent are builder state, so
// SetParagraph must run before the elements it is meant for. Style copies both into an element but
// leaves out the link, which text and pictures set themselves. Breaks and list ends copy the last
// element instead, when there is one. Take moves the finished list out.
void THtmlBuilder::Style(TREElement& e, const THtmlFormat& format) const {
  e.ChangeStyle([&](TElementStyle& style) {
    style.Font = format.Font;
    style.TextColor = format.TextColor;
    style.Color = format.Background;
    style.Baseline = format.Baseline;
    style.Alignment = FAlignment;
    // The left indent is the low 16 bits, and the upper bits are kept. Without the clamp a
    // negative or large FIndent would spill into them.
    style.Indent = (style.Indent & ~0xFFFF) | std::clamp(FIndent, 0, 0xFFFF);
  });
}

void THtmlBuilder::AlignItem(TAlignment alignment) {
  FAlignment = alignment;
  // Only a bullet that is still the last element is changed; once content follows it, the new
  // alignment holds just for later elements.
  if (!FElements.empty() && IsBullet(FElements.back().get())) FElements.back()->EditStyle()->Alignment = alignment;
}

// A break or list end takes the attributes of the element before it, all
// but its link.
void THtmlBuilder::InheritStyle(TREElement& e, const TREElement& last) {
  e.ShareStyle(last);
  if (!last.Style().URL.empty()) e.EditStyle()->URL.clear();
}

void THtmlBuilder::AddText(std::u16string_view text, const THtmlFormat& format) {
  if (text.empty()) return;
  if (!FElements.empty()) {
    TREElement& last = *FElements.back();
    // Text joins the last run only if everything Style and the link would set is equal. An
    // attribute added to Style needs a test here too, or runs that differ in it would merge.
    if (IsText(&last) && last.Style().Alignment == FAlignment && last.LeftIndent() == FIndent && last.Style().URL == format.URL &&
        last.Style().Font == format.Font && last.Style().TextColor == format.TextColor && last.Style().Color == format.Background &&
        last.Style().Baseline == format.Baseline) {
      last.Text += text;
      return;
    }
  }
  auto run = std::make_unique<TTextElement>();
  Style(*run, format);
  if (!format.URL.empty()) run->EditStyle()->URL = format.URL;
  run->Text = text;
  FElements.push_back(std::move(run));
}

void THtmlBuilder::AddBreak(const THtmlFormat& format) {
  auto lineBreak = std::make_unique<TLineBreakElement>();
  if (const TREElement* last = Last()) {
    InheritStyle(*lineBreak, *last);
  } else {
    Style(*lineBreak, format);
  }
  FElements.push_back(std::move(lineBreak));
}

void THtmlBuilder::AddListStart(const THtmlFormat& format) {
  auto start = std::make_unique<TBulletStart>();
  Style(*start, format);
  // Comes after Style, which would otherwise put FIndent back in place of 24. AddBullet keeps the
  // same order.
  start->SetLeftIndent(24);
  FElements.push_back(std::move(start));
}

void THtmlBuilder::AddBullet(TBulletType type, int index, const THtmlFormat& format) {
  auto bullet = std::make_unique<TBulletElement>();
  Style(*bullet, format);
  bullet->Type = type;
  bullet->Index = index;
  bullet->SetLeftIndent(24);
  bullet->EditStyle()->BulletFont = format.Font.Name;
  FElements.push_back(std::move(bullet));
}

void THtmlBuilder::AddListEnd(const THtmlFormat& format) {
  auto end = std::make_unique<TBulletEnd>();
  if (const TREElement* last = Last()) {
    InheritStyle(*end, *last);
  } else {
    Style(*end, format);
  }
  // Has to follow InheritStyle, which brings the indent of the last element along.
  end->SetLeftIndent(0);
  FElements.push_back(std::move(end));
}

TPictureElement* THtmlBuilder::AddPicture(const TGDIPPicture& picture, int width, int height,
                                          const THtmlFormat& format) {
  auto element = std::make_unique<TPictureElement>();
  Style(*element, format);
  element->EditStyle()->URL = format.URL;
  element->Picture = picture;
  element->SetPictureWidth(width);
  element->SetPictureHeight(height);
  // The list owns the picture; the returned pointer stays good while the list grows, but not after
  // the element is destroyed.
  TPictureElement* added = element.get();
  FElements.push_back(std::move(element));
  return added;
}

void THtmlBuilder::AddGraphic(const std::u16string& id, int width, int height, const THtmlFormat& format) {
  auto element = std::make_unique<TGraphicElement>();
  Style(*element, format);
  element->ID = id;
  element->Width = width;
  element->Height = height;
  FElements.push_back(std::move(element));
}

}  // namespace kest
