// The data the editor exchanges through the clipboard and drag and drop: the
// formats, the payload of each, and building it from the document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/platform/EnumSet.h"
#include "editor/platform/Picture.h"

namespace kest {

// The formats a paste may take (the control's ClipboardFormats); copying
// is not affected by them.
enum class TClipboardFormat : uint8_t { cfRTE, cfRTF, cfText, cfHTML, cfBMP, cfFile };
using TClipboardFormats = TEnumSet<TClipboardFormat>;
inline constexpr TClipboardFormats kAllClipboardFormats{TClipboardFormat::cfRTE,  TClipboardFormat::cfRTF,
                                                        TClipboardFormat::cfText, TClipboardFormat::cfHTML,
                                                        TClipboardFormat::cfBMP,  TClipboardFormat::cfFile};

// One kind of data on the clipboard or in a drag. The desktop names of each
// (MIME types) belong to the window system's layer.
enum class TTransferFormat : uint8_t {
  tfNative,        // the native element stream
  tfRTF,           // RTF
  tfHTMLEnvelope,  // HTML inside the clipboard envelope of offsets
  tfHTML,          // plain HTML, as X11 programs exchange it
  tfText,          // plain text
  tfImage,         // an encoded picture
  tfFiles,         // local files
  tfURL            // an address that is no local file
};
using TTransferFormats = TEnumSet<TTransferFormat>;

struct TTransferData;

// Formats written only when a receiver asks for them. The desktop's
// clipboard keeps the source and asks it when another program pastes; a
// clipboard that cannot wait renders them at once.
class TDeferredTransfer {
 public:
  virtual ~TDeferredTransfer() = default;
  [[nodiscard]] virtual TTransferFormats Formats() const = 0;
  // The data of formats (those this source offers).
  [[nodiscard]] virtual TTransferData Render(TTransferFormats formats) = 0;
};

// Value type: the formats of one clipboard content or drag, each present or
// not. Byte payloads are exactly what travels, without terminating zeros.
struct TTransferData {
  std::optional<std::vector<uint8_t>> Native;
  // RTF as bytes: ASCII with escapes, or Windows-1252.
  std::optional<std::string> RTF;
  // UTF-8.
  std::optional<std::string> HTMLEnvelope;
  std::optional<std::string> HTML;
  std::optional<std::u16string> Text;
  // The picture's encoded bytes (PNG, BMP, GIF, JPEG or ICO).
  std::optional<TGDIPPicture> Image;
  // Local file names, UTF-8.
  std::optional<std::vector<std::string>> Files;
  std::optional<std::u16string> URL;
  // Formats rendered on request; a format present above wins over it.
  std::shared_ptr<TDeferredTransfer> Deferred;

  [[nodiscard]] TTransferFormats Formats() const;
  // The same data with the deferred formats rendered in place.
  [[nodiscard]] TTransferData Rendered() const;
  [[nodiscard]] bool Empty() const { return Formats().Empty(); }
  // Takes every format other holds; other's values win.
  void Merge(TTransferData other);
  // Only the formats named (deferred ones rendered).
  [[nodiscard]] TTransferData Only(TTransferFormats formats) const;
  bool operator==(const TTransferData&) const = default;
};

// --- building (copy and drag) ---
// The selection's native element stream. Writing splits the text runs at
// the selection's ends in the document (whole elements are written).
[[nodiscard]] std::vector<uint8_t> SelectionNativeBytes(TKestRichEditorBase& editor);
// The selection's RTF as the bytes that travel (Windows-1252 and escapes).
[[nodiscard]] std::string SelectionRTFBytes(TKestRichEditorBase& editor);
// The selection as HTML (UTF-8) with its pictures inline, as browsers, web
// mail and office programs take it.
[[nodiscard]] std::string SelectionHTMLBytes(TKestRichEditorBase& editor);
// Text, native stream, RTF and HTML of the selection: what a copy puts on
// the clipboard and a drag offers. Splits runs as SelectionNativeBytes does;
// a caller that must leave no trace brackets it with an undo snapshot.
[[nodiscard]] TTransferData SelectionTransferData(TKestRichEditorBase& editor, const std::u16string& text);
// The whole document as HTML (UTF-8). Pictures go inline as data: URIs
// when the editor would write them as files, so a copy writes no files.
[[nodiscard]] std::string DocumentHTMLBytes(TKestRichEditorBase& editor);
// The picture when the clipboard carries its format (BMP, GIF, JPEG, PNG,
// ICO); nothing for other formats and for an empty picture.
[[nodiscard]] std::optional<TGDIPPicture> TransferablePicture(const TGDIPPicture& picture);

// --- reading (paste and drop) ---
// Bytes as UTF-8 text up to the first zero byte; bytes that are not valid
// UTF-8 give an empty text.
[[nodiscard]] std::u16string DecodeTransferUTF8(std::string_view bytes);
// Pasted RTF made one line: every non-empty line that does not start with a
// backslash gets a CR before it (ending a control word the line break
// ended), and a line ending in a space and a backslash gets "line" after it.
[[nodiscard]] std::u16string JoinRTFLines(std::u16string_view text);
// The HTML in pasted text: from the first "<HTML" (any case) on, nothing
// when there is none.
[[nodiscard]] std::optional<std::u16string> HTMLFromDocument(std::u16string_view text);

}  // namespace kest
