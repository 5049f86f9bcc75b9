// The desktop link opener on QDesktopServices.
#include "editor/platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QUrl>

#include "editor/platform/LinkSchemes.h"

namespace kest {

bool OpenDesktopLink(const std::u16string& url) {
  if (!IsDesktopLink(url)) return false;
  // Strict parsing makes a malformed address invalid instead of repairing it, so the next line
  // turns it away and nothing is opened.
  const QUrl address(QString::fromStdU16String(url), QUrl::StrictMode);
  if (!address.isValid()) return false;
  return QDesktopServices::openUrl(address);
}

}  // namespace kest
