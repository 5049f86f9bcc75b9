// The document notation's parser and printer, snapshots, and the typing
// helper of the engine tests.
#include "EngineDocument.h"

#include <algorithm>
#include <stdexcept>

#include "editor/platform/Utf.h"

namespace kest::testing {
namespace {

// Builds elements from a one-line text notation and prints them back the same way, so tests can
// state and compare whole documents as strings. Parsing cuts the notation at each '|', then
// ParseElement reads the brace prefixes, has MakeClass create the element for an angle-bracket
// tag, and applies the attributes. Describe goes the other way, and LoadWithCaret and
// ShowWithCaret lay caret and selection markers over both directions. A new class or attribute
// must be added to the parsing and the printing side alike, or a document no longer comes back as
// it was written. Type edits a loaded document at its caret, with undo recorded first.
std::unique_ptr<TREElement> MakeClass(const std::string& tag) {
  if (tag == "<line>") return std::make_unique<TLineElement>();
  if (tag == "<tab>") return std::make_unique<TTabElement>();
  if (tag == "<persist>") return std::make_unique<TTabPersistElement>();
  if (tag == "<pic>") return std::make_unique<TPictureElement>();
  // rfind with position 0 only tests for the prefix. In "<pic:12x5>" the 'x' is at 7, so the width
  // is the two characters from 5, "12", and the height is read from "5>", where stoi stops at the
  // bracket.
  if (tag.rfind("<pic:", 0) == 0) {
    auto pic = std::make_unique<TPictureElement>();
    const size_t x = tag.find('x');
    pic->Picture.LoadFromBytes(PngHeader(std::stoi(tag.substr(5, x - 5)), std::stoi(tag.substr(x + 1))));
    return pic;
  }
  if (tag == "<named>") return std::make_unique<TNamedPictureElement>();
  if (tag == "<emoticon>") return std::make_unique<TEmoticonPictureElement>();
  if (tag == "<graphic>") return std::make_unique<TGraphicElement>();
  if (tag == "<bullet>") return std::make_unique<TBulletElement>();
  if (tag == "<start>") return std::make_unique<TBulletStart>();
  if (tag == "<end>") return std::make_unique<TBulletEnd>();
  if (tag == "<table>") return std::make_unique<TTableElement>();
  if (tag == "<base>") return std::make_unique<TREElement>();
  throw std::invalid_argument("unknown element " + tag);
}

// Sets one attribute on a finished element. The flags that live on the text class go through a
// reference cast, so {err}, {upper}, {lower} or {rule} on another class throws std::bad_cast. An
// empty name is let through, which is what makes "{}" a plain empty run; other unknown names
// throw, so a typo in a test does not pass unnoticed.
void ApplyAttribute(TREElement& e, const std::string& name, const std::string& value) {
  if (name == "b") e.EditStyle()->Font.Style.Include(TFontStyle::fsBold);
  else if (name == "i") e.EditStyle()->Font.Style.Include(TFontStyle::fsItalic);
  else if (name == "u") e.EditStyle()->Font.Style.Include(TFontStyle::fsUnderline);
  else if (name == "s") e.EditStyle()->Font.Style.Include(TFontStyle::fsStrikeOut);
  else if (name == "err") dynamic_cast<TTextElement&>(e).Error = true;
  else if (name == "hl") e.EditStyle()->Highlight = true;
  else if (name == "sub") e.EditStyle()->Baseline = tbSubscript;
  else if (name == "sup") e.EditStyle()->Baseline = tbSuperScript;
  else if (name == "center") e.EditStyle()->Alignment = taCenter;
  else if (name == "right") e.EditStyle()->Alignment = taRightJustify;
  else if (name == "indent") e.EditStyle()->Indent = std::stoi(value);
  else if (name == "color") e.EditStyle()->Color = static_cast<TColor>(std::stoul(value));
  else if (name == "textcolor") e.EditStyle()->TextColor = static_cast<TColor>(std::stoul(value));
  else if (name == "url") e.EditStyle()->URL = FromUtf8(value);
  else if (name == "merge") e.EditStyle()->MergeRef = FromUtf8(value);
  else if (name == "font") e.EditStyle()->Font.Name = FromUtf8(value);
  else if (name == "size") e.EditStyle()->Font.SetSize(std::stoi(value));
  else if (name == "upper") dynamic_cast<TTextElement&>(e).StyleTag = 1;
  else if (name == "lower") dynamic_cast<TTextElement&>(e).StyleTag = 2;
  else if (name == "rule") dynamic_cast<TTextElement&>(e).Line = true;
  else if (name == "hint") e.EditStyle()->Hint = FromUtf8(value);
  else if (!name.empty()) throw std::invalid_argument("unknown attribute " + name);
}

}  // namespace

// Collects the attributes first, because the element they apply to is only known from what follows
// the last prefix. "{b}{size:12}ab" gives the pairs (b, "") and (size, "12") and then a text run
// "ab". Text that starts with '<' is taken as a class tag and throws if the tag is unknown.
std::unique_ptr<TREElement> ParseElement(const std::string& token) {
  std::vector<std::pair<std::string, std::string>> attributes;
  size_t at = 0;
  while (at < token.size() && token[at] == '{') {
    const size_t end = token.find('}', at);
    const std::string body = token.substr(at + 1, end - at - 1);
    // Only the first colon separates name and value, so a URL value keeps the colons of its own.
    const size_t colon = body.find(':');
    attributes.emplace_back(body.substr(0, colon), colon == std::string::npos ? "" : body.substr(colon + 1));
    at = end + 1;
  }
  const std::string rest = token.substr(at);
  std::unique_ptr<TREElement> element;
  if (rest == "\n") {
    element = std::make_unique<TLineBreakElement>();
  } else if (!rest.empty() && rest.front() == '<') {
    element = MakeClass(rest);
  } else {
    element = std::make_unique<TTextElement>();
    element->Text = FromUtf8(rest);
  }
  for (const auto& [name, value] : attributes) ApplyAttribute(*element, name, value);
  return element;
}

void AppendDocument(TContext& context, const std::string& notation) {
  size_t from = 0;
  // The comparison includes the end of the string, so a notation ending in '|' adds a last empty
  // run: "a|" gives "a" and "". An empty notation adds no element at all.
  while (from <= notation.size() && !notation.empty()) {
    size_t bar = notation.find('|', from);
    if (bar == std::string::npos) bar = notation.size();
    context.Content.push_back(ParseElement(notation.substr(from, bar - from)));
    from = bar + 1;
  }
}

void LoadDocument(TKestRichEditorBase& editor, const std::string& notation) {
  editor.Clear();
  AppendDocument(editor.Context(), notation);
}

namespace {

// Length of the attribute prefixes ({...}) that open a token.
size_t PrefixLength(const std::string& token) {
  size_t at = 0;
  while (at < token.size() && token[at] == '{') {
    const size_t end = token.find('}', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return at;
}

std::vector<std::string> SplitTokens(const std::string& notation) {
  std::vector<std::string> tokens;
  if (notation.empty()) return tokens;
  size_t from = 0;
  // Keeps the same rule for a trailing '|' as AppendDocument, so that token numbers and element
  // indices agree between the two loaders.
  while (from <= notation.size()) {
    size_t bar = notation.find('|', from);
    if (bar == std::string::npos) bar = notation.size();
    tokens.push_back(notation.substr(from, bar - from));
    from = bar + 1;
  }
  return tokens;
}

}  // namespace

// Works in two passes. The first strips the markers from each token, parses the rest and notes
// every marker as an element number and an index; the second sets caret and selection once all
// elements are in the content and can be looked up by number.
void LoadWithCaret(TKestRichEditorBase& editor, const std::string& notation) {
  editor.Clear();
  struct TMark {
    char Kind;
    int Element;
    int Index;
  };
  std::vector<TMark> marks;
  const std::vector<std::string> tokens = SplitTokens(notation);
  for (size_t t = 0; t < tokens.size(); ++t) {
    std::string clean;
    std::vector<std::pair<char, size_t>> at;
    for (char c : tokens[t]) {
      // The offset is taken in the stripped token, so earlier markers do not count: in "a[b^" the
      // '[' gets 1 and the '^' gets 2.
      if (c == '^' || c == '[' || c == ']') at.emplace_back(c, clean.size());
      else clean += c;
    }
    // A token that held only a marker is an empty text run.
    auto element = ParseElement(clean);
    const size_t prefix = PrefixLength(clean);
    for (const auto& [kind, offset] : at) {
      int index = 0;
      if (IsText(element.get())) {
        // Turns the UTF-8 byte offset into an index in UTF-16 units, which is how element text is
        // stored. For "{b}é^" the prefix is 3 and the offset 5; the two bytes between them are one
        // unit, so the index is 1. A marker ahead of or inside the prefix means 0.
        index = offset <= prefix ? 0 : static_cast<int>(FromUtf8(clean.substr(prefix, offset - prefix)).size());
      } else {
        index = offset <= prefix ? 0 : 1;
      }
      marks.push_back({kind, static_cast<int>(t), index});
    }
    editor.Context().Content.push_back(std::move(element));
  }
  for (const TMark& mark : marks) {
    TREElement* element = editor.ElementAt(mark.Element);
    if (mark.Kind == '^') editor.Caret().MoveTo(element, mark.Index);
    if (mark.Kind == '[') editor.Selection().SetFrom(element, mark.Index);
    if (mark.Kind == ']') editor.Selection().SetTo(element, mark.Index);
  }
  // Only '[' counts as a given selection. Without it CaretToSelection runs, and it must come after
  // the loop, when the caret has its place; with it the call is skipped so that the ends just set
  // stay.
  const bool selected = std::any_of(marks.begin(), marks.end(), [](const TMark& m) { return m.Kind == '['; });
  if (!selected) editor.CaretToSelection();
}

// Describes each element on its own and then inserts the markers that belong to it, so the output
// can be fed to LoadWithCaret again. Elements are matched by address, and selection ends are shown
// only while the editor reports a text selection.
std::string ShowWithCaret(const TKestRichEditorBase& editor) {
  const TContext& context = editor.Context();
  std::string out;
  for (size_t i = 0; i < context.Content.size(); ++i) {
    const TREElement& e = *context.Content[i];
    std::string token = Describe(e);
    std::vector<std::pair<int, char>> marks;
    if (editor.Caret().Element == &e) marks.emplace_back(editor.Caret().CharIndex(), '^');
    if (editor.HasTextSelection()) {
      if (editor.Selection().FromElement() == &e) marks.emplace_back(editor.Selection().FromChar(), '[');
      if (editor.Selection().ToElement() == &e) marks.emplace_back(editor.Selection().ToChar(), ']');
    }
    if (IsText(&e)) {
      // Left to right, each marker shifting the ones after it; markers at
      // one index show in the order start, caret, end.
      auto rank = [](char kind) { return kind == '[' ? 0 : kind == '^' ? 1 : 2; };
      std::stable_sort(marks.begin(), marks.end(), [&rank](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : rank(a.second) < rank(b.second);
      });
      // What precedes the text is found by subtraction: "{b}ab" has 5 bytes, 2 of them text, so
      // markers count from 3. For an empty run shown as "{}" they go behind the braces, as in
      // "{}^".
      const size_t prefix = token == "{}" ? 2 : token.size() - ToUtf8(e.Text).size();
      size_t shift = 0;
      for (const auto& [index, kind] : marks) {
        // An index outside the text is pulled to its nearest end, so a stale position still
        // prints. The shift adds one byte for each marker already inserted: "abc" with '[' at 1
        // and '^' at 2 becomes "a[bc" and then "a[b^c".
        const size_t cut = std::min(static_cast<size_t>(std::max(index, 0)), e.Text.size());
        token.insert(prefix + ToUtf8(e.Text.substr(0, cut)).size() + shift++, 1, kind);
      }
    } else {
      // Right to left, so earlier offsets stay valid.
      std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      for (const auto& [index, kind] : marks) {
        const size_t brace = token.rfind('}');
        // Index 0 goes behind the attribute prefixes but ahead of the tag, as in "{b}^<tab>"; any
        // other index goes to the end of the token.
        token.insert(index == 0 ? (brace == std::string::npos ? 0 : brace + 1) : token.size(), 1, kind);
      }
    }
    if (i > 0) out += '|';
    out += token;
  }
  return out;
}

std::string Indented(const std::string& notation) {
  std::string out;
  bool inList = false;
  const std::vector<std::string> tokens = SplitTokens(notation);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    // Both flags are updated before the token is written, so the start element gets the indent and
    // the end element does not: "<start>|b|<end>" becomes "{indent:24}<start>|{indent:24}b|<end>".
    if (token.find("<start>") != std::string::npos) inList = true;
    if (token.find("<end>") != std::string::npos) inList = false;
    if (i > 0) out += '|';
    out += (inList ? "{indent:24}" : "") + token;
  }
  return out;
}

// Prints attributes in one fixed order, whatever order they were parsed in: "{i}{b}x" comes back
// as "{b}{i}x". Expected strings in tests have to follow the order of these lines, since documents
// are compared as text.
std::string Describe(const TREElement& e) {
  std::string out;
  const TFont defaults;
  const auto& style = e.Style().Font.Style;
  if (style.Contains(TFontStyle::fsBold)) out += "{b}";
  if (style.Contains(TFontStyle::fsItalic)) out += "{i}";
  if (style.Contains(TFontStyle::fsUnderline)) out += "{u}";
  if (style.Contains(TFontStyle::fsStrikeOut)) out += "{s}";
  if (const auto* text = dynamic_cast<const TTextElement*>(&e); text != nullptr && text->Error) out += "{err}";
  if (e.Style().Highlight) out += "{hl}";
  if (e.Style().Baseline == tbSubscript) out += "{sub}";
  if (e.Style().Baseline == tbSuperScript) out += "{sup}";
  if (e.Style().Alignment == taCenter) out += "{center}";
  if (e.Style().Alignment == taRightJustify) out += "{right}";
  if (e.Style().Indent != 0) out += "{indent:" + std::to_string(e.Style().Indent) + "}";
  // The default colour depends on the class: black for a line element, none for the rest. Using
  // one default for both would print a colour prefix on untouched elements.
  const TColor defaultColor = dynamic_cast<const TLineElement*>(&e) != nullptr ? clBlack : clNone;
  if (e.Style().Color != defaultColor) out += "{color:" + std::to_string(e.Style().Color) + "}";
  if (e.Style().TextColor != clBlack) out += "{textcolor:" + std::to_string(e.Style().TextColor) + "}";
  if (!e.Style().URL.empty()) out += "{url:" + ToUtf8(e.Style().URL) + "}";
  if (!e.Style().MergeRef.empty()) out += "{merge:" + ToUtf8(e.Style().MergeRef) + "}";
  if (e.Style().Font.Name != defaults.Name) out += "{font:" + ToUtf8(e.Style().Font.Name) + "}";
  if (e.Style().Font.Height != defaults.Height) out += "{size:" + std::to_string(e.Style().Font.Size()) + "}";
  if (const auto* text = dynamic_cast<const TTextElement*>(&e)) {
    if (text->StyleTag == 1) out += "{upper}";
    if (text->StyleTag == 2) out += "{lower}";
    if (text->Line) out += "{rule}";
  }
  if (!e.Style().Hint.empty()) out += "{hint:" + ToUtf8(e.Style().Hint) + "}";
  const std::u16string_view cn = e.CN();
  if (cn == u"TTextElement") {
    // The braces stand in only when nothing else was printed; an empty bold run is already visible
    // as "{b}".
    out += e.Text.empty() && out.empty() ? "{}" : ToUtf8(e.Text);
  } else if (cn == u"TLineBreakElement") {
    out += "\n";
  } else if (const auto* pic = dynamic_cast<const TPictureElement*>(&e)) {
    out += pic->Picture.Empty() ? "<pic>"
                                : "<pic:" + std::to_string(pic->Picture.Width()) + "x" +
                                      std::to_string(pic->Picture.Height()) + ">";
  } else {
    static const std::pair<const char16_t*, const char*> tags[] = {
        {u"TLineElement", "<line>"},   {u"TTabElement", "<tab>"},         {u"TTabPersistElement", "<persist>"},
        {u"TNamedPictureElement", "<named>"}, {u"TEmoticonPictureElement", "<emoticon>"},
        {u"TGraphicElement", "<graphic>"}, {u"TBulletElement", "<bullet>"}, {u"TBulletStart", "<start>"},
        {u"TBulletEnd", "<end>"},      {u"TTableElement", "<table>"},     {u"TREElement", "<base>"}};
    // A class name not in the table adds nothing, so such an element shows just its attributes.
    for (const auto& [name, tag] : tags) {
      if (cn == name) out += tag;
    }
  }
  return out;
}

std::string Describe(const TElementList& content) {
  std::string out;
  for (size_t i = 0; i < content.size(); ++i) {
    if (i > 0) out += '|';
    out += Describe(*content[i]);
  }
  return out;
}

TDocumentSnapshot Snapshot(const TKestRichEditorBase& editor) {
  const TContext& context = editor.Context();
  // The values fill the snapshot by position, and most are plain ints, so their order must match
  // the fields of TDocumentSnapshot. The result holds text and indices instead of element pointers
  // and stays comparable after the content changes.
  return {Describe(context.Content),
          context.IndexOf(editor.Caret().Element),
          editor.Caret().CharIndex(),
          context.IndexOf(editor.Selection().FromElement()),
          editor.Selection().FromChar(),
          context.IndexOf(editor.Selection().ToElement()),
          editor.Selection().ToChar()};
}

TDocumentSnapshot Snapshot(const TContext& context) {
  return {Describe(context.Content),
          context.IndexOf(context.Caret.Element),
          context.Caret.CharIndex(),
          context.IndexOf(context.Selection.FromElement()),
          context.Selection.FromChar(),
          context.IndexOf(context.Selection.ToElement()),
          context.Selection.ToChar()};
}

// GoogleTest picks this function up by its name when a comparison fails. Line breaks are written
// as a backslash and an n to keep the message on one line.
void PrintTo(const TDocumentSnapshot& s, std::ostream* os) {
  std::string elements;
  for (char c : s.Elements) elements += c == '\n' ? std::string("\\n") : std::string(1, c);
  *os << "[" << elements << "] caret (" << s.CaretElement << "," << s.CaretIndex << ") selection (" << s.FromElement
      << "," << s.FromChar << ")-(" << s.ToElement << "," << s.ToChar << ")";
}

std::vector<uint8_t> PngHeader(int width, int height) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int value : {width, height}) {
    // PNG stores its sizes with the high byte first, four bytes each: 300 becomes 0, 0, 1, 44. The
    // data ends after width and height, 24 bytes in all.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  return bytes;
}

void Type(TKestRichEditorBase& editor, const std::u16string& text) {
  // Has to come before any change below, so that a step started here holds the document as it was
  // before the typing.
  editor.RecordTypingUndo();
  TCaret& caret = editor.Caret();
  TREElement* element = caret.Element;
  // With no text run at the caret a new one is made: at the end of the document if the caret has
  // no element, else before the element for index 0 and after it for a higher one. With the caret
  // behind a tab that is element 2, the run becomes element 3.
  if (!IsText(element)) {
    auto run = std::make_unique<TTextElement>();
    // The address is kept because the insert below takes over ownership and leaves the unique
    // pointer empty.
    TREElement* added = run.get();
    const int at = element == nullptr ? editor.ElementCount()
                                      : editor.IndexOfElement(element) + (caret.CharIndex() > 0 ? 1 : 0);
    editor.Context().Content.insert(editor.Context().Content.begin() + at, std::move(run));
    editor.NoteLayoutChange(at, 0, 1);
    caret.MoveTo(added, 0);
    element = added;
  }
  // Limits the caret index to the text, so 5 in "ab" inserts at 2 and a negative index at 0. The
  // caret then ends behind the new text: " teh" typed at 1 leaves it at 5.
  const size_t at = std::min(static_cast<size_t>(std::max(caret.CharIndex(), 0)), element->Text.size());
  element->Text.insert(at, text);
  caret.SetCharIndex(static_cast<int>(at + text.size()));
  editor.SetLastAddedElement(element);
  editor.SetModified(true);
  // Comes last, since it works from the caret that was just moved.
  editor.CaretToSelection();
}

}  // namespace kest::testing
