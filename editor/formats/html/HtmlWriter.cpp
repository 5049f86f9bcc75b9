// The HTML writer's walk: tags open and close as attributes change from
// one element to the next; the output is one line.
#include "editor/formats/html/HtmlWriter.h"

#include <cstdio>
#include <fstream>

#include "editor/platform/Utf.h"
#include "editor/engine/ElementKinds.h"
#include "editor/formats/SelectionCopies.h"
#include "editor/formats/html/Base64.h"
#include "editor/formats/html/HtmlColors.h"
#include "editor/formats/html/HtmlEscape.h"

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

// name="value" appended to out.
void AppendAttribute(std::u16string& out, std::u16string_view name, std::u16string_view value) {
  out += name;
  out += u"=\"";
  out += value;
  out += u'"';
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

// A link target for href: spaces as "%20", and a quotation mark as "%22" so
// a target cannot end the attribute.
std::u16string HrefValue(std::u16string_view url) {
  std::u16string s;
  for (char16_t c : url) {
    if (c == u' ') s += u"%20";
    else if (c == u'"') s += u"%22";
    else s += c;
  }
  return s;
}

struct TWriterOptions {
  std::string ImgPath;
  bool WritePictureFiles = true;
};

// One export: the walk's state, reset for every call.
class THtmlWriter {
 public:
  THtmlWriter(TKestRichEditorBase& editor, TWriterOptions options)
      : FEditor(editor), FOptions(std::move(options)), FBackground(editor.Color) {
    FEditorFontName = editor.Font.Name;
    FEditorFontSize = editor.Font.Size() == 0 ? 8 : editor.Font.Size();
    FFontName = FEditorFontName;
    FFontSize = FEditorFontSize;
  }

  // The elements' HTML between prefix and suffix, written into one buffer.
  std::u16string Write(const std::vector<const TREElement*>& elements, std::u16string_view prefix = {},
                       std::u16string_view suffix = {}) {
    // Room for the text with some escaping and the tags of a styled run.
    size_t room = prefix.size() + suffix.size();
    for (const TREElement* e : elements) room += e->Text.size() + e->Text.size() / 8 + 48;
    FOut.reserve(room);
    FOut += prefix;
    for (size_t i = 0; i < elements.size(); ++i)
      WriteElement(*elements[i], i + 1 < elements.size() ? elements[i + 1] : nullptr);
    CloseAll();
    FOut += suffix;
    return std::move(FOut);
  }

 private:
  void WriteElement(const TREElement& e, const TREElement* next) {
    if (IsLineBreak(&e)) {
      CloseLink();
      if (next != nullptr && !IsBullet(next) && next->Style().Alignment == e.Style().Alignment)
        FOut += u"<BR>";
    }
    if (e.Style().URL != FLink) {
      CloseLink();
      FLink = e.Style().URL;
      if (!FLink.empty()) {
        FOut += u"<A ";
        AppendAttribute(FOut, u"href", HrefValue(FLink));
        FOut += u'>';
      }
    }
    if (IsListEnd(&e)) {
      CloseItem();
      if (FListOpen) FOut += FListOrdered ? u"</OL>" : u"</UL>";
      FListOpen = false;
    }
    if (e.LeftIndent() != FIndent) {
      if (FIndent > 0) FOut += u"</DIV>";
      FIndent = e.LeftIndent();
      if (FIndent > 0) FOut += u"<DIV " + Attribute(u"style", u"margin-left: " + Number(FIndent) + u"px") + u">";
    }
    if (e.Style().Alignment != FAlignment) {
      if (FParagraphOpen) FOut += u"</P>";
      FParagraphOpen = false;
      FAlignment = e.Style().Alignment;
      if (FAlignment == taCenter || FAlignment == taRightJustify) {
        FOut += u"<P " + Attribute(u"align", FAlignment == taCenter ? u"center" : u"right") + u">";
        FParagraphOpen = true;
      }
    }
    if (IsTab(&e)) FOut += u"&nbsp;&nbsp;&nbsp;&nbsp;";
    if (IsListStart(&e)) {
      if (FLastTextReopenedFont && FFontOpen) {
        FOut += u"</FONT>";
        FFontOpen = false;
        FFontName = FEditorFontName;
        FFontSize = FEditorFontSize;
      }
      FLastTextReopenedFont = false;
    }
    if (IsText(&e)) WriteText(static_cast<const TTextElement&>(e));
    if (IsGraphic(&e)) {
      if (const auto* picture = dynamic_cast<const TPictureElement*>(&e)) WritePicture(*picture);
    }
    if (IsBullet(&e)) {
      const auto* bullet = static_cast<const TBulletElement*>(&e);
      const bool ordered = bullet->Type == btNumber;
      CloseItem();
      if (!FListOpen) {
        FOut += ordered ? u"<OL>" : u"<UL>";
        FListOpen = true;
        FListOrdered = ordered;
      }
      FOut += bullet->Type == btSquare ? u"<LI " + Attribute(u"style", u"list-style-type:square") + u">" : u"<LI>";
      FItemOpen = true;
    }
  }

  void WriteText(const TTextElement& e) {
    // Member buffers keep their room from one run to the next.
    std::u16string& closing = FClosing;
    std::u16string& opening = FOpening;
    closing.clear();
    opening.clear();
    // Background.
    bool spanClosed = false;
    if (e.Style().Color != FBackground && (e.Style().Color != clNone || FSpanOpen)) {
      if (FSpanOpen) spanClosed = true;
      FSpanOpen = false;
      FBackground = e.Style().Color;
      if (e.Style().Color != clNone && (ColorToRGB(e.Style().Color) & 0xFFFFFF) != (ColorToRGB(FEditor.Color) & 0xFFFFFF)) {
        opening += u"<SPAN style=\"background-color:";
        AppendColorHTML(opening, e.Style().Color);
        opening += u";display:inline-block\">";
        FSpanOpen = true;
      }
    }
    // Styles on.
    const TFontStyles style = e.Style().Font.Style;
    struct TStyleTag {
      TFontStyle Style;
      bool& Open;
      std::u16string_view On;
      std::u16string_view Off;
      bool OpenedHere = false;
    };
    TStyleTag tags[] = {{TFontStyle::fsBold, FBold, u"<B>", u"</B>"},
                        {TFontStyle::fsItalic, FItalic, u"<I>", u"</I>"},
                        {TFontStyle::fsUnderline, FUnderline, u"<U>", u"</U>"},
                        {TFontStyle::fsStrikeOut, FStrikeOut, u"<STRIKE>", u"</STRIKE>"}};
    for (TStyleTag& t : tags) {
      if (!t.Open && style.Contains(t.Style)) {
        opening += t.On;
        t.Open = true;
        t.OpenedHere = true;
      }
    }
    // Baseline.
    if (e.Style().Baseline == tbSuperScript && !FSuper) {
      opening += u"<SUP>";
      FSuper = true;
    } else if (FSuper && e.Style().Baseline != tbSuperScript) {
      closing += u"</SUP>";
      FSuper = false;
    }
    if (e.Style().Baseline == tbSubscript && !FSub) {
      opening += u"<SUB>";
      FSub = true;
    } else if (FSub && e.Style().Baseline != tbSubscript) {
      closing += u"</SUB>";
      FSub = false;
    }
    // Font.
    std::u16string& attributes = FAttributes;
    attributes.clear();
    const auto add = [&attributes](std::u16string_view name, std::u16string_view value) {
      if (!attributes.empty()) attributes += u' ';
      AppendAttribute(attributes, name, value);
    };
    bool reopen = false;
    const int size = e.FontSize();
    const auto addSize = [&] {
      if (!attributes.empty()) attributes += u' ';
      attributes += u"style=\"font-size:";
      AppendNumber(attributes, size);
      attributes += u"pt\"";
    };
    if (e.Style().Font.Name != FFontName) {
      add(u"face", EscapeHtmlAttribute(e.Style().Font.Name));
      addSize();
      FFontName = e.Style().Font.Name;
      FFontSize = size;
      reopen = true;
    } else if (size != FFontSize) {
      if (e.Style().Font.Name != FEditorFontName) add(u"face", EscapeHtmlAttribute(e.Style().Font.Name));
      addSize();
      FFontSize = size;
      reopen = true;
    }
    if (FColorWritten) reopen = true;
    FColorWritten = false;
    if (e.Style().URL.empty()) {
      if (!attributes.empty()) attributes += u' ';
      attributes += u"color=\"";
      AppendColorHTML(attributes, e.Style().TextColor);
      attributes += u'"';
      FColorWritten = true;
    }
    if (reopen) {
      if (FFontOpen) closing += u"</FONT>";
      FFontOpen = false;
      FFontName = FEditorFontName;
      FFontSize = FEditorFontSize;
    }
    FLastTextReopenedFont = reopen;
    // Styles off.
    for (TStyleTag& t : tags) {
      if (t.Open && !t.OpenedHere && !style.Contains(t.Style)) {
        closing += t.Off;
        t.Open = false;
      }
    }
    if (spanClosed) closing += u"</SPAN>";
    if (!attributes.empty()) {
      opening += u"<FONT ";
      opening += attributes;
      opening += u'>';
      FFontOpen = true;
    }
    FOut += closing;
    FOut += opening;
    AppendEscapedHtmlText(FOut, e.Text, FEditor.SpaceAsNbsp);
  }

  void WritePicture(const TPictureElement& e) {
    const std::u16string_view ext = PictureExtension(e.Picture.Format());
    if (ext.empty()) return;
    const int n = FPictureCount++;
    const std::u16string title = e.Style().Hint.empty() ? u"" : u" " + Attribute(u"title", EscapeHtmlAttribute(e.Style().Hint));
    const std::u16string size =
        u" " + Attribute(u"width", Number(e.PictureWidth())) + u" " + Attribute(u"height", Number(e.PictureHeight())) + u" ";
    const std::u16string name = u"image" + Number(n) + u"." + std::u16string(ext);
    switch (FEditor.HTMLImages) {
      case THTMLImageGeneration::igFile: {
        std::string folder = FOptions.ImgPath;
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
        const std::u16string fileName = FromUtf8(folder) + name;
        if (FOptions.WritePictureFiles) SavePicture(e.Picture, ToUtf8(fileName));
        const bool here = FOptions.ImgPath.empty() || FOptions.ImgPath == "./" || FOptions.ImgPath == ".\\";
        if (!here) FOut += u"<IMG " + Attribute(u"src", u"file://" + fileName) + size + u">";
        else FOut += u"<IMG " + Attribute(u"src", fileName) + size + title + u">";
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
    file.write(reinterpret_cast<const char*>(picture.Data().data()), static_cast<std::streamsize>(picture.Data().size()));
  }

  void CloseLink() {
    if (!FLink.empty()) FOut += u"</A>";
    FLink.clear();
  }

  void CloseItem() {
    if (FItemOpen) FOut += u"</LI>";
    FItemOpen = false;
  }

  void CloseAll() {
    CloseLink();
    if (FFontOpen) FOut += u"</FONT>";
    if (FSpanOpen) FOut += u"</SPAN>";
    if (FBold) FOut += u"</B>";
    if (FItalic) FOut += u"</I>";
    if (FUnderline) FOut += u"</U>";
    if (FStrikeOut) FOut += u"</STRIKE>";
    if (FSub) FOut += u"</SUB>";
    if (FSuper) FOut += u"</SUP>";
    if (FParagraphOpen) FOut += u"</P>";
  }

  TKestRichEditorBase& FEditor;
  TWriterOptions FOptions;
  std::u16string FOut;
  std::u16string FClosing;
  std::u16string FOpening;
  std::u16string FAttributes;
  std::u16string FLink;
  bool FListOpen = false;
  bool FListOrdered = false;
  bool FItemOpen = false;
  bool FParagraphOpen = false;
  TAlignment FAlignment = taLeftJustify;
  int FIndent = 0;
  TColor FBackground;
  bool FSpanOpen = false;
  bool FBold = false;
  bool FItalic = false;
  bool FUnderline = false;
  bool FStrikeOut = false;
  bool FSuper = false;
  bool FSub = false;
  std::u16string FEditorFontName;
  int FEditorFontSize = 8;
  std::u16string FFontName;
  int FFontSize = 8;
  bool FFontOpen = false;
  bool FColorWritten = false;
  bool FLastTextReopenedFont = false;
  int FPictureCount = 0;
};

std::vector<const TREElement*> AllElements(const TKestRichEditorBase& editor) {
  std::vector<const TREElement*> list;
  list.reserve(editor.Context().Content.size());
  for (const auto& e : editor.Context().Content) list.push_back(e.get());
  return list;
}

// What stands before a document's body content.
std::u16string DocumentStart(const TKestRichEditorBase& editor) { return u"<HTML>" + HTMLBodyStartTag(editor); }
constexpr std::u16string_view kDocumentEnd = u"</BODY></HTML>";

}  // namespace

std::u16string HTMLBodyStartTag(const TKestRichEditorBase& editor) {
  const TFont& font = editor.Font;
  return u"<BODY style='font-family:\"" + font.Name + u"\";font-style:" +
         (font.Style.Contains(TFontStyle::fsItalic) ? u"italic" : u"normal") + u";font-weight:" +
         (font.Style.Contains(TFontStyle::fsBold) ? u"bold" : u"normal") + u";font-size:" + Number(font.Size()) +
         u"pt'>";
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
