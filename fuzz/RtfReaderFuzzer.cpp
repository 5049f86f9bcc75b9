// libFuzzer target for the RTF reader: reads any bytes, inserts them into a
// small document with a list, and writes the result as RTF and reads it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/formats/rtf/Rtf.h"
#include "editor/formats/rtf/RtfReader.h"
#include "support/EngineDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kest;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TRtfReadOptions options;
  (void)ReadRTF(bytes, options);

  testing::TTestEditor target;
  testing::LoadDocument(target, "<start>|<bullet>|abc|\n|<bullet>|def|<end>|xyz");
  TREElement* caret = target.ElementAt(static_cast<int>(size % 8));
  target.Caret().MoveTo(caret, size % 3 == 0 ? 0 : caret->IndexAtEnd());
  (void)InsertRTFBytes(target, bytes);
  if (!target.Check(nullptr)) std::abort();

  // Whatever was read must write and read back.
  const std::u16string rtf = ContentAsRTF(target);
  testing::TTestEditor again;
  if (!InsertAsRTF(again, rtf).Ok()) std::abort();
  if (!again.Check(nullptr)) std::abort();
  return 0;
}
