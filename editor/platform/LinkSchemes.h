// Which links a click may hand to the desktop: web, mail and FTP addresses.
#pragma once

#include <string>

namespace kest {

// True for an absolute http, https, mailto or ftp address (scheme letters in
// any case) without control characters. Local files (file:), scripts and
// every other scheme are refused, so a document cannot make a click start
// a program or open a local file.
[[nodiscard]] bool IsDesktopLink(const std::u16string& url);

}  // namespace kest
