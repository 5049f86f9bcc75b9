// kest-convert: loads a document into a window-less editor configured like
// the program's editor and saves it in another format.
#include <cstdio>
#include <exception>
#include <filesystem>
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

int Run(const TConvertOptions& options) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(options.Input, ec)) return Fail("cannot read " + options.Input);
  TKestRichEditor editor;
  editor.Font.Name = u"Segoe UI";
  editor.Font.Height = -15;  // 11 pt at 96 dpi
  editor.Font.Color = clBlack;
  editor.Color = clWhite;

  const TStreamResult read = options.From == TDocumentFormat::dfNative ? LoadFromFile(editor, options.Input)
                             : options.From == TDocumentFormat::dfRTF  ? LoadFromRTFFile(editor, options.Input)
                             : options.From == TDocumentFormat::dfHTML ? LoadFromHTMLFile(editor, options.Input)
                                                                       : LoadFromTextFile(editor, options.Input);
  if (!read.Ok())
    return Fail(options.Input + ": " + read.Message + " (at byte " + std::to_string(read.Offset) + ")");
  // A converted HTML file stands alone: its pictures go inline.
  editor.HTMLImages = THTMLImageGeneration::igInline;
  const bool written = options.To == TDocumentFormat::dfNative ? SaveToFile(editor, options.Output)
                       : options.To == TDocumentFormat::dfHTML   ? SaveToHTMLFile(editor, options.Output)
                       : options.To == TDocumentFormat::dfRTF    ? SaveToRTFFile(editor, options.Output)
                                                                 : SaveToText(editor, options.Output, TTextEncoding::teUTF8);
  if (!written)
    return Fail(LastFileWriteError().empty() ? "cannot write " + options.Output : LastFileWriteError());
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
    return Run(*options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
