// The editor's native element stream: saving the whole document or the
// selection, loading and appending, inserting at the caret, ContentAsRTE.
#pragma once

#include <string>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/MemoState.h"
#include "editor/formats/ByteStream.h"
#include "editor/formats/StreamResult.h"

namespace kest {

// --- writing ---
// Merges equal neighbouring runs, then writes the state record, the tab
// record and every element at the stream's position.
void SaveToStream(TKestRichEditorBase& editor, TByteStream& stream);
// Writes to a temporary file beside fileName and renames it, so a failed
// save leaves no partial file; false when the file cannot be written.
bool SaveToFile(TKestRichEditorBase& editor, const std::string& fileName);
// The state record and the selected elements (the text runs at the two
// ends cut at the selection boundaries); no tab record.
void SaveSelectionToStream(TKestRichEditorBase& editor, TByteStream& stream);

// --- reading ---
// Appends the stream's elements to the document and applies its state.
// A damaged element record loses that element only; an error in the state
// record is returned (the elements already there stay).
TStreamResult LoadFromStream(TKestRichEditorBase& editor, TByteStream& stream, bool internal = false);
// Clear, empty the undo history, then AppendFile.
TStreamResult LoadFromFile(TKestRichEditorBase& editor, const std::string& fileName);
TStreamResult AppendFile(TKestRichEditorBase& editor, const std::string& fileName);
// Reads one state record into state (when given) and leaves the stream at
// the first element pair.
TStreamResult ReadMemoState(TByteStream& stream, TMemoState* state = nullptr);
// Skips the state record, then inserts the elements at the caret, scaling
// font sizes by scale.
TStreamResult InsertFromStream(TKestRichEditorBase& editor, TByteStream& stream, double scale);
// Deletes the selection, reads the state record (taking only its producer)
// and inserts the elements at the caret, scaled by 0.75 from a pFMX stream.
TStreamResult InsertSelectionFromStream(TKestRichEditorBase& editor, TByteStream& stream);
// Reads the state record unless stateRead, then inserts the elements at the
// caret with the list rules: in a list item, incoming list markers are
// dropped, and so is the first bullet when the caret is on a bullet.
TStreamResult InsertElementsFromStream(TKestRichEditorBase& editor, TByteStream& stream, bool stateRead,
                                       double scale);

// --- state ---
void FillMemoState(const TKestRichEditorBase& editor, TMemoState& state);
// Does nothing unless state.Version is 1. The state's element positions
// count from firstElement (where the saved document starts in the list);
// positions outside the list give no element, and character indexes are
// kept inside their element.
void ApplyMemoState(TKestRichEditorBase& editor, const TMemoState& state, int firstElement = 0);

// --- text form ---
// The whole-document stream, one character per byte of the ANSI code page.
[[nodiscard]] std::u16string ContentAsRTE(TKestRichEditorBase& editor);
// Clear, then load the bytes of the string.
TStreamResult SetContentAsRTE(TKestRichEditorBase& editor, const std::u16string& value);

}  // namespace kest
