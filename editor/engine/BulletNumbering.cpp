// List numbering: gives every bullet of a list its index and measured width,
// and the list's elements the bullet indent and a left indent.
#include <string>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {
// The symbol glyph of a bullet type in the bullet symbol font; empty for the
// types without one.
std::u16string BulletChar(TBulletType type) {
  switch (type) {
    case btCircle: return u"\u0178";
    case btSquare: return u"\u00A7";
    case btArrow: return u"\u00E0";
    case btTick: return u"\u00FC";
    case btStar: return u"\u00AB";
    default: return {};
  }
}
}  // namespace

void TKestRichEditorBase::NumberBulletList(TREElement* element) {
  const int at = IndexOfElement(element);
  if (at < 0) return;
  int first = at;
  while (first >= 0 && ElementAt(first)->CN() != u"TBulletStart") --first;
  if (first < 0) return;
  int last = first;
  const int count = ElementCount();
  while (last < count && ElementAt(last)->CN() != u"TBulletEnd") ++last;
  if (last >= count) return;
  // Numbering restyles the whole list.
  CoverUndo(first, last + 1);

  // What layout reads of each element, to tell it which ones changed.
  struct TLaidState {
    int32_t Indent;
    int BulletIndent;
    int Width;
    bool operator==(const TLaidState&) const = default;
  };
  const auto state = [](const TREElement* e) {
    const auto* bullet = dynamic_cast<const TBulletElement*>(e);
    return TLaidState{e->Style().Indent, e->Style().BulletIndent, bullet != nullptr ? bullet->Width : 0};
  };
  std::vector<TLaidState> before;
  before.reserve(static_cast<size_t>(last - first));
  for (int i = first; i < last; ++i) before.push_back(state(ElementAt(i)));

  TCanvas* canvas = Canvas();
  int n = 0;
  int indent = 24;
  int startIndent = 0;
  for (int i = first; i < last; ++i) {
    TREElement* e = ElementAt(i);
    const int li = e->LeftIndent();
    if (auto* start = dynamic_cast<TBulletStart*>(e)) startIndent = start->StartIndent;
    if (auto* bullet = dynamic_cast<TBulletElement*>(e)) {
      bullet->Index = n;
      int w = 0;
      if (bullet->Type == btNumber || bullet->Type == btChar) {
        std::u16string label;
        if (bullet->Type == btNumber) {
          for (char c : std::to_string(n + 1)) label += static_cast<char16_t>(c);
          label += u'.';
        } else {
          label = std::u16string(1, static_cast<char16_t>(97 + n));
        }
        if (canvas != nullptr) w = MeasureText(*canvas, bullet, label).Width;
      } else {
        w = MeasureBullet(bullet, BulletChar(bullet->Type)).cx;
      }
      bullet->Width = w;
      if (w + 20 > 24) indent = w + 20;
      ++n;
    }
    e->EditStyle()->BulletIndent = indent;
    if (li == 0) e->SetLeftIndent(indent + startIndent);
  }
  // Every element of the list gets the final indent.
  for (int i = first; i < last; ++i) {
    TREElement* e = ElementAt(i);
    e->EditStyle()->BulletIndent = indent;
    if (e->LeftIndent() == 0) e->SetLeftIndent(indent + startIndent);
  }
  for (int i = first; i < last; ++i) {
    if (!(state(ElementAt(i)) == before[static_cast<size_t>(i - first)])) NoteLayoutChange(i, 1, 1);
  }
}

}  // namespace kest
