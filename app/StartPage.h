// The web view's start page: a secure web address with a built-in default
// that the KEST_START_PAGE environment variable may replace.
#pragma once

#include <QString>
#include <QUrl>

namespace kest {

inline constexpr const char* kDefaultStartPage = "https://www.debian.org/";
inline constexpr const char* kStartPageVariable = "KEST_START_PAGE";

// The configured start page. Throws std::runtime_error with a message for
// the user when the setting is not an absolute https address.
QUrl StartPageUrl();
// Checks one address; returns an empty QUrl when it is not acceptable.
QUrl ParseStartPage(const QString& text);

}  // namespace kest
