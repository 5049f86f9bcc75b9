// Tagged values of the native element stream: the type tags, the writer's
// choice of the smallest integer form and of a string form, and the reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/formats/ByteStream.h"

namespace kest {

// The numbers are fixed: streams store them.
enum TValueType : uint8_t {
  vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6, vaIdent = 7,
  vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13, vaCollection = 14,
  vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19, vaUTF8String = 20, vaDouble = 21
};

// One value as read. Int holds integers (and 0/1 for Booleans); Text the
// decoded string forms; Ident an identifier; Members a set; Bytes binary data.
struct TStreamValue {
  TValueType Type = vaNull;
  int64_t Int = 0;
  std::u16string Text;
  std::string Ident;
  std::vector<std::string> Members;
  std::vector<uint8_t> Bytes;

  [[nodiscard]] bool IsInteger() const noexcept { return Type == vaInt8 || Type == vaInt16 || Type == vaInt32; }
  [[nodiscard]] bool IsString() const noexcept {
    return Type == vaString || Type == vaLString || Type == vaWString || Type == vaUTF8String;
  }
};

// A length byte and at most 255 UTF-8 bytes (longer names are cut).
void WriteShortString(TByteStream& stream, std::string_view value);
// vaInt8, vaInt16 or vaInt32, whichever is smallest.
void WriteIntegerValue(TByteStream& stream, int32_t value);
// vaUTF8String, vaString, vaLString or vaWString by the UTF-8 size rule.
void WriteStringValue(TByteStream& stream, std::u16string_view value);
// "False"/"True" become vaFalse/vaTrue, anything else vaIdent.
void WriteIdentValue(TByteStream& stream, std::string_view name);
// Members given in ascending ordinal order.
void WriteSetValue(TByteStream& stream, const std::vector<std::string_view>& members);
void WriteBinaryValue(TByteStream& stream, const std::vector<uint8_t>& bytes);

bool ReadShortString(TByteStream& stream, std::string& value);
// Reads one tagged value. Unknown tags, values cut short and nesting deeper
// than a small limit fail; counts are checked against the bytes left before
// anything is allocated.
bool ReadValue(TByteStream& stream, TStreamValue& value);
// Reads past one tagged value without keeping it (lists and collections too).
bool SkipValue(TByteStream& stream);

}  // namespace kest
