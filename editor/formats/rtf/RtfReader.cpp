// The RTF reader's main loop: groups, destinations, character and paragraph
// formatting, text in the font's code page, Unicode with its fallbacks.
#include "editor/formats/rtf/RtfReader.h"

#include <algorithm>

#include "editor/engine/Rounding.h"
#include "editor/formats/rtf/CodePages.h"
#include "editor/formats/rtf/RtfReaderCore.h"

namespace kest {
namespace {

// Deeper groups share the state of the last one (a document needs a few
// dozen levels; the limit keeps memory bounded on hostile input).
constexpr size_t kMaxGroupDepth = 512;

// A twip is 1/1440 inch, so 720 twips give half of kPixelsPerInch. The division is done in double
// and rounded once at the end, so small indents are not cut to zero by integer division.
int TwipsToPixels(int twips) { return Round(static_cast<double>(twips) * TFont::kPixelsPerInch / 1440); }

}  // namespace

// Skips a UTF-8 byte order mark and then white space before it looks for the header. headerAt is
// written even when the answer is false, because ReadRTF reports that position as the place of the
// failure; null means the caller does not want it. The position never passes the end of the input,
// so the substr call is valid for empty input too.
bool StartsAsRtf(std::string_view bytes, size_t* headerAt) {
  size_t at = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  if (headerAt != nullptr) *headerAt = at;
  return bytes.substr(at, 5) == "{\\rtf";
}

TRtfReader::TRtfReader(std::string_view bytes, const TRtfReadOptions& options)
    : FTokenizer(bytes), FOptions(options) {
  // The base state lies below every group of the document. CloseGroup refuses to pop it, so there
  // is always a state to read.
  FStack.emplace_back();
}

// Runs the token loop until the document's group closes or the input ends. Text bytes collect in
// FPending, and group edges flush them before the state changes, since they must be decoded and
// styled with the state they were read under.
TRtfReadResult TRtfReader::Read() {
  bool groupStart = false;
  bool ignorable = false;
  while (!FDone) {
    const TRtfToken token = FTokenizer.Next();
    if (token.Kind == TRtfTokenKind::tkEnd) break;
    // "{\*\word": a destination to skip unless the word is known.
    if (groupStart && token.Kind == TRtfTokenKind::tkSymbol && token.Text == "*") {
      // The continue leaves groupStart set, so the word after "\*" still counts as the first of
      // its group and can name a destination.
      ignorable = true;
      continue;
    }
    const bool first = groupStart;
    groupStart = false;
    switch (token.Kind) {
      case TRtfTokenKind::tkGroupOpen:
        Flush();
        OpenGroup();
        groupStart = true;
        ignorable = false;
        break;
      case TRtfTokenKind::tkGroupClose:
        Flush();
        CloseGroup();
        break;
      case TRtfTokenKind::tkWord:
        if (State().Dest == TRtfDest::rdSkip) {
          // Binary data must be consumed even in a skipped group: its bytes may hold braces or
          // backslashes, which would otherwise be read as tokens and upset the group nesting.
          if (token.Text == "bin" && token.HasParam && token.Param > 0) FTokenizer.ReadBinary(static_cast<size_t>(token.Param));
          break;
        }
        // Only the first word of a group can name a destination. When Destination returns false
        // the word is either skipped with its group, if "\*" stood before it, or handled below as
        // an ordinary word.
        if (first && Destination(token.Text, ignorable)) break;
        if (first && ignorable) {
          State().Dest = TRtfDest::rdSkip;
          break;
        }
        Word(token);
        break;
      case TRtfTokenKind::tkSymbol:
        if (first && ignorable) {
          State().Dest = TRtfDest::rdSkip;
          break;
        }
        if (State().Dest != TRtfDest::rdSkip) Symbol(token.Text[0]);
        break;
      case TRtfTokenKind::tkHex: {
        const char byte = static_cast<char>(token.Byte);
        // An escaped byte of a font name is part of the name, even a ";".
        if (State().Dest == TRtfDest::rdFontTable && FFontEntry >= 0 && FSkip == 0) FFontName += byte;
        else TextBytes(std::string_view(&byte, 1));
        break;
      }
      case TRtfTokenKind::tkText:
        TextBytes(token.Text);
        break;
      case TRtfTokenKind::tkEnd:
        break;
    }
    if (token.Kind != TRtfTokenKind::tkGroupOpen) ignorable = false;
  }
  // What is still pending belongs to the innermost open group, so it is flushed before the
  // remaining groups are closed. Closing them through CloseGroup lets cut-off input finish its
  // fields, pictures and rows as a closing brace would.
  Flush();
  while (FStack.size() > 1) CloseGroup();
  // The last paragraph often has no "\par" after it; without this its elements would lack their
  // paragraph end.
  if (FParagraphs.HasContent()) EndParagraph();
  AppendNotes();
  TRtfReadResult result;
  TFont defaultFont = FOptions.DefaultFont;
  result.Elements = FParagraphs.Assemble(defaultFont);
  // The position counts from the bytes given to the tokenizer; ReadRTF adds what it skipped in
  // front of them.
  result.Status = TStreamResult::Success(FTokenizer.Position());
  return result;
}

// --- groups ---

void TRtfReader::OpenGroup() {
  if (FStack.size() >= kMaxGroupDepth) {
    // No state is pushed here, so the group is counted instead. CloseGroup takes these off first,
    // which keeps later closing braces matched to the right states.
    ++FOverflowDepth;
    return;
  }
  // A group starts as a copy of the one around it, so formatting is inherited, and changes made
  // inside vanish when the copy is popped.
  FStack.push_back(FStack.back());
  FSkip = 0;
}

void TRtfReader::CloseGroup() {
  FSkip = 0;
  if (FOverflowDepth > 0) {
    --FOverflowDepth;
    return;
  }
  if (FStack.size() <= 1) return;  // a stray closing brace
  const int note = State().Note;
  // Groups inside a note carry the same index, so only the group whose parent has another index
  // ends the note. This is tested while the closing state is still on the stack, hence the look at
  // size() - 2.
  if (note >= 0 && FStack[FStack.size() - 2].Note != note) CloseNote(FNotes[static_cast<size_t>(note)]);
  // The state is taken off before the destination is finished, so the calls below see the
  // surrounding group as State(). EndRow depends on this: it does nothing unless the current
  // destination is normal text.
  TRtfGroupState closing = std::move(FStack.back());
  FStack.pop_back();
  const TRtfDest parent = State().Dest;
  switch (closing.Dest) {
    case TRtfDest::rdFontTable:
      // Supplies the ";" for an entry that its group ended without one, and once more when the
      // table itself closes.
      if (parent != TRtfDest::rdFontTable || FFontEntry >= 0) FontTableText(";");
      break;
    case TRtfDest::rdColorTable:
      // Only a colour that was begun is completed. A table that ends properly with ";" must not
      // gain an extra entry.
      if (parent != TRtfDest::rdColorTable && FColorEntryHasValue) ColorTableText(";");
      break;
    case TRtfDest::rdListTable:
      // The list table's nesting has meaning, so the end of each group inside it is passed on as a
      // "}" word.
      if (parent == TRtfDest::rdListTable) ListTableWord("}", false, 0);
      break;
    case TRtfDest::rdFieldInstruction:
      // Nested groups inherit the destination, so an instruction may be spread over several of
      // them. It is complete only when the parent is no longer part of it.
      if (parent != TRtfDest::rdFieldInstruction && closing.Field >= 0 &&
          closing.Field < static_cast<int>(FFields.size()))
        FieldInstructionDone(FFields[static_cast<size_t>(closing.Field)]);
      break;
    case TRtfDest::rdPicture:
      if (parent != TRtfDest::rdPicture) PictureDone(FPicture);
      break;
    case TRtfDest::rdListText:
      if (parent != TRtfDest::rdListText) FListLabelSeen = true;
      break;
    case TRtfDest::rdShape:
    case TRtfDest::rdShapePicture:
    case TRtfDest::rdShapePropertyName:
      break;
    case TRtfDest::rdNestedRow:
      // The row ends where its properties close, in the text around them.
      if (parent != TRtfDest::rdNestedRow && FNestedRowEnd) EndRow();
      FNestedRowEnd = false;
      break;
    default:
      break;
  }
  if (closing.Shape >= 0 && closing.Shape != State().Shape) ShapeDone(FShapes[static_cast<size_t>(closing.Shape)]);
  // Header and footer text stands as paragraphs of its own.
  if (closing.HeaderOrFooter && !State().HeaderOrFooter && Out().HasContent()) EndParagraph();
  // With "{\rtf1 a}b" the stack goes from one to two and back to one, so reading stops and "b" is
  // never looked at.
  if (FStack.size() == 1) FDone = true;  // the document's group has ended
}

// Returns true when the word has been used up, whether it set a destination or just marked the
// group. The order of the tests matters: inside a shape its own rules come first, and "sp", "sn"
// and "sv" reach the skipped list only outside one.
bool TRtfReader::Destination(std::string_view word, bool ignorable) {
  TRtfGroupState& s = State();
  const auto set = [&](TRtfDest dest) {
    s.Dest = dest;
    return true;
  };
  // Of a shape's properties only the picture is read: "{\sp{\sn pib}{\sv
  // {\pict ...}}}".
  if (s.Dest == TRtfDest::rdShape) {
    if (word == "sp") return true;
    if (word == "sn") {
      FShapePropertyName.clear();
      return set(TRtfDest::rdShapePropertyName);
    }
    // The value is taken only if the name read just before it was "pib", so a property's name
    // group must precede its value group.
    if (word == "sv" && FShapePropertyName == "pib") return set(TRtfDest::rdShapePicture);
    return set(TRtfDest::rdSkip);
  }
  if (s.Dest == TRtfDest::rdShapePicture && word == "pict") {
    FPicture = {};
    return set(TRtfDest::rdPicture);
  }
  if (s.Dest == TRtfDest::rdShapePicture || s.Dest == TRtfDest::rdShapePropertyName) return set(TRtfDest::rdSkip);
  if (word == "shp") {
    FShapes.emplace_back();
    // The group keeps an index into FShapes that its inner groups inherit; CloseGroup calls
    // ShapeDone where the index changes back.
    s.Shape = static_cast<int>(FShapes.size()) - 1;
    return true;
  }
  if (word == "shpinst") return set(s.Shape >= 0 ? TRtfDest::rdShape : TRtfDest::rdSkip);
  if (word == "fonttbl") return set(TRtfDest::rdFontTable);
  if (word == "colortbl") {
    // A second colour table replaces the first instead of adding to it, since "\cf" and the
    // background words count from the start of the table.
    FColors.clear();
    FColorEntry = {};
    FColorEntryHasValue = false;
    return set(TRtfDest::rdColorTable);
  }
  if (word == "listtable") return set(TRtfDest::rdListTable);
  if (word == "listoverridetable") return set(TRtfDest::rdListOverrideTable);
  if (word == "pict") {
    FPicture = {};
    return set(TRtfDest::rdPicture);
  }
  if (word == "field") {
    FFields.emplace_back();
    // A nested field gets its own index in its own group state, and the outer field's index is in
    // force again once that group closes.
    s.Field = static_cast<int>(FFields.size()) - 1;
    return false;  // a field's own words, if any, are ordinary words
  }
  if (word == "fldinst") return set(s.Field >= 0 ? TRtfDest::rdFieldInstruction : TRtfDest::rdSkip);
  if (word == "fldrslt") {
    if (s.Field >= 0) {
      // The result group relies on what is already stored in the field, so the instruction has to
      // be read before it. A link address is put in this group's character state and therefore
      // ends with the group.
      const TRtfField& field = FFields[static_cast<size_t>(s.Field)];
      if (field.Symbol) return set(TRtfDest::rdSkip);  // the instruction gave the character
      if (!field.URL.empty()) s.Char.URL = field.URL;
    }
    return true;
  }
  if (word == "pntext" || word == "listtext") {
    FListLabel.clear();
    return set(TRtfDest::rdListText);
  }
  if (word == "pn") {
    // The numbering group is on top of the stack, so the group around it is at size() - 2: with
    // three states, owner 1. An index is needed because the "\pn" group's own state is dropped
    // when it closes.
    s.Owner = static_cast<int>(FStack.size()) - 2;
    return set(s.Owner >= 0 ? TRtfDest::rdParagraphNumbering : TRtfDest::rdSkip);
  }
  if (word == "pntxtb" || word == "pntxta") return set(TRtfDest::rdSkip);
  // A nested table row's properties hold the word that ends the row.
  if (word == "nesttableprops") return set(TRtfDest::rdNestedRow);
  if (word == "shppict" || word == "shprslt" || word == "result") return true;
  if (word == "header" || word == "footer" || word == "headerl" || word == "headerr" || word == "headerf" ||
      word == "footerl" || word == "footerr" || word == "footerf") {
    // The paragraph in progress is ended before Para is reset below, so that it still gets its own
    // alignment and indent, which this group inherited.
    if (Out().HasContent()) EndParagraph();
    s.HeaderOrFooter = true;
    s.Para = {};
    return true;
  }
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info",       "nonshppict", "xe",          "tc",           "tcn",        "rxe",
      "txe",        "objdata",    "objclass",   "objname",     "template",     "private",    "datafield",
      "filetbl",    "revtbl",     "rsidtbl",    "themedata",   "colorschememapping", "latentstyles", "datastore",
      "xmlnstbl",   "generator",  "mmathPr",    "fontemb",     "fontfile",     "falt",       "panose",
      "bkmkstart",  "bkmkend",    "sp",         "sn",          "sv",           "picprop",    "blipuid",
      "listpicture", "pgdsctbl",  "userprops",  "annotation",  "atnid",        "atnauthor",  "atndate",
      "atnref",     "atnparent",  "atrfstart",  "atrfend",     "do",           "pgptbl",
      "protusertbl", "docvar",    "formfield",  "ffname",      "ffdeftext",    "fftype",     "keywords",
      "author",     "title",      "subject",    "operator",    "comment",      "doccomm",    "company",
      "creatim",    "revtim",     "printim",    "buptim",      "wgrffmtfilter", "listname",  "levelnumbers",
      "pnseclvl",   "nonesttables", "ftnsep",     "ftnsepc",    "ftncn",       "aftnsep",      "aftnsepc",   "aftncn"};
  if (word == "footnote") {
    if (s.Note >= 0) return set(TRtfDest::rdSkip);  // a note has no notes
    OpenNote();
    return true;
  }
  for (const std::string_view skipped : kSkipped)
    if (word == skipped) return set(TRtfDest::rdSkip);
  if (s.Dest == TRtfDest::rdListTable && word == "leveltext") return set(TRtfDest::rdLevelText);
  (void)ignorable;
  return false;
}

// --- words ---

void TRtfReader::Word(const TRtfToken& token) {
  const std::string_view word = token.Text;
  // A missing parameter reads as 0 here; words that must tell "\b" from "\b0" use HasParam as
  // well.
  const int param = token.HasParam ? token.Param : 0;
  switch (State().Dest) {
    case TRtfDest::rdFontTable:
      Flush();
      FontTableWord(word, token.HasParam, param);
      return;
    case TRtfDest::rdColorTable:
      ColorTableWord(word, param);
      return;
    case TRtfDest::rdListTable:
    case TRtfDest::rdLevelText:
      if (word == "u" && State().Dest == TRtfDest::rdLevelText) {
        if (!FListLevels.empty()) FListLevels.back().Text += static_cast<char16_t>(param < 0 ? param + 65536 : param);
        FSkip = State().Char.UnicodeSkip;
        return;
      }
      ListTableWord(word, token.HasParam, param);
      return;
    case TRtfDest::rdListOverrideTable:
      ListOverrideWord(word, param);
      return;
    case TRtfDest::rdPicture:
      PictureWord(word, token.HasParam, param);
      return;
    case TRtfDest::rdParagraphNumbering:
      NumberingWord(word, param);
      return;
    case TRtfDest::rdNestedRow:
      // Only noted here, because EndRow would do nothing while this destination is current.
      // CloseGroup ends the row once the surrounding text is current again.
      if (word == "nestrow") FNestedRowEnd = true;
      return;
    case TRtfDest::rdShape:
    case TRtfDest::rdShapePropertyName:
    case TRtfDest::rdShapePicture:
      if (word == "bin" && token.HasParam && token.Param > 0) FTokenizer.ReadBinary(static_cast<size_t>(token.Param));
      return;
    default:
      break;
  }
  if (word == "bin") {
    if (token.HasParam && token.Param > 0) FTokenizer.ReadBinary(static_cast<size_t>(token.Param));
    return;
  }
  // Bytes before this word must be decoded with the old font's code page and styled with the old
  // formatting, so they go out before anything is changed.
  Flush();
  if (word == "u") {
    if (!token.HasParam) return;
    // Parameters above 32767 are commonly written as negative 16-bit numbers: -3913 becomes 61623,
    // which is 0xF0B7.
    const int value = token.Param < 0 ? token.Param + 65536 : token.Param;
    if (value > 0 && value <= 0xFFFF) EmitCharacter(static_cast<char16_t>(value));
    FSkip = State().Char.UnicodeSkip;
    return;
  }
  if (word == "uc") {
    // The count lives in the character state, so it is restored at the end of the group and is
    // kept by "\plain".
    State().Char.UnicodeSkip = std::clamp(param, 0, 16);
    return;
  }
  if (word == "deff") {
    if (token.HasParam) FDefaultFont = param;
    return;
  }
  if (word == "ansicpg") {
    // An unknown page, or 0, leaves the earlier choice in force.
    if (IsKnownCodePage(param) && param != 0) FDocumentCodePage = param;
    return;
  }
  // The document's character set, when no \ansicpg names the page.
  if (word == "mac" || word == "pc" || word == "pca") {
    FDocumentCodePage = word == "mac" ? 10000 : word == "pc" ? 437 : 850;
    return;
  }
  if (ParagraphWord(word, token.HasParam, param)) return;
  CharacterWord(word, token.HasParam, param);
}

// Returns false for a word it does not know, which Word then hands to CharacterWord.
bool TRtfReader::ParagraphWord(std::string_view word, bool hasParam, int param) {
  TRtfParaState& p = State().Para;
  if (word == "par" || word == "sect" || word == "page") {
    // Section and page breaks have no element of their own here; they only end the paragraph.
    EndParagraph();
  } else if (word == "pard") {
    p = {};
  } else if (word == "ql" || word == "qj" || word == "qd") {
    // Justified and distributed text is shown left aligned.
    p.Alignment = taLeftJustify;
  } else if (word == "qc") {
    p.Alignment = taCenter;
  } else if (word == "qr") {
    p.Alignment = taRightJustify;
  } else if (word == "li" || word == "lin") {
    p.LeftTwips = param;
  } else if (word == "ls") {
    p.ListOverride = hasParam ? param : 0;
  } else if (word == "ilvl") {
    p.Level = std::clamp(param, 0, 8);
  } else if (word == "line") {
    Break();
  } else if (word == "tab") {
    Tab();
  } else if (word == "cell" || word == "nestcell") {
    Tab();
    // Must follow Tab(), since EmitElement clears the flag whenever an element is added.
    FCellTab = true;
  } else if (word == "row" || word == "nestrow") {
    EndRow();
  } else {
    return false;
  }
  return true;
}

void TRtfReader::CharacterWord(std::string_view word, bool hasParam, int param) {
  TRtfCharState& c = State().Char;
  // A toggle without a number switches on, as does any number but 0: "\b" and "\b1" set bold,
  // "\b0" clears it.
  const bool on = !hasParam || param != 0;
  const auto style = [&](TFontStyle which) { c.Style.Set(which, on); };
  if (word == "plain") {
    // The fallback count and the link are not character formatting, so they survive the reset.
    // Losing the link would cut off the rest of a field result that contains "\plain".
    const int skip = c.UnicodeSkip;
    std::u16string url = std::move(c.URL);
    c = {};
    c.UnicodeSkip = skip;
    c.URL = std::move(url);
  } else if (word == "b") {
    style(TFontStyle::fsBold);
  } else if (word == "i") {
    style(TFontStyle::fsItalic);
  } else if (word == "ul" || word == "uld" || word == "uldb" || word == "uldash" || word == "uldashd" ||
             word == "uldashdd" || word == "ulw" || word == "ulth" || word == "ulwave" || word == "ulhwave" ||
             word == "ululdbwave" || word == "ulthd" || word == "ulthdash" || word == "ulldash" ||
             word == "ulthldash" || word == "ulthdashd" || word == "ulthdashdd") {
    style(TFontStyle::fsUnderline);
  } else if (word == "ulnone") {
    c.Style.Exclude(TFontStyle::fsUnderline);
  } else if (word == "strike" || word == "striked") {
    style(TFontStyle::fsStrikeOut);
  } else if (word == "v") {
    c.Hidden = on;
  } else if (word == "sub") {
    c.Baseline = tbSubscript;
  } else if (word == "super") {
    c.Baseline = tbSuperScript;
  } else if (word == "nosupersub") {
    c.Baseline = tbRegular;
  } else if (word == "up" || word == "dn") {
    c.Baseline = !hasParam || param != 0 ? (word == "up" ? tbSuperScript : tbSubscript) : tbRegular;
  } else if (word == "cf") {
    c.Fore = param;
  } else if (word == "cb" || word == "chcbpat" || word == "highlight") {
    c.Back = param;
  } else if (word == "f") {
    c.Font = hasParam ? param : -1;
  } else if (word == "fs") {
    // Zero or less means no size of its own, which CurrentFont answers with the default font's
    // height.
    c.HalfPoints = param > 0 ? std::min(param, 3276) : -1;
  } else if (word == "lquote") {
    EmitCharacter(u'\u2018');
  } else if (word == "rquote") {
    EmitCharacter(u'\u2019');
  } else if (word == "ldblquote") {
    EmitCharacter(u'\u201C');
  } else if (word == "rdblquote") {
    EmitCharacter(u'\u201D');
  } else if (word == "bullet") {
    EmitCharacter(u'\u2022');
  } else if (word == "emdash") {
    EmitCharacter(u'\u2014');
  } else if (word == "endash") {
    EmitCharacter(u'\u2013');
  } else if (word == "emspace") {
    EmitCharacter(u'\u2003');
  } else if (word == "enspace") {
    EmitCharacter(u'\u2002');
  } else if (word == "qmspace") {
    EmitCharacter(u'\u2005');
  } else if (word == "zwj") {
    EmitCharacter(u'\u200D');
  } else if (word == "zwnj") {
    EmitCharacter(u'\u200C');
  } else if (word == "chftn") {
    NoteAnchor();
  } else if (word == "ftnalt") {
    NoteIsEndnote();
  } else if (word == "pnlvlblt" || word == "pnlvlbody" || word == "pnlvlcont") {
    NumberingWord(word, param);  // outside a "\pn" group these still describe the paragraph
  }
  // Every other word is passed over.
}

void TRtfReader::Symbol(char symbol) {
  switch (State().Dest) {
    case TRtfDest::rdNormal:
    case TRtfDest::rdFieldInstruction:
    case TRtfDest::rdListText:
    case TRtfDest::rdFontTable:
    case TRtfDest::rdLevelText:
      break;
    default:
      return;
  }
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      // Escaped braces and backslashes join the pending bytes, so they count as fallback
      // characters and are decoded together with their neighbours.
      TextBytes(std::string_view(&symbol, 1));
      return;
    case '~':
      Flush();
      EmitCharacter(u'\u00A0');
      return;
    case '_':
      Flush();
      EmitCharacter(u'\u2011');
      return;
    case '\n':
      Flush();
      // A backslash before a line end means the same as "\par".
      if (State().Dest == TRtfDest::rdNormal) EndParagraph();
      return;
    case '\t':
      Flush();
      if (State().Dest == TRtfDest::rdNormal) Tab();
      return;
    default:
      return;  // "\-" optional hyphen, "\|", "\:" and the like show nothing
  }
}

// --- text ---

void TRtfReader::TextBytes(std::string_view bytes) {
  // The skip may end in the middle of a run: with FSkip 1 and "?ab" only the first byte goes. If
  // the run is shorter than the count, the rest is taken from the next call.
  if (FSkip > 0) {
    const size_t n = std::min(bytes.size(), static_cast<size_t>(FSkip));
    FSkip -= static_cast<int>(n);
    bytes.remove_prefix(n);
  }
  if (bytes.empty()) return;
  switch (State().Dest) {
    case TRtfDest::rdNormal:
    case TRtfDest::rdFieldInstruction:
    case TRtfDest::rdListText:
      // Bytes are only gathered here. A double-byte character such as "\'82\'a0" arrives as two
      // tokens, and both halves must reach DecodeCodePage in one piece.
      FPending.append(bytes);
      return;
    case TRtfDest::rdFontTable:
      FontTableText(bytes);
      return;
    case TRtfDest::rdColorTable:
      ColorTableText(bytes);
      return;
    case TRtfDest::rdLevelText:
      // Bytes kept as their values: bullet characters are told by value.
      if (!FListLevels.empty())
        for (const char b : bytes) FListLevels.back().Text += static_cast<char16_t>(static_cast<uint8_t>(b));
      return;
    case TRtfDest::rdPicture:
      PictureText(bytes);
      return;
    case TRtfDest::rdShapePropertyName:
      // Growth stops once 64 bytes are reached, so a damaged name cannot use up memory; the last
      // append may carry it to 127 at most.
      if (FShapePropertyName.size() < 64) FShapePropertyName.append(bytes.substr(0, 64));
      return;
    default:
      return;
  }
}

void TRtfReader::Flush() {
  if (FPending.empty()) return;
  const std::u16string text = DecodeCodePage(FPending, CurrentCodePage());
  // Cleared before Emit, because Emit calls Flush first; with the bytes still there the two would
  // call each other without end.
  FPending.clear();
  Emit(text);
}

void TRtfReader::Emit(const std::u16string& text) {
  // Bytes read earlier go out ahead of this text, which keeps the document order. When the call
  // comes from Flush itself, nothing is pending and this returns at once.
  Flush();
  TRtfGroupState& s = State();
  if (s.Dest == TRtfDest::rdFieldInstruction) {
    if (s.Field >= 0) FFields[static_cast<size_t>(s.Field)].Instruction += text;
    return;
  }
  if (s.Dest == TRtfDest::rdListText) {
    FListLabel += text;
    return;
  }
  if (s.Dest != TRtfDest::rdNormal || s.Char.Hidden) return;
  std::u16string run;
  const auto put = [&] {
    if (run.empty()) return;
    TFont font = CurrentFont();
    TColor fore = FOptions.DefaultFont.Color;
    const int foreIndex = s.Char.Fore;
    // A negative index, or an entry marked automatic, keeps the default text colour. An index
    // beyond the table gives black.
    if (foreIndex >= 0) {
      if (foreIndex < static_cast<int>(FColors.size())) {
        if (!FColors[static_cast<size_t>(foreIndex)].Auto) fore = FColors[static_cast<size_t>(foreIndex)].Color;
      } else {
        fore = clBlack;
      }
    }
    TColor back = clNone;
    const int backIndex = s.Char.Back;
    if (backIndex > 0 && backIndex < static_cast<int>(FColors.size()) && !FColors[static_cast<size_t>(backIndex)].Auto)
      back = FColors[static_cast<size_t>(backIndex)].Color;
    // Index 0 is usually the automatic entry and then means no background; it counts as a colour
    // only if the table gives it a real one.
    if (backIndex == 0 && !FColors.empty() && !FColors[0].Auto) back = FColors[0].Color;
    if (back == ColorToRGB(FOptions.Background)) back = clNone;
    // A link's underline and colour are how the editor draws every link.
    if (!s.Char.URL.empty() && s.Field >= 0) {
      font.Style.Exclude(TFontStyle::fsUnderline);
      fore = FOptions.DefaultFont.Color;
    }
    auto* last = dynamic_cast<TTextElement*>(Out().Last());
    if (last != nullptr && last->Style().Font == font && last->Style().TextColor == fore && last->Style().Color == back &&
        last->Style().Baseline == s.Char.Baseline && last->Style().URL == s.Char.URL) {
      last->Text += run;
    } else {
      auto element = std::make_unique<TTextElement>();
      element->ChangeStyle([&](TElementStyle& style) {
        style.Font = font;
        style.Font.Color = fore;
        style.TextColor = fore;
        style.Color = back;
        style.Baseline = s.Char.Baseline;
        style.URL = s.Char.URL;
        style.FontCharset = font.Charset;
      });
      element->Text = std::move(run);
      EmitElement(std::move(element));
    }
    // The string may have been moved into the new element, so it is cleared to a known empty state
    // before the next run is collected.
    run.clear();
  };
  for (const char16_t c : text) {
    if (c == u'\t') {
      // The text before the tab must be added first. For "a<tab>b" this gives a text element, a
      // tab element and another text element; other control characters are dropped.
      put();
      Tab();
    } else if (c >= 0x20 || c == 0) {
      if (c != 0) run += c;
    }
  }
  put();
}

void TRtfReader::EmitElement(std::unique_ptr<TREElement> element) {
  // The flag therefore holds only while the tab of a cell is the last thing added; text or a
  // picture after it makes the tab an ordinary one.
  FCellTab = false;
  Out().Add(std::move(element));
}

void TRtfReader::Tab() {
  Flush();
  if (State().Dest != TRtfDest::rdNormal) return;
  auto tab = std::make_unique<TTabElement>();
  tab->ChangeStyle([&](TElementStyle& style) {
    style.Font = CurrentFont();
    style.URL = State().Char.URL;
  });
  EmitElement(std::move(tab));
}

void TRtfReader::Break() {
  Flush();
  if (State().Dest != TRtfDest::rdNormal) return;
  auto lineBreak = std::make_unique<TLineBreakElement>();
  lineBreak->EditStyle()->Font = CurrentFont();
  EmitElement(std::move(lineBreak));
}

// A row is a line of its cells, without the tab after the last one.
void TRtfReader::EndRow() {
  Flush();
  if (State().Dest != TRtfDest::rdNormal) return;
  // Two cells "a" and "b" have by now produced a, tab, b, tab, and the last tab goes. The flag is
  // needed as well as the type test, so that a tab typed by the user at the end of a row stays.
  if (FCellTab && dynamic_cast<TTabElement*>(Out().Last()) != nullptr) Out().RemoveLast();
  EndParagraph();
}

void TRtfReader::EndParagraph() {
  Flush();
  if (State().Dest != TRtfDest::rdNormal) return;
  const TRtfParaState& p = State().Para;
  // A negative indent becomes 0, and a very large one is cut to 0xFFFF.
  const int indent = std::clamp(TwipsToPixels(p.LeftTwips), 0, 0xFFFF);
  Out().EndParagraph(p.Alignment, indent, ListMark(), CurrentFont());
  // The label belongs to the paragraph just ended, so it is cleared only after ListMark() has used
  // it.
  FListLabel.clear();
  FListLabelSeen = false;
  FCellTab = false;
}

// Three sources in falling order: a list override, then the older "\pn" numbering, then the bare
// label text. The key tells lists apart; without any source the mark stays as constructed.
TRtfListMark TRtfReader::ListMark() const {
  const TRtfParaState& p = State().Para;
  TRtfListMark mark;
  if (p.ListOverride > 0) {
    mark.Key = p.ListOverride;
    mark.Type = OverrideType(p.ListOverride, p.Level);
    // The label decides the type only when the override number is not in the table, as when the
    // table is absent or damaged.
    if (!FOverrides.contains(p.ListOverride) && FListLabelSeen) mark.Type = BulletTypeOfLabel(FListLabel, false);
  } else if (p.NumberingKind != 0) {
    // Bullets and each kind of numbering are lists of their own: a bullet
    // list followed by a numbered one is two lists.
    mark.Key = p.NumberingKind == 1 ? -1 : -10 - static_cast<int>(p.NumberingType);
    mark.Type = p.NumberingType;
    mark.Continuation = p.NumberingKind == 3;
  } else if (FListLabelSeen) {
    // A fixed key, apart from the positive override numbers and the -1 used for bullets.
    mark.Key = -2;
    mark.Type = BulletTypeOfLabel(FListLabel, false);
  }
  return mark;
}

// Starts from the default font and lays the document's choices over it. "\fs24" gives a height of
// 24/144, or one sixth, of kPixelsPerInch; it is negative, which by the Windows convention means
// character height without internal leading.
TFont TRtfReader::CurrentFont() const {
  const TRtfCharState& c = State().Char;
  TFont font = FOptions.DefaultFont;
  const int id = c.Font >= 0 ? c.Font : FDefaultFont;
  if (id >= 0) {
    const auto found = FFonts.find(id);
    if (found != FFonts.end()) {
      if (!found->second.Name.empty()) font.Name = found->second.Name;
      if (found->second.Charset >= 0) font.Charset = static_cast<TFontCharset>(found->second.Charset);
    } else if (c.Font >= 0) {
      // Only a font the text asked for by number falls back to Arial. If the document's default
      // font is the one missing from the table, the name from the options stays.
      font.Name = u"Arial";
    }
  }
  // Sizes in half points are kept as the nearest pixel height.
  if (c.HalfPoints > 0) font.Height = -MulDiv(c.HalfPoints, TFont::kPixelsPerInch, 144);
  font.Style = c.Style;
  // The overrides come last so that they win over the name and size set by the document.
  if (!FFontOverride.empty()) font.Name = FFontOverride;
  if (FSizeOverride > 0) font.SetSize(FSizeOverride);
  return font;
}

// Picks the page from the most specific source: the font's own code page, then its character set,
// then the document's page. It must choose the same font id as CurrentFont, or text would be
// decoded for one font and shown in another.
int TRtfReader::CurrentCodePage() const {
  const TRtfCharState& c = State().Char;
  const int id = c.Font >= 0 ? c.Font : FDefaultFont;
  const auto found = FFonts.find(id);
  if (found == FFonts.end()) return FDocumentCodePage;
  if (found->second.CodePage != 0) return found->second.CodePage;
  // The ANSI character set is the document's own code page.
  const int page = found->second.Charset == 0 ? 0 : CodePageForCharset(found->second.Charset);
  return page != 0 ? page : FDocumentCodePage;
}

TRtfReadResult ReadRTF(std::string_view bytes, const TRtfReadOptions& options) {
  size_t start = 0;
  if (!StartsAsRtf(bytes, &start)) {
    TRtfReadResult result;
    result.Status = TStreamResult::Failure(start, "not an RTF document (no \"{\\rtf\" at the start)");
    return result;
  }
  TRtfReader reader(bytes.substr(start), options);
  TRtfReadResult result = reader.Read();
  // Makes the offset count from the caller's first byte: with a 3-byte mark and two line ends in
  // front, position 100 becomes 105.
  result.Status.Offset += start;
  return result;
}

}  // namespace kest
