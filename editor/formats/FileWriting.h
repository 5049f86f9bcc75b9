// Writing a document file without ever leaving a half-written one or touching
// another file: the bytes go to a temporary file created for this write alone
// in the target's folder, which then takes the target's mode and owner and
// replaces it in one step. A symbolic link is written through to its target;
// a device, a FIFO or a file with other hard links is written in place.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

namespace kest {

// False, with the file as it was, when writing or replacing failed; then
// LastFileWriteError says why ("cannot write F: No space left on device").
bool WriteFileAtomically(const std::string& fileName, std::string_view bytes);
// The reason the last failed write of this thread gave.
[[nodiscard]] const std::string& LastFileWriteError();

inline bool WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomically(fileName, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace kest
