// The property tables of the state record and of the element classes, in
// stream order, and the element classes the reader can create by name.
#include "editor/formats/StoredProperties.h"

#include <algorithm>
#include <array>
#include <map>

namespace kest {
namespace {

// The position of a name in these lists is the ordinal the getters put into Int, so Alignment 2 is
// stored as "taCenter". Reordering or inserting names changes what existing ordinals are written
// as; a list has to stay in step with its enumeration.
constexpr std::array<std::string_view, 3> kAlignments = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr std::array<std::string_view, 3> kBaselines = {"tbRegular", "tbSubscript", "tbSuperScript"};
// For this set the position is a bit number, not an ordinal: Bits() of 6 (binary 110) stands for
// fsItalic and fsUnderline.
constexpr std::array<std::string_view, 4> kFontStyles = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr std::array<std::string_view, 9> kPenStyles = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                                        "psClear", "psInsideFrame", "psUserStyle", "psAlternate"};
constexpr std::array<std::string_view, 9> kBulletTypes = {"btCircle", "btSquare", "btArrow", "btTick", "btStar",
                                                          "btNumber", "btChar", "btCustom", "btNone"};
constexpr std::array<std::string_view, 2> kProducers = {"pVCL", "pFMX"};

// The stream can carry 64-bit integers, while the fields set through this are ints. Out-of-range
// values stop at the nearest limit instead of wrapping: 3000000000 becomes 2147483647, not a
// negative number.
int ClampInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
// The range is symmetric, so negative sizes pass through with their sign: -12 stays -12, and
// -250000 becomes -100000.
int ClampFontSize(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, -kMaxStreamFontSize, kMaxStreamFontSize));
}

// An unchecked cast: the element must really be an E or derive from it. That holds as long as a
// property table is used only with elements of the class it was looked up for, since the accessors
// do no test of their own.
template <typename E>
E& As(TREElement& e) { return static_cast<E&>(e); }
// The const twin used by the getters, which receive the element as const; the setters use the
// overload above.
template <typename E>
const E& As(const TREElement& e) { return static_cast<const E&>(e); }

// Shorthands for the tables: P is an element property, Q a state property.
using P = TElementProperty;
using Q = TStateProperty;
using V = TPropValue;

// The properties shared by all element classes, in the order they are written. The lambdas capture
// nothing, so each converts to the plain function pointer that Get or Set holds. Getters read
// through Style() and setters write through EditStyle() wherever the value belongs to the style.
// The enum setters cast Int without a range check, so Int must already be a valid index into Names
// when Set is called. CN has a setter that does nothing, which keeps Set callable for every entry.
const std::vector<P> kBase = {
    {"Alignment", TPropKind::pkEnum, kAlignments, [](const TREElement& e, V& v) { v.Int = e.Style().Alignment; },
     [](TREElement& e, const V& v) { e.EditStyle()->Alignment = static_cast<TAlignment>(v.Int); }},
    {"Baseline", TPropKind::pkEnum, kBaselines, [](const TREElement& e, V& v) { v.Int = e.Style().Baseline; },
     [](TREElement& e, const V& v) { e.EditStyle()->Baseline = static_cast<TTextBaseLine>(v.Int); }},
    {"BulletIndent", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = e.Style().BulletIndent; },
     [](TREElement& e, const V& v) { e.EditStyle()->BulletIndent = ClampInt(v.Int); }},
    {"ColorC", TPropKind::pkColor, {}, [](const TREElement& e, V& v) { v.Int = e.ColorC(); },
     [](TREElement& e, const V& v) { e.SetColorC(static_cast<uint32_t>(v.Int)); }},
    {"TextColorC", TPropKind::pkColor, {}, [](const TREElement& e, V& v) { v.Int = e.TextColorC(); },
     [](TREElement& e, const V& v) { e.SetTextColorC(static_cast<uint32_t>(v.Int)); }},
    {"FontName", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = e.FontName(); },
     [](TREElement& e, const V& v) { e.SetFontName(v.Text); }},
    {"FontSize", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = e.FontSize(); },
     [](TREElement& e, const V& v) { e.SetFontSize(ClampFontSize(v.Int)); }},
    {"FontStyle", TPropKind::pkSet, kFontStyles, [](const TREElement& e, V& v) { v.Int = e.FontStyle().Bits(); },
     [](TREElement& e, const V& v) { e.SetFontStyle(TFontStyles::FromBits(static_cast<uint32_t>(v.Int))); }},
    {"Highlight", TPropKind::pkBoolean, {}, [](const TREElement& e, V& v) { v.Int = e.Style().Highlight; },
     [](TREElement& e, const V& v) { e.EditStyle()->Highlight = v.Int != 0; }},
    {"Hint", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = e.Style().Hint; },
     [](TREElement& e, const V& v) { e.EditStyle()->Hint = v.Text; }},
    {"Comment", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = e.Style().Comment; },
     [](TREElement& e, const V& v) { e.EditStyle()->Comment = v.Text; }},
    {"Text", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = e.Text; },
     [](TREElement& e, const V& v) { e.Text = v.Text; }},
    {"Indent", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = e.Style().Indent; },
     [](TREElement& e, const V& v) { e.EditStyle()->Indent = ClampInt(v.Int); }},
    {"MergeRef", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = e.Style().MergeRef; },
     [](TREElement& e, const V& v) { e.EditStyle()->MergeRef = v.Text; }},
    {"Tag", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = e.Tag; },
     [](TREElement& e, const V& v) { e.Tag = ClampInt(v.Int); }},
    {"TagText", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = e.Style().TagText; },
     [](TREElement& e, const V& v) { e.EditStyle()->TagText = v.Text; }},
    {"URL", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = e.Style().URL; },
     [](TREElement& e, const V& v) { e.EditStyle()->URL = v.Text; }},
    {"CN", TPropKind::pkReadOnly, {}, [](const TREElement& e, V& v) { v.Text = e.CN(); },
     [](TREElement&, const V&) {}},
};

// Puts the base properties in front of the class's own, which fixes the stream order: a tab
// element's "Text" comes before its "Tabs". Names are not compared, so an own property must not
// reuse a base name.
std::vector<P> WithBase(std::vector<P> own) {
  // A copy, because kBase is the starting point of the other tables and must stay as it is.
  std::vector<P> all = kBase;
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// Width and Height of the three named-picture-like classes.
template <typename E>
std::vector<P> SizeProperties() {
  // The lambdas are compiled separately for each E, so the class given here has to match the
  // elements the table is used on. It is instantiated for TNamedPictureElement and
  // TGraphicElement. TPictureElement has its own entries instead, because its size goes through
  // PictureWidth() and SetPictureWidth() rather than plain fields.
  return {{"Width", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = As<E>(e).Width; },
           [](TREElement& e, const V& v) { As<E>(e).Width = ClampInt(v.Int); }},
          {"Height", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = As<E>(e).Height; },
           [](TREElement& e, const V& v) { As<E>(e).Height = ClampInt(v.Int); }}};
}

// Also serves TEmoticonPictureElement, whose accessors therefore cast to TNamedPictureElement;
// this relies on the emoticon class deriving from it. The order after the base properties is
// Width, Height, Name.
std::vector<P> NamedPictureProperties() {
  auto props = SizeProperties<TNamedPictureElement>();
  props.push_back({"Name", TPropKind::pkString, {},
                   [](const TREElement& e, V& v) { v.Text = As<TNamedPictureElement>(e).Name; },
                   [](TREElement& e, const V& v) { As<TNamedPictureElement>(e).Name = v.Text; }});
  return WithBase(std::move(props));
}

// The same layout as the named pictures, with ID as the last entry in place of Name.
std::vector<P> GraphicProperties() {
  auto props = SizeProperties<TGraphicElement>();
  props.push_back({"ID", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = As<TGraphicElement>(e).ID; },
                   [](TREElement& e, const V& v) { As<TGraphicElement>(e).ID = v.Text; }});
  return WithBase(std::move(props));
}

// The picture's data: a vector picture is stored behind a 4-byte length.
void GetPictureData(const TREElement& e, V& v) {
  const TGDIPPicture& picture = As<TPictureElement>(e).Picture;
  // Everything below appends, so bytes already in the value would end up in front of the picture.
  v.Bytes.clear();
  // Only vector data gets the length in front. SetPictureData uses that length to recognise the
  // form on loading, so the two functions have to change together.
  if (picture.Format() == TPictureFormat::pfSVG) {
    const uint64_t n = picture.Data().size();
    // Lowest byte first: 300 bytes of data (0x12C) give the prefix 2C 01 00 00, and the value is
    // then 304 bytes long. The prefix has room for the low 32 bits of the size only.
    for (int i = 0; i < 4; ++i) v.Bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
  }
  v.Bytes.insert(v.Bytes.end(), picture.Data().begin(), picture.Data().end());
}

// The size is compared first because std::equal reads as many bytes from b as the prefix has; data
// shorter than the prefix simply does not match.
bool StartsWith(const std::vector<uint8_t>& b, std::initializer_list<uint8_t> prefix) {
  return b.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), b.begin());
}

// Tells by the leading bytes whether data is to be kept as it stands. A match makes SetPictureData
// skip its length test altogether. The list need not name every raster format: a JPEG whose fourth
// byte is none of the three given here is not matched, but is still kept whole unless its first
// four bytes happen to equal the length of the rest.
bool IsRasterData(const std::vector<uint8_t>& b) {
  return StartsWith(b, {'G', 'I', 'F'}) || StartsWith(b, {'B', 'M'}) || StartsWith(b, {0x89, 'P', 'N', 'G'}) ||
         StartsWith(b, {'I', 'I', '*', 0}) || StartsWith(b, {'M', 'M', '*', 0}) ||
         StartsWith(b, {0xFF, 0xD8, 0xFF, 0xE0}) || StartsWith(b, {0xFF, 0xD8, 0xFF, 0xE1}) ||
         StartsWith(b, {0xFF, 0xD8, 0xFF, 0xDB}) || StartsWith(b, {0, 0, 1, 0}) || StartsWith(b, {0, 0, 0, 0});
}

// Raster data is kept whole. Otherwise data whose first four bytes give the
// length of the rest is the length-prefixed vector form; anything else
// (another raster format the writer stored whole) is kept whole too, so no
// picture the writer wrote is cut.
void SetPictureData(TREElement& e, const V& v) {
  // A copy, because the value is const here while the prefix may have to be removed and the bytes
  // are moved into the picture at the end.
  std::vector<uint8_t> bytes = v.Bytes;
  // The size test also protects the subtraction below: with fewer than four bytes, size() - 4
  // would wrap round to a huge unsigned number, and bytes[3] would be out of range.
  if (!IsRasterData(bytes) && bytes.size() >= 4) {
    // Each byte is widened before it is shifted, so a last byte of 0x80 or more cannot run into
    // the sign bit of an int.
    const uint64_t n = uint64_t{bytes[0]} | uint64_t{bytes[1]} << 8 | uint64_t{bytes[2]} << 16 |
                       uint64_t{bytes[3]} << 24;
    // With the prefix 2C 01 00 00 and 304 bytes in all, n is 300 and equals 304 - 4, so the four
    // bytes are removed and the 300 bytes of the picture remain. With one byte missing or added
    // the test fails and nothing is cut.
    if (n == bytes.size() - 4) bytes.erase(bytes.begin(), bytes.begin() + 4);
  }
  As<TPictureElement>(e).Picture.LoadFromBytes(std::move(bytes));
}

// Gives every element class a creation function with the same signature, so that their addresses
// fit in one map. E needs a default constructor.
template <typename E>
std::unique_ptr<TREElement> Make() {
  return std::make_unique<E>();
}

// Built on the first call and then kept for the rest of the run, so references into it stay valid.
// The tables copy kBase, which is set up during this file's static initialisation; a first call
// made from another file's static initialiser could come before that and copy an empty list.
const std::map<std::u16string_view, std::vector<P>>& ClassTables() {
  // The keys are views of string literals, which live as long as the program, so the map needs no
  // strings of its own. A new class needs an entry here and one in CreateElement: without this one
  // its own properties are not stored, without the other it cannot be created by name.
  static const std::map<std::u16string_view, std::vector<P>> tables = {
      {u"TREElement", kBase},
      {u"TTextElement",
       WithBase({{"Error", TPropKind::pkBoolean, {}, [](const TREElement& e, V& v) { v.Int = As<TTextElement>(e).Error; },
                  [](TREElement& e, const V& v) { As<TTextElement>(e).Error = v.Int != 0; }},
                 {"StyleTag", TPropKind::pkInteger, {},
                  [](const TREElement& e, V& v) { v.Int = As<TTextElement>(e).StyleTag; },
                  [](TREElement& e, const V& v) { As<TTextElement>(e).StyleTag = ClampInt(v.Int); }},
                 {"Line", TPropKind::pkBoolean, {}, [](const TREElement& e, V& v) { v.Int = As<TTextElement>(e).Line; },
                  [](TREElement& e, const V& v) { As<TTextElement>(e).Line = v.Int != 0; }}})},
      {u"TLineBreakElement", kBase},
      {u"TLineElement",
       WithBase({{"Style", TPropKind::pkEnum, kPenStyles,
                  [](const TREElement& e, V& v) { v.Int = static_cast<int>(As<TLineElement>(e).PenStyle); },
                  [](TREElement& e, const V& v) { As<TLineElement>(e).PenStyle = static_cast<TPenStyle>(v.Int); }},
                 {"Width", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = As<TLineElement>(e).Width; },
                  [](TREElement& e, const V& v) { As<TLineElement>(e).Width = ClampInt(v.Int); }}})},
      {u"TTabElement", kBase},
      {u"TTabPersistElement",
       WithBase({{"Tabs", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = As<TTabPersistElement>(e).Tabs; },
                  [](TREElement& e, const V& v) { As<TTabPersistElement>(e).Tabs = v.Text; }}})},
      {u"TPictureElement",
       WithBase({{"Picture.Data", TPropKind::pkBinary, {}, GetPictureData, SetPictureData},
                 {"PictureWidth", TPropKind::pkInteger, {},
                  [](const TREElement& e, V& v) { v.Int = As<TPictureElement>(e).PictureWidth(); },
                  [](TREElement& e, const V& v) { As<TPictureElement>(e).SetPictureWidth(ClampInt(v.Int)); }},
                 {"PictureHeight", TPropKind::pkInteger, {},
                  [](const TREElement& e, V& v) { v.Int = As<TPictureElement>(e).PictureHeight(); },
                  [](TREElement& e, const V& v) { As<TPictureElement>(e).SetPictureHeight(ClampInt(v.Int)); }}})},
      {u"TNamedPictureElement", NamedPictureProperties()},
      {u"TEmoticonPictureElement", NamedPictureProperties()},
      {u"TGraphicElement", GraphicProperties()},
      {u"TBulletElement",
       WithBase({{"Bullet", TPropKind::pkString, {}, [](const TREElement& e, V& v) { v.Text = As<TBulletElement>(e).Bullet; },
                  [](TREElement& e, const V& v) { As<TBulletElement>(e).Bullet = v.Text; }},
                 {"BulletFont", TPropKind::pkString, {},
                  [](const TREElement& e, V& v) { v.Text = As<TBulletElement>(e).Style().BulletFont; },
                  [](TREElement& e, const V& v) { As<TBulletElement>(e).EditStyle()->BulletFont = v.Text; }},
                 {"BulletFormat", TPropKind::pkString, {},
                  [](const TREElement& e, V& v) { v.Text = As<TBulletElement>(e).BulletFormat; },
                  [](TREElement& e, const V& v) { As<TBulletElement>(e).BulletFormat = v.Text; }},
                 {"Index", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = As<TBulletElement>(e).Index; },
                  [](TREElement& e, const V& v) { As<TBulletElement>(e).Index = ClampInt(v.Int); }},
                 {"Type", TPropKind::pkEnum, kBulletTypes,
                  [](const TREElement& e, V& v) { v.Int = As<TBulletElement>(e).Type; },
                  [](TREElement& e, const V& v) { As<TBulletElement>(e).Type = static_cast<TBulletType>(v.Int); }},
                 {"Spacing", TPropKind::pkInteger, {},
                  [](const TREElement& e, V& v) { v.Int = As<TBulletElement>(e).Spacing; },
                  [](TREElement& e, const V& v) { As<TBulletElement>(e).Spacing = ClampInt(v.Int); }},
                 {"Width", TPropKind::pkInteger, {}, [](const TREElement& e, V& v) { v.Int = As<TBulletElement>(e).Width; },
                  [](TREElement& e, const V& v) { As<TBulletElement>(e).Width = ClampInt(v.Int); }}})},
      {u"TBulletStart",
       WithBase({{"StartIndent", TPropKind::pkInteger, {},
                  [](const TREElement& e, V& v) { v.Int = As<TBulletStart>(e).StartIndent; },
                  [](TREElement& e, const V& v) { As<TBulletStart>(e).StartIndent = ClampInt(v.Int); }}})},
      {u"TBulletEnd", kBase},
      {u"TTableElement", kBase},
  };
  return tables;
}

}  // namespace

// Looks the class up by its exact, case-sensitive name. The result refers to static data, so
// callers may hold on to it and must not expect a list of their own.
const std::vector<TElementProperty>& ElementProperties(std::u16string_view className) {
  const auto& tables = ClassTables();
  const auto it = tables.find(className);
  // An unknown class is no error here: it falls back to the base list, so its common properties
  // are still handled.
  return it != tables.end() ? it->second : kBase;
}

// Unlike ElementProperties, this has no fallback: an unknown name gives null, which the caller
// must test for before using the element. The caller owns what is returned.
std::unique_ptr<TREElement> CreateElement(std::u16string_view className) {
  // The map holds functions rather than elements, so each call makes a new object. Its names are
  // the same as those in ClassTables.
  static const std::map<std::u16string_view, std::unique_ptr<TREElement> (*)()> factories = {
      {u"TREElement", Make<TREElement>},
      {u"TTextElement", Make<TTextElement>},
      {u"TLineBreakElement", Make<TLineBreakElement>},
      {u"TLineElement", Make<TLineElement>},
      {u"TTabElement", Make<TTabElement>},
      {u"TTabPersistElement", Make<TTabPersistElement>},
      {u"TPictureElement", Make<TPictureElement>},
      {u"TNamedPictureElement", Make<TNamedPictureElement>},
      {u"TEmoticonPictureElement", Make<TEmoticonPictureElement>},
      {u"TGraphicElement", Make<TGraphicElement>},
      {u"TBulletElement", Make<TBulletElement>},
      {u"TBulletStart", Make<TBulletStart>},
      {u"TBulletEnd", Make<TBulletEnd>},
      {u"TTableElement", Make<TTableElement>},
  };
  const auto it = factories.find(className);
  return it != factories.end() ? it->second() : nullptr;
}

// The state's counterpart of ElementProperties: one fixed table, as there is only one state class.
// It is created on first use and returned by reference, and its order is the order in the stream.
const std::vector<TStateProperty>& StateProperties() {
  // The caret and selection entries are limited to the range of int only; nothing here compares
  // them with the document's content. ColorC is not symmetric: the getter passes the colour
  // through ColorToRGB while the setter stores the number as read, so after saving and loading the
  // state holds the converted colour. Producer follows kProducers, so ordinal 1 is stored as
  // "pFMX".
  static const std::vector<Q> props = {
      {"Author", TPropKind::pkString, {}, [](const TMemoState& s, V& v) { v.Text = s.Author; },
       [](TMemoState& s, const V& v) { s.Author = v.Text; }},
      {"Producer", TPropKind::pkEnum, kProducers, [](const TMemoState& s, V& v) { v.Int = s.Producer; },
       [](TMemoState& s, const V& v) { s.Producer = static_cast<TRTEProducer>(v.Int); }},
      {"Comments", TPropKind::pkString, {}, [](const TMemoState& s, V& v) { v.Text = s.Comments; },
       [](TMemoState& s, const V& v) { s.Comments = v.Text; }},
      {"FontName", TPropKind::pkString, {}, [](const TMemoState& s, V& v) { v.Text = s.FontName(); },
       [](TMemoState& s, const V& v) { s.SetFontName(v.Text); }},
      {"FontSize", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.FontSize(); },
       [](TMemoState& s, const V& v) { s.SetFontSize(ClampFontSize(v.Int)); }},
      {"FontStyle", TPropKind::pkSet, kFontStyles, [](const TMemoState& s, V& v) { v.Int = s.FontStyle().Bits(); },
       [](TMemoState& s, const V& v) { s.SetFontStyle(TFontStyles::FromBits(static_cast<uint32_t>(v.Int))); }},
      // The state colours keep the editor's own byte order (red in the low
      // byte), unlike the element colours; the default text colour goes as
      // clWindowText, as in the elements.
      {"TextColorC", TPropKind::pkColor, {}, [](const TMemoState& s, V& v) { v.Int = StoredTextColor(s.TextColor); },
       [](TMemoState& s, const V& v) { s.TextColor = static_cast<TColor>(v.Int); }},
      {"ColorC", TPropKind::pkColor, {}, [](const TMemoState& s, V& v) { v.Int = ColorToRGB(s.Color); },
       [](TMemoState& s, const V& v) { s.Color = static_cast<TColor>(v.Int); }},
      {"LastModifiedBy", TPropKind::pkString, {}, [](const TMemoState& s, V& v) { v.Text = s.LastModifiedBy; },
       [](TMemoState& s, const V& v) { s.LastModifiedBy = v.Text; }},
      {"Caret", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.Caret; },
       [](TMemoState& s, const V& v) { s.Caret = ClampInt(v.Int); }},
      {"CaretIndex", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.CaretIndex; },
       [](TMemoState& s, const V& v) { s.CaretIndex = ClampInt(v.Int); }},
      {"SelectionFrom", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.SelectionFrom; },
       [](TMemoState& s, const V& v) { s.SelectionFrom = ClampInt(v.Int); }},
      {"SelectionFromIndex", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.SelectionFromIndex; },
       [](TMemoState& s, const V& v) { s.SelectionFromIndex = ClampInt(v.Int); }},
      {"SelectionTo", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.SelectionTo; },
       [](TMemoState& s, const V& v) { s.SelectionTo = ClampInt(v.Int); }},
      {"SelectionToIndex", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.SelectionToIndex; },
       [](TMemoState& s, const V& v) { s.SelectionToIndex = ClampInt(v.Int); }},
      {"Version", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.Version; },
       [](TMemoState& s, const V& v) { s.Version = ClampInt(v.Int); }},
      {"Tags", TPropKind::pkString, {}, [](const TMemoState& s, V& v) { v.Text = s.Tags; },
       [](TMemoState& s, const V& v) { s.Tags = v.Text; }},
      {"Top", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.Top; },
       [](TMemoState& s, const V& v) { s.Top = ClampInt(v.Int); }},
      {"Left", TPropKind::pkInteger, {}, [](const TMemoState& s, V& v) { v.Int = s.Left; },
       [](TMemoState& s, const V& v) { s.Left = ClampInt(v.Int); }},
  };
  return props;
}

}  // namespace kest
