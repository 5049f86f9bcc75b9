// Reading an RTF document into editor elements: text runs with their
// formatting, paragraph breaks, tabs, links, pictures and real lists.
#pragma once

#include <string_view>

#include "editor/engine/Context.h"
#include "editor/formats/StreamResult.h"

namespace kest {

struct TRtfReadOptions {
  // What text without a font, size or colour of its own gets.
  TFont DefaultFont;
  // The editor's background: a run with this background gets none.
  TColor Background = clWhite;
};

struct TRtfReadResult {
  TElementList Elements;
  TStreamResult Status;
};

// Reads bytes that start (after white space) with "{\rtf"; anything else is
// an error with no elements. Damage after the header never fails: unknown
// words and destinations are passed over, unbalanced braces end at the end
// of the input, cut-off data gives what was complete.
[[nodiscard]] TRtfReadResult ReadRTF(std::string_view bytes, const TRtfReadOptions& options);

}  // namespace kest
