// The editor's transfer formats as MIME data: the names each format has on
// the desktop, and the mapping of TTransferData to and from QMimeData.
#pragma once

#include <QMimeData>

#include <memory>

#include "editor/control/TransferData.h"

namespace kest {

// The MIME types the editor writes and reads.
namespace mime {
// Our own: the native element stream, raw bytes.
inline constexpr char kNative[] = "application/x-kest-richeditortext";
// RTF as LibreOffice and the other X11 programs offer it; the two other
// names are accepted when reading.
inline constexpr char kRTF[] = "text/rtf";
inline constexpr char kRTFApplication[] = "application/rtf";
inline constexpr char kRichText[] = "text/richtext";
// Plain HTML, as X11 programs exchange it (UTF-8).
inline constexpr char kHTML[] = "text/html";
// HTML in the clipboard envelope of offsets, under the name Qt gives the
// Windows format, so programs that know the envelope find it.
inline constexpr char kHTMLEnvelope[] = "application/x-qt-windows-mime;value=\"HTML Format\"";
inline constexpr char kText[] = "text/plain";
inline constexpr char kUriList[] = "text/uri-list";
}  // namespace mime

// New MIME data holding every format of data. A picture Qt cannot decode
// is left out; files and an address go into one URI list.
[[nodiscard]] std::unique_ptr<QMimeData> ToMimeData(const TTransferData& data);
// Adds (or replaces) data's formats in mimeData.
void AddToMimeData(QMimeData& mimeData, const TTransferData& data);
// The formats mimeData offers. Text that only repeats the offered files'
// names does not count as text, as a file manager's copy carries no text.
[[nodiscard]] TTransferFormats MimeFormats(const QMimeData& mimeData);
// The data of those of formats that mimeData offers. Pictures keep the
// bytes of a PNG, BMP, GIF or JPEG offered as such; any other image Qt
// reads becomes PNG bytes.
[[nodiscard]] TTransferData FromMimeData(const QMimeData& mimeData, TTransferFormats formats);
// A copy of every format mimeData holds, the image included.
[[nodiscard]] std::unique_ptr<QMimeData> CopyMimeData(const QMimeData& mimeData);

}  // namespace kest
