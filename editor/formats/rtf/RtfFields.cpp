// The RTF reader's fields (hyperlinks and symbols) and pictures.
#include <algorithm>
#include <cmath>

#include "editor/engine/Rounding.h"
#include "editor/formats/rtf/CodePages.h"
#include "editor/formats/rtf/RtfPictureReader.h"
#include "editor/formats/rtf/RtfReaderCore.h"

namespace kest {
namespace {

// The words of a field instruction: quoted arguments without their quotes,
// switches ("\l") as they stand.
std::vector<std::u16string> InstructionWords(const std::u16string& text) {
  std::vector<std::u16string> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\u00A0')) ++at;
    if (at >= text.size()) break;
    std::u16string word;
    // A quoted argument may be empty and still becomes a word, so a switch in front of it has
    // something to consume.
    if (text[at] == u'"') {
      ++at;
      while (at < text.size() && text[at] != u'"') word += text[at++];
      // Steps over the closing quote. When the quote is never closed, at ends one past the size,
      // which the loop's "less than" tests tolerate.
      ++at;
    } else {
      while (at < text.size() && text[at] != u' ' && text[at] != u'\t') word += text[at++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Folds ASCII letters only, which is enough for field keywords, switches and the one font name
// compared here.
std::u16string Upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return s;
}

// Reads leading decimal digits, or hex digits after "0x", and stops at the first other character:
// "0xF0B7" gives 61623, "-5" gives 0. The loop also stops once the value reaches 0x110000, so even
// the largest result fits an int.
int ParseNumber(const std::u16string& s) {
  long long value = 0;
  const bool hex = s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X');
  for (size_t i = hex ? 2 : 0; i < s.size() && value < 0x110000; ++i) {
    const char16_t c = s[i];
    int digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + digit;
  }
  return static_cast<int>(value);
}

int TwipsToPixels(int twips) { return Round(static_cast<double>(twips) * TFont::kPixelsPerInch / 1440); }

}  // namespace

// Acts on the whole instruction text once it is collected. HYPERLINK only stores an address in the
// field, SYMBOL emits its character at once, and other kinds leave the field as it was.
void TRtfReader::FieldInstructionDone(TRtfField& field) {
  const std::vector<std::u16string> words = InstructionWords(field.Instruction);
  if (words.empty()) return;
  const std::u16string kind = Upper(words[0]);
  if (kind == u"HYPERLINK") {
    std::u16string target, anchor;
    for (size_t i = 1; i < words.size(); ++i) {
      const std::u16string& w = words[i];
      if (w.size() == 2 && w[0] == u'\\') {
        const char16_t sw = w[1];
        // The switch's argument is consumed together with the switch, otherwise it would be taken
        // for the target below. A switch with nothing after it is skipped.
        if ((sw == u'l') && i + 1 < words.size()) anchor = words[++i];
        else if ((sw == u'o' || sw == u't') && i + 1 < words.size()) ++i;  // tooltip, target frame
        continue;
      }
      if (target.empty()) target = w;
    }
    // The words HYPERLINK "a.htm" \l "top" give "a.htm#top"; with the switch alone the result is
    // "#top", a place in the same document.
    field.URL = anchor.empty() ? target : target + u"#" + anchor;
    return;
  }
  if (kind != u"SYMBOL" || words.size() < 2) return;
  const int code = ParseNumber(words[1]);
  // Zero also covers a word without digits. The upper bound keeps the code within the single
  // UTF-16 unit emitted below.
  if (code <= 0 || code > 0xFFFF) return;
  std::u16string fontName;
  int size = 0;
  bool unicode = false;
  for (size_t i = 2; i < words.size(); ++i) {
    const std::u16string w = Upper(words[i]);
    if (w == u"\\F" && i + 1 < words.size()) fontName = words[++i];
    else if (w == u"\\S" && i + 1 < words.size()) size = std::clamp(ParseNumber(words[++i]), 0, 1638);
    else if (w == u"\\U") unicode = true;
  }
  std::u16string text;
  if (!unicode && code < 256) {
    const char byte = static_cast<char>(code);
    text = DecodeCodePage(std::string_view(&byte, 1), Upper(fontName) == u"SYMBOL" ? kSymbolCodePage : 1252);
  } else {
    text = std::u16string(1, static_cast<char16_t>(code));
  }
  field.Symbol = true;
  // The character stands in the field's group, in the font the field names.
  const TRtfDest dest = State().Dest;
  // The destination is switched only around Emit and put back below, so the rest of the group is
  // read as before.
  State().Dest = TRtfDest::rdNormal;
  FFontOverride = fontName;
  FSizeOverride = size;
  Emit(text);
  // The overrides are reader-wide, so they must be cleared or later text would take this symbol's
  // font and size.
  FFontOverride.clear();
  FSizeOverride = 0;
  State().Dest = dest;
}

// --- pictures ---

void TRtfReader::PictureWord(std::string_view word, bool hasParam, int param) {
  using TKind = TRtfPictureProps::TKind;
  // The last kind named wins, except that "wmetafile" never replaces a kind already set. The bytes
  // of "\bin" are taken from the tokenizer right here, because they follow the word directly and
  // would otherwise be read as RTF. They join the same data as the hex digits.
  TRtfPictureProps& p = FPicture;
  if (word == "pngblip") p.Kind = TKind::pkPNG;
  else if (word == "jpegblip") p.Kind = TKind::pkJPEG;
  else if (word == "wmetafile") p.Kind = p.Kind == TKind::pkNone ? TKind::pkMetafile : p.Kind;
  else if (word == "dibitmap") p.Kind = TKind::pkDIB;
  else if (word == "emfblip" || word == "macpict" || word == "pmmetafile" || word == "wbitmap") p.Kind = TKind::pkOther;
  else if (word == "picw") p.PicW = param;
  else if (word == "pich") p.PicH = param;
  else if (word == "picwgoal") p.GoalW = param;
  else if (word == "pichgoal") p.GoalH = param;
  else if (word == "picscalex") p.ScaleX = param;
  else if (word == "picscaley") p.ScaleY = param;
  else if (word == "bin" && hasParam && param > 0) p.Data.append(FTokenizer.ReadBinary(static_cast<size_t>(param)));
}

// Hex data may arrive in several pieces, so a half-read byte waits in HighNibble, where -1 means
// none: "4" at the end of one call and "D" at the start of the next make 0x4D. Line breaks and
// other characters that are not hex digits are skipped.
void TRtfReader::PictureText(std::string_view bytes) {
  TRtfPictureProps& p = FPicture;
  for (const char c : bytes) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    if (p.HighNibble < 0) {
      p.HighNibble = v;
    } else {
      p.Data += static_cast<char>(p.HighNibble * 16 + v);
      p.HighNibble = -1;
    }
  }
}

void TRtfReader::PictureDone(TRtfPictureProps& props) {
  const TRtfDest dest = State().Dest;
  const int shape = State().Shape;
  // A shape keeps the first picture that can be made, and ShapeDone decides later whether it is
  // shown.
  if (dest == TRtfDest::rdShapePicture && shape >= 0) {
    TRtfShape& owner = FShapes[static_cast<size_t>(shape)];
    if (owner.Picture == nullptr) owner.Picture = MakePicture(props);
    return;
  }
  if (dest != TRtfDest::rdNormal) return;
  std::unique_ptr<TREElement> element = MakePicture(props);
  if (element == nullptr) return;
  // Tells ShapeDone that the shape's result already put a picture into the text, so the shape's
  // own copy is not emitted as well.
  if (shape >= 0) FShapes[static_cast<size_t>(shape)].ResultHasPicture = true;
  EmitElement(std::move(element));
}

void TRtfReader::ShapeDone(TRtfShape& shape) {
  std::unique_ptr<TREElement> picture = std::move(shape.Picture);
  if (picture != nullptr && !shape.ResultHasPicture && State().Dest == TRtfDest::rdNormal)
    EmitElement(std::move(picture));
}

std::unique_ptr<TREElement> TRtfReader::MakePicture(const TRtfPictureProps& props) const {
  using TKind = TRtfPictureProps::TKind;
  std::vector<uint8_t> bytes(props.Data.begin(), props.Data.end());
  // The bytes tell what they are: writers name a GIF a PNG, or leave the
  // kind out. Only bytes no format is known by go by the kind named.
  const TPictureFormat sniffed = SniffPictureFormat(bytes);
  const bool asTheyAre =
      sniffed == TPictureFormat::pfPNG || sniffed == TPictureFormat::pfJPEG || sniffed == TPictureFormat::pfGIF;
  // Stays false for bytes recognized as PNG, JPEG or GIF even in a group marked as a metafile, so
  // their "\picw" is not taken for metafile units below.
  const bool metafile = !asTheyAre && props.Kind == TKind::pkMetafile;
  if (!asTheyAre) {
    if (props.Kind != TKind::pkMetafile && props.Kind != TKind::pkDIB) return nullptr;
    const std::string_view dib = props.Kind == TKind::pkDIB ? std::string_view(props.Data)
                                                            : DibFromMetafile(props.Data);
    auto bmp = BmpFromDib(dib);
    if (!bmp) return nullptr;
    bytes = std::move(*bmp);
  }
  TGDIPPicture picture;
  picture.LoadFromBytes(std::move(bytes));
  // Checked again after loading, since recognized bytes or a rebuilt BMP may still give no picture
  // with a size.
  const TPictureFormat format = picture.Format();
  if ((format != TPictureFormat::pfPNG && format != TPictureFormat::pfJPEG && format != TPictureFormat::pfGIF &&
       format != TPictureFormat::pfBMP) ||
      picture.Width() <= 0 || picture.Height() <= 0)
    return nullptr;  // bytes that are no picture of the kind named
  // The display size: the goal (twips), else for a metafile "\picw" in the
  // writer's units, else the natural size; then the scale in percent.
  const auto side = [&](int goal, int pic, int natural, int scale) {
    // For a metafile with no goal, a "\picw" of 2530 gives 100 pixels, and a scale of 50 makes
    // that 50. The clamp keeps at least one pixel.
    double size = natural;
    if (goal > 0) size = TwipsToPixels(goal);
    else if (metafile && pic > 0) size = pic / 25.3;
    if (scale > 0 && scale != 100) size = size * scale / 100;
    return Round(std::clamp(size, 1.0, 32767.0));
  };
  auto element = std::make_unique<TPictureElement>();
  element->ChangeStyle([&](TElementStyle& style) {
    style.Font = CurrentFont();
    style.URL = State().Char.URL;
  });
  // Both sides are worked out before the picture is moved into the element, because they read its
  // natural size.
  element->SetPictureWidth(side(props.GoalW, props.PicW, picture.Width(), props.ScaleX));
  element->SetPictureHeight(side(props.GoalH, props.PicH, picture.Height(), props.ScaleY));
  element->Picture = std::move(picture);
  return element;
}

}  // namespace kest
