// Test helpers for the native stream: hex literals, property entries and
// records built by hand, and a search for an entry inside written bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kest::testing {

using TBytes = std::vector<uint8_t>;

// "54 50 46 30" -> bytes; blanks are ignored.
inline TBytes Hex(const std::string& text) {
  TBytes out;
  std::string digits;
  for (char c : text)
    if (c != ' ' && c != '\n') digits.push_back(c);
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

inline TBytes Ascii(const std::string& text) { return TBytes(text.begin(), text.end()); }

inline TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline TBytes Short(const std::string& text) { return Cat({{static_cast<uint8_t>(text.size())}, Ascii(text)}); }

// One property entry: the path as a short string, then the tagged value.
inline TBytes Entry(const std::string& path, const TBytes& value) { return Cat({Short(path), value}); }

inline TBytes Record(const std::string& carrier, const std::vector<TBytes>& entries) {
  TBytes out = Cat({Ascii("TPF0"), Short(carrier), {0}});
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  out.push_back(0);
  out.push_back(0);
  return out;
}

inline TBytes ClassRecord(const std::string& className) {
  return Record("TElementClassSaver", {Entry("ElementClass", Cat({{6}, Short(className)}))});
}

inline bool Contains(const TBytes& haystack, const TBytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

}  // namespace kest::testing
