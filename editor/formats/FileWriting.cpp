#include "FileWriting.h"

#include <cstdio>
#include <fstream>

namespace kest {

bool WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
  const std::string temporary = fileName + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), fileName.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace kest
