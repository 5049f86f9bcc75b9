// Helpers the native stream's load and insert paths share: reading one
// class and element record pair, and stepping to the next record after damage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/engine/Elements.h"
#include "editor/formats/ByteStream.h"

namespace kest {

// Moves the stream to the next "TPF0" after failedAt (or to the end).
void ResyncAfter(TByteStream& stream, size_t failedAt);
// One element from a class record and its element record; nil when either
// fails or the class is unknown, with the stream moved to the next record.
std::unique_ptr<TREElement> ReadElementPair(TByteStream& stream);
bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes);

}  // namespace kest
