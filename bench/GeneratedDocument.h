// A deterministic document of about N characters for benchmarks: paragraphs
// of 40 to 120 words, a style change every few words, a list every 50
// paragraphs and some links.
#pragma once

#include "editor/engine/KestRichEditorBase.h"

namespace kest::bench {

void GenerateDocument(TKestRichEditorBase& editor, size_t characters, unsigned seed = 1);

}  // namespace kest::bench
