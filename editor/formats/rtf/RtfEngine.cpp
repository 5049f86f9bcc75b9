// The RTF building engine: tables, control words, text escaping and the
// list and hyperlink groups.
#include "editor/formats/rtf/RtfEngine.h"

#include <algorithm>

#include "editor/engine/Rounding.h"
#include "editor/formats/rtf/RtfPictureWriter.h"

namespace kest {
namespace {

// Widens char by char, so it suits only ASCII: control words, digits and the bullet escapes.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// Folds A-Z only; font names that differ in the case of other letters count as different fonts.
char16_t FoldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameName(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  // The search resumes behind the inserted text. Doubling a backslash inserts the very string
  // being searched for, and resuming at the same place would never end.
  for (size_t at = s.find(from); at != std::u16string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// Bullet characters by bullet type ordinal: for the font "Symbol", else for
// any other font.
constexpr const char* kSymbolBullets[] = {"'B7", "'B0", "'AE", "'D6", "'2A"};
// Both arrays are indexed by the same ordinal and hold five entries, matching the bound in
// StartBullet; a new bullet type needs all three changed. The strings lack their leading
// backslash, which is added where they are written.
constexpr const char* kOtherBullets[] = {"'BA", "'B7", "'2D", "'7E", "'2A"};

}  // namespace

std::u16string RtfNumber(long long value) { return Ascii(std::to_string(value)); }

// --- tables ---

int TFontTable::IndexOf(const std::u16string& name) {
  // The position is the number used in \f and must equal the entry number in Text, so names are
  // only appended, never reordered. The first spelling wins: "arial" after "Arial" returns the
  // same index.
  for (size_t i = 0; i < FNames.size(); ++i)
    if (SameName(FNames[i], name)) return static_cast<int>(i);
  FNames.push_back(name);
  return static_cast<int>(FNames.size()) - 1;
}

std::u16string TFontTable::Text() const {
  if (FNames.empty()) return {};
  std::u16string s = u"{\\fonttbl";
  for (size_t i = 0; i < FNames.size(); ++i) {
    // Characters that would end the entry or the table are escaped.
    std::u16string name = FNames[i];
    ReplaceAll(name, u"\\", u"\\\\");
    ReplaceAll(name, u"{", u"\\{");
    ReplaceAll(name, u"}", u"\\}");
    // Must follow the backslash pass, which would otherwise double the backslash of this escape;
    // the same holds for the braces above.
    ReplaceAll(name, u";", u"\\'3b");
    s += u"{\\f" + RtfNumber(static_cast<long long>(i)) + u"\\fnil " + name + u";}";
  }
  return s + u"}";
}

int TColorTable::IndexOf(TColor color) {
  // Index 0 is the automatic colour, the empty entry that Text writes before the first ";". Stored
  // colours therefore count from 1: the first one added is \cf1, though it stands at FColors[0].
  if (color == clWindowText) return 0;
  const TColor rgb = ColorToRGB(color) & 0xFFFFFFu;
  const auto at = std::find(FColors.begin(), FColors.end(), rgb);
  if (at != FColors.end()) return static_cast<int>(at - FColors.begin()) + 1;
  FColors.push_back(rgb);
  return static_cast<int>(FColors.size());
}

std::u16string TColorTable::Text() const {
  std::u16string s = u"{\\colortbl ;";
  // A TColor holds red in its low byte, so 0x0000FF is written as \red255\green0\blue0.
  for (const TColor c : FColors)
    s += u"\\red" + RtfNumber(c & 0xFF) + u"\\green" + RtfNumber((c >> 8) & 0xFF) + u"\\blue" +
         RtfNumber((c >> 16) & 0xFF) + u";";
  return s + u"}";
}

int TListTable::AddList(const std::u16string& bulletChar) {
  // Equal bullets are not merged: each list gets its own number, counted from 1, which StartBullet
  // writes after \ls and Text repeats in the override entry.
  FLists.push_back(bulletChar);
  return static_cast<int>(FLists.size());
}

std::u16string TListTable::Text() const {
  std::u16string s;
  for (size_t i = 0; i < FLists.size(); ++i) {
    const std::u16string n = RtfNumber(static_cast<long long>(i) + 1);
    // "'00" is what StartBullet stores for a numbered list. Any other value is a bullet escape
    // without its backslash: "'B7" ends up as \'01\'B7, a length of one and then the character.
    if (FLists[i] != u"'00")
      s += u"{\\*\\listtable{\\list\\listtemplateid" + n +
           u"\\listhybrid{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1"
           u"\\levelspace360\\levelindent0{\\*\\levelmarker \\{check\\}}{\\leveltext\\leveltemplateid" +
           n + u"\\'01\\" + FLists[i] + u";}{\\levelnumbers;}\\fi-360\\li720\\lin720 }{\\listname ;}\\listid" + n +
           u"}}";
    else
      s += u"{\\*\\listtable{\\list\\listtemplateid" + n +
           u"\\listhybrid{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1"
           u"\\levelspace360\\levelindent0{\\*\\levelmarker \\{decimal\\}.}{\\leveltext\\leveltemplateid1\\'02\\'00.;}"
           u"{\\levelnumbers\\'01;}\\fi-360\\li720\\lin720 }{\\listname ;}\\listid" +
           n + u"}}";
    s += u"{\\*\\listoverridetable{\\listoverride\\listid" + n + u"\\listoverridecount0\\ls" + n + u"}}";
  }
  return s;
}

// --- the body ---

void TRTFEngine::Clear() {
  // Text and tables go together, because the \f, \cf and \ls numbers in the text are positions in
  // the tables.
  FText.clear();
  FRTFHeader.FontTable.Clear();
  FRTFHeader.ColorTable.Clear();
  FRTFHeader.ListTable.Clear();
}

std::u16string TRTFEngine::EncodeText(const std::u16string& text) const {
  std::u16string escaped = text;
  // Backslashes come first; done after the braces, this pass would double the backslashes just
  // added, and "{" would end up as "\\{", which opens a group.
  ReplaceAll(escaped, u"\\", u"\\\\");
  ReplaceAll(escaped, u"{", u"\\{");
  ReplaceAll(escaped, u"}", u"\\}");
  std::u16string out;
  out.reserve(escaped.size());
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char16_t c : escaped) {
    if (c == u'\r') {
      out += u"\\par ";
    } else if (c == u'\n') {
      // The "\r" has already written the \par, so "\r\n" makes one paragraph break; a "\n" alone
      // leaves no trace.
      continue;
    } else if (c < 128) {
      out += c;
    } else if (c < 256 && AnsiEncoding) {
      out += u"\\'";
      out += static_cast<char16_t>(kHex[c >> 4]);
      out += static_cast<char16_t>(kHex[c & 15]);
    } else {
      out += u"\\u" + RtfNumber(c) + u"G";
    }
  }
  return out;
}

void TRTFEngine::AppendRTF(const std::u16string& piece, TPieceKind kind) {
  std::u16string s = piece;
  if (kind == TPieceKind::pkText) s = EncodeText(piece);
  // \pard drops the previous paragraph's settings, so alignment has to come before indent in a new
  // paragraph; an \li written earlier would be reset.
  if (kind == TPieceKind::pkParagraphWord && FNewLine) s = u"\\pard" + s;
  // A space ends the control word before text. After a group ("}") nothing
  // needs ending, and a space there would become part of the text.
  if (kind == TPieceKind::pkText && FIsPreviouseKW && !(FText.size() > 0 && FText.back() == u'}')) s = u" " + s;
  FText += s;
  FIsPreviouseKW = kind != TPieceKind::pkText;
  // Only the piece directly after a break sees FNewLine set. An alignment that follows any other
  // piece is written without \pard.
  if (kind != TPieceKind::pkBreak) FNewLine = false;
  else FNewLine = true;
}

void TRTFEngine::AddFontName(const std::u16string& name) {
  AppendRTF(u"\\f" + RtfNumber(FRTFHeader.FontTable.IndexOf(name)), TPieceKind::pkWord);
}

void TRTFEngine::AddForeColor(TColor color) {
  AppendRTF(u"\\cf" + RtfNumber(FRTFHeader.ColorTable.IndexOf(color)), TPieceKind::pkWord);
}

void TRTFEngine::AddBackGroundColor(TColor color) {
  AppendRTF(u"\\chshdng0\\chcbpat" + RtfNumber(FRTFHeader.ColorTable.IndexOf(color)), TPieceKind::pkWord);
}

void TRTFEngine::AddHighLightColor(TColor color) {
  if (color == clNone) AppendRTF(u"\\highlight0", TPieceKind::pkWord);
  else AppendRTF(u"\\highlight" + RtfNumber(FRTFHeader.ColorTable.IndexOf(color)), TPieceKind::pkWord);
}

void TRTFEngine::AddFontSize(int value) {
  // Multiplies as double so that the division by 96 keeps its fraction until Round. \fs counts
  // half-points: with a FontDPI of 144, a value of 16 gives \fs24, which is 12 points.
  AppendRTF(u"\\fs" + RtfNumber(Round(static_cast<double>(value) * FontDPI / 96)), TPieceKind::pkWord);
}

void TRTFEngine::AddIndent(int pixels) {
  // 96 pixels and 1440 twips both make an inch, so 48 pixels give \li720.
  AppendRTF(u"\\li" + RtfNumber(Round(static_cast<double>(pixels) / 96 * 1440)), TPieceKind::pkWord);
}

void TRTFEngine::AddHAlignment(TAlignment align) {
  const char16_t* word = align == taRightJustify ? u"\\qr" : align == taCenter ? u"\\qc" : u"\\ql";
  AppendRTF(word, TPieceKind::pkParagraphWord);
}

void TRTFEngine::AddBold(bool on) { AppendRTF(on ? u"\\b" : u"\\b0", TPieceKind::pkWord); }
void TRTFEngine::AddItalic(bool on) { AppendRTF(on ? u"\\i" : u"\\i0", TPieceKind::pkWord); }
void TRTFEngine::AddUnderLine(bool on) { AppendRTF(on ? u"\\ul" : u"\\ulnone", TPieceKind::pkWord); }
void TRTFEngine::AddStrikeOut(bool on) { AppendRTF(on ? u"\\strike" : u"\\strike0", TPieceKind::pkWord); }
void TRTFEngine::AddSubScript() { AppendRTF(u"\\sub\\dn4", TPieceKind::pkWord); }
void TRTFEngine::AddSuperScript() { AppendRTF(u"\\super\\up4", TPieceKind::pkWord); }
void TRTFEngine::AddNormalScript() { AppendRTF(u"\\up0\\nosupersub", TPieceKind::pkWord); }
void TRTFEngine::AddTab() { AppendRTF(u"\\tab", TPieceKind::pkWord); }
void TRTFEngine::AddNewLine() { AppendRTF(u"\\par", TPieceKind::pkBreak); }
void TRTFEngine::AddLine() { AppendRTF(u"\\line", TPieceKind::pkBreak); }
void TRTFEngine::AddText(const std::u16string& text) { AppendRTF(text, TPieceKind::pkText); }

void TRTFEngine::StartBullet(bool number, const std::u16string& fontName, int charNo, TColor color) {
  // A list already open is left alone, so EndBullet must come before the next list can start.
  if (FStartBullet || fontName.empty()) return;
  FBulletFont = u"\\f" + RtfNumber(FRTFHeader.FontTable.IndexOf(fontName));
  const int colorIndex = FRTFHeader.ColorTable.IndexOf(color);
  // A charNo outside 0-4 leaves FBulletChar as it was. For a numbered list the next line replaces
  // the character in any case.
  if (charNo >= 0 && charNo < 5) FBulletChar = Ascii(SameName(fontName, u"Symbol") ? kSymbolBullets[charNo]
                                                                                    : kOtherBullets[charNo]);
  if (number) FBulletChar = u"'00";
  const int n = FRTFHeader.ListTable.AddList(FBulletChar);
  AppendRTF(u"\\ls" + RtfNumber(n) + u"\\ilvl0\\cf" + RtfNumber(colorIndex), TPieceKind::pkWord);
  // The \listtext group is the marker as plain text, for readers that do not build lists from \ls.
  if (number) AppendRTF(u"{\\listtext" + FBulletFont + u" 1.\\tab}", TPieceKind::pkWord);
  else AppendRTF(u"{\\listtext" + FBulletFont + u" \\" + FBulletChar + u"\\tab}", TPieceKind::pkWord);
  FStartBullet = true;
}

void TRTFEngine::NextBullet(bool number, int index) {
  if (!FStartBullet) return;
  // A backslash before a line end means the same as \par. It is sent as a word, not a break, so
  // FNewLine stays clear and a following alignment adds no \pard, which would take the item out of
  // its list.
  std::u16string s = u"\\\r\n";
  // index counts from 0 and StartBullet has already written "1.", so the second item passes 1 and
  // gets "2.".
  if (number) s += u"{\\listtext" + FBulletFont + u" " + RtfNumber(static_cast<long long>(index) + 1) + u".\\tab}";
  else s += u"{\\listtext" + FBulletFont + u" \\" + FBulletChar + u"\\tab}";
  AppendRTF(s, TPieceKind::pkWord);
}

void TRTFEngine::EndBullet() {
  if (!FStartBullet) return;
  // The \pard ends the list formatting here, so this too goes out as a word and leaves FNewLine
  // clear.
  AppendRTF(u"\\par\\pard\\ltrpar", TPieceKind::pkWord);
  FStartBullet = false;
}

void TRTFEngine::AddHyperLink(const std::u16string& link, const std::u16string& text, const TFont& font,
                              TColor urlColor) {
  const std::u16string f = RtfNumber(FRTFHeader.FontTable.IndexOf(font.Name));
  const std::u16string s = RtfNumber(2LL * font.Size());
  const std::u16string c = RtfNumber(FRTFHeader.ColorTable.IndexOf(urlColor));
  // Appended directly, so the flags of AppendRTF keep their earlier values. The closing brace
  // makes it leave out the space before text that follows. Font size and colour are set inside the
  // groups and end with them.
  FText += u"{\\field{\\*\\fldinst {\\rtlch \\af" + f + u"\\afs" + s + u"\\ltrch \\f" + f + u"\\fs" + s +
           u"  HYPERLINK \"" + EncodeText(link) + u"\" }}{\\fldrslt {\\rtlch \\af" + f + u"\\afs" + s +
           u" \\ltrch \\f" + f + u"\\fs" + s + u"\\ul\\cf" + c + u" " + EncodeText(text) + u"}}}";
}

void TRTFEngine::AddPicture(const TGDIPPicture& picture, int pictureWidth, int pictureHeight) {
  FText += PictureToRTF(picture, pictureWidth, pictureHeight);
}

std::u16string TRTFEngine::GetText() const {
  // The tables fill up while the body is built, so the header is put together only here, after the
  // last Add call. \deff0 makes the first font registered the default one.
  return u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033" + FRTFHeader.FontTable.Text() +
         FRTFHeader.ColorTable.Text() + FRTFHeader.ListTable.Text() + u"\\viewkind" +
         RtfNumber(FRTFHeader.ViewKind) + u"\\uc1" + FText + u"\\par}";
}

}  // namespace kest
