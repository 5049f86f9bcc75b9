// The four document formats as whole files: choosing one by name or file
// extension, reading a file's bytes into the document and writing the
// document as a file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/formats/StreamResult.h"

namespace kest {

class TKestRichEditorBase;

enum class TDocumentFormat : uint8_t { dfNative, dfText, dfRTF, dfHTML };

// "rte"/".rte", "txt"/".txt", "rtf"/".rtf" and "html"/"htm" (any case, with
// or without the dot); nothing for other names.
[[nodiscard]] std::optional<TDocumentFormat> FormatNamed(std::string name);
// The format a file name's extension names; nothing without a known one.
[[nodiscard]] std::optional<TDocumentFormat> FormatOfFileName(const std::string& fileName);

// Replaces the document with bytes read as format; undo starts at the
// loaded document. An HTML page takes its pictures from baseDirectory and
// below (none when empty). Text is read by byte-order mark, else as UTF-8
// when valid, else as Windows-1252.
TStreamResult ReadDocumentBytes(TKestRichEditorBase& editor, std::vector<uint8_t> bytes, TDocumentFormat format,
                                const std::string& baseDirectory = {});
// The bytes of the document as a file in format (text: UTF-8 with its mark,
// every line ending in CR LF). HTML pictures go to pictureFolder when the
// editor writes them as files.
[[nodiscard]] std::vector<uint8_t> DocumentBytes(TKestRichEditorBase& editor, TDocumentFormat format,
                                                 const std::string& pictureFolder = {});

}  // namespace kest
