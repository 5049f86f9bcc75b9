// The document as plain text: strings for callers and the clipboard, and
// text files in a given or detected encoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/formats/StreamResult.h"
#include "editor/formats/TextEncoding.h"

namespace kest {

// Line breaks (rules included) give CR LF; every other element its Text.
[[nodiscard]] std::u16string PlainText(const TKestRichEditorBase& editor);
// Line breaks and text runs only, passed once through UTF-8.
[[nodiscard]] std::u16string ContentAsPlainText(const TKestRichEditorBase& editor);
// The text between the selection's ends, in document order.
[[nodiscard]] std::u16string SelectedText(const TKestRichEditorBase& editor);
// The whole document's text through SelectedText; the selection is kept.
[[nodiscard]] std::u16string Text(TKestRichEditorBase& editor);
// With an encoding: its mark, then every line followed by CR LF. Without:
// the ANSI bytes of the text, no mark and no final line break. Written to a
// temporary file that is renamed, so a failure leaves no partial file.
// TextBytes gives the same bytes without writing them.
[[nodiscard]] std::vector<uint8_t> TextBytes(const TKestRichEditorBase& editor,
                                           std::optional<TTextEncoding> encoding = std::nullopt);
bool SaveToText(const TKestRichEditorBase& editor, const std::string& fileName,
                std::optional<TTextEncoding> encoding = std::nullopt);
// Replaces the document with the file's lines, each followed by CR LF. The
// encoding is detected when not given (see DetectEncoding).
TStreamResult LoadFromTextBytes(TKestRichEditorBase& editor, const std::vector<uint8_t>& bytes,
                                std::optional<TTextEncoding> encoding = std::nullopt);
TStreamResult LoadFromTextFile(TKestRichEditorBase& editor, const std::string& fileName,
                               std::optional<TTextEncoding> encoding = std::nullopt);

// How a text file is laid out, so that saving it again writes it the way it
// was read. The defaults are a new file as Unix programs expect it.
enum class TLineEnd : uint8_t { leLF, leCRLF, leCR };
struct TTextFileForm {
  TTextEncoding Encoding = TTextEncoding::teUTF8;
  bool Mark = false;  // starts with the encoding's byte-order mark
  TLineEnd LineEnd = TLineEnd::leLF;
  bool FinalLineEnd = true;  // the last line has a line end too

  bool operator==(const TTextFileForm&) const = default;
};
// The form of a file's bytes: the encoding as loading detects it, the first
// line end (LF when there is none), and whether the bytes end a line.
[[nodiscard]] TTextFileForm TextFileForm(const std::vector<uint8_t>& bytes);
// The document as a file of that form: each paragraph break one line end,
// and one more after the last line when the form has it (none for an empty
// document). Characters the encoding cannot hold are replaced.
[[nodiscard]] std::vector<uint8_t> TextFileBytes(const TKestRichEditorBase& editor, const TTextFileForm& form);

}  // namespace kest
