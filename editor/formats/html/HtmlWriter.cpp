// The HTML writer's walk: paragraphs and list items as blocks, and inside
// them character tags that open and close as attributes change from one
// run to the next; the output is one line.
#include "editor/formats/html/HtmlWriter.h"

#include <cstdio>
#include <fstream>

#include "editor/platform/Utf.h"
#include "editor/engine/ElementKinds.h"
#include "editor/formats/SelectionCopies.h"
#include "editor/formats/html/Base64.h"
#include "editor/formats/html/HtmlColors.h"
#include "editor/formats/html/HtmlEscape.h"
#include "editor/formats/html/HtmlInlineTags.h"

namespace kest {
namespace {

void AppendNumber(std::u16string& out, long long value) {
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%lld", value);
  for (int i = 0; i < n; ++i) out += static_cast<char16_t>(digits[i]);
}

std::u16string Number(long long value) {
  std::u16string s;
  AppendNumber(s, value);
  return s;
}

std::u16string Attribute(std::u16string_view name, std::u16string_view value) {
  std::u16string s(name);
  s += u"=\"";
  s += value;
  s += u'"';
  return s;
}

// The extension a picture is written with; empty for formats HTML does not
// take (they are left out).
std::u16string_view PictureExtension(TPictureFormat format) {
  switch (format) {
    case TPictureFormat::pfBMP: return u"BMP";
    case TPictureFormat::pfGIF: return u"GIF";
    case TPictureFormat::pfJPEG: return u"JPG";
    case TPictureFormat::pfPNG: return u"PNG";
    case TPictureFormat::pfICO: return u"ICO";
    default: return {};
  }
}

struct TWriterOptions {
  std::string ImgPath;
  bool WritePictureFiles = true;
};

// A colour as it shows, or clNone for "no colour" and the default.
TColor ShownRGB(TColor color) {
  if (color == clNone || color == clDefault) return clNone;
  return ColorToRGB(color) & 0xFFFFFF;
}

// Paragraphs are P elements without the space browsers and word processors
// put between them, since the editor puts none.
constexpr std::u16string_view kParagraphStyle = u"margin-top:0;margin-bottom:0";

// One export: the walk's state, reset for every call. Paragraphs become P
// elements (list items LI elements inside UL or OL), opened at their first
// content and closed at their paragraph break after the character tags
// inside them, so the tags always nest.
class THtmlWriter {
 public:
  THtmlWriter(TKestRichEditorBase& editor, TWriterOptions options)
      : FEditor(editor),
        FOptions(std::move(options)),
        FDefaultFontName(editor.Font.Name),
        FDefaultFontSize(editor.Font.Size() == 0 ? 8 : editor.Font.Size()),
        FDefaultColor(ShownRGB(editor.Font.Color)),
        FPageColor(ShownRGB(editor.Color)) {}

  // The elements' HTML between prefix and suffix, written into one buffer.
  std::u16string Write(const std::vector<const TREElement*>& elements, std::u16string_view prefix = {},
                       std::u16string_view suffix = {}) {
    // Room for the text with some escaping and the tags of a styled run.
    size_t room = prefix.size() + suffix.size();
    for (const TREElement* e : elements) room += e->Text.size() + e->Text.size() / 8 + 48;
    FOut.reserve(room);
    FOut += prefix;
    for (size_t i = 0; i < elements.size(); ++i) WriteElement(elements, i);
    Finish();
    FOut += suffix;
    return std::move(FOut);
  }

 private:
  void WriteElement(const std::vector<const TREElement*>& elements, size_t i) {
    const TREElement& e = *elements[i];
    if (IsLineBreak(&e)) {
      EndParagraph(e);
    } else if (IsListStart(&e) || IsListEnd(&e)) {
      // A list opens at its first bullet, which tells its kind.
      CloseBlock();
      CloseList();
      FParagraphUsed = true;
    } else if (IsBullet(&e)) {
      StartItem(static_cast<const TBulletElement&>(e));
    } else if (IsText(&e)) {
      if (e.Text.empty()) return;
      StartContent(e);
      FInline.Change(FOut, InlineFormat(e));
      if (FEditor.SpaceAsNbsp) AppendEscapedHtmlText(FOut, e.Text, true);
      else AppendEscapedParagraphText(FOut, e.Text, FSpaces, e.Text.back() == u' ' && EndsLine(elements, i));
    } else if (IsTab(&e)) {
      StartContent(e);
      // A tab character kept by white-space:pre, which browsers and Qt show
      // as a tab and paste as one.
      FOut += FEditor.SpaceAsNbsp ? u"&nbsp;&nbsp;&nbsp;&nbsp;" : u"<SPAN style=\"white-space:pre\">\t</SPAN>";
      FSpaces = {false, false};
    } else if (const auto* picture = dynamic_cast<const TPictureElement*>(&e)) {
      WritePicture(*picture);
    }
  }

  // Whether nothing but empty runs stands between element i and the end of
  // its line.
  static bool EndsLine(const std::vector<const TREElement*>& elements, size_t i) {
    size_t next = i + 1;
    while (next < elements.size() && IsText(elements[next]) && elements[next]->Text.empty()) ++next;
    if (next == elements.size()) return true;
    const TREElement* e = elements[next];
    return IsLineBreak(e) || IsListStart(e) || IsListEnd(e) || IsBullet(e);
  }

  THtmlInline InlineFormat(const TREElement& e) const {
    const TElementStyle& style = e.Style();
    THtmlInline format;
    format.Link = style.URL;
    if (const TColor background = ShownRGB(style.Color); background != clNone && background != FPageColor)
      format.Background = style.Color;
    if (style.Font.Name != FDefaultFontName) format.FontName = style.Font.Name;
    if (e.FontSize() != FDefaultFontSize) format.FontSize = e.FontSize();
    // A link takes the reader's link colour.
    if (const TColor color = ShownRGB(style.TextColor); style.URL.empty() && color != clNone && color != FDefaultColor)
      format.Color = style.TextColor;
    format.Bold = style.Font.Style.Contains(TFontStyle::fsBold);
    format.Italic = style.Font.Style.Contains(TFontStyle::fsItalic);
    format.Underline = style.Font.Style.Contains(TFontStyle::fsUnderline);
    format.StrikeOut = style.Font.Style.Contains(TFontStyle::fsStrikeOut);
    format.Baseline = style.Baseline;
    return format;
  }

  // --- blocks ---
  // Opens the paragraph e's content goes into, unless it is open.
  void StartContent(const TREElement& e) {
    FParagraphUsed = true;
    if (FParagraphOpen || FItemLine) return;
    OpenParagraph(e, false);
  }

  // <P> with e's alignment and, outside a list, its indent; an empty one
  // holds a <BR> to show its line, and tells Qt that the line is empty (it
  // would keep the <BR> as a line of its own).
  void OpenParagraph(const TREElement& e, bool empty) {
    FOut += u"<P";
    if (e.Style().Alignment == taCenter) FOut += u" align=\"center\"";
    else if (e.Style().Alignment == taRightJustify) FOut += u" align=\"right\"";
    FOut += u" style=\"";
    FOut += kParagraphStyle;
    if (!FItemOpen && e.LeftIndent() > 0) {
      FOut += u";margin-left:";
      AppendNumber(FOut, e.LeftIndent());
      FOut += u"px";
    }
    if (empty) FOut += u";-qt-paragraph-type:empty";
    FOut += u"\">";
    if (empty) {
      FOut += u"<BR>";
    } else {
      FParagraphOpen = true;
      FSpaces = {};
    }
  }

  void StartItem(const TBulletElement& bullet) {
    CloseBlock();
    const bool ordered = bullet.Type == btNumber;
    if (!FListOpen) {
      // The list's indent as the margin of a DIV around it.
      FListIndent = bullet.LeftIndent();
      if (FListIndent > 0) {
        FOut += u"<DIV style=\"margin-left: ";
        AppendNumber(FOut, FListIndent);
        FOut += u"px\">";
      }
      FOut += ordered ? u"<OL>" : u"<UL>";
      FListOpen = true;
      FListOrdered = ordered;
    }
    std::u16string style;
    if (bullet.Type == btSquare) style += u"list-style-type:square";
    if (bullet.Style().Alignment != taLeftJustify) {
      if (!style.empty()) style += u';';
      style += bullet.Style().Alignment == taCenter ? u"text-align:center" : u"text-align:right";
    }
    FOut += style.empty() ? u"<LI>" : u"<LI style=\"" + style + u"\">";
    FItemOpen = true;
    FItemLine = true;
    FParagraphUsed = true;
    FSpaces = {};
  }

  // The end of a paragraph: a paragraph break or a rule. A paragraph that
  // wrote nothing is an empty line; the paragraphs after a list item's
  // first stay inside the item.
  void EndParagraph(const TREElement& e) {
    const bool rule = dynamic_cast<const TLineElement*>(&e) != nullptr;
    FInline.CloseAll(FOut);
    if (FParagraphOpen) {
      FOut += u"</P>";
    } else if (!FParagraphUsed && !rule) {
      OpenParagraph(e, true);
      FOut += u"</P>";
    }
    FParagraphOpen = false;
    FItemLine = false;
    if (rule) FOut += u"<HR>";
    FParagraphUsed = false;
    FLastBreak = &e;
  }

  // Closes the open paragraph or list item.
  void CloseBlock() {
    FInline.CloseAll(FOut);
    if (FParagraphOpen) FOut += u"</P>";
    if (FItemOpen) FOut += u"</LI>";
    FParagraphOpen = false;
    FItemOpen = false;
    FItemLine = false;
  }

  void CloseList() {
    if (!FListOpen) return;
    FOut += FListOrdered ? u"</OL>" : u"</UL>";
    if (FListIndent > 0) FOut += u"</DIV>";
    FListOpen = false;
  }

  // The last paragraph is left without its end tag, as HTML allows: readers
  // (ours too) end a closed paragraph with a paragraph break, which would
  // add an empty line after the text. A document that ends with a break
  // ends with the empty line after it.
  void Finish() {
    if (FLastBreak != nullptr && !FParagraphUsed) {
      OpenParagraph(*FLastBreak, true);
      FParagraphUsed = true;
    }
    FInline.CloseAll(FOut);
    if (FItemOpen || FListOpen) {
      CloseBlock();
      CloseList();
    }
  }

  void WritePicture(const TPictureElement& e) {
    const std::u16string_view ext = PictureExtension(e.Picture.Format());
    if (ext.empty()) return;
    const int n = FPictureCount++;
    if (FEditor.HTMLImages == THTMLImageGeneration::igNone) return;
    StartContent(e);
    THtmlInline format = FInline.Current();
    format.Link = e.Style().URL;
    FInline.Change(FOut, format);
    FSpaces = {false, false};
    const std::u16string title =
        e.Style().Hint.empty() ? u"" : u" " + Attribute(u"title", EscapeHtmlAttribute(e.Style().Hint));
    const std::u16string size = u" " + Attribute(u"width", Number(e.PictureWidth())) + u" " +
                                Attribute(u"height", Number(e.PictureHeight())) + u" ";
    const std::u16string name = u"image" + Number(n) + u"." + std::u16string(ext);
    switch (FEditor.HTMLImages) {
      case THTMLImageGeneration::igFile: {
        std::string folder = FOptions.ImgPath;
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
        const std::u16string fileName = FromUtf8(folder) + name;
        if (FOptions.WritePictureFiles) SavePicture(e.Picture, ToUtf8(fileName));
        const bool here = FOptions.ImgPath.empty() || FOptions.ImgPath == "./" || FOptions.ImgPath == ".\\";
        const std::u16string src = EscapeHtmlAttribute(here ? fileName : u"file://" + fileName);
        FOut += u"<IMG " + Attribute(u"src", src) + size + (here ? title : u"") + u">";
        break;
      }
      case THTMLImageGeneration::igInline: {
        std::u16string lower(ext);
        for (char16_t& c : lower) c = static_cast<char16_t>(c + 32);
        FOut += u"<IMG " + Attribute(u"src", u"data:image/" + lower + u";base64," + Base64Encode(e.Picture.Data())) +
                size + title + u">";
        break;
      }
      case THTMLImageGeneration::igID:
        FOut += u"<IMG " + Attribute(u"src", u"cid:image" + Number(n)) + title + u">";
        FEditor.HTMLImageList.push_back(e.Picture);
        break;
      case THTMLImageGeneration::igNone: break;
      case THTMLImageGeneration::igReference: FOut += u"<IMG " + Attribute(u"src", name) + size + title + u">"; break;
    }
  }

  static void SavePicture(const TGDIPPicture& picture, const std::string& fileName) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(picture.Data().data()),
               static_cast<std::streamsize>(picture.Data().size()));
  }

  TKestRichEditorBase& FEditor;
  TWriterOptions FOptions;
  const std::u16string FDefaultFontName;
  const int FDefaultFontSize;
  const TColor FDefaultColor;
  const TColor FPageColor;
  std::u16string FOut;
  THtmlInlineTags FInline;
  THtmlSpaces FSpaces;
  // A <P> is open for the paragraph's content.
  bool FParagraphOpen = false;
  // An <LI> is open, and its first line takes content without a <P>.
  bool FItemOpen = false;
  bool FItemLine = false;
  // The paragraph wrote something (content or list tags).
  bool FParagraphUsed = false;
  bool FListOpen = false;
  bool FListOrdered = false;
  int FListIndent = 0;
  const TREElement* FLastBreak = nullptr;
  int FPictureCount = 0;
};

std::vector<const TREElement*> AllElements(const TKestRichEditorBase& editor) {
  std::vector<const TREElement*> list;
  list.reserve(editor.Context().Content.size());
  for (const auto& e : editor.Context().Content) list.push_back(e.get());
  return list;
}

// What stands before a document's body content; the doctype keeps browsers
// out of their quirks mode.
std::u16string DocumentStart(const TKestRichEditorBase& editor) {
  return u"<!DOCTYPE html><HTML>" + HTMLBodyStartTag(editor);
}
constexpr std::u16string_view kDocumentEnd = u"</BODY></HTML>";

// Runs in the editor's font colour are written without one, so the body
// carries it unless it is the black text has anyway.
std::u16string BodyColor(TColor color) {
  const TColor shown = ShownRGB(color);
  return shown == clNone || shown == clBlack ? u"" : u";color:" + ColorToHTML(shown);
}

}  // namespace

std::u16string HTMLBodyStartTag(const TKestRichEditorBase& editor) {
  const TFont& font = editor.Font;
  return u"<BODY style='font-family:\"" + font.Name + u"\";font-style:" +
         (font.Style.Contains(TFontStyle::fsItalic) ? u"italic" : u"normal") + u";font-weight:" +
         (font.Style.Contains(TFontStyle::fsBold) ? u"bold" : u"normal") + u";font-size:" + Number(font.Size()) +
         u"pt" + BodyColor(font.Color) + u"'>";
}

std::u16string ContentAsPlainHTML(TKestRichEditorBase& editor, const std::string& imgPath) {
  editor.TidyElements();
  editor.HTMLImageList.clear();
  return THtmlWriter(editor, {imgPath, true}).Write(AllElements(editor));
}

std::u16string ContentAsHTML(TKestRichEditorBase& editor, const std::string& imgPath) {
  editor.TidyElements();
  editor.HTMLImageList.clear();
  return THtmlWriter(editor, {imgPath, true}).Write(AllElements(editor), DocumentStart(editor), kDocumentEnd);
}

std::u16string SelectionAsHTML(TKestRichEditorBase& editor) {
  editor.TidyElements();
  editor.HTMLImageList.clear();
  const std::vector<TSelectedCopy> copies = SelectedElementCopies(editor);
  std::vector<const TREElement*> list;
  list.reserve(copies.size());
  for (const TSelectedCopy& copy : copies) list.push_back(copy.Element.get());
  return THtmlWriter(editor, {std::string(), false}).Write(list, DocumentStart(editor), kDocumentEnd);
}

}  // namespace kest
