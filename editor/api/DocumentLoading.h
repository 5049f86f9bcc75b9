// Checks a file's bytes before they replace a document, so that a load
// that cannot succeed changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/formats/DocumentFormat.h"

namespace kest {

struct TLoadCheck {
  // False: the bytes are no document of the format (Message says why).
  bool Readable = true;
  std::string Message;
  // A native stream whose records from FirstDamage on could not all be read.
  bool Damaged = false;
  size_t FirstDamage = 0;
};

// RTF must start as RTF (StartsAsRtf); a native stream is read into a
// scratch document; HTML and text always read.
[[nodiscard]] TLoadCheck CheckDocumentBytes(const std::vector<uint8_t>& bytes, TDocumentFormat format);

}  // namespace kest
