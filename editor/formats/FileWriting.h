// Writing a document file without ever leaving a half-written one: the bytes
// go to "<name>.part" first, which then replaces the file in one step.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

namespace kest {

// False, with the file as it was, when writing or replacing failed.
bool WriteFileAtomically(const std::string& fileName, std::string_view bytes);

inline bool WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomically(fileName, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace kest
