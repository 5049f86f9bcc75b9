// The result every format reader returns instead of throwing: a status, the
// byte offset where reading stopped and the error message.
#pragma once

#include <cstddef>
#include <string>

namespace kest {

enum class TStreamStatus : uint8_t { ssOk, ssError };

// Value type. Message holds the error text (UTF-8), empty when Ok.
struct TStreamResult {
  TStreamStatus Status = TStreamStatus::ssOk;
  size_t Offset = 0;
  std::string Message;

  [[nodiscard]] bool Ok() const noexcept { return Status == TStreamStatus::ssOk; }
  static TStreamResult Success(size_t offset) { return {TStreamStatus::ssOk, offset, {}}; }
  static TStreamResult Failure(size_t offset, std::string message) {
    return {TStreamStatus::ssError, offset, std::move(message)};
  }
};

}  // namespace kest
