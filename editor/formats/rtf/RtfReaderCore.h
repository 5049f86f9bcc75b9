// The RTF reader's machinery: a group stack that saves and restores the
// character and paragraph state at every brace, the destinations it knows,
// the header tables, fields and the paragraphs being built.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/formats/rtf/RtfParagraphs.h"
#include "editor/formats/rtf/RtfReader.h"
#include "editor/formats/rtf/RtfTokenizer.h"

namespace kest {

// What the text of a group is for.
enum class TRtfDest : uint8_t {
  rdNormal,            // document text
  rdSkip,              // ignored with everything inside
  rdFontTable,
  rdColorTable,
  rdListTable,
  rdLevelText,         // a list level's label template
  rdListOverrideTable,
  rdPicture,
  rdFieldInstruction,
  rdListText,          // the label a list paragraph carries as text
  rdParagraphNumbering,  // the older "\pn" list description
  rdNumberingText,       // its label text ("\pntxtb", "\pntxta")
  rdNestedRow,           // a nested table row's properties, ending with "\nestrow"
  rdShape,               // a shape's properties ("\shpinst")
  rdShapePropertyName,   // "\sn"
  rdShapePicture         // the value of the shape's picture property ("pib")
};

struct TRtfCharState {
  int Font = -1;        // font ID; -1: the document's default font
  int HalfPoints = -1;  // -1: no size given
  TFontStyles Style;
  int Fore = -1;        // colour table index; -1: none
  int Back = -1;
  TTextBaseLine Baseline = tbRegular;
  int UnicodeSkip = 1;  // fallback characters after "\u"
  bool Hidden = false;  // "\v": text that is not shown
  std::u16string URL;
};

struct TRtfParaState {
  TAlignment Alignment = taLeftJustify;
  int LeftTwips = 0;
  int ListOverride = 0;  // "\ls"
  int Level = 0;         // "\ilvl"
  int NumberingKind = 0;  // "\pn": 0 none, 1 bullet, 2 numbered, 3 continuation
  TBulletType NumberingType = btCircle;
};

struct TRtfGroupState {
  TRtfDest Dest = TRtfDest::rdNormal;
  TRtfCharState Char;
  TRtfParaState Para;
  int Field = -1;       // innermost field this group is in
  int Shape = -1;       // innermost shape this group is in
  int Note = -1;        // the footnote or endnote this group is in
  int Owner = -1;       // stack index whose paragraph a "\pn" group describes
  bool HeaderOrFooter = false;
};

struct TRtfFont {
  std::u16string Name;
  int Charset = -1;
  int CodePage = 0;
};

struct TRtfColor {
  TColor Color = clBlack;
  bool Auto = false;
};

struct TRtfListLevel {
  int Format = 23;  // "\levelnfc": 23 bullet, 255 none, others numbered
  std::u16string Text;  // label template: a length character, then the label
  int Font = -1;
};

struct TRtfField {
  std::u16string Instruction;
  std::u16string URL;
  bool Symbol = false;
};

// A shape ("\shp"): its picture property, kept until the shape ends, when
// its result for readers without shapes ("\shprslt") gave no picture.
struct TRtfShape {
  std::unique_ptr<TREElement> Picture;
  bool ResultHasPicture = false;
};

// A footnote or endnote ("\footnote", "\ftnalt" for an endnote): its text
// is read into paragraphs of its own, which follow the document's.
struct TRtfNote {
  std::unique_ptr<TRtfParagraphs> Paragraphs = std::make_unique<TRtfParagraphs>();
  bool Endnote = false;
  int Number = 0;
  // The open paragraph's list label, kept while the note is read.
  std::u16string ListLabel;
  bool ListLabelSeen = false;
  bool CellTab = false;
};

// Where the number of a note stands in the text: "\chftn" before its note.
struct TRtfNoteAnchor {
  TTextElement* Element = nullptr;
  size_t At = 0;
  size_t Length = 0;
};

// Picture properties collected in a "\pict" group.
struct TRtfPictureProps {
  enum class TKind : uint8_t { pkNone, pkPNG, pkJPEG, pkMetafile, pkDIB, pkOther } Kind = TKind::pkNone;
  int PicW = 0, PicH = 0, GoalW = 0, GoalH = 0;
  int ScaleX = 100, ScaleY = 100;
  std::string Data;    // decoded bytes
  int HighNibble = -1;  // a hex digit waiting for its partner
};

class TRtfReader {
 public:
  TRtfReader(std::string_view bytes, const TRtfReadOptions& options);
  TRtfReadResult Read();

 private:
  // Main loop pieces (RtfReader.cpp).
  void OpenGroup();
  void CloseGroup();
  void Word(const TRtfToken& token);
  bool Destination(std::string_view word, bool ignorable);
  void CharacterWord(std::string_view word, bool hasParam, int param);
  bool ParagraphWord(std::string_view word, bool hasParam, int param);
  void Symbol(char symbol);
  void TextBytes(std::string_view bytes);
  void Flush();
  void Emit(const std::u16string& text);
  void EmitCharacter(char16_t c) { Emit(std::u16string(1, c)); }
  void EmitElement(std::unique_ptr<TREElement> element);
  void EndParagraph();
  void Tab();
  void Break();
  void EndRow();
  TRtfParagraphs& Out() {
    return State().Note >= 0 ? *FNotes[static_cast<size_t>(State().Note)].Paragraphs : FParagraphs;
  }
  [[nodiscard]] TFont CurrentFont() const;
  [[nodiscard]] int CurrentCodePage() const;
  [[nodiscard]] TRtfListMark ListMark() const;
  TRtfGroupState& State() { return FStack.back(); }
  [[nodiscard]] const TRtfGroupState& State() const { return FStack.back(); }

  // Header tables (RtfTables.cpp).
  void FontTableWord(std::string_view word, bool hasParam, int param);
  void FontTableText(std::string_view bytes);
  void ColorTableWord(std::string_view word, int param);
  void ColorTableText(std::string_view bytes);
  void ListTableWord(std::string_view word, bool hasParam, int param);
  void ListOverrideWord(std::string_view word, int param);
  void NumberingWord(std::string_view word, int param);
  [[nodiscard]] TBulletType OverrideType(int override, int level) const;
  // The bullet type a label reads as; a known bullet never reads as a number.
  [[nodiscard]] static TBulletType BulletTypeOfLabel(const std::u16string& label, bool knownBullet);

  // Footnotes and endnotes (RtfNotes.cpp).
  void OpenNote();
  void CloseNote(TRtfNote& note);
  void NoteAnchor();
  void NoteIsEndnote();
  void AppendNotes();

  // Fields and pictures (RtfFields.cpp).
  void FieldInstructionDone(TRtfField& field);
  void PictureWord(std::string_view word, bool hasParam, int param);
  void PictureText(std::string_view bytes);
  void PictureDone(TRtfPictureProps& props);
  [[nodiscard]] std::unique_ptr<TREElement> MakePicture(const TRtfPictureProps& props) const;
  void ShapeDone(TRtfShape& shape);

  TRtfTokenizer FTokenizer;
  TRtfReadOptions FOptions;
  std::vector<TRtfGroupState> FStack;
  int FOverflowDepth = 0;  // groups opened beyond the stack limit
  bool FDone = false;
  std::string FPending;    // text bytes not yet decoded
  int FSkip = 0;           // Unicode fallback bytes still to pass over
  int FDefaultFont = -1;
  int FDocumentCodePage = 1252;
  std::map<int, TRtfFont> FFonts;
  int FFontEntry = -1;       // the font entry being read
  std::string FFontName;     // its name bytes so far
  std::u16string FFontNameText;  // its name read so far
  std::vector<TRtfColor> FColors;
  TRtfColor FColorEntry;
  bool FColorEntryHasValue = false;
  std::map<int, std::vector<TRtfListLevel>> FLists;  // by "\listid"
  std::vector<TRtfListLevel> FListLevels;            // of the list being read
  std::map<int, int> FOverrides;                     // "\ls" to "\listid"
  int FOverrideList = 0;
  int FListId = -1;         // the list being read, once its ID is known
  std::vector<TRtfField> FFields;
  TRtfPictureProps FPicture;
  std::vector<TRtfShape> FShapes;
  std::string FShapePropertyName;  // of the shape property being read
  std::u16string FListLabel;  // the open paragraph's list text
  bool FListLabelSeen = false;
  std::u16string FFontOverride;  // a SYMBOL field's font and size
  int FSizeOverride = 0;
  bool FCellTab = false;    // the last element is the tab a cell end made
  std::vector<TRtfNote> FNotes;
  TRtfNoteAnchor FAnchor;  // the last anchor, until its note has its number
  int FFootnotes = 0;
  int FEndnotes = 0;
  bool FNestedRowEnd = false;  // a "\nestrow" in the row properties being read
  TRtfParagraphs FParagraphs;
};

}  // namespace kest
