// The RTF reader's header tables: fonts with their character sets and code
// pages, colours, list definitions and overrides, and the older "\pn" lists.
#include <algorithm>

#include "editor/formats/rtf/CodePages.h"
#include "editor/formats/rtf/RtfReaderCore.h"

namespace kest {

// --- fonts ---

void TRtfReader::FontTableWord(std::string_view word, bool hasParam, int param) {
  // A new "\f" while an entry is still open closes it first, as a ";" would, so a name that lacks
  // its terminator is still stored. This must happen before FFontEntry changes, because
  // FontTableText stores the name under that index.
  if (word == "f" && hasParam) {
    if (FFontEntry >= 0) FontTableText(";");
    FFontEntry = param;
    // A font number defined twice starts from an empty entry, so nothing of the earlier definition
    // mixes into the later one.
    FFonts[param] = TRtfFont{};
    FFontName.clear();
    FFontNameText.clear();
    return;
  }
  if (FFontEntry < 0) return;
  TRtfFont& font = FFonts[FFontEntry];
  if (word == "fcharset") {
    font.Charset = param;
  } else if (word == "cpg") {
    // An unknown page is stored as 0, which sends FontTableText on to the character set instead.
    font.CodePage = IsKnownCodePage(param) ? param : 0;
  } else if (word == "u" && hasParam) {
    // The empty call decodes the name bytes collected so far, so they stay in front of the
    // character appended next.
    FontTableText({});
    FFontNameText += static_cast<char16_t>(param < 0 ? param + 65536 : param);
    FSkip = State().Char.UnicodeSkip;
  }
}

void TRtfReader::FontTableText(std::string_view bytes) {
  if (FFontEntry < 0) return;
  const TRtfFont& entry = FFonts[FFontEntry];
  // The page is chosen in order: the entry's own "\cpg", then its character set, then the
  // document's page, which also replaces the symbol page.
  int page = entry.CodePage != 0 ? entry.CodePage : CodePageForCharset(entry.Charset);
  if (page == 0 || page == kSymbolCodePage) page = FDocumentCodePage;
  for (const char b : bytes) {
    if (b != ';') {
      // Bytes are kept undecoded until the ";" or a flush, so a multi-byte character split between
      // two calls is decoded whole.
      FFontName += b;
      continue;
    }
    FFontNameText += DecodeCodePage(FFontName, page);
    FFontName.clear();
    std::u16string name = FFontNameText;
    const size_t first = name.find_first_not_of(u' ');
    const size_t last = name.find_last_not_of(u' ');
    // The npos test comes first because a name of nothing but spaces has no first or last
    // character to cut at; it becomes empty.
    name = first == std::u16string::npos ? std::u16string() : name.substr(first, last - first + 1);
    FFonts[FFontEntry].Name = name;
    FFontNameText.clear();
    // The entry is closed here, and bytes after the ";" in the same call are dropped. Later text
    // is ignored until another "\f" opens an entry.
    FFontEntry = -1;
    return;
  }
  if (bytes.empty()) {
    FFontNameText += DecodeCodePage(FFontName, page);
    FFontName.clear();
  }
}

// --- colours ---

void TRtfReader::ColorTableWord(std::string_view word, int param) {
  const auto component = [&](int shift) {
    const auto value = static_cast<TColor>(std::clamp(param, 0, 255));
    // Clears the component's byte before setting it, so a repeated word replaces the earlier
    // value. Red 255 and then green 128 give 0x0080FF; a parameter of 300 counts as 255.
    FColorEntry.Color = (FColorEntry.Color & ~(0xFFu << shift)) | (value << shift);
    FColorEntryHasValue = true;
  };
  if (word == "red") component(0);
  else if (word == "green") component(8);
  else if (word == "blue") component(16);
}

void TRtfReader::ColorTableText(std::string_view bytes) {
  for (const char b : bytes) {
    if (b != ';') continue;
    // An entry that ends with no component named is the automatic colour. In
    // "{\colortbl;\red255;}" entry 0 is automatic and entry 1 is red.
    FColorEntry.Auto = !FColorEntryHasValue;
    // The table stops growing at 65536 entries, but the entry being read is still reset below.
    if (FColors.size() < 0x10000) FColors.push_back(FColorEntry);
    FColorEntry = {};
    FColorEntryHasValue = false;
  }
}

// --- lists ---

void TRtfReader::ListTableWord(std::string_view word, bool hasParam, int param) {
  if (word == "list") {
    FListLevels.clear();
    FListId = -1;
  } else if (word == "listlevel") {
    // A list keeps nine levels at most.
    if (FListLevels.size() < 9) FListLevels.emplace_back();
  } else if ((word == "levelnfc" || word == "levelnfcn") && !FListLevels.empty()) {
    FListLevels.back().Format = param;
  } else if (word == "f" && hasParam && !FListLevels.empty()) {
    FListLevels.back().Font = param;
  } else if (word == "listid" && hasParam) {
    FListId = param;
  }
  // Stores a copy of the levels as they stand, at the ID and again at "}", so levels read after
  // "\listid" are included as well. A list without an ID is not stored.
  if ((word == "listid" || word == "}") && FListId >= 0) FLists[FListId] = FListLevels;
}

void TRtfReader::ListOverrideWord(std::string_view word, int param) {
  // "\ls" takes the list ID read just before it, so the reset keeps one override from inheriting
  // the list of the previous one.
  if (word == "listoverride") FOverrideList = 0;
  else if (word == "listid") FOverrideList = param;
  else if (word == "ls") FOverrides[param] = FOverrideList;
}

TBulletType TRtfReader::OverrideType(int override, int level) const {
  const auto o = FOverrides.find(override);
  if (o == FOverrides.end()) return btCircle;
  const auto list = FLists.find(o->second);
  if (list == FLists.end() || list->second.empty()) return btCircle;
  // A level deeper than the list defines uses the last one: level 5 in a list of three levels
  // reads index 2.
  const TRtfListLevel& l = list->second[static_cast<size_t>(std::min<int>(level, static_cast<int>(list->second.size()) - 1))];
  switch (l.Format) {
    // The template's first character is its length and is cut off. The empty test is needed
    // because substr(1) throws on an empty string.
    case 23: return BulletTypeOfLabel(l.Text.empty() ? std::u16string() : l.Text.substr(1), true);
    case 255: return btNone;
    case 4: return btChar;
    default: return btNumber;
  }
}

TBulletType TRtfReader::BulletTypeOfLabel(const std::u16string& label, bool knownBullet) {
  const size_t at = label.find_first_not_of(u" \t");
  if (at == std::u16string::npos) return btCircle;
  const char16_t c = label[at];
  if (!knownBullet) {
    // True when a lowercase letter follows, so that the "o" of "on" is told from an "o" used as a
    // bullet.
    const bool word = at + 1 < label.size() && label[at + 1] >= u'a' && label[at + 1] <= u'z';
    if (c >= u'0' && c <= u'9') return btNumber;
    // A lone "o" falls through to the shapes below and ends as btCircle, while "o." and "on" are
    // read as btChar.
    if (c >= u'a' && c <= u'z' && !(c == u'o' && !word && (at + 1 == label.size() || label[at + 1] != u'.')))
      return btChar;
    if (c >= u'A' && c <= u'Z') return btNumber;
  }
  switch (c) {
    // Symbol font bytes, Wingdings bytes (also in the private use area)
    // and the Unicode shapes.
    case 0xB0: case 0xA7: case 0xF0A7: case 0x25A0: case 0x25AA: case 0x25FE: case 0x25FC:
      return btSquare;
    case 0xAE: case 0xD8: case 0xF0D8: case 0x27A2: case 0x2192: case 0x25BA: case 0x27A4:
      return btArrow;
    case 0xD6: case 0xFC: case 0xF0FC: case 0x2713: case 0x2714: case 0x221A:
      return btTick;
    case u'*': case 0x2605: case 0x2606: case 0x2217:
      return btStar;
    default:
      return btCircle;
  }
}

void TRtfReader::NumberingWord(std::string_view word, int param) {
  const int owner = State().Dest == TRtfDest::rdParagraphNumbering ? State().Owner : -1;
  // The result goes into the owner's paragraph state, since changes made to the "\pn" group's own
  // state would be lost when that group closes. An owner outside the stack falls back to the
  // current group.
  TRtfParaState& p = owner >= 0 && owner < static_cast<int>(FStack.size()) ? FStack[static_cast<size_t>(owner)].Para
                                                                           : State().Para;
  if (word == "pnlvlblt") {
    p.NumberingKind = 1;
    p.NumberingType = btCircle;
  } else if (word == "pnlvlbody" || word == "pnlvl") {
    p.NumberingKind = 2;
    // Only the default type is replaced, so a letter type set by an earlier "\pnlcltr" survives.
    if (p.NumberingType == btCircle) p.NumberingType = btNumber;
  } else if (word == "pnlvlcont") {
    p.NumberingKind = 3;
  } else if (word == "pnlcltr") {
    // Once the kind is bullet, number format words no longer change the type.
    if (p.NumberingKind != 1) p.NumberingType = btChar;
  } else if (word == "pndec" || word == "pnucltr" || word == "pnucrm" || word == "pnlcrm" || word == "pnord" ||
             word == "pncard") {
    if (p.NumberingKind != 1) p.NumberingType = btNumber;
  }
  (void)param;
}

}  // namespace kest
