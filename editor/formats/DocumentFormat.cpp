// Whole documents in each format, as bytes.
#include "editor/formats/DocumentFormat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/rtf/Rtf.h"

namespace kest {

std::optional<TDocumentFormat> FormatNamed(std::string name) {
  // The lambda takes unsigned char because tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // Drops one leading dot only, so ".RTF" is found as "rtf" while "..rtf" matches nothing.
  if (!name.empty() && name[0] == '.') name.erase(0, 1);
  if (name == "rte") return TDocumentFormat::dfNative;
  if (name == "txt") return TDocumentFormat::dfText;
  if (name == "rtf") return TDocumentFormat::dfRTF;
  if (name == "html" || name == "htm") return TDocumentFormat::dfHTML;
  return std::nullopt;
}

std::optional<TDocumentFormat> FormatOfFileName(const std::string& fileName) {
  // Only the last extension counts, dot included: "a.txt.HTML" gives ".HTML". A name such as
  // ".rtf" is all stem to std::filesystem and has no extension, so it yields no format.
  const std::string extension = std::filesystem::path(fileName).extension().string();
  if (extension.empty()) return std::nullopt;
  return FormatNamed(extension);
}

TStreamResult ReadDocumentBytes(TKestRichEditorBase& editor, std::vector<uint8_t> bytes, TDocumentFormat format,
                                const std::string& baseDirectory) {
  switch (format) {
    case TDocumentFormat::dfText:
      return LoadFromTextBytes(editor, bytes);
    case TDocumentFormat::dfHTML:
      return LoadFromHTMLBytes(editor, bytes, baseDirectory);
    case TDocumentFormat::dfRTF:
      // The RTF reader inserts into the document instead of replacing it, so the old content has
      // to go first.
      editor.Clear();
      editor.ResetUndoRedo();
      return InsertRTFBytes(editor, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    case TDocumentFormat::dfNative:
      // Native leaves the switch for the code below; the other formats have returned by then.
      break;
  }
  editor.Clear();
  editor.ResetUndoRedo();
  TByteStream stream(std::move(bytes));
  // The result is kept until the end, so size, display and scroll position are brought up to date
  // after a failed load as well.
  const TStreamResult result = LoadFromStream(editor, stream);
  editor.UpdateSize();
  editor.DoRefresh();
  editor.ScrollToTop();
  return result;
}

std::vector<uint8_t> DocumentBytes(TKestRichEditorBase& editor, TDocumentFormat format,
                                   const std::string& pictureFolder) {
  switch (format) {
    case TDocumentFormat::dfText:
      return TextBytes(editor, TTextEncoding::teUTF8);
    case TDocumentFormat::dfHTML: {
      const std::string html = HTMLBytes(editor, pictureFolder);
      return {html.begin(), html.end()};
    }
    case TDocumentFormat::dfRTF: {
      const std::string rtf = RTFStringToBytes(ContentAsRTF(editor));
      return {rtf.begin(), rtf.end()};
    }
    case TDocumentFormat::dfNative:
      break;
  }
  TByteStream stream;
  SaveToStream(editor, stream);
  // Moves the buffer out of the local stream instead of copying it.
  return stream.TakeData();
}

}  // namespace kest
