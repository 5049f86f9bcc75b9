// The stored properties of the state record and of every element class, in
// the order the native stream writes them, with their accessors.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine/Elements.h"
#include "editor/engine/MemoState.h"

namespace kest {

// How a property is typed and when it is written: every kind but pkString,
// pkBinary and pkReadOnly is written always; strings and binary data only
// when not empty; read-only properties never.
enum class TPropKind : uint8_t { pkInteger, pkColor, pkBoolean, pkEnum, pkSet, pkString, pkBinary, pkReadOnly };

// A property value in transit between an object and the stream.
struct TPropValue {
  int64_t Int = 0;
  std::u16string Text;
  std::vector<uint8_t> Bytes;
};

// One stored property of objects of type T. Name is the path below the
// carrier property ("Text", "Picture.Data"). For pkEnum and pkSet, Names
// lists the members in ordinal order; Int holds the ordinal (enumeration)
// or the member bits (set).
template <typename T>
struct TStoredProperty {
  std::string_view Name;
  TPropKind Kind;
  std::span<const std::string_view> Names;
  void (*Get)(const T&, TPropValue&);
  void (*Set)(T&, const TPropValue&);
};

using TElementProperty = TStoredProperty<TREElement>;
using TStateProperty = TStoredProperty<TMemoState>;

// The base properties followed by the class's own; the base list alone for
// a class without stored properties of its own.
[[nodiscard]] const std::vector<TElementProperty>& ElementProperties(std::u16string_view className);
[[nodiscard]] const std::vector<TStateProperty>& StateProperties();

// A new empty element of a registered element class; nil for any other name.
[[nodiscard]] std::unique_ptr<TREElement> CreateElement(std::u16string_view className);

// Font sizes far outside any real font are clamped on load so that the
// point/pixel conversions cannot overflow.
constexpr int kMaxStreamFontSize = 100000;

}  // namespace kest
