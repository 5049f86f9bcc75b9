// kest-convert: loads a document into a window-less editor configured like
// the program's editor and saves it in another format.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "ConvertOptions.h"
#include "editor/control/KestRichEditor.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/rtf/Rtf.h"

namespace {

using namespace kest;

int Fail(const std::string& message, int status = 1) {
  std::cerr << "kest-convert: " << message << "\n";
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
  if (!written) return Fail("cannot write " + options.Output);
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
