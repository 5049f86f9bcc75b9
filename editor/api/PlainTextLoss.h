// Whether a document holds anything a plain-text file would lose, so that
// a program can ask before saving it as text.
#pragma once

#include "editor/engine/KestRichEditorBase.h"
#include "editor/platform/Color.h"
#include "editor/platform/Font.h"

namespace kest {

// True when an element is not text, a paragraph break or a tab, or has a
// style that loading its plain text would not give it back: character
// styles, a font name or size other than plainFont's, a text or background
// colour other than the editor's defaults (system colours resolved through
// colors), an alignment other than left, indents, a baseline, a highlight.
// Links that the text itself names are made again on loading, so their
// look is no loss.
[[nodiscard]] bool LosesFormattingAsPlainText(const TKestRichEditorBase& editor, const TFont& plainFont,
                                              const TSystemColorTable& colors);

}  // namespace kest
