// Building a document at its end: the Add operations and the appending core
// operations they go through.
#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// Builds elements off the list and puts them at the document's end. An Add operation fills in
// text, style or size first, then gives ownership to AppendElement and hands back a plain pointer,
// which is null when DoModified refuses. Undo is covered before the list grows and the layout
// change is noted after it, so both name the same index. AppendElement also makes sure there is a
// caret and reports the change; the other two appending operations do less and leave the rest to
// their callers.
TREElement* TKestRichEditorBase::AppendElement(std::unique_ptr<TREElement> element) {
  if (element == nullptr || !DoModified()) return nullptr;
  FModified = true;
  // Taken before the move, which leaves the unique_ptr empty.
  TREElement* added = element.get();
  // An empty range at the old end, since nothing existing changes. With 5 elements this covers (5,
  // 5), and the note after the push says that at index 5 none went and 1 came.
  CoverUndo(ElementCount(), ElementCount());
  FContext.Content.push_back(std::move(element));
  NoteLayoutChange(ElementCount() - 1, 0, 1);
  FLastElement = added;
  UpdateSize();
  if (FCaret.Element == nullptr) EnsureCaret();
  DoChange();
  return added;
}

// Differs from AppendElement in two ways: the font comes from the element that was last, or from
// the default in an empty document, and it neither ensures a caret nor calls DoChange.
TREElement* TKestRichEditorBase::AppendNewElement(std::unique_ptr<TREElement> element) {
  if (element == nullptr || !DoModified()) return nullptr;
  FModified = true;
  // Asked for before the push, while the last element is still the old one.
  const TREElement* before = LastElement();
  element->EditStyle()->Font = before != nullptr ? before->Style().Font : GetDefaultFont();
  TREElement* added = element.get();
  CoverUndo(ElementCount(), ElementCount());
  FContext.Content.push_back(std::move(element));
  NoteLayoutChange(ElementCount() - 1, 0, 1);
  FLastElement = added;
  UpdateSize();
  return added;
}

namespace {

template <class T>
std::unique_ptr<T> Make(const TFont& font) {
  auto e = std::make_unique<T>();
  e->EditStyle()->Font = font;
  return e;
}

// A run of value with its font, alignment, text colour and baseline, its
// attributes found in one record lookup.
std::unique_ptr<TTextElement> MakeRun(const std::u16string& value, const TFont& font, TAlignment alignment,
                                      TColor textColor, TTextBaseLine baseline) {
  auto run = std::make_unique<TTextElement>();
  run->Text = value;
  run->ChangeStyle([&](TElementStyle& style) {
    style.Font = font;
    style.Alignment = alignment;
    style.TextColor = textColor;
    style.Baseline = baseline;
  });
  return run;
}

}  // namespace

TTextElement* TKestRichEditorBase::AddText(const std::u16string& value) { return AddText(value, GetTextColor()); }

TTextElement* TKestRichEditorBase::AddText(const std::u16string& value, TColor color) {
  auto run = MakeRun(value, GetDefaultFont(), FAlignment, color, FFontBaseline);
  // In a style, Color is the background and TextColor the letters. Unless the defaults were
  // changed, the run keeps the background of a new style.
  if (FDefaultChanged) run->EditStyle()->Color = Color;
  // AppendElement returns either the element it was given or null, so the cast back to the type
  // made here holds; the other Add operations rely on the same.
  return static_cast<TTextElement*>(AppendElement(std::move(run)));
}

// The text is clBlack here, not GetTextColor() as in the overload that takes the value alone.
TTextElement* TKestRichEditorBase::AddText(const std::u16string& value, TAlignment alignment) {
  return static_cast<TTextElement*>(
      AppendElement(MakeRun(value, GetDefaultFont(), alignment, clBlack, FFontBaseline)));
}

TTextElement* TKestRichEditorBase::AddText(const std::u16string& value, TColor color, TColor bkColor) {
  auto run = MakeRun(value, GetDefaultFont(), FAlignment, color, FFontBaseline);
  run->EditStyle()->Color = bkColor;
  return static_cast<TTextElement*>(AppendElement(std::move(run)));
}

// The text colour comes from the font itself, so the editor adds only its alignment and baseline.
TTextElement* TKestRichEditorBase::AddText(const std::u16string& value, const TFont& font) {
  return static_cast<TTextElement*>(AppendElement(MakeRun(value, font, FAlignment, font.Color, FFontBaseline)));
}

// Starts from a new TFont and tbRegular, so none of the editor's current formatting gets into the
// run.
TTextElement* TKestRichEditorBase::AddText(const std::u16string& value, int fontSize, const std::u16string& fontName,
                                           TFontStyles fontStyle, TAlignment alignment) {
  TFont font;
  font.Name = fontName;
  font.SetSize(fontSize);
  font.Style = fontStyle;
  return static_cast<TTextElement*>(AppendElement(MakeRun(value, font, alignment, clBlack, tbRegular)));
}

// Unlike AddText this refreshes by itself, even when the append was refused and the result is
// null.
TTextElement* TKestRichEditorBase::AddHyperlink(const std::u16string& value, const std::u16string& url) {
  auto run = Make<TTextElement>(GetDefaultFont());
  run->Text = value;
  run->EditStyle()->URL = url;
  auto* added = static_cast<TTextElement*>(AppendElement(std::move(run)));
  DoRefresh();
  return added;
}

TLineBreakElement* TKestRichEditorBase::AddLineBreak() {
  return static_cast<TLineBreakElement*>(AppendElement(Make<TLineBreakElement>(GetDefaultFont())));
}

// The rule's colour is kept as the style's Color, the field that holds the background of a text
// run.
TLineElement* TKestRichEditorBase::AddLine(TColor color, int width, TPenStyle penStyle) {
  auto rule = std::make_unique<TLineElement>();
  rule->EditStyle()->Color = color;
  rule->Width = width;
  rule->PenStyle = penStyle;
  auto* added = static_cast<TLineElement*>(AppendElement(std::move(rule)));
  DoRefresh();
  return added;
}

TTabElement* TKestRichEditorBase::AddTab() { return static_cast<TTabElement*>(AppendElement(std::make_unique<TTabElement>())); }

// One call appends two elements, a line break and then the bullet, so the bullet opens a new
// paragraph. Only the bullet is returned, and no list start or end marker is added here.
TBulletElement* TKestRichEditorBase::AddBullet(TBulletType type) {
  AddLineBreak();
  auto bullet = Make<TBulletElement>(GetDefaultFont());
  bullet->Type = type;
  bullet->EditStyle()->BulletFont = Font.Name;
  bullet->Spacing = BulletSpacing;
  return static_cast<TBulletElement*>(AppendElement(std::move(bullet)));
}

TPictureElement* TKestRichEditorBase::AddBitmap(const TGDIPPicture& bitmap) {
  auto picture = Make<TPictureElement>(GetDefaultFont());
  picture->Picture = bitmap;
  picture->SetPictureWidth(bitmap.Width());
  picture->SetPictureHeight(bitmap.Height());
  return static_cast<TPictureElement*>(AppendElement(std::move(picture)));
}

TPictureElement* TKestRichEditorBase::AddImage(const std::string& fileName, int width, int height) {
  TGDIPPicture loaded;
  // An unreadable file leaves the document as it was.
  if (!loaded.LoadFromFile(fileName)) return nullptr;
  return AddImage(loaded, width, height);
}

// Width and height are passed on as given, whatever the picture's own size; AddBitmap is the one
// that takes the size from the picture.
TPictureElement* TKestRichEditorBase::AddImage(const TGDIPPicture& picture, int width, int height) {
  auto element = Make<TPictureElement>(GetDefaultFont());
  element->Picture = picture;
  element->SetPictureWidth(width);
  element->SetPictureHeight(height);
  return static_cast<TPictureElement*>(AppendElement(std::move(element)));
}

// This element and the two named kinds below get no font from the editor and keep the style of a
// new element.
TGraphicElement* TKestRichEditorBase::AddGraphic(int width, int height, const std::u16string& id) {
  auto graphic = std::make_unique<TGraphicElement>();
  graphic->Width = width;
  graphic->Height = height;
  graphic->ID = id;
  return static_cast<TGraphicElement*>(AppendElement(std::move(graphic)));
}

TNamedPictureElement* TKestRichEditorBase::AddNamedPicture(int width, int height, const std::u16string& name) {
  auto picture = std::make_unique<TNamedPictureElement>();
  picture->Width = width;
  picture->Height = height;
  picture->Name = name;
  return static_cast<TNamedPictureElement*>(AppendElement(std::move(picture)));
}

TEmoticonPictureElement* TKestRichEditorBase::AddEmoticonPicture(int width, int height, const std::u16string& name) {
  auto picture = std::make_unique<TEmoticonPictureElement>();
  picture->Width = width;
  picture->Height = height;
  picture->Name = name;
  return static_cast<TEmoticonPictureElement*>(AppendElement(std::move(picture)));
}

// Cuts the value into runs at tabs and carriage returns. With WantTab set, "a\tb\r\nc" becomes run
// a, a tab, run b, a line break and run c; without it, the tab becomes a run holding one space.
void TKestRichEditorBase::AddMultiLineText(const std::u16string& value) {
  std::u16string t;
  auto flush = [&] {
    // Separators in a row must not leave empty runs between them: "\r\r" gives two breaks and
    // nothing else.
    if (!t.empty()) AddText(t);
    t.clear();
  };
  for (char16_t c : value) {
    // The break is made at the carriage return, so the line feed of a CR LF pair adds nothing.
    if (c == u'\n') continue;
    if (c == u'\t') {
      flush();
      if (WantTab) AddTab();
      else AddText(u" ");
    } else if (c == u'\r') {
      flush();
      AddLineBreak();
    } else {
      t += c;
    }
  }
  // The text after the last separator is still waiting in t.
  flush();
  UpdateSize();
  DoRefresh();
}

// Appends a break styled like the last element and puts the caret behind it. It calls neither
// DoModified nor DoChange.
TLineBreakElement* TKestRichEditorBase::AppendBreakLikeLast() {
  auto lineBreak = std::make_unique<TLineBreakElement>();
  if (const TREElement* last = LastElement()) {
    // The qualified name runs the base class's Assign only, because the last element may be of
    // another kind than a break. The link and the text are cleared afterwards, as a break should
    // carry neither.
    lineBreak->TREElement::Assign(*last);
    lineBreak->EditStyle()->URL.clear();
    lineBreak->Text.clear();
  }
  TLineBreakElement* added = lineBreak.get();
  CoverUndo(ElementCount(), ElementCount());
  FContext.Content.push_back(std::move(lineBreak));
  NoteLayoutChange(ElementCount() - 1, 0, 1);
  FCaret.MoveTo(added, 1);
  return added;
}

}  // namespace kest
