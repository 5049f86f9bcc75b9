// Opening a link with the desktop's handler (browser, mail program).
#pragma once

#include <string>

namespace kest {

// Opens url through QDesktopServices when IsDesktopLink accepts it; never
// through a shell. Returns whether it was handed on.
bool OpenDesktopLink(const std::u16string& url);

}  // namespace kest
