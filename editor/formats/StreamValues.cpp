// Writing and reading the tagged values of the native element stream. The
// reader checks every count against the bytes left and bounds nesting.
#include "editor/formats/StreamValues.h"

#include "editor/platform/Utf.h"
#include "editor/formats/AnsiCodePage.h"

namespace kest {
namespace {

// The outermost value has depth 0, so depth 32 is still read and 33 fails. The limit keeps deeply
// nested input from using up the call stack.
constexpr int kMaxNesting = 32;

bool ReadInt(TByteStream& stream, size_t width, int64_t& value) {
  uint64_t raw = 0;
  if (!stream.ReadLE(raw, width)) return false;
  const uint64_t sign = uint64_t{1} << (8 * width - 1);
  // For one byte, sign is 0x80: raw 0x80 becomes 0 and then -128, while raw 0x7F becomes 0xFF and
  // then 127.
  value = static_cast<int64_t>((raw ^ sign) - sign);  // sign-extend
  return true;
}

bool ReadCount32(TByteStream& stream, uint64_t& count) { return stream.ReadLE(count, 4); }

// Declared ahead because SkipCollection and ReadValueAt call each other.
bool ReadValueAt(TByteStream& stream, TStreamValue& value, int depth, bool keep);

// A collection: items of an optional order value and a property list, each
// ended by 0, and a final 0.
bool SkipCollection(TByteStream& stream, int depth) {
  for (;;) {
    uint8_t marker = 0;
    if (!stream.ReadU8(marker)) return false;
    if (marker == vaNull) return true;
    if (marker == vaInt8 || marker == vaInt16 || marker == vaInt32) {
      int64_t ignored = 0;
      if (!ReadInt(stream, marker == vaInt8 ? 1 : marker == vaInt16 ? 2 : 4, ignored)) return false;
    } else {
      stream.SetPosition(stream.Position() - 1);  // the byte starts the item's first name
    }
    for (;;) {
      std::string name;
      if (!ReadShortString(stream, name)) return false;
      if (name.empty()) break;
      TStreamValue ignored;
      if (!ReadValueAt(stream, ignored, depth + 1, false)) return false;
    }
  }
}

// Reads the tag and then the value it announces. With keep false the stream still advances past
// the whole value, but text, bytes and set members are not stored. Lists and collections are
// passed over in either case.
bool ReadValueAt(TByteStream& stream, TStreamValue& value, int depth, bool keep) {
  if (depth > kMaxNesting) return false;
  uint8_t tag = 0;
  if (!stream.ReadU8(tag)) return false;
  value.Type = static_cast<TValueType>(tag);
  uint64_t count = 0;
  std::string bytes;
  switch (tag) {
    case vaNull: case vaFalse: case vaTrue: case vaNil:
      value.Int = tag == vaTrue ? 1 : 0;
      return true;
    case vaInt8: return ReadInt(stream, 1, value.Int);
    case vaInt16: return ReadInt(stream, 2, value.Int);
    case vaInt32: return ReadInt(stream, 4, value.Int);
    case vaInt64: return ReadInt(stream, 8, value.Int);
    // Floating-point, currency and date values are passed over: the call succeeds with Type set
    // and Int unchanged.
    case vaExtended: return stream.Skip(10);
    case vaSingle: return stream.Skip(4);
    case vaCurrency: case vaDate: case vaDouble: return stream.Skip(8);
    case vaString:
      if (!ReadShortString(stream, bytes)) return false;
      if (keep) value.Text = AnsiToUnicode(bytes);
      return true;
    case vaIdent:
      return ReadShortString(stream, value.Ident);
    case vaLString: case vaUTF8String:
      if (!ReadCount32(stream, count) || !stream.ReadString(bytes, static_cast<size_t>(count))) return false;
      if (keep) value.Text = tag == vaLString ? AnsiToUnicode(bytes) : FromUtf8(bytes);
      return true;
    case vaWString: {
      // Checked before the resize, so a damaged count cannot cause a huge allocation. The count
      // has at most 32 bits, so doubling it cannot overflow 64; this also lets the loop below
      // ignore the result of ReadLE.
      if (!ReadCount32(stream, count) || count * 2 > stream.Remaining()) return false;
      if (!keep) return stream.Skip(static_cast<size_t>(count * 2));
      value.Text.resize(static_cast<size_t>(count));
      for (auto& c : value.Text) {
        uint64_t unit = 0;
        stream.ReadLE(unit, 2);
        c = static_cast<char16_t>(unit);
      }
      return true;
    }
    case vaBinary:
      if (!ReadCount32(stream, count)) return false;
      if (!keep) return stream.Skip(static_cast<size_t>(count));
      return stream.ReadBytes(value.Bytes, static_cast<size_t>(count));
    case vaSet:
      for (;;) {
        std::string member;
        if (!ReadShortString(stream, member)) return false;
        if (member.empty()) return true;
        if (keep) value.Members.push_back(std::move(member));
      }
    case vaList:
      for (;;) {
        uint8_t next = 0;
        if (!stream.ReadU8(next)) return false;
        if (next == vaNull) return true;
        // The byte just read is the item's own tag, which the nested call has to read again.
        stream.SetPosition(stream.Position() - 1);
        TStreamValue ignored;
        if (!ReadValueAt(stream, ignored, depth + 1, false)) return false;
      }
    case vaCollection:
      return SkipCollection(stream, depth);
    default:
      // Without knowing the tag there is no telling how long the value is, so it cannot be skipped
      // either.
      return false;  // not a tag of this format
  }
}

}  // namespace

void WriteShortString(TByteStream& stream, std::string_view value) {
  // The length takes one byte, so a longer value is cut: of 300 bytes the first 255 are written.
  const size_t n = value.size() < 255 ? value.size() : 255;
  stream.WriteU8(static_cast<uint8_t>(n));
  stream.WriteBytes(value.data(), n);
}

void WriteIntegerValue(TByteStream& stream, int32_t value) {
  // The narrowest form that holds the value is used: 127 takes one byte after the tag, 128 takes
  // two, 32768 takes four.
  if (value >= -128 && value <= 127) {
    stream.WriteU8(vaInt8);
    stream.WriteLE(static_cast<uint32_t>(value), 1);
  } else if (value >= -32768 && value <= 32767) {
    stream.WriteU8(vaInt16);
    stream.WriteLE(static_cast<uint32_t>(value), 2);
  } else {
    stream.WriteU8(vaInt32);
    stream.WriteLE(static_cast<uint32_t>(value), 4);
  }
}

void WriteStringValue(TByteStream& stream, std::u16string_view value) {
  const std::string utf8 = ToUtf8(value);
  // UTF-8 is used only when strictly shorter than two bytes per unit: "abc" (3 against 6) becomes
  // vaString, while an empty string (0 against 0) goes out as vaWString with count 0.
  if (utf8.size() < 2 * value.size()) {
    bool sevenBit = true;
    for (char c : utf8) sevenBit = sevenBit && static_cast<unsigned char>(c) < 0x80;
    // vaString and vaLString are read back through AnsiToUnicode, so text with any byte of 0x80 or
    // above needs the UTF-8 tag.
    if (!sevenBit) {
      stream.WriteU8(vaUTF8String);
      stream.WriteLE(utf8.size(), 4);
    } else if (utf8.size() <= 255) {
      stream.WriteU8(vaString);
      stream.WriteU8(static_cast<uint8_t>(utf8.size()));
    } else {
      stream.WriteU8(vaLString);
      stream.WriteLE(utf8.size(), 4);
    }
    stream.WriteBytes(utf8.data(), utf8.size());
    return;
  }
  stream.WriteU8(vaWString);
  stream.WriteLE(value.size(), 4);
  for (char16_t c : value) stream.WriteLE(c, 2);
}

void WriteIdentValue(TByteStream& stream, std::string_view name) {
  if (name == "False") return stream.WriteU8(vaFalse);
  if (name == "True") return stream.WriteU8(vaTrue);
  stream.WriteU8(vaIdent);
  WriteShortString(stream, name);
}

void WriteSetValue(TByteStream& stream, const std::vector<std::string_view>& members) {
  stream.WriteU8(vaSet);
  for (auto m : members) WriteShortString(stream, m);
  // An empty name ends the set, so no member may itself be empty.
  stream.WriteU8(0);
}

void WriteBinaryValue(TByteStream& stream, const std::vector<uint8_t>& bytes) {
  stream.WriteU8(vaBinary);
  stream.WriteLE(bytes.size(), 4);
  stream.WriteBytes(bytes.data(), bytes.size());
}

// A zero length gives an empty string and still succeeds; callers take that as the end of a list.
bool ReadShortString(TByteStream& stream, std::string& value) {
  uint8_t n = 0;
  return stream.ReadU8(n) && stream.ReadString(value, n);
}

bool ReadValue(TByteStream& stream, TStreamValue& value) { return ReadValueAt(stream, value, 0, true); }

bool SkipValue(TByteStream& stream) {
  TStreamValue ignored;
  return ReadValueAt(stream, ignored, 0, false);
}

}  // namespace kest
