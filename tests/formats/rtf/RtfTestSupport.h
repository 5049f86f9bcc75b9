// Helpers of the RTF tests: an editor set up like the program's, reading
// RTF into the document notation, and a fake picture rasterizer.
#pragma once

#include <string>
#include <string_view>

#include "editor/formats/rtf/RtfReader.h"
#include "editor/platform/PictureRaster.h"
#include "support/EngineDocument.h"

namespace kest::testing {

// "Segoe UI" 11 pt, black on white, as the converter sets up its editor.
void SetUpEditor(TKestRichEditorBase& editor);
// Options whose defaults the notation leaves out: "Tahoma", no size, black.
TRtfReadOptions PlainOptions();
// The elements of an RTF text in the notation of EngineDocument.h; "error:
// message" when reading fails.
std::string ReadAsNotation(std::string_view rtf);
// The plain UTF-8 text of elements: runs as they are, breaks as "\n", tabs
// as "\t", bullets as "* ".
std::string PlainTextOf(const TElementList& elements);
std::string AsciiOf(const std::u16string& s);

// Installs a rasterizer that paints every pixel 0xFF102030 for its lifetime.
class TFakeRasterizer {
 public:
  TFakeRasterizer();
  ~TFakeRasterizer();
  TFakeRasterizer(const TFakeRasterizer&) = delete;
  TFakeRasterizer& operator=(const TFakeRasterizer&) = delete;
  static int Calls;
  static int LastWidth;
  static int LastHeight;

 private:
  TPictureRasterizer FPrevious;
};

}  // namespace kest::testing
