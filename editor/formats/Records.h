// Record framing of the native element stream: the "TPF0" signature, the
// carrier class name, an empty component name, property entries, two zeros.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/formats/ByteStream.h"
#include "editor/formats/StoredProperties.h"
#include "editor/formats/StreamResult.h"

namespace kest {

// The carriers. A carrier with an empty Property holds its stored
// properties directly (the class record); otherwise each path is
// Property, ".", the stored property's name.
struct TCarrier {
  std::string_view ClassName;
  std::string_view Property;
};
inline constexpr TCarrier kStateSaver{"TStateSaver", "SaveState"};
inline constexpr TCarrier kElementClassSaver{"TElementClassSaver", ""};
inline constexpr TCarrier kElementSaver{"TElementSaver", "SaveElement"};

// The class record's only content.
struct TClassRecord {
  std::u16string ElementClass;
};

extern const char* const SInvalidStreamFormat;
extern const char* const SReadError;

void WriteStateRecord(TByteStream& stream, const TMemoState& state);
void WriteClassRecord(TByteStream& stream, std::u16string_view className);
// Sets the element's WriteAccess flag first, as writing an element does.
void WriteElementRecord(TByteStream& stream, TREElement& element);

// Each reads one record into the object. On failure the stream stays where
// the failed read stopped and the result carries the message; the object
// keeps the entries read before the failure.
TStreamResult ReadStateRecord(TByteStream& stream, TMemoState& state);
TStreamResult ReadClassRecord(TByteStream& stream, TClassRecord& record);
TStreamResult ReadElementRecord(TByteStream& stream, TREElement& element);

}  // namespace kest
