// libFuzzer target for the native stream reader: loads any bytes, saves and
// reloads the result, and inserts the bytes into a small document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/formats/NativeStream.h"
#include "support/EngineDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kest;
  const std::vector<uint8_t> bytes(data, data + size);
  testing::TTestEditor editor;
  TByteStream stream(bytes);
  (void)LoadFromStream(editor, stream);
  if (!editor.Check(nullptr)) std::abort();

  // Whatever was read must write and read back.
  TByteStream saved;
  SaveToStream(editor, saved);
  saved.SetPosition(0);
  testing::TTestEditor again;
  if (!LoadFromStream(again, saved).Ok()) std::abort();

  testing::TTestEditor target;
  testing::LoadDocument(target, "<start>|<bullet>|abc|\n|<bullet>|def|<end>|xyz");
  TREElement* caret = target.ElementAt(static_cast<int>(size % 8));
  target.Caret().MoveTo(caret, size % 3 == 0 ? 0 : caret->IndexAtEnd());
  TByteStream insert(bytes);
  (void)InsertElementsFromStream(target, insert, false, size % 2 ? 0.75 : 1.0);
  if (!target.Check(nullptr)) std::abort();
  return 0;
}
