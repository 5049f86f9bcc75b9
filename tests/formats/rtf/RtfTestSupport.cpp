// Helpers of the RTF tests.
#include "RtfTestSupport.h"

#include "editor/platform/Utf.h"

namespace kest::testing {

int TFakeRasterizer::Calls = 0;
int TFakeRasterizer::LastWidth = 0;
int TFakeRasterizer::LastHeight = 0;

namespace {
bool FakeRasterize(const TGDIPPicture&, int width, int height, TRasterImage& image) {
  ++TFakeRasterizer::Calls;
  TFakeRasterizer::LastWidth = width;
  TFakeRasterizer::LastHeight = height;
  image.Width = width;
  image.Height = height;
  image.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF102030u);
  return true;
}
}  // namespace

TFakeRasterizer::TFakeRasterizer() : FPrevious(PictureRasterizer()) {
  // Only the call count restarts here; LastWidth and LastHeight keep older values until the next
  // picture is rasterized.
  Calls = 0;
  SetPictureRasterizer(&FakeRasterize);
}
// Nested fakes must end in reverse order, or the fake callback would stay installed after the last
// one is gone.
TFakeRasterizer::~TFakeRasterizer() { SetPictureRasterizer(FPrevious); }

void SetUpEditor(TKestRichEditorBase& editor) {
  editor.Font.Name = u"Segoe UI";
  editor.Font.SetSize(11);
  editor.Font.Color = clBlack;
  editor.Color = clWhite;
}

TRtfReadOptions PlainOptions() {
  TRtfReadOptions options;
  options.DefaultFont.Color = clBlack;
  options.Background = clWhite;
  return options;
}

std::string ReadAsNotation(std::string_view rtf) {
  const TRtfReadResult result = ReadRTF(rtf, PlainOptions());
  if (!result.Status.Ok()) return "error: " + result.Status.Message;
  return Describe(result.Elements);
}

std::string PlainTextOf(const TElementList& elements) {
  std::string out;
  // An element that passes none of these tests adds nothing to the text.
  for (const auto& e : elements) {
    if (IsText(e.get())) out += ToUtf8(e->Text);
    else if (IsLineBreak(e.get())) out += "\n";
    else if (dynamic_cast<const TTabElement*>(e.get())) out += "\t";
    else if (dynamic_cast<const TBulletElement*>(e.get())) out += "* ";
  }
  return out;
}

std::string AsciiOf(const std::u16string& s) { return ToUtf8(s); }

}  // namespace kest::testing
