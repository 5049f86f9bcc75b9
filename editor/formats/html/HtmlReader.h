// The HTML reader: turns HTML text into document elements inserted at the
// caret (paste, and files through LoadFromHTMLFile).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/platform/PictureContainer.h"
#include "editor/formats/StreamResult.h"

namespace kest {

struct THtmlReadOptions {
  // Folder that relative picture paths are taken from (UTF-8); empty: as
  // given, from the current folder.
  std::string BaseDirectory;
  // Pictures named by an IMG source that is no readable file (not owned).
  const TGDIPPictureContainer* PictureContainer = nullptr;
  // Offered a local picture that cannot be loaded; a replacement naming a
  // readable picture file is used instead.
  std::function<void(const std::u16string& name, std::u16string& replacement)> OnImageNotFound;
};

// Reads html in one forward scan and inserts the result at the caret as a
// unit (in reading order, wherever the caret is). Text keeps its styles,
// colours, fonts, sizes, baseline and links; P, DIV, H1-H6, LI and BR make
// paragraphs; UL/OL make lists; IMG inserts pictures from data: URIs and
// local files (remote addresses are never fetched); a BODY style sets the
// editor's Font. Comments, SCRIPT, STYLE, TITLE and XML content are
// skipped. Malformed HTML is read as far as it goes: a tag cut off by the
// end of the text ends the read, the content before it stays. The result
// is Ok with Offset the number of UTF-16 code units read.
TStreamResult ReadHTML(TKestRichEditorBase& editor, std::u16string_view html, const THtmlReadOptions& options = {});

// Clear, empty the undo history, then ReadHTML on the file's text (by its
// byte-order mark, else UTF-8 when valid, else Windows-1252); relative
// pictures are taken from the file's folder.
TStreamResult LoadFromHTMLFile(TKestRichEditorBase& editor, const std::string& fileName);
// The same on the file's bytes; pictures load from baseDirectory and below
// (none when it is empty).
TStreamResult LoadFromHTMLBytes(TKestRichEditorBase& editor, const std::vector<uint8_t>& bytes,
                                const std::string& baseDirectory);
// The bytes SaveToHTMLFile writes; igFile pictures go to pictureFolder.
[[nodiscard]] std::string HTMLBytes(TKestRichEditorBase& editor, const std::string& pictureFolder);
// ContentAsHTML, UTF-8 with a byte-order mark, written to a temporary file
// that is renamed; igFile pictures go to the file's folder.
bool SaveToHTMLFile(TKestRichEditorBase& editor, const std::string& fileName);

}  // namespace kest
