// kest-convert: loads a document into a window-less editor configured like
// the program's editor and saves it in another format.
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "ConvertOptions.h"
#include "editor/control/KestRichEditor.h"
#include "editor/formats/FileWriting.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/rtf/Rtf.h"

namespace {

using namespace kest;

// The message with every byte a terminal could take for a command (control
// characters, bytes that are no UTF-8) written as \xHH: messages quote
// names and bytes from the files being read.
std::string Printable(const std::string& message) {
  std::string out;
  const auto escape = [&](unsigned char b) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  };
  for (size_t i = 0; i < message.size();) {
    const auto b = static_cast<unsigned char>(message[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // A whole UTF-8 sequence of a character from U+00A0 on stays.
    const size_t length = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    bool valid = length > 0 && i + length <= message.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(message[i + k]) & 0xC0) == 0x80;
    if (valid && !(b == 0xC2 && static_cast<unsigned char>(message[i + 1]) < 0xA0)) {
      out.append(message, i, length);
      i += length;
    } else {
      escape(b);
      ++i;
    }
  }
  return out;
}

int Fail(const std::string& message, int status = 1) {
  std::cerr << "kest-convert: " << Printable(message) << "\n";
  return status;
}

const char* Extension(TDocumentFormat format) {
  switch (format) {
    case TDocumentFormat::dfNative: return ".rte";
    case TDocumentFormat::dfText: return ".txt";
    case TDocumentFormat::dfRTF: return ".rtf";
    case TDocumentFormat::dfHTML: return ".html";
  }
  return "";
}

// A folder of this run's own for standard input and output, removed at the
// end. The standard input's document is read from there, so an HTML page
// on it finds no pictures beside it (as pasted HTML).
class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kest-convert.XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) FPath = pattern;
  }
  ~TScratchFolder() {
    std::error_code ec;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ec);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  [[nodiscard]] bool Ok() const { return !FPath.empty(); }
  [[nodiscard]] std::string File(const char* name, TDocumentFormat format) const {
    return (FPath / (std::string(name) + Extension(format))).string();
  }

 private:
  std::filesystem::path FPath;
};

bool CopyStream(std::istream& in, std::ostream& out) {
  out << in.rdbuf();
  return static_cast<bool>(out.flush());
}

int Run(const TConvertOptions& options) {
  TScratchFolder scratch;
  std::string input = options.Input;
  if (input == "-") {
    if (!scratch.Ok()) return Fail("cannot make a temporary folder for standard input");
    input = scratch.File("input", options.From);
    std::ofstream copy(input, std::ios::binary);
    if (!CopyStream(std::cin, copy)) return Fail("cannot read standard input");
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(input, ec)) return Fail("cannot read " + options.Input);
  TKestRichEditor editor;
  editor.Font.Name = u"Segoe UI";
  editor.Font.Height = -15;  // 11 pt at 96 dpi
  editor.Font.Color = clBlack;
  editor.Color = clWhite;

  const TStreamResult read = options.From == TDocumentFormat::dfNative ? LoadFromFile(editor, input)
                             : options.From == TDocumentFormat::dfRTF  ? LoadFromRTFFile(editor, input)
                             : options.From == TDocumentFormat::dfHTML ? LoadFromHTMLFile(editor, input)
                                                                       : LoadFromTextFile(editor, input);
  if (!read.Ok())
    return Fail(options.Input + ": " + read.Message + " (at byte " + std::to_string(read.Offset) + ")");
  // A damaged file would become a shorter document without a word.
  if (read.Damaged > 0 && !options.Salvage)
    return Fail(options.Input + ": the file is damaged from byte " + std::to_string(read.FirstDamage) + " (" +
                std::to_string(read.Damaged) +
                " unreadable records); nothing written, --salvage converts what can be read");
  std::string output = options.Output;
  if (output == "-") {
    if (!scratch.Ok()) return Fail("cannot make a temporary folder for standard output");
    output = scratch.File("output", options.To);
  }
  // A converted HTML file stands alone: its pictures go inline.
  editor.HTMLImages = THTMLImageGeneration::igInline;
  const bool written = options.To == TDocumentFormat::dfNative ? SaveToFile(editor, output)
                       : options.To == TDocumentFormat::dfHTML   ? SaveToHTMLFile(editor, output)
                       : options.To == TDocumentFormat::dfRTF    ? SaveToRTFFile(editor, output)
                                                                 : SaveToText(editor, output, TTextEncoding::teUTF8);
  if (!written)
    return Fail(LastFileWriteError().empty() ? "cannot write " + options.Output : LastFileWriteError());
  if (options.Output == "-") {
    std::ifstream converted(output, std::ios::binary);
    if (!converted || !CopyStream(converted, std::cout)) return Fail("cannot write standard output");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string error;
    const auto options = ParseConvertOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
      std::cerr << "kest-convert: " << error << "\n\n" << ConvertUsage();
      return 2;
    }
    if (options->Help) {
      std::cout << ConvertUsage();
      return 0;
    }
    if (options->Version) {
      std::cout << "kest-convert " KEST_VERSION "\n";
      return 0;
    }
    return Run(*options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
