// RTF for the editor: the document or the selection written as RTF, and
// RTF read into the document at the caret or from a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/formats/StreamResult.h"

namespace kest {

// --- writing ---
// The whole document; neighbouring equal runs are merged first. Characters
// 128-255 are written as "\'hh" escapes when editor.RTFAnsiEncoding is set,
// else as "\u" escapes.
[[nodiscard]] std::u16string ContentAsRTF(TKestRichEditorBase& editor);
// The selection, the runs at its ends cut at the selection (the document
// itself is left as it is); the header alone without a selection.
[[nodiscard]] std::u16string SelectionAsRTF(TKestRichEditorBase& editor);
// The RTF string as the bytes of a file or the clipboard: Windows-1252, and
// a character it cannot hold (only font names carry such) as "\uN?".
[[nodiscard]] std::string RTFStringToBytes(const std::u16string& rtf);
// Writes to a temporary file beside fileName and renames it; false when the
// file cannot be written.
bool SaveToRTFFile(TKestRichEditorBase& editor, const std::string& fileName);

// --- reading ---
// Whether bytes start as RTF: "{\rtf" after an optional UTF-8 byte-order
// mark and white space; headerAt receives where the "{" stands.
[[nodiscard]] bool StartsAsRtf(std::string_view bytes, size_t* headerAt = nullptr);
// Inserts the RTF document at the caret (the caret ends after it). The
// string is read as Windows-1252 bytes; a character outside that code page
// counts as the Unicode character it is. Fails, inserting nothing, when the
// text does not start with "{\rtf"; anything after that header is read as
// far as it goes.
TStreamResult InsertAsRTF(TKestRichEditorBase& editor, const std::u16string& rtf);
TStreamResult InsertRTFBytes(TKestRichEditorBase& editor, std::string_view bytes);
// Clear, empty the undo history, then insert the file.
TStreamResult LoadFromRTFFile(TKestRichEditorBase& editor, const std::string& fileName);

}  // namespace kest
