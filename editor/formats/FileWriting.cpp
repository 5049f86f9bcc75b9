// Writing a document file: to a temporary file of its own in the target's
// folder that then replaces the target in one step, so a failed save never
// leaves a half-written file and no other file is ever touched.
#include "editor/formats/FileWriting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kest {
namespace {

thread_local std::string gLastError;

bool Fail(const std::string& fileName, int error) {
  gLastError = "cannot write " + fileName + ": " + std::strerror(error);
  return false;
}

// The file a path names after following its symbolic links (a link is
// written through, not replaced), also when the last one names no file yet.
std::string FollowLinks(const std::string& fileName) {
  if (char* resolved = ::realpath(fileName.c_str(), nullptr)) {
    std::string path = resolved;
    std::free(resolved);
    return path;
  }
  std::filesystem::path path = fileName;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) break;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path.string();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes into the file itself: a device, a FIFO, or a file with other hard
// links, which a replacement would cut off.
bool WriteInPlace(const std::string& fileName, const std::string& target, std::string_view bytes, bool truncate) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (truncate ? O_TRUNC : 0));
  if (fd < 0) return Fail(fileName, errno);
  const bool written = WriteAll(fd, bytes);
  const int error = errno;
  if (::close(fd) != 0 && written) return Fail(fileName, errno);
  return written ? true : Fail(fileName, error);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

const std::string& LastFileWriteError() { return gLastError; }

bool WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
  gLastError.clear();
  struct stat existing {};
  const bool exists = ::stat(fileName.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Fail(fileName, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(fileName, fileName, bytes, false);
  if (exists && existing.st_nlink > 1) return WriteInPlace(fileName, fileName, bytes, true);
  const std::string target = FollowLinks(fileName);

  // A name nobody can predict, created by this call alone (mode 0600 until
  // it takes the target's).
  const std::filesystem::path path = target;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Fail(fileName, errno);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (ok) {
    if (exists) {
      // The owner first (a change of owner clears set-id bits), where this
      // process may give it; then the mode.
      if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
        (void)!::fchown(fd, existing.st_uid, existing.st_gid);
      ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    } else {
      ok = ::fchmod(fd, NewFileMode()) == 0;
    }
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Fail(fileName, error);
  }
  return true;
}

}  // namespace kest
