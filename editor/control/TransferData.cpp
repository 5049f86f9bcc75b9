// Building the transfer formats from the document, and the conversions a
// paste applies to what it reads.
#include "editor/control/TransferData.h"

#include "editor/formats/ByteStream.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/TextEncoding.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/platform/Utf.h"

namespace kest {

TTransferFormats TTransferData::Formats() const {
  TTransferFormats formats;
  formats.Set(TTransferFormat::tfNative, Native.has_value());
  formats.Set(TTransferFormat::tfRTF, RTF.has_value());
  formats.Set(TTransferFormat::tfHTMLEnvelope, HTMLEnvelope.has_value());
  formats.Set(TTransferFormat::tfHTML, HTML.has_value());
  formats.Set(TTransferFormat::tfText, Text.has_value());
  formats.Set(TTransferFormat::tfImage, Image.has_value());
  formats.Set(TTransferFormat::tfFiles, Files.has_value());
  formats.Set(TTransferFormat::tfURL, URL.has_value());
  // Deferred formats count as present without being rendered, so asking for the formats or for
  // Empty() writes nothing.
  return Deferred != nullptr ? formats + Deferred->Formats() : formats;
}

namespace {

// Empties data's payload of format.
void Drop(TTransferData& data, TTransferFormat format) {
  switch (format) {
    case TTransferFormat::tfNative: data.Native.reset(); break;
    case TTransferFormat::tfRTF: data.RTF.reset(); break;
    case TTransferFormat::tfHTMLEnvelope: data.HTMLEnvelope.reset(); break;
    case TTransferFormat::tfHTML: data.HTML.reset(); break;
    case TTransferFormat::tfText: data.Text.reset(); break;
    case TTransferFormat::tfImage: data.Image.reset(); break;
    case TTransferFormat::tfFiles: data.Files.reset(); break;
    case TTransferFormat::tfURL: data.URL.reset(); break;
  }
}

// Merge walks this list to drop replaced payloads, so it has to name every enumerator: a format
// left out would keep its old payload and hide the deferred one that replaces it.
constexpr TTransferFormat kEveryFormat[] = {
    TTransferFormat::tfNative, TTransferFormat::tfRTF,   TTransferFormat::tfHTMLEnvelope, TTransferFormat::tfHTML,
    TTransferFormat::tfText,   TTransferFormat::tfImage, TTransferFormat::tfFiles,        TTransferFormat::tfURL};

}  // namespace

// Formats() includes the deferred ones, so Only renders whatever is not held directly. The result
// carries no Deferred source, because Only never copies that pointer.
TTransferData TTransferData::Rendered() const { return Only(Formats()); }

void TTransferData::Merge(TTransferData other) {
  // A payload held directly wins over a deferred one, so without the drop an older RTF here would
  // hide the RTF that other can render.
  if (other.Deferred != nullptr) {
    // Other's deferred formats replace what this holds of them.
    for (const TTransferFormat format : kEveryFormat)
      if (other.Deferred->Formats().Contains(format)) Drop(*this, format);
    Deferred = std::move(other.Deferred);
  }
  // These come after the drop, so a format that other holds both directly and deferred keeps its
  // direct payload.
  if (other.Native) Native = std::move(other.Native);
  if (other.RTF) RTF = std::move(other.RTF);
  if (other.HTMLEnvelope) HTMLEnvelope = std::move(other.HTMLEnvelope);
  if (other.HTML) HTML = std::move(other.HTML);
  if (other.Text) Text = std::move(other.Text);
  if (other.Image) Image = std::move(other.Image);
  if (other.Files) Files = std::move(other.Files);
  if (other.URL) URL = std::move(other.URL);
}

TTransferData TTransferData::Only(TTransferFormats formats) const {
  TTransferData out;
  if (formats.Contains(TTransferFormat::tfNative)) out.Native = Native;
  if (formats.Contains(TTransferFormat::tfRTF)) out.RTF = RTF;
  if (formats.Contains(TTransferFormat::tfHTMLEnvelope)) out.HTMLEnvelope = HTMLEnvelope;
  if (formats.Contains(TTransferFormat::tfHTML)) out.HTML = HTML;
  if (formats.Contains(TTransferFormat::tfText)) out.Text = Text;
  if (formats.Contains(TTransferFormat::tfImage)) out.Image = Image;
  if (formats.Contains(TTransferFormat::tfFiles)) out.Files = Files;
  if (formats.Contains(TTransferFormat::tfURL)) out.URL = URL;
  if (Deferred != nullptr) {
    // Asked for RTF and HTML, with RTF held directly and both offered by the source, missing is
    // HTML alone: the direct RTF stays and nothing is rendered needlessly. The inner Only(missing)
    // trims formats a source returns beyond the request and resolves a source that answers with
    // deferred data itself.
    const TTransferFormats missing = (formats * Deferred->Formats()) - out.Formats();
    if (!missing.Empty()) out.Merge(Deferred->Render(missing).Only(missing));
  }
  return out;
}

std::vector<uint8_t> SelectionNativeBytes(TKestRichEditorBase& editor) {
  TByteStream stream;
  SaveSelectionToStream(editor, stream);
  return stream.TakeData();
}

std::string SelectionRTFBytes(TKestRichEditorBase& editor) { return RTFStringToBytes(SelectionAsRTF(editor)); }

// Renders everything at once and sets no Deferred source. The text comes from the caller and is
// taken as given, not derived from the selection here.
TTransferData SelectionTransferData(TKestRichEditorBase& editor, const std::u16string& text) {
  TTransferData data;
  data.Text = text;
  data.Native = SelectionNativeBytes(editor);
  data.RTF = SelectionRTFBytes(editor);
  data.HTML = SelectionHTMLBytes(editor);
  return data;
}

std::string SelectionHTMLBytes(TKestRichEditorBase& editor) {
  const THTMLImageGeneration images = editor.HTMLImages;
  // The setting lives in the editor, so it is switched for this one call and put back afterwards.
  // Any setting is overridden here, while DocumentHTMLBytes overrides igFile alone.
  editor.HTMLImages = THTMLImageGeneration::igInline;
  std::string html = ToUtf8(SelectionAsHTML(editor));
  editor.HTMLImages = images;
  return html;
}

std::string DocumentHTMLBytes(TKestRichEditorBase& editor) {
  // Picture files would land in the current folder, overwriting what is
  // there; the clipboard carries the pictures inline instead.
  const THTMLImageGeneration images = editor.HTMLImages;
  if (images == THTMLImageGeneration::igFile) editor.HTMLImages = THTMLImageGeneration::igInline;
  std::string html = ToUtf8(ContentAsHTML(editor));
  editor.HTMLImages = images;
  return html;
}

std::optional<TGDIPPicture> TransferablePicture(const TGDIPPicture& picture) {
  if (picture.Empty()) return std::nullopt;
  switch (picture.Format()) {
    case TPictureFormat::pfBMP:
    case TPictureFormat::pfGIF:
    case TPictureFormat::pfJPEG:
    case TPictureFormat::pfPNG:
    case TPictureFormat::pfICO: return picture;
    // Other formats are refused, not converted.
    default: return std::nullopt;
  }
}

std::u16string DecodeTransferUTF8(std::string_view bytes) {
  // The cut comes before the detection, so bytes after the zero have no say in whether the text
  // counts as UTF-8.
  if (const size_t zero = bytes.find('\0'); zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  const std::vector<uint8_t> raw(bytes.begin(), bytes.end());
  size_t markLength = 0;
  const TTextEncoding encoding = DetectEncoding(raw, markLength);
  if (encoding != TTextEncoding::teUTF8) return {};
  // markLength is the length of the byte order mark found, skipped so that the mark does not
  // become part of the text.
  return FromUtf8(bytes.substr(markLength));
}

std::u16string JoinRTFLines(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(u"\r\n", at);
    // The last line may have no break; at then moves past the end of the text and the loop stops.
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = text.substr(at, end - at);
    if (!line.empty() && line.front() != u'\\') out += u'\r';
    out += line;
    if (line.size() >= 2 && line.substr(line.size() - 2) == u" \\") out += u"line";
    // CR LF ends one line; so does a lone CR or LF.
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    at = end + 1;
  }
  return out;
}

std::optional<std::u16string> HTMLFromDocument(std::u16string_view text) {
  // The bound leaves room for the bracket and four letters, so text shorter than five characters
  // never enters the loop. In x<b><html> the bracket at 1 fails on its first letter and the one at
  // 4 matches, giving <html>.
  for (size_t i = 0; i + 5 <= text.size(); ++i) {
    if (text[i] != u'<') continue;
    bool match = true;
    for (size_t k = 0; k < 4 && match; ++k) {
      const char16_t c = text[i + 1 + k];
      // Folds ASCII letters only (h is 104, H is 72), independent of the locale.
      const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
      match = upper == u"HTML"[k];
    }
    if (match) return std::u16string(text.substr(i));
  }
  return std::nullopt;
}

}  // namespace kest
