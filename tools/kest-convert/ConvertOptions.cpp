// Parsing the converter's arguments and choosing formats by extension.
#include "ConvertOptions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kest {

// Turns an argument list into two paths and a format for each, or into one message for the user,
// and supplies the help text. Parsing first collects options and paths in any order, then fits the
// paths into input and output, and last fills in formats not given explicitly from the file
// extensions. No file is opened here, so a missing input is not noticed at this stage. The format
// names and defaults in the help text have to be kept in step with the parsing by hand.
const char* ConvertUsage() {
  return "Usage: kest-convert [-f FORMAT] [-t FORMAT] [--salvage] INPUT [OUTPUT]\n"
         "       kest-convert [-f FORMAT] [-t FORMAT] [--salvage] [INPUT] -o OUTPUT\n"
         "\n"
         "Reads the document INPUT and writes it to OUTPUT, using the editor\n"
         "without a window (default font \"Segoe UI\" 11 pt, black on white).\n"
         "\"-\" (or leaving INPUT or OUTPUT out) stands for standard input or\n"
         "output, whose format must then be given:\n"
         "  kest-convert -f rtf -t txt < letter.rtf | less\n"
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
         "  -f, --from FORMAT    format of INPUT\n"
         "  -t, --to FORMAT      format of OUTPUT\n"
         "  -o, --output OUTPUT  where to write\n"
         "  --salvage            convert what a damaged native file still holds\n"
         "                       (by default a damaged file is an error)\n"
         "  -h, --help           show this help\n"
         "  --version            show the version\n"
         "\n"
         "On an error nothing is written, a message goes to standard error and\n"
         "the exit status is 1 (2 for a wrong command line).\n";
}

// Arguments are handled left to right and the first error ends the parse. Help and version return
// at once with the paths still empty, so "--help -x" succeeds while "-x --help" fails on -x. A
// repeated format or output option replaces the earlier one.
std::optional<TConvertOptions> ParseConvertOptions(const std::vector<std::string>& args, std::string& error) {
  TConvertOptions options;
  std::optional<TDocumentFormat> from, to;
  std::optional<std::string> output;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    if (a == "-h" || a == "--help") {
      options.Help = true;
      return options;
    }
    if (a == "--version") {
      options.Version = true;
      return options;
    }
    if (a == "--salvage") {
      options.Salvage = true;
      continue;
    }
    // "--from=rtf" and "--from rtf" alike.
    std::optional<std::string> value;
    // Only long options are split: "--from=rtf" leaves a as "--from" and value as "rtf". A path
    // such as "a=b.txt" stays whole.
    if (const size_t equals = a.find('='); a.starts_with("--") && equals != std::string::npos) {
      value = a.substr(equals + 1);
      a.erase(equals);
    }
    const bool isFrom = a == "-f" || a == "--from";
    const bool isTo = a == "-t" || a == "--to";
    const bool isOutput = a == "-o" || a == "--output";
    if (isFrom || isTo || isOutput) {
      if (!value) {
        if (i + 1 >= args.size()) {
          error = a + (isOutput ? " needs a file name" : " needs a format (rte, txt, rtf or html)");
          return std::nullopt;
        }
        // The next argument is taken whatever it looks like, which lets "-o -" name standard
        // output. Advancing i keeps it from being read again as a path.
        value = args[++i];
      }
      if (isOutput) {
        output = *value;
        continue;
      }
      const auto format = FormatNamed(*value);
      if (!format) {
        error = "unknown format \"" + *value + "\" (use rte, txt, rtf or html)";
        return std::nullopt;
      }
      (isFrom ? from : to) = format;
      continue;
    }
    // A lone "-" passes this test and is kept as a path.
    if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    }
    paths.push_back(a);
  }
  // Appending the -o path last puts it in the output place: "a.rte -o b.rtf" gives a.rte, b.rtf.
  // With "-o b.rtf" alone it would land in the input place, so "-" is inserted before it below.
  // Two plain paths plus -o make three and are refused.
  if (output) paths.push_back(*output);
  if (paths.size() > 2) {
    error = "expected INPUT and OUTPUT";
    return std::nullopt;
  }
  // Left out: standard input, then standard output.
  if (output && paths.size() == 1) paths.insert(paths.begin(), "-");
  while (paths.size() < 2) paths.push_back("-");
  options.Input = paths[0];
  options.Output = paths[1];
  const auto named = [](const std::string& path) -> std::optional<TDocumentFormat> {
    if (path == "-") return std::nullopt;
    // The extension is passed with its dot, as ".rtf", whereas --from and --to pass the user's
    // word as typed.
    return FormatNamed(std::filesystem::path(path).extension().string());
  };
  // An explicit format wins over the extension, so "letter.dat" can be read with --from rtf.
  if (!from) from = named(options.Input);
  if (!to) to = named(options.Output);
  // The input is checked first, so when neither format is known the message speaks of the input.
  if (!from) {
    error = options.Input == "-" ? "give the format of standard input with --from"
                                 : "cannot tell the format of " + options.Input + " from its extension; use --from";
    return std::nullopt;
  }
  if (!to) {
    error = options.Output == "-" ? "give the format of standard output with --to"
                                  : "cannot tell the format of " + options.Output + " from its extension; use --to";
    return std::nullopt;
  }
  options.From = *from;
  options.To = *to;
  return options;
}

}  // namespace kest
