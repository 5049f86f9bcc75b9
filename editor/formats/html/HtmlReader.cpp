// The HTML reader's forward scan: text, character references and tags, with
// a stack of open tags that remembers the format each one changed.
#include "editor/formats/html/HtmlReader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "editor/platform/Utf.h"
#include "editor/formats/FileWriting.h"
#include "editor/formats/NativeLoad.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/TextEncoding.h"
#include "editor/formats/html/CssStyle.h"
#include "editor/formats/html/HtmlBuilder.h"
#include "editor/formats/html/HtmlColors.h"
#include "editor/formats/html/HtmlEntities.h"
#include "editor/formats/html/HtmlInsert.h"
#include "editor/formats/html/HtmlPictureSource.h"
#include "editor/formats/html/HtmlTag.h"
#include "editor/formats/html/HtmlWriter.h"

namespace kest {
namespace {

bool IsOneOf(std::u16string_view name, std::initializer_list<std::u16string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Tags that never have content or a closing tag.
bool IsVoid(std::u16string_view name) {
  return IsOneOf(name, {u"br", u"img", u"hr", u"meta", u"link", u"input", u"col", u"area", u"base", u"wbr", u"source",
                        u"embed", u"param", u"track", u"basefont"});
}

// Tags that start and end a paragraph.
bool IsBlock(std::u16string_view name) {
  return IsOneOf(name, {u"p", u"div", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"blockquote", u"center", u"pre",
                        u"address", u"article", u"section", u"header", u"footer", u"nav", u"aside", u"main",
                        u"figure", u"figcaption", u"dl", u"dt", u"dd", u"table", u"tr", u"caption", u"form",
                        u"fieldset", u"hr", u"li", u"ul", u"ol", u"tbody", u"thead", u"tfoot"});
}

// Tags whose content is not text of the document.
bool IsSkippedContent(std::u16string_view name) {
  return IsOneOf(name, {u"script", u"style", u"title", u"xml", u"textarea", u"template", u"noscript"});
}

// A whole non-negative number, optionally followed by "px"; nullopt for
// anything else ("+1", "50%", "auto").
std::optional<int> PlainNumber(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  if (s.size() > 2 && (s.ends_with(u"px") || s.ends_with(u"PX"))) s.remove_suffix(2);
  if (s.empty() || s.size() > 7) return std::nullopt;
  int value = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

std::optional<TAlignment> AlignmentFrom(std::u16string_view value) {
  const std::u16string v = CssLower(value);
  if (v == u"center" || v == u"middle") return taCenter;
  if (v == u"right" || v == u"end") return taRightJustify;
  if (v == u"left" || v == u"start" || v == u"justify") return taLeftJustify;
  return std::nullopt;
}

class THtmlReader {
 public:
  THtmlReader(TKestRichEditorBase& editor, const THtmlReadOptions& options) : FEditor(editor), FOptions(options) {
    const TFont& font = editor.GetDefaultFont();
    FFormat.Font = font;
    FFormat.TextColor = font.Color;
  }

  // Returns the position the scan stopped at.
  size_t Read(std::u16string_view text) {
    FText = text;
    size_t i = 0;
    while (i < text.size()) {
      const char16_t c = text[i];
      if (c == u'<' && StartsTag(i)) {
        const std::optional<THtmlTag> tag = ReadHtmlTag(text, i);
        if (!tag) return i;  // cut off by the end of the text
        FSuppressed = false;
        i = HandleTag(*tag);
        continue;
      }
      if (FSuppressed) {
        ++i;
        continue;
      }
      if (FSingleSpace && c > u' ') {
        // The content of an "Apple-..." span stands for one space.
        while (i < text.size() && !(text[i] == u'<' && StartsTag(i))) ++i;
        AddContent(u" ");
        continue;
      }
      if (c == u'&') {
        std::u16string piece;
        i = DecodeCharacterReference(text, i, piece);
        AddContent(piece);
        continue;
      }
      if (c <= u' ' && InPre()) {
        // Preformatted text keeps its spaces and line breaks; a tab goes to
        // the next multiple of eight columns.
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
          LineBreak();
          FPreColumn = 0;
        } else if (c == u'\t') {
          const int spaces = 8 - FPreColumn % 8;
          AddContent(std::u16string(static_cast<size_t>(spaces), u' '));
          FPreColumn += spaces;
        } else if (c != u'\r') {
          AddContent(u" ");
          ++FPreColumn;
        }
        ++i;
        continue;
      }
      if (c <= u' ') {
        if (!FAtLineStart) FPendingSpace = true;
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end < text.size() && text[end] > u' ' && text[end] != u'<' && text[end] != u'&') ++end;
      AddContent(text.substr(i, end - i));
      FPreColumn += static_cast<int>(end - i);
      i = end;
    }
    return text.size();
  }

  void Finish() {
    if (FListDepth > 0) FBuilder.AddListEnd(FFormat);  // a list the text left open
    else if (FPendingBreak) FBuilder.AddBreak(FFormat);
  }

  TElementList Take() { return FBuilder.Take(); }

 private:
  // Every open tag with the state from before it, restored by its closing
  // tag. The tag itself is kept so that it can be applied again.
  struct TOpenTag {
    THtmlTag Tag;
    THtmlFormat Format;
    TAlignment Alignment;
    int Margin;
    bool SingleSpace;
  };
  // Deeper nesting is read without remembering the tags.
  static constexpr size_t kMaxOpenTags = 1024;

  // A "<" starts a tag before a letter, "/", "!" or "?"; otherwise it is text.
  [[nodiscard]] bool StartsTag(size_t at) const {
    if (at + 1 >= FText.size()) return true;
    const char16_t c = FText[at + 1];
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'/' || c == u'!' || c == u'?';
  }

  // --- content ---
  void BeginContent() {
    FBlockStart = false;
    if (FEmptyLine) {
      // "<p><br>text": the empty line comes first.
      FBuilder.AddBreak(FFormat);
      FEmptyLine = false;
      FParagraphOpen = false;
    }
    if (FPendingBreak) {
      FBuilder.AddBreak(FFormat);
      FPendingBreak = false;
      FPendingSpace = false;
      FParagraphOpen = false;
    }
    if (!FParagraphOpen) {
      FBuilder.SetParagraph(FAlignment, FMargin);
      FParagraphOpen = true;
    } else if (FAtLineStart && FAlignment != FBuilder.Alignment()) {
      FBuilder.AlignItem(FAlignment);
    }
    if (FPendingSpace) {
      FBuilder.AddText(u" ", FFormat);
      FPendingSpace = false;
    }
  }

  void AddContent(std::u16string_view text) {
    if (text.empty()) return;
    BeginContent();
    FBuilder.AddText(text, FFormat);
    FAtLineStart = false;
  }

  // White space seen before a format change belongs to the text before it.
  void FlushPendingSpace() {
    if (FPendingSpace) BeginContent();
  }

  // A paragraph ends here unless it is empty.
  void BlockBoundary() {
    if (!FAtLineStart || FEmptyLine) {
      FPendingBreak = true;
      FAtLineStart = true;
    }
    FEmptyLine = false;
    FBlockStart = false;
    FPendingSpace = false;
  }

  void LineBreak() {
    FBuilder.AddBreak(FFormat);
    FPendingBreak = false;
    FPendingSpace = false;
    FAtLineStart = true;
    FParagraphOpen = false;
    FEmptyLine = false;
    FBlockStart = false;
  }

  // "<br>" as the first thing in a block: the block is one empty line
  // ("<p><br></p>", as word processors write an empty paragraph), ended by
  // the block's end like a line with text.
  void EmptyLine() {
    if (FPendingBreak) {
      FBuilder.AddBreak(FFormat);
      FPendingBreak = false;
      FParagraphOpen = false;
    }
    FPendingSpace = false;
    FEmptyLine = true;
    FBlockStart = false;
  }

  // --- the stack of open tags ---
  // Remembers the state and applies the tag's formatting; false (nothing
  // applied) when the nesting is too deep.
  bool Push(const THtmlTag& tag) {
    if (FOpen.size() >= kMaxOpenTags) return false;
    FOpen.push_back({tag, FFormat, FAlignment, FMargin, FSingleSpace});
    ++FOpenCount[tag.Name];
    return true;
  }

  // Closes the innermost open tag of that name. Tags opened inside it and
  // not closed yet are applied again after it, as browsers do for
  // misnested formatting ("<font><a></font>" keeps the link); when a block
  // closes, only the character formatting inside it carries on.
  void PopTo(const std::u16string& name) {
    const auto count = FOpenCount.find(name);
    if (count == FOpenCount.end() || count->second == 0) return;
    std::vector<TOpenTag> inside;
    while (!FOpen.empty()) {
      TOpenTag top = std::move(FOpen.back());
      FOpen.pop_back();
      --FOpenCount[top.Tag.Name];
      FFormat = top.Format;
      FAlignment = top.Alignment;
      FMargin = top.Margin;
      FSingleSpace = top.SingleSpace;
      if (top.Tag.Name == name) break;
      inside.push_back(std::move(top));
    }
    const bool blockClosed = IsBlock(name);
    for (auto it = inside.rbegin(); it != inside.rend(); ++it) {
      if (blockClosed && IsBlock(it->Tag.Name)) continue;
      if (!Push(it->Tag)) break;
      if (IsBlock(it->Tag.Name)) BlockAttributes(it->Tag);
      ApplyFormatting(it->Tag);
    }
  }

  // The innermost open tag among names, searched down to a list tag.
  [[nodiscard]] bool OpenInsideList(std::u16string_view name) const {
    for (auto it = FOpen.rbegin(); it != FOpen.rend() && it - FOpen.rbegin() < 64; ++it) {
      if (it->Tag.Name == name) return true;
      if (it->Tag.Name == u"ul" || it->Tag.Name == u"ol") return false;
    }
    return false;
  }

  // --- tags ---
  size_t HandleTag(const THtmlTag& tag) {
    const std::u16string& name = tag.Name;
    if (name.empty() || name == u"!--" || name[0] == u'!' || name[0] == u'?') return tag.End;
    if (name[0] == u'/') {
      CloseTag(name.substr(1));
      return tag.End;
    }
    if (IsSkippedContent(name)) {
      const size_t close = FindClosingTag(FText, tag.End, name);
      if (close != std::u16string_view::npos) return close;
      FSuppressed = true;  // no closing tag: text up to the next tag is dropped
      return tag.End;
    }
    OpenTag(tag);
    // A line break right after "<pre>" is not part of its text.
    if (name == u"pre") {
      FPreColumn = 0;
      if (tag.End < FText.size() && FText[tag.End] == u'\r') return tag.End + (tag.End + 1 < FText.size() && FText[tag.End + 1] == u'\n' ? 2 : 1);
      if (tag.End < FText.size() && FText[tag.End] == u'\n') return tag.End + 1;
    }
    return tag.End;
  }

  // Inside an open "<pre>".
  [[nodiscard]] bool InPre() const {
    const auto count = FOpenCount.find(u"pre");
    return count != FOpenCount.end() && count->second > 0;
  }

  void OpenTag(const THtmlTag& tag) {
    const std::u16string& name = tag.Name;
    if (name == u"br") {
      if (FBlockStart) EmptyLine();
      else LineBreak();
      return;
    }
    if (name == u"img") {
      Picture(tag);
      return;
    }
    if (name == u"body") {
      Body(tag);
      return;
    }
    if (name == u"td" || name == u"th") {
      // Cells of a row read as words of one paragraph.
      if (!FAtLineStart) FPendingSpace = true;
      if (Push(tag)) ApplyFormatting(tag);
      return;
    }
    if (name == u"ul" || name == u"ol") {
      ListStart(tag);
      return;
    }
    if (name == u"li" && FListDepth > 0) {
      ListItem(tag);
      return;
    }
    if (IsBlock(name)) {
      BlockBoundary();
      if (name == u"p" && !FOpen.empty() && FOpen.back().Tag.Name == u"p") PopTo(u"p");
      if (IsVoid(name) || !Push(tag)) return;
      BlockAttributes(tag);
      ApplyFormatting(tag);
      FBlockStart = true;
      return;
    }
    if (IsVoid(name)) return;
    FlushPendingSpace();
    if (Push(tag)) ApplyFormatting(tag);
  }

  void CloseTag(const std::u16string& name) {
    if (name == u"ul" || name == u"ol") {
      ListEnd(name);
      return;
    }
    if (name == u"td" || name == u"th") {
      PopTo(name);
      if (!FAtLineStart) FPendingSpace = true;
      return;
    }
    if (name == u"li" && FListDepth > 0) {
      PopTo(name);
      FPendingBreak = true;
      FPendingSpace = false;
      FAtLineStart = true;
      FEmptyLine = false;
      FBlockStart = false;
      return;
    }
    if (IsBlock(name)) {
      BlockBoundary();
      PopTo(name);
      return;
    }
    // White space before the end of the body shows nothing, as in a browser
    // (the clipboard envelope puts line breaks there).
    if (name == u"body" || name == u"html") FPendingSpace = false;
    FlushPendingSpace();
    PopTo(name);
  }

  // Paragraph attributes of a block tag: alignment and left margin.
  void BlockAttributes(const THtmlTag& tag) {
    if (tag.Name == u"center") FAlignment = taCenter;
    if (const auto align = tag.Attribute(u"align"))
      if (const auto a = AlignmentFrom(*align)) FAlignment = *a;
    if (const auto style = tag.Attribute(u"style")) {
      for (const TCssDeclaration& d : ParseCssDeclarations(*style)) {
        if (d.Property == u"text-align") {
          if (const auto a = AlignmentFrom(d.Value)) FAlignment = *a;
        } else if (d.Property == u"margin-left") {
          FMargin = std::clamp(FMargin + CssLengthPixels(d.Value).value_or(0), 0, 0xFFFF);
        }
      }
    }
  }

  // Character formatting of any tag: its own meaning and its attributes.
  void ApplyFormatting(const THtmlTag& tag) {
    const std::u16string& name = tag.Name;
    TFontStyles& style = FFormat.Font.Style;
    if (name == u"b" || name == u"strong") style.Include(TFontStyle::fsBold);
    else if (name == u"i" || name == u"em" || name == u"cite" || name == u"var" || name == u"dfn") style.Include(TFontStyle::fsItalic);
    else if (name == u"u" || name == u"ins") style.Include(TFontStyle::fsUnderline);
    else if (name == u"s" || name == u"strike" || name == u"del") style.Include(TFontStyle::fsStrikeOut);
    else if (name == u"sup") FFormat.Baseline = tbSuperScript;
    else if (name == u"sub") FFormat.Baseline = tbSubscript;
    else if (name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6') {
      static constexpr std::array<int, 6> kHeadingPoints{24, 18, 14, 12, 10, 8};
      style.Include(TFontStyle::fsBold);
      FFormat.Font.SetSize(kHeadingPoints[static_cast<size_t>(name[1] - u'1')]);
    } else if (name == u"a") {
      if (const auto href = tag.Attribute(u"href")) FFormat.URL = *href;
    } else if (name == u"font") {
      FontAttributes(tag);
    } else if (name == u"span" || name == u"div") {
      if (const auto c = tag.Attribute(u"class")) FSingleSpace = CssLower(*c).find(u"apple-") != std::u16string::npos;
    }
    if (const auto bg = tag.Attribute(u"bgcolor")) {
      const TColor color = ColorFromHTML(*bg);
      if (color != clNone) FFormat.Background = color;
    }
    if (const auto css = tag.Attribute(u"style")) ApplyStyle(*css);
  }

  void FontAttributes(const THtmlTag& tag) {
    if (const auto color = tag.Attribute(u"color")) {
      const TColor c = ColorFromHTML(*color);
      if (c != clNone) FFormat.TextColor = c;
    }
    if (const auto face = tag.Attribute(u"face")) {
      const std::u16string family = CssFirstFontFamily(*face);
      if (!family.empty()) FFormat.Font.Name = family;
    }
    if (const auto size = tag.Attribute(u"size")) {
      // A relative size ("+1") or other malformed value is passed over.
      if (const auto n = PlainNumber(*size)) {
        static constexpr std::array<int, 7> kSizes{0, 6, 8, 10, 14, 18, 24};
        const int points = *n >= 1 && *n <= 6 ? kSizes[static_cast<size_t>(*n)] : *n;
        if (points >= 1 && points <= 1638) FFormat.Font.SetSize(points);
      }
    }
  }

  void ApplyStyle(std::u16string_view css) {
    TFontStyles& style = FFormat.Font.Style;
    for (const TCssDeclaration& d : ParseCssDeclarations(css)) {
      const std::u16string value = CssLower(d.Value);
      if (d.Property == u"font-weight") {
        const int weight = PlainNumber(value).value_or(value == u"bold" || value == u"bolder" ? 700 : 400);
        style.Set(TFontStyle::fsBold, weight >= 600);
      } else if (d.Property == u"font-style") {
        style.Set(TFontStyle::fsItalic, value.find(u"italic") != std::u16string::npos ||
                                            value.find(u"oblique") != std::u16string::npos);
      } else if (d.Property == u"text-decoration" || d.Property == u"text-decoration-line") {
        if (value.find(u"none") != std::u16string::npos) {
          style.Exclude(TFontStyle::fsUnderline);
          style.Exclude(TFontStyle::fsStrikeOut);
        }
        if (value.find(u"underline") != std::u16string::npos) style.Include(TFontStyle::fsUnderline);
        if (value.find(u"line-through") != std::u16string::npos) style.Include(TFontStyle::fsStrikeOut);
      } else if (d.Property == u"color") {
        const TColor c = ColorFromHTML(d.Value);
        if (c != clNone) FFormat.TextColor = c;
      } else if (d.Property == u"background-color" || d.Property == u"background") {
        BackgroundFrom(d.Value);
      } else if (d.Property == u"font-family") {
        const std::u16string family = CssFirstFontFamily(d.Value);
        if (!family.empty()) FFormat.Font.Name = family;
      } else if (d.Property == u"font-size") {
        if (const auto points = CssFontSizePoints(d.Value, FFormat.Font.Size())) FFormat.Font.SetSize(*points);
      } else if (d.Property == u"vertical-align") {
        if (value == u"super") FFormat.Baseline = tbSuperScript;
        else if (value == u"sub") FFormat.Baseline = tbSubscript;
        else if (value == u"baseline") FFormat.Baseline = tbRegular;
      }
    }
  }

  // A background colour, or "transparent"/"none"; in the shorthand the
  // first word that is a colour counts.
  void BackgroundFrom(std::u16string_view value) {
    const std::u16string lower = CssLower(value);
    if (lower == u"transparent" || lower == u"none" || lower == u"initial" || lower == u"inherit") {
      FFormat.Background = lower == u"inherit" ? FFormat.Background : clNone;
      return;
    }
    TColor color = ColorFromHTML(value);
    if (color == clNone) {
      // rgb(...) may hold spaces; try the words of the shorthand otherwise.
      size_t from = 0;
      while (from < lower.size() && color == clNone) {
        const size_t space = lower.find(u' ', from);
        color = ColorFromHTML(std::u16string_view(lower).substr(from, space == std::u16string::npos ? space : space - from));
        from = space == std::u16string::npos ? lower.size() : space + 1;
      }
    }
    if (color != clNone) FFormat.Background = color;
  }

  // BODY sets the editor's own font from its style, and the colours of the
  // text read.
  void Body(const THtmlTag& tag) {
    if (const auto bg = tag.Attribute(u"bgcolor")) {
      const TColor color = ColorFromHTML(*bg);
      if (color != clNone) FFormat.Background = color;
    }
    const auto css = tag.Attribute(u"style");
    if (!css) return;
    for (const TCssDeclaration& d : ParseCssDeclarations(*css)) {
      const std::u16string value = CssLower(d.Value);
      if (d.Property == u"font-size") {
        // A size of 0 (an editor font of the device default size) stays 0.
        const std::optional<int> points =
            value == u"0pt" || value == u"0" ? std::optional<int>(0) : CssFontSizePoints(d.Value, FFormat.Font.Size());
        if (points) {
          FEditor.Font.SetSize(*points);
          FFormat.Font.SetSize(*points);
        }
      } else if (d.Property == u"font-family") {
        const std::u16string family = CssFirstFontFamily(d.Value);
        if (!family.empty()) {
          FEditor.Font.Name = family;
          FFormat.Font.Name = family;
        }
      } else if (d.Property == u"font-style") {
        const bool italic = value.find(u"italic") != std::u16string::npos || value.find(u"oblique") != std::u16string::npos;
        FEditor.Font.Style.Set(TFontStyle::fsItalic, italic);
        FFormat.Font.Style.Set(TFontStyle::fsItalic, italic);
      } else if (d.Property == u"font-weight") {
        const bool bold = PlainNumber(value).value_or(value == u"bold" || value == u"bolder" ? 700 : 400) >= 600;
        FEditor.Font.Style.Set(TFontStyle::fsBold, bold);
        FFormat.Font.Style.Set(TFontStyle::fsBold, bold);
      } else if (d.Property == u"color") {
        const TColor c = ColorFromHTML(d.Value);
        if (c != clNone) FFormat.TextColor = c;
      } else if (d.Property == u"background-color") {
        BackgroundFrom(d.Value);
      }
    }
  }

  // --- lists ---
  static TBulletType ListStyleType(const THtmlTag& tag, TBulletType fallback) {
    std::u16string type = CssLower(tag.Attribute(u"type").value_or(u""));
    if (const auto css = tag.Attribute(u"style"))
      for (const TCssDeclaration& d : ParseCssDeclarations(*css))
        if (d.Property == u"list-style-type" || d.Property == u"list-style") type = CssLower(d.Value);
    if (type.find(u"square") != std::u16string::npos) return btSquare;
    if (type.find(u"disc") != std::u16string::npos || type.find(u"circle") != std::u16string::npos) return btCircle;
    if (type.find(u"decimal") != std::u16string::npos || type == u"1") return btNumber;
    return fallback;
  }

  void ListStart(const THtmlTag& tag) {
    const TBulletType type = ListStyleType(tag, tag.Name == u"ol" ? btNumber : btCircle);
    if (FListDepth == 0) {
      FlushPendingSpace();
      // A break ends the text before the list, and one more an empty line.
      if (!FBuilder.Empty() && (!IsLineBreak(FBuilder.Last()) || FPendingBreak || FEmptyLine))
        FBuilder.AddBreak(FFormat);
      FPendingBreak = false;
      FEmptyLine = false;
      FBlockStart = false;
      FPendingSpace = false;
      FAtLineStart = true;
      FBuilder.SetParagraph(FAlignment, FMargin);
      FParagraphOpen = true;
      FBuilder.AddListStart(FFormat);
      FItemCount = 0;
    } else {
      BlockBoundary();
    }
    ++FListDepth;
    FListTypes.push_back(type);
    if (!Push(tag)) return;
    BlockAttributes(tag);
    ApplyFormatting(tag);
  }

  void ListItem(const THtmlTag& tag) {
    if (OpenInsideList(u"li")) PopTo(u"li");
    FlushPendingSpace();
    if (FItemCount > 0) {
      FBuilder.AddBreak(FFormat);
      FParagraphOpen = false;
    }
    FPendingBreak = false;
    FPendingSpace = false;
    FAtLineStart = true;
    FEmptyLine = false;
    FBlockStart = false;
    if (Push(tag)) {
      BlockAttributes(tag);
      ApplyFormatting(tag);
    }
    FBuilder.SetParagraph(FAlignment, FMargin);
    FParagraphOpen = true;
    FBuilder.AddBullet(ListStyleType(tag, FListTypes.empty() ? btCircle : FListTypes.back()), FItemCount++, FFormat);
  }

  void ListEnd(const std::u16string& name) {
    if (FListDepth == 0) return;
    PopTo(name);
    --FListDepth;
    if (!FListTypes.empty()) FListTypes.pop_back();
    if (FListDepth > 0) {
      BlockBoundary();
      return;
    }
    FBuilder.AddListEnd(FFormat);
    FEmptyLine = false;
    FBlockStart = false;
    FPendingBreak = true;
    FPendingSpace = false;
    FAtLineStart = true;
  }

  // --- pictures ---
  void Picture(const THtmlTag& tag) {
    const std::u16string src = tag.Attribute(u"src").value_or(u"");
    std::optional<int> width = PlainNumber(tag.Attribute(u"width").value_or(u""));
    std::optional<int> height = PlainNumber(tag.Attribute(u"height").value_or(u""));
    if (const auto css = tag.Attribute(u"style")) {
      for (const TCssDeclaration& d : ParseCssDeclarations(*css)) {
        // Lengths in any absolute unit, or in ems of the text around the picture.
        const double em = std::max(1, FFormat.Font.Size() == 0 ? 12 : FFormat.Font.Size()) * 4.0 / 3.0;
        if (d.Property == u"width" && !width) width = CssLengthPixels(CssLower(d.Value), em);
        if (d.Property == u"height" && !height) height = CssLengthPixels(CssLower(d.Value), em);
      }
    }
    const bool sized = width && height && *width > 0 && *height > 0;
    TGDIPPicture picture;
    bool loaded = false;
    const TPictureSource source = ClassifyPictureSource(src, FOptions.BaseDirectory);
    if (source.Kind == TPictureSourceKind::psData) {
      if (!source.Bytes.empty()) {
        picture.LoadFromBytes(source.Bytes);
        loaded = true;
      }
    } else if (source.Kind == TPictureSourceKind::psLocalFile) {
      loaded = LoadPagePicture(source.Path, FOptions.BaseDirectory, picture);
      if (!loaded && FOptions.OnImageNotFound) {
        std::u16string replacement;
        FOptions.OnImageNotFound(src, replacement);
        if (!replacement.empty()) loaded = LoadLocalPicture(ToUtf8(replacement), picture);
      }
    }
    if (loaded) {
      BeginContent();
      TPictureElement* element = FBuilder.AddPicture(picture, 0, 0, FFormat);
      if (FEditor.GetVisibleWidth() > 0 && FEditor.GetVisibleHeight() > 0)
        element->FitToPage(FEditor.GetVisibleWidth(), FEditor.GetVisibleHeight());
      if (sized) {
        element->SetPictureWidth(*width);
        element->SetPictureHeight(*height);
      }
      if (const auto title = tag.Attribute(u"title")) element->EditStyle()->Hint = *title;
      FAtLineStart = false;
      return;
    }
    if (FOptions.PictureContainer != nullptr && !src.empty()) {
      if (const TGDIPPicture* named = FOptions.PictureContainer->FindPicture(src)) {
        BeginContent();
        FBuilder.AddGraphic(src, named->Width() + 4, named->Height() + 4, FFormat);
        FAtLineStart = false;
      }
    }
  }

  TKestRichEditorBase& FEditor;
  const THtmlReadOptions& FOptions;
  std::u16string_view FText;
  THtmlBuilder FBuilder;
  THtmlFormat FFormat;
  TAlignment FAlignment = taLeftJustify;
  int FMargin = 0;
  std::vector<TOpenTag> FOpen;
  std::map<std::u16string, int> FOpenCount;
  bool FAtLineStart = true;
  bool FPendingSpace = false;
  bool FPendingBreak = false;
  bool FParagraphOpen = false;
  bool FSuppressed = false;
  bool FSingleSpace = false;
  // A block was opened and nothing is in it yet.
  bool FBlockStart = false;
  // An empty line started by "<br>" at a block's start; the block's end or
  // the next content ends it.
  bool FEmptyLine = false;
  // The column in the current line of preformatted text, for tabs.
  int FPreColumn = 0;
  int FListDepth = 0;
  std::vector<TBulletType> FListTypes;
  int FItemCount = 0;
};

}  // namespace

TStreamResult ReadHTML(TKestRichEditorBase& editor, std::u16string_view html, const THtmlReadOptions& options) {
  if (html.empty()) return TStreamResult::Success(0);
  editor.BeginUpdate();
  THtmlReader reader(editor, options);
  const size_t read = reader.Read(html);
  reader.Finish();
  InsertElementList(editor, reader.Take());
  editor.EndUpdate();
  return TStreamResult::Success(read);
}

TStreamResult LoadFromHTMLBytes(TKestRichEditorBase& editor, const std::vector<uint8_t>& bytes,
                                const std::string& baseDirectory) {
  size_t mark = 0;
  const TTextEncoding encoding = DetectEncoding(bytes, mark);
  const std::u16string text = DecodeText(std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(mark), bytes.end()), encoding);
  editor.Clear();
  editor.ResetUndoRedo();
  THtmlReadOptions options;
  options.BaseDirectory = baseDirectory;
  const TStreamResult result = ReadHTML(editor, text, options);
  editor.TidyElements();
  return result;
}

TStreamResult LoadFromHTMLFile(TKestRichEditorBase& editor, const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) return TStreamResult::Failure(0, "cannot read " + fileName);
  // The page's own folder: its pictures load from there and below.
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  return LoadFromHTMLBytes(editor, bytes, folder.empty() ? std::string(".") : folder.string());
}

std::string HTMLBytes(TKestRichEditorBase& editor, const std::string& pictureFolder) {
  // UTF-8 with its byte order mark, so that readers do not guess the encoding.
  return "\xEF\xBB\xBF" + ToUtf8(ContentAsHTML(editor, pictureFolder));
}

bool SaveToHTMLFile(TKestRichEditorBase& editor, const std::string& fileName) {
  return WriteFileAtomically(fileName, HTMLBytes(editor, std::filesystem::path(fileName).parent_path().string()));
}

}  // namespace kest
