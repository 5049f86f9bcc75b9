// The HTML clipboard envelope: a header of byte offsets, then a small HTML
// document around the fragment; written for copies and read back checked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/formats/StreamResult.h"

namespace kest {

// The address of the envelope's BASE element; a placeholder that resolves
// nothing, so relative addresses in the fragment stay unresolved.
inline constexpr std::string_view kHTMLEnvelopeBase = "about:blank";

// Wraps html (UTF-8) in the envelope: "Version:0.9", the four offsets
// (StartHTML, EndHTML, StartFragment, EndFragment) as ten-digit decimal
// numbers, "<!DOCTYPE>", the HTML, HEAD, TITLE and BASE lines, "<BODY>",
// the start comment, html, CR LF, the end comment, "</BODY>", "</HTML>".
// Every line ends with CR LF; every offset counts bytes from the first byte.
[[nodiscard]] std::string BuildHTMLEnvelope(std::string_view html);

// What a reader finds in an envelope. The offsets are those the header
// states; Fragment and Document are the byte ranges they name.
struct THTMLEnvelope {
  TStreamResult Status;
  size_t StartHTML = 0;
  size_t EndHTML = 0;
  size_t StartFragment = 0;
  size_t EndFragment = 0;
  std::string_view Document;
  std::string_view Fragment;
};

// Reads the header lines up to the first line that starts with '<'. Fails
// (naming the fault) when an offset is missing, not a number, beyond the
// data, or out of order (StartHTML <= StartFragment <= EndFragment <=
// EndHTML <= size); the views then stay empty. The views point into bytes.
[[nodiscard]] THTMLEnvelope ReadHTMLEnvelope(std::string_view bytes);

}  // namespace kest
