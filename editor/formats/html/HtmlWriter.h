// The HTML writer: the document or the selection as one line of HTML with
// presentational tags, for export, the clipboard and mail.
#pragma once

#include <string>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// "<!DOCTYPE html><HTML>", the body start tag, the content, "</BODY>",
// "</HTML>". imgPath (UTF-8) is the folder igFile pictures are written to
// and named from; an empty one means the current folder.
[[nodiscard]] std::u16string ContentAsHTML(TKestRichEditorBase& editor, const std::string& imgPath = {});
// The content alone, without the document and body tags.
[[nodiscard]] std::u16string ContentAsPlainHTML(TKestRichEditorBase& editor, const std::string& imgPath = {});
// A full document of the selection. Pictures are named with an empty path
// and, in igFile mode, no picture file is written.
[[nodiscard]] std::u16string SelectionAsHTML(TKestRichEditorBase& editor);

// <BODY style='font-family:"Name";font-style:..;font-weight:..;font-size:Npt'>,
// with ";color:#RRGGBB" after the size when the editor's text is not black.
[[nodiscard]] std::u16string HTMLBodyStartTag(const TKestRichEditorBase& editor);

}  // namespace kest
