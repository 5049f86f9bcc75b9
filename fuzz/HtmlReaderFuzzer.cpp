// libFuzzer target for the HTML reader: reads any bytes as UTF-8 HTML into
// an empty document and into a document with a list, then writes the result
// as HTML and reads it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kest;
  const std::u16string html = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));

  testing::TTestEditor empty;
  (void)ReadHTML(empty, html);
  if (!empty.Check(nullptr)) std::abort();

  testing::TTestEditor target;
  testing::LoadDocument(target, "<start>|<bullet>|abc|\n|<bullet>|def|<end>|xyz");
  TREElement* caret = target.ElementAt(static_cast<int>(size % 8));
  target.Caret().MoveTo(caret, size % 3 == 0 ? 0 : caret->IndexAtEnd());
  (void)ReadHTML(target, html);
  if (!target.Check(nullptr)) std::abort();

  // Whatever was read must write and read back; no picture files.
  target.HTMLImages = THTMLImageGeneration::igInline;
  const std::u16string written = ContentAsHTML(target);
  testing::TTestEditor again;
  if (!ReadHTML(again, written).Ok()) std::abort();
  if (!again.Check(nullptr)) std::abort();
  return 0;
}
