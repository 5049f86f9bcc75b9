// The accessibility text of a document: building it, offsets to and from
// caret places, text units, character boxes from the caret walk, and the
// attribute runs.
#include "editor/control/qt/EditorAccessibleText.h"

#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/Rounding.h"
#include "editor/platform/Utf.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/control/KestRichEditor.h"

namespace kest {

namespace {

constexpr char16_t kObjectReplacement = 0xFFFC;

// The characters an element gives the text.
int CharacterCount(const TREElement& element) {
  if (IsText(&element)) return static_cast<int>(element.Text.size());
  return IsLineBreak(&element) || IsTab(&element) || IsGraphic(&element) ? 1 : 0;
}

// Where the caret walk puts a caret at (element, index): its content
// position and the height of its line. The editor's own caret is borrowed
// for the walk and given back as it was, without a notification.
struct TCaretSpot {
  TPoint XY;
  int LineHeight = 0;
};

std::optional<TCaretSpot> LocateCaretAt(TKestRichEditor& editor, TREElement* element, int index) {
  TCaret& caret = editor.Caret();
  TCaret saved;
  saved.Assign(caret);
  const int descent = caret.Descent;
  const int baseLine = caret.BaseLine;
  const bool nextLine = caret.NextLine;

  TCaret probe;
  probe.Assign(caret);
  probe.Element = element;
  probe.SetCharIndex(index);
  probe.EndOfLine = false;
  probe.XY = {-1, -1};
  caret.Assign(probe);
  caret.NextLine = false;
  (void)editor.LocateCaretWalk();
  std::optional<TCaretSpot> spot;
  if (caret.XY.X != -1) spot = TCaretSpot{caret.XY, caret.LH};

  caret.Assign(saved);
  caret.Descent = descent;
  caret.BaseLine = baseLine;
  caret.NextLine = nextLine;
  return spot;
}

QString Escaped(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    if (c == u'\\' || c == u':' || c == u';' || c == u',' || c == u'=') out += u'\\';
    out += c;
  }
  return out;
}

QString Rgb(TColor color) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(GetRValue(color)).arg(GetGValue(color)).arg(GetBValue(color));
}

bool MarkedMisspelt(const TREElement& element) {
  const auto* run = dynamic_cast<const TTextElement*>(&element);
  return run != nullptr && run->Error;
}

// The attributes of an element's characters, as painted.
QString AttributesOf(const TKestRichEditor& editor, const TSystemColorTable& colors, const TREElement& element) {
  const TElementStyle& style = element.Style();
  QString out;
  const auto add = [&out](QLatin1String name, const QString& value) {
    out += name;
    out += u':';
    out += value;
    out += u';';
  };
  const bool link = !style.URL.empty();
  const bool mergeField = !style.MergeRef.empty();
  const TFontStyles fontStyle = style.Font.Style;
  if (!style.Font.Name.empty()) add(QLatin1String("font-family"), Escaped(ToQString(style.Font.Name)));
  add(QLatin1String("font-size"), QString::number(element.FontSize()) + QStringLiteral("pt"));
  add(QLatin1String("font-weight"),
      fontStyle.Contains(TFontStyle::fsBold) ? QStringLiteral("bold") : QStringLiteral("normal"));
  add(QLatin1String("font-style"),
      fontStyle.Contains(TFontStyle::fsItalic) ? QStringLiteral("italic") : QStringLiteral("normal"));
  // Links are underlined when the editor draws them so.
  const bool underline = fontStyle.Contains(TFontStyle::fsUnderline) || (link && editor.URLUnderline);
  add(QLatin1String("text-underline-type"), underline ? QStringLiteral("single") : QStringLiteral("none"));
  if (underline) add(QLatin1String("text-underline-style"), QStringLiteral("solid"));
  if (fontStyle.Contains(TFontStyle::fsStrikeOut)) add(QLatin1String("text-line-through-type"), QStringLiteral("single"));
  add(QLatin1String("text-position"), style.Baseline == tbSuperScript ? QStringLiteral("super")
                                          : style.Baseline == tbSubscript  ? QStringLiteral("sub")
                                                                           : QStringLiteral("baseline"));
  // The colours painting uses: a link in the link colour, a merge field
  // black on silver, a highlight on yellow, else the run's own background or
  // the page.
  const TColor text = mergeField ? clBlack : link ? editor.URLColor : style.TextColor;
  TColor background = style.Color != clNone ? style.Color : editor.Color != clNone ? editor.Color : clWhite;
  if (style.Highlight) background = clYellow;
  if (mergeField) background = clSilver;
  add(QLatin1String("color"), Rgb(ColorToRGB(text, colors)));
  add(QLatin1String("background-color"), Rgb(ColorToRGB(background, colors)));
  if (MarkedMisspelt(element)) add(QLatin1String("invalid"), QStringLiteral("spelling"));
  if (link) add(QLatin1String("link-url"), Escaped(ToQString(style.URL.str())));
  return out;
}

}  // namespace

TAccessibleText::TAccessibleText(const TKestRichEditorBase& editor)
    : FContentVersion(editor.ContentVersion()), FModifyIndex(editor.ModifyIndex()), FCount(editor.ElementCount()) {
  const TElementList& content = editor.Context().Content;
  qsizetype total = 0;
  for (const auto& e : content) total += CharacterCount(*e);
  FText.reserve(total);
  FStarts.reserve(content.size() + 1);
  for (const auto& e : content) {
    FStarts.push_back(static_cast<int>(FText.size()));
    if (IsText(e.get())) FText.append(QStringView(e->Text.data(), static_cast<qsizetype>(e->Text.size())));
    else if (IsLineBreak(e.get())) FText.append(u'\n');
    else if (IsTab(e.get())) FText.append(u'\t');
    else if (IsGraphic(e.get())) FText.append(QChar(kObjectReplacement));
  }
  FStarts.push_back(static_cast<int>(FText.size()));
}

bool TAccessibleText::IsCurrent(const TKestRichEditorBase& editor) const noexcept {
  return editor.ContentVersion() == FContentVersion && editor.ModifyIndex() == FModifyIndex &&
         editor.ElementCount() == FCount;
}

int TAccessibleText::ElementAt(int offset) const {
  // The first element whose characters end after offset; elements without
  // characters end where they start and are passed over.
  const auto found = std::upper_bound(FStarts.begin() + 1, FStarts.end(), offset);
  return static_cast<int>(found - (FStarts.begin() + 1));
}

int TAccessibleText::OffsetOf(const TKestRichEditorBase& editor, const TREElement* element, int index) const {
  if (element == nullptr) return 0;
  const int i = editor.IndexOfElement(element);
  if (i < 0 || i >= FCount) return 0;
  return Start(i) + std::clamp(index, 0, End(i) - Start(i));
}

TTextPlace TAccessibleText::PlaceOf(const TKestRichEditorBase& editor, int offset) const {
  if (FCount == 0) return {};
  offset = std::clamp(offset, 0, Length());
  // Typing goes on in the run before a boundary, as it does after the
  // caret was moved there by the keys.
  if (offset > 0) {
    const int before = ElementAt(offset - 1);
    TREElement* run = editor.ElementAt(before);
    if (IsText(run)) return {run, offset - Start(before)};
  }
  if (offset == Length()) {
    TREElement* last = editor.ElementAt(FCount - 1);
    return {last, EndIndexOf(last)};
  }
  const int at = ElementAt(offset);
  if (Start(at) < offset) return {editor.ElementAt(at), offset - Start(at)};
  // A line's first place is after its bullet.
  if (at > 0 && IsBullet(editor.ElementAt(at - 1))) return {editor.ElementAt(at - 1), 1};
  return {editor.ElementAt(at), 0};
}

TTextRange TAccessibleText::Paragraph(int offset) const {
  const int length = Length();
  offset = std::clamp(offset, 0, length);
  if (offset == length && (length == 0 || FText[length - 1] == u'\n')) return {length, length};
  const int at = offset == length ? length - 1 : offset;
  const int start = at > 0 ? static_cast<int>(FText.lastIndexOf(u'\n', at - 1)) + 1 : 0;
  const int newline = static_cast<int>(FText.indexOf(u'\n', at));
  return {start, newline < 0 ? length : newline + 1};
}

TTextRange TAccessibleText::Unit(QTextBoundaryFinder::BoundaryType type, int offset) const {
  const int length = Length();
  offset = std::clamp(offset, 0, length);
  if (offset == length) {
    if (type == QTextBoundaryFinder::Grapheme || length == 0) return {length, length};
    offset = length - 1;
  }
  const TTextRange paragraph = Paragraph(offset);
  const QString text = FText.mid(paragraph.Start, paragraph.End - paragraph.Start);
  QTextBoundaryFinder finder(type, text);
  // Between two words everything else (spaces, punctuation) is one unit.
  const auto counts = [&] {
    return type != QTextBoundaryFinder::Word ||
           (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
  };
  const int at = offset - paragraph.Start;
  finder.setPosition(at);
  int start = at;
  if (!finder.isAtBoundary() || !counts()) {
    do {
      start = static_cast<int>(finder.toPreviousBoundary());
    } while (start > 0 && !counts());
    start = std::max(start, 0);
  }
  finder.setPosition(at);
  int end = at;
  do {
    end = static_cast<int>(finder.toNextBoundary());
  } while (end > 0 && end < text.size() && !counts());
  if (end < 0) end = static_cast<int>(text.size());
  return {paragraph.Start + start, paragraph.Start + end};
}

TTextRange TAccessibleText::Line(TKestRichEditorBase& editor, int offset) const {
  const int length = Length();
  offset = std::clamp(offset, 0, length);
  if (offset == length) {
    if (length == 0 || FText[length - 1] == u'\n') return {length, length};
    offset = length - 1;
  }
  const int index = ElementAt(offset);
  // Lay out as the paint and the caret walk do, as far as this element and
  // the line after it.
  if (editor.CheckLayoutSettings()) editor.UpdateLayoutSize();
  const TLineTable& table = editor.LineTable();
  if (table.HasEstimate() && index < table[0].End.Index) (void)editor.ResolveEstimate();
  editor.ExtendLayout(-1, index);
  if (table.Empty()) return Paragraph(offset);  // nothing to lay out in: no window

  const auto offsetOf = [&](const TLineStart& start) {
    if (start.Index >= FCount) return length;
    const int base = Start(start.Index);
    if (!IsText(editor.ElementAt(start.Index))) return base;
    return base + std::clamp(start.Offset, 0, End(start.Index) - base);
  };
  size_t line = table.LineOfElement(index);
  while (line > 0 && offsetOf(table[line].Start) > offset) --line;
  while (line + 1 < table.Valid() && offsetOf(table[line + 1].Start) <= offset) ++line;
  const TLaidLine& laid = table[line];
  const TTextRange range{offsetOf(laid.Start), offsetOf(laid.End)};
  if (laid.Estimated || range.Start > offset || range.End <= offset) return Paragraph(offset);
  return range;
}

std::optional<TRect> TAccessibleText::CharacterBox(TKestRichEditor& editor, int offset) const {
  if (offset < 0 || offset >= Length() || editor.Canvas() == nullptr) return std::nullopt;
  const int i = ElementAt(offset);
  TREElement* element = editor.ElementAt(i);
  int before = 0;
  int after = 1;
  if (IsText(element)) {
    // A surrogate pair is one character on the screen: both halves get its box.
    const std::u16string& text = element->Text;
    const int k = offset - Start(i);
    const int size = static_cast<int>(text.size());
    before = k > 0 && IsLowSurrogate(text[k]) && IsHighSurrogate(text[k - 1]) ? k - 1 : k;
    after = before + (before + 1 < size && IsHighSurrogate(text[before]) && IsLowSurrogate(text[before + 1]) ? 2 : 1);
  }
  const std::optional<TCaretSpot> left = LocateCaretAt(editor, element, before);
  if (!left) return std::nullopt;
  const std::optional<TCaretSpot> right = LocateCaretAt(editor, element, after);
  if (IsText(element) && before > 0 && element->Text[static_cast<size_t>(before) - 1] == u' ' && right &&
      Line(editor, offset).Start == offset) {
    // The character starts a wrapped line inside its run. The caret walk
    // finds a caret at that boundary at the end of the line before, where
    // the paint does not draw it: the character stands one character width
    // before the caret after it, on that caret's line.
    const std::u16string piece = element->Text.substr(static_cast<size_t>(before), static_cast<size_t>(after - before));
    const int width = std::max(editor.MeasureText(*editor.Canvas(), element, piece).Width, 1);
    return TRect::FromBounds(right->XY.X - width, right->XY.Y, width, std::max(right->LineHeight, 1));
  }
  int width = 0;
  if (right && right->XY.Y == left->XY.Y && right->XY.X > left->XY.X) {
    width = right->XY.X - left->XY.X;
  } else if (IsText(element)) {
    // The caret after it stands on the next line: the character ends its line.
    const std::u16string piece = element->Text.substr(static_cast<size_t>(before), static_cast<size_t>(after - before));
    width = editor.MeasureText(*editor.Canvas(), element, piece).Width;
  } else if (IsGraphic(element)) {
    width = Round(element->Size().cx * editor.DPIratio * editor.ZoomFactor);
  } else {
    width = editor.MeasureText(*editor.Canvas(), element, u" ").Width;
  }
  return TRect::FromBounds(left->XY.X, left->XY.Y, std::max(width, 1), std::max(left->LineHeight, 1));
}

int TAccessibleText::OffsetAtPoint(TKestRichEditor& editor, TPoint p) const {
  if (FCount == 0) return -1;
  const int x = p.X;
  const int y = std::max(p.Y, editor.GetTopMargin());
  TREElement* element = nullptr;
  if (!editor.XYToElement(x, y, element) || element == nullptr) return -1;
  // The caret place a click there gives, as the click's hit test finds it.
  int index = 0;
  if (IsText(element)) {
    index = static_cast<int>(element->Text.size());
    if (y < element->XYE.Y || element->XYE == TPoint{}) {
      int charX = 0;
      int charY = 0;
      const int found = editor.XYToChar(x, y, element, charX, charY);
      if (found >= 0) index = found;
      else if (x <= element->XY.X) index = 0;
    }
  } else if (IsGraphic(element) || IsTab(element)) {
    index = x > element->XY.X + element->Size().cx / 2 ? 1 : 0;
  } else if (IsLineBreak(element)) {
    index = element->XY.Y + element->LH < y ? 1 : 0;
  }
  const int boundary = OffsetOf(editor, element, index);
  // The hit test answers the nearest character boundary; the character
  // under the point is the one whose box holds it, next to that boundary.
  for (const int candidate : {boundary, boundary - 1, boundary + 1}) {
    if (const std::optional<TRect> box = CharacterBox(editor, candidate); box && box->Contains({x, p.Y}))
      return candidate;
  }
  return boundary;
}

QString TAccessibleText::Attributes(const TKestRichEditor& editor, const TSystemColorTable& colors, int offset,
                                    TTextRange& run) const {
  const int length = Length();
  if (length == 0) {
    run = {0, 0};
    return {};
  }
  offset = std::clamp(offset, 0, length - 1);
  const int i = ElementAt(offset);
  const TREElement& element = *editor.ElementAt(i);
  const QString attributes = AttributesOf(editor, colors, element);
  const TTextRange paragraph = Paragraph(offset);
  // Whether the characters of element j read with the same attributes:
  // elements sharing a style record do without building the string.
  const auto alike = [&](int j) {
    const TREElement& other = *editor.ElementAt(j);
    if (other.SameStyle(element) && MarkedMisspelt(other) == MarkedMisspelt(element)) return true;
    return AttributesOf(editor, colors, other) == attributes;
  };
  int first = i;
  for (int j = i - 1; j >= 0 && End(j) > paragraph.Start; --j) {
    if (Start(j) == End(j)) continue;
    if (!alike(j)) break;
    first = j;
  }
  int last = i;
  for (int j = i + 1; j < FCount && Start(j) < paragraph.End; ++j) {
    if (Start(j) == End(j)) continue;
    if (!alike(j)) break;
    last = j;
  }
  run = {Start(first), End(last)};
  return attributes;
}

}  // namespace kest
