// Pre-load checks of document bytes.
#include "DocumentLoading.h"

#include "../control/KestRichEditor.h"

namespace kest {

bool StartsAsRtf(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  while (!bytes.empty() && (bytes[0] == ' ' || bytes[0] == '\t' || bytes[0] == '\r' || bytes[0] == '\n'))
    bytes.remove_prefix(1);
  return bytes.substr(0, 5) == "{\\rtf";
}

TLoadCheck CheckDocumentBytes(const std::vector<uint8_t>& bytes, TDocumentFormat format) {
  TLoadCheck check;
  if (format == TDocumentFormat::dfRTF) {
    if (!StartsAsRtf(std::string_view(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 64)))) {
      check.Readable = false;
      check.Message = "not an RTF document (no \"{\\rtf\" at the start)";
    }
    return check;
  }
  if (format != TDocumentFormat::dfNative) return check;
  // A scratch editor has no window, so reading lays nothing out.
  TKestRichEditor scratch;
  const TStreamResult result = ReadDocumentBytes(scratch, bytes, format);
  if (!result.Ok()) {
    check.Readable = false;
    check.Message = result.Message.empty() ? "not a document in the editor's format" : result.Message;
  } else if (result.Damaged > 0) {
    check.Damaged = true;
    check.FirstDamage = result.FirstDamage;
  }
  return check;
}

}  // namespace kest
