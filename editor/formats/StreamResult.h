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
  // Records a reader could not read and passed over (the document holds the
  // rest), and where the first of them began: the input was damaged.
  size_t Damaged = 0;
  size_t FirstDamage = 0;

  [[nodiscard]] bool Ok() const noexcept { return Status == TStreamStatus::ssOk; }
  static TStreamResult Success(size_t offset) { return {TStreamStatus::ssOk, offset, {}, 0, 0}; }
  static TStreamResult Failure(size_t offset, std::string message) {
    return {TStreamStatus::ssError, offset, std::move(message), 0, 0};
  }
};

}  // namespace kest
