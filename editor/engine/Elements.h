// The document's element classes: styled text runs, paragraph breaks, rules,
// tabs, pictures, list bullets and markers, with their copy and compare rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/platform/Canvas.h"
#include "editor/platform/Color.h"
#include "editor/platform/Font.h"
#include "editor/platform/Geometry.h"
#include "editor/platform/Picture.h"
#include "editor/engine/ElementStyle.h"
#include "editor/engine/RareString.h"

namespace kest {

// The number is fixed: streams store it.
enum TBulletType : uint8_t {
  btCircle = 0, btSquare = 1, btArrow = 2, btTick = 3, btStar = 4, btNumber = 5, btChar = 6, btCustom = 7, btNone = 8
};

// Exchanges the red and blue bytes, keeps green and clears the top byte:
// the streamed colour form holds red in bits 16-23.
constexpr uint32_t SwapRedBlue(uint32_t c) noexcept {
  return (c & 0x00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

// The kind flags of the element classes (an element has those of its class
// and its bases).
inline constexpr uint8_t kKindText = 1;
inline constexpr uint8_t kKindLineBreak = 2;  // paragraph breaks and rules
inline constexpr uint8_t kKindTab = 4;
inline constexpr uint8_t kKindGraphic = 8;  // every picture-like element
inline constexpr uint8_t kKindBullet = 16;
inline constexpr uint8_t kKindListStart = 32;
inline constexpr uint8_t kKindListEnd = 64;

// The element classes; CN() gives each its class name.
enum class TElementClass : uint8_t {
  Element, Text, LineBreak, Line, Tab, TabPersist, Picture, NamedPicture, EmoticonPicture, Graphic, Bullet,
  BulletStart, BulletEnd, Table
};

// Base of every element. Identity type: the document list owns elements
// through std::unique_ptr and the caret, selection and engine refer to them
// by raw pointer. An element shares its attributes (TElementStyle) with the
// elements styled alike, owns its text (and a picture element its picture)
// and knows nothing of its neighbours or its list. The fields are few and
// small: a document holds millions of elements.
class TREElement {
  // First, with the text below, so a walk over the document's elements
  // reads the class and the text from the element's first cache line.
  TSharedStyle FStyle;
  TElementClass FClass;
  uint8_t FKinds;

 public:
  TREElement() : TREElement(TElementClass::Element) {}
  virtual ~TREElement() = default;
  TREElement(const TREElement&) = delete;
  TREElement& operator=(const TREElement&) = delete;

  // Selection, layout and painting state (not streamed), the host's tag
  // and the text.
  bool Selected = false;
  int LH = 0;
  int TH = 0;
  int SelFrom = 0;
  int SelTo = 0;
  int Tag = 0;
  std::u16string Text;
  TPoint XY;
  TPoint XYE;

  // The class name, fixed at creation.
  [[nodiscard]] std::u16string_view CN() const noexcept;
  // The kind flags (kKind...) of the class and its bases, fixed at creation:
  // class tests in every walk over the document cost a load, not a cast.
  [[nodiscard]] bool HasKind(uint8_t kind) const noexcept { return (FKinds & kind) != 0; }

  // The attributes, read-only: change them through SetStyle or EditStyle.
  [[nodiscard]] const TElementStyle& Style() const noexcept { return *FStyle; }
  void SetStyle(const TElementStyle& style) {
    if (!(style == *FStyle)) FStyle = TSharedStyle(style);
  }
  // Takes the attributes of another element (no copy: the record is shared).
  void ShareStyle(const TREElement& other) noexcept { FStyle = other.FStyle; }
  // Whether two elements have all attributes alike.
  [[nodiscard]] bool SameStyle(const TREElement& other) const noexcept { return FStyle == other.FStyle; }

  // One change of the attributes: "e->EditStyle()->Color = c;" changes a
  // copy, and the element takes the copy at the end of the statement. One
  // statement must not hold two edits of one element (the later would be
  // lost); several changes go through ChangeStyle.
  class TStyleEdit {
   public:
    explicit TStyleEdit(TREElement& owner) : FOwner(owner), FStyle(owner.Style()) {}
    TStyleEdit(const TStyleEdit&) = delete;
    TStyleEdit& operator=(const TStyleEdit&) = delete;
    ~TStyleEdit() { FOwner.SetStyle(FStyle); }
    TElementStyle* operator->() noexcept { return &FStyle; }

   private:
    TREElement& FOwner;
    TElementStyle FStyle;
  };
  [[nodiscard]] TStyleEdit EditStyle() { return TStyleEdit(*this); }
  // Several changes at once: change(style) changes a copy the element then
  // takes, finding its shared record once.
  template <class F>
  void ChangeStyle(F&& change) {
    TElementStyle style = Style();
    change(style);
    SetStyle(style);
  }

  // A new element of the same class with creation values (copies nothing).
  [[nodiscard]] virtual std::unique_ptr<TREElement> Create() const;
  [[nodiscard]] std::unique_ptr<TREElement> Clone() const { return Create(); }
  // An exact copy: Assign's state with the attributes as they are (Assign
  // turns a run's system colours into RGB) and a bullet's measured width.
  // Splitting an element and copying the document use it.
  [[nodiscard]] std::unique_ptr<TREElement> Copy() const;
  // Copies the state of source when it is of a class this class accepts;
  // otherwise does nothing.
  virtual void Assign(const TREElement& source);
  // Compares attributes, never text: same class, alignment, link, colours
  // and merge field (text runs compare more, see TTextElement).
  [[nodiscard]] virtual bool Equal(const TREElement& other) const;
  // Characters the element contributes to plain text and positions.
  [[nodiscard]] virtual int TextLength() const;
  // The largest caret index inside the element (1: after a non-text element).
  [[nodiscard]] virtual int IndexAtEnd() const;
  [[nodiscard]] virtual TSize Size() const;
  [[nodiscard]] virtual TSize DrawSize() const;
  // Text, or the text in guillemets for a merge field.
  [[nodiscard]] std::u16string DisplayText() const;

  [[nodiscard]] int LeftIndent() const noexcept { return static_cast<int>(static_cast<uint32_t>(Style().Indent) & 0xFFFFu); }
  [[nodiscard]] int RightIndent() const noexcept { return static_cast<int>(static_cast<uint32_t>(Style().Indent) >> 16); }
  void SetLeftIndent(int value);
  void SetRightIndent(int value);

  // Colours in the streamed red-green-blue order. Writing 0 to ColorC means
  // no background colour. The default text colour goes as clWindowText
  // itself, a value no resolved colour takes, so it loads as the default.
  [[nodiscard]] uint32_t ColorC() const noexcept { return SwapRedBlue(ColorToRGB(Style().Color)); }
  void SetColorC(uint32_t value) { EditStyle()->Color = value == 0 ? clNone : SwapRedBlue(value); }
  [[nodiscard]] uint32_t TextColorC() const noexcept {
    return Style().TextColor == clWindowText ? clWindowText : SwapRedBlue(ColorToRGB(Style().TextColor));
  }
  void SetTextColorC(uint32_t value) { EditStyle()->TextColor = value == clWindowText ? value : SwapRedBlue(value); }

  [[nodiscard]] const std::u16string& FontName() const noexcept { return Style().Font.Name; }
  void SetFontName(std::u16string value) { EditStyle()->Font.Name = std::move(value); }
  // 8 when the font reports size 0.
  [[nodiscard]] int FontSize() const noexcept { return Style().Font.Size() == 0 ? 8 : Style().Font.Size(); }
  void SetFontSize(int value) { EditStyle()->Font.SetSize(value); }
  [[nodiscard]] TFontStyles FontStyle() const noexcept { return Style().Font.Style; }
  void SetFontStyle(TFontStyles value) { EditStyle()->Font.Style = value; }

 protected:
  explicit TREElement(TElementClass cls, uint8_t kinds = 0) : FClass(cls), FKinds(kinds) {}
  // The part of Assign every class shares.
  void AssignBase(const TREElement& source);
};

// The display text, viewed in place where it is the element's own text;
// holder keeps a merge field's text in guillemets.
[[nodiscard]] std::u16string_view DisplayTextView(const TREElement& element, std::u16string& holder);

// Fonts compare by name, size, style and character set (not colour).
[[nodiscard]] bool SameFont(const TFont& a, const TFont& b) noexcept;

// A run of text with one set of attributes.
class TTextElement : public TREElement {
 public:
  TTextElement() : TREElement(TElementClass::Text, kKindText) {}
  int StyleTag = 0;  // case shown: 0 as typed, 1 upper, 2 lower
  int TextWidth = 0;
  int TextHeight = 0;
  bool Error = false;
  bool Line = false;

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  void Assign(const TREElement& source) override;
  [[nodiscard]] bool Equal(const TREElement& other) const override;
  [[nodiscard]] int TextLength() const override;
  [[nodiscard]] int IndexAtEnd() const override;
};

// A paragraph end.
class TLineBreakElement : public TREElement {
 public:
  TLineBreakElement() : TREElement(TElementClass::LineBreak, kKindLineBreak) {}
  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;

 protected:
  explicit TLineBreakElement(TElementClass cls) : TREElement(cls, kKindLineBreak) {}
};

// A horizontal rule; it also ends a paragraph. Color is the rule's colour.
class TLineElement : public TLineBreakElement {
 public:
  TLineElement() : TLineBreakElement(TElementClass::Line) { EditStyle()->Color = clBlack; }
  int Width = 1;
  TPenStyle PenStyle = TPenStyle::psSolid;

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  void Assign(const TREElement& source) override;
};

// A tab laid out to the next tab stop; Width is set by layout.
class TTabElement : public TREElement {
 public:
  TTabElement() : TREElement(TElementClass::Tab, kKindTab) {}
  int Width = 0;

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  [[nodiscard]] TSize Size() const override { return {Width, TH}; }
};

// Carries the tab stops through a native stream; no text and no size.
class TTabPersistElement : public TREElement {
 public:
  TTabPersistElement() : TREElement(TElementClass::TabPersist) {}
  std::u16string Tabs;  // the text form of TTabPositions::AsText

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
};

// Base of picture-like elements.
class TCustomGraphicElement : public TREElement {
 public:
  double DPIratio = 0;  // the scaling the last layout pass used

 protected:
  explicit TCustomGraphicElement(TElementClass cls) : TREElement(cls, kKindGraphic) {}
};

// A picture with its own image data, which it owns.
class TPictureElement : public TCustomGraphicElement {
 public:
  TPictureElement() : TCustomGraphicElement(TElementClass::Picture) {}
  TGDIPPicture Picture;

  // The stored display size, or the natural size when it is 0.
  [[nodiscard]] int PictureWidth() const noexcept;
  [[nodiscard]] int PictureHeight() const noexcept;
  void SetPictureWidth(int value) noexcept { FPictureWidth = value; }
  void SetPictureHeight(int value) noexcept { FPictureHeight = value; }
  // Shrinks the picture to 80 % of the limiting side of width x height,
  // keeping its aspect ratio, or returns it to natural size when it fits.
  void FitToPage(int width, int height);

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  void Assign(const TREElement& source) override;
  // Four pixels wider than the picture, room around it on the line.
  [[nodiscard]] TSize Size() const override;
  [[nodiscard]] TSize DrawSize() const override;

 private:
  int FPictureWidth = 0;
  int FPictureHeight = 0;
};

// A picture found by name in a picture container.
class TNamedPictureElement : public TCustomGraphicElement {
 public:
  TNamedPictureElement() : TCustomGraphicElement(TElementClass::NamedPicture) {}
  std::u16string Name;
  int Width = 0;
  int Height = 0;

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  // Copies only name and size; every base field keeps its creation value.
  void Assign(const TREElement& source) override;
  [[nodiscard]] TSize Size() const override { return {Width, Height}; }

 protected:
  explicit TNamedPictureElement(TElementClass cls) : TCustomGraphicElement(cls) {}
};

// A named picture from the emoticon container.
class TEmoticonPictureElement : public TNamedPictureElement {
 public:
  TEmoticonPictureElement() : TNamedPictureElement(TElementClass::EmoticonPicture) {}
  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
};

// An owner-drawn placeholder the host paints, identified by ID.
class TGraphicElement : public TCustomGraphicElement {
 public:
  TGraphicElement() : TCustomGraphicElement(TElementClass::Graphic) {}
  int Width = 0;
  int Height = 0;
  std::u16string ID;

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  void Assign(const TREElement& source) override;
  [[nodiscard]] TSize Size() const override { return {Width, Height}; }
};

// The bullet or number at the start of a list item.
class TBulletElement : public TREElement {
 public:
  TBulletElement() : TREElement(TElementClass::Bullet, kKindBullet) {}
  TRareString Bullet;  // the label of a btCustom bullet
  std::u16string BulletFormat = u"%d.";
  int Index = 0;  // zero-based position in the list
  int Width = 12;
  int Spacing = 0;
  TBulletType Type = btCircle;

  // The label as text: the formatted number, the letter, the custom label,
  // or empty for the symbol types (drawn as glyphs) and btNone.
  [[nodiscard]] std::u16string LabelText() const;

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  // Copies everything but Width, which the numbering pass measures.
  void Assign(const TREElement& source) override;
  [[nodiscard]] TSize Size() const override { return {Width, 0}; }
};

// Marker before the first item of a list.
class TBulletStart : public TREElement {
 public:
  TBulletStart() : TREElement(TElementClass::BulletStart, kKindListStart) {}
  int StartIndent = 0;  // left indent of the text before the list began

  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
  void Assign(const TREElement& source) override;
};

// Marker after the last item of a list.
class TBulletEnd : public TREElement {
 public:
  TBulletEnd() : TREElement(TElementClass::BulletEnd, kKindListEnd) {}
  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
};

// Registered for streaming only; no behaviour of its own.
class TTableElement : public TREElement {
 public:
  TTableElement() : TREElement(TElementClass::Table) {}
  [[nodiscard]] std::unique_ptr<TREElement> Create() const override;
};

// A named text style; not an element and never streamed. Everything but the
// font starts at 0.
class TStyleElement {
 public:
  TFont Font;
  TColor Color = 0;
  TColor TextColor = 0;
  TAlignment Alignment = taLeftJustify;
};

// Class tests used by the engine's walks.
[[nodiscard]] inline bool IsText(const TREElement* e) noexcept { return e != nullptr && e->HasKind(kKindText); }
[[nodiscard]] inline bool IsLineBreak(const TREElement* e) noexcept {
  return e != nullptr && e->HasKind(kKindLineBreak);
}

}  // namespace kest
