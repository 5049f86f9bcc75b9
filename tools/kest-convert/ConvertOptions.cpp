// Parsing the converter's arguments and choosing formats by extension.
#include "ConvertOptions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kest {

std::optional<TDocumentFormat> FormatNamed(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!name.empty() && name[0] == '.') name.erase(0, 1);
  if (name == "rte") return TDocumentFormat::dfNative;
  if (name == "txt") return TDocumentFormat::dfText;
  if (name == "rtf") return TDocumentFormat::dfRTF;
  if (name == "html" || name == "htm") return TDocumentFormat::dfHTML;
  return std::nullopt;
}

const char* ConvertUsage() {
  return "Usage: kest-convert [--from FORMAT] [--to FORMAT] INPUT OUTPUT\n"
         "\n"
         "Reads the document INPUT and writes it to OUTPUT, using the editor\n"
         "without a window (default font \"Segoe UI\" 11 pt, black on white).\n"
         "\n"
         "Formats, chosen by file extension unless given:\n"
         "  rte   the editor's native element stream (.rte)\n"
         "  txt   plain text (.txt); read as UTF-8/UTF-16 by byte-order mark,\n"
         "        else UTF-8 when valid, else Windows-1252; written as UTF-8\n"
         "        with a byte-order mark, every line ending in CR LF\n"
         "  rtf   Rich Text Format (.rtf); pictures are written as PNG or JPEG\n"
         "        as they are, or as bitmaps for BMP pictures\n"
         "  html  HTML (.html, .htm); read by byte-order mark, else UTF-8 when\n"
         "        valid, else Windows-1252, with pictures from data: URIs and\n"
         "        local files (never from the network); written as one line of\n"
         "        UTF-8 with a byte-order mark, pictures inline as data: URIs\n"
         "\n"
         "Options:\n"
         "  --from FORMAT   format of INPUT\n"
         "  --to FORMAT     format of OUTPUT\n"
         "  -h, --help      show this help\n"
         "\n"
         "On an error nothing is written, a message goes to standard error and\n"
         "the exit status is 1 (2 for a wrong command line).\n";
}

std::optional<TConvertOptions> ParseConvertOptions(const std::vector<std::string>& args, std::string& error) {
  TConvertOptions options;
  std::optional<TDocumentFormat> from, to;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      options.Help = true;
      return options;
    }
    if (a == "--from" || a == "--to") {
      if (i + 1 >= args.size()) {
        error = a + " needs a format (rte, txt, rtf or html)";
        return std::nullopt;
      }
      const auto format = FormatNamed(args[++i]);
      if (!format) {
        error = "unknown format \"" + args[i] + "\" (use rte, txt, rtf or html)";
        return std::nullopt;
      }
      (a == "--from" ? from : to) = format;
      continue;
    }
    if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return std::nullopt;
    }
    paths.push_back(a);
  }
  if (paths.size() != 2) {
    error = "expected INPUT and OUTPUT";
    return std::nullopt;
  }
  options.Input = paths[0];
  options.Output = paths[1];
  if (!from) from = FormatNamed(std::filesystem::path(options.Input).extension().string());
  if (!to) to = FormatNamed(std::filesystem::path(options.Output).extension().string());
  if (!from) {
    error = "cannot tell the format of " + options.Input + " from its extension; use --from";
    return std::nullopt;
  }
  if (!to) {
    error = "cannot tell the format of " + options.Output + " from its extension; use --to";
    return std::nullopt;
  }
  options.From = *from;
  options.To = *to;
  return options;
}

}  // namespace kest
