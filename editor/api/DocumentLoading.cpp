// Pre-load checks of document bytes.
#include "editor/api/DocumentLoading.h"

#include "editor/control/KestRichEditor.h"
#include "editor/formats/rtf/Rtf.h"

namespace kest {

TLoadCheck CheckDocumentBytes(const std::vector<uint8_t>& bytes, TDocumentFormat format) {
  TLoadCheck check;
  if (format == TDocumentFormat::dfRTF) {
    if (!StartsAsRtf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
      check.Readable = false;
      check.Message = "not an RTF document (no \"{\\rtf\" at the start)";
    }
    return check;
  }
  // HTML and plain text pass with the defaults: readable and undamaged.
  if (format != TDocumentFormat::dfNative) return check;
  // A scratch editor has no window, so reading lays nothing out.
  TKestRichEditor scratch;
  // The trial uses the reader that later fills the real document, so both judge the bytes alike.
  const TStreamResult result = ReadDocumentBytes(scratch, bytes, format);
  if (!result.Ok()) {
    check.Readable = false;
    check.Message = result.Message.empty() ? "not a document in the editor's format" : result.Message;
  } else if (result.Damaged > 0) {
    // Damage is not a failure: Readable stays true, and the caller decides whether a partly read
    // document is acceptable.
    check.Damaged = true;
    check.FirstDamage = result.FirstDamage;
  }
  return check;
}

}  // namespace kest
