// The RTF building engine: appends control words and text to a body while
// remembering just enough state to leave out redundant words, and puts the
// font, colour and list tables in front of it.
#pragma once

#include <string>
#include <vector>

#include "editor/engine/Elements.h"

namespace kest {

// Font faces by name (case-insensitive); a face's code is "\f" and its index.
class TFontTable {
 public:
  // The index of name, appended when new.
  int IndexOf(const std::u16string& name);
  void Clear() { FNames.clear(); }
  [[nodiscard]] std::u16string Text() const;

 private:
  std::vector<std::u16string> FNames;
};

// Index 0 is the automatic colour, which the default text colour
// (clWindowText) takes; from 1 on RGB colours by value, system colours
// resolved first.
class TColorTable {
 public:
  int IndexOf(TColor color);
  void Clear() { FColors.clear(); }
  [[nodiscard]] std::u16string Text() const;

 private:
  std::vector<TColor> FColors;  // from index 1
};

// One bullet character per list started ("'00" for a numbered list); list
// numbers are 1-based.
class TListTable {
 public:
  int AddList(const std::u16string& bulletChar);
  void Clear() { FLists.clear(); }
  [[nodiscard]] std::u16string Text() const;

 private:
  std::vector<std::u16string> FLists;
};

struct TRTFHeader {
  TFontTable FontTable;
  TColorTable ColorTable;
  TListTable ListTable;
  int ViewKind = 4;
};

// Builds one RTF document. The export makes a fresh engine each time, so no
// state of an earlier export leaks into the next one.
class TRTFEngine {
 public:
  bool AnsiEncoding = false;
  int FontDPI = 96;

  // Empties the body and the tables.
  void Clear();

  void AddFont(const TFont& font) { AddFontName(font.Name); }
  void AddFontName(const std::u16string& name);
  void AddForeColor(TColor color);
  void AddBackGroundColor(TColor color);
  void AddHighLightColor(TColor color);
  // value in half points (scaled by FontDPI / 96).
  void AddFontSize(int value);
  // pixels at 96 per inch, written in twips.
  void AddIndent(int pixels);
  void AddHAlignment(TAlignment align);
  void AddBold(bool on);
  void AddItalic(bool on);
  void AddUnderLine(bool on);
  void AddStrikeOut(bool on);
  void AddSubScript();
  void AddSuperScript();
  void AddNormalScript();
  void AddTab();
  void AddNewLine();
  void AddLine();
  void AddText(const std::u16string& text);
  void StartBullet(bool number, const std::u16string& fontName, int charNo, TColor color);
  void NextBullet(bool number, int index);
  void EndBullet();
  void AddHyperLink(const std::u16string& link, const std::u16string& text, const TFont& font,
                    TColor urlColor = clBlue);
  void AddPicture(const TGDIPPicture& picture, int pictureWidth, int pictureHeight);
  // Header, body and the closing "\par}".
  [[nodiscard]] std::u16string GetText() const;

  // Text escaped and encoded as the body holds it ("\\", "\{", "\}", "\par "
  // for CR, LF dropped, "\'hh" or "\uNG" above 127).
  [[nodiscard]] std::u16string EncodeText(const std::u16string& text) const;
  [[nodiscard]] bool StartedBullet() const noexcept { return FStartBullet; }

 private:
  enum class TPieceKind : uint8_t { pkWord, pkParagraphWord, pkBreak, pkText };
  void AppendRTF(const std::u16string& piece, TPieceKind kind);

  TRTFHeader FRTFHeader;
  std::u16string FText;
  bool FNewLine = true;
  bool FIsPreviouseKW = true;
  bool FStartBullet = false;
  std::u16string FBulletFont;
  std::u16string FBulletChar;
};

// The decimal text of a number as UTF-16.
[[nodiscard]] std::u16string RtfNumber(long long value);

}  // namespace kest
