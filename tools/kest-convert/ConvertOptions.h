// The converter's command line: input and output paths and their formats,
// taken from --from/--to or from the file extensions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/formats/DocumentFormat.h"

namespace kest {

struct TConvertOptions {
  bool Help = false;
  bool Version = false;
  // Convert what a damaged native file still holds instead of failing.
  bool Salvage = false;
  // "-": standard input or output.
  std::string Input;
  std::string Output;
  TDocumentFormat From = TDocumentFormat::dfNative;
  TDocumentFormat To = TDocumentFormat::dfNative;
};

// Parses the arguments after the program name; on failure returns nothing
// and sets error to a message for the user.
[[nodiscard]] std::optional<TConvertOptions> ParseConvertOptions(const std::vector<std::string>& args,
                                                                 std::string& error);
[[nodiscard]] const char* ConvertUsage();

}  // namespace kest
