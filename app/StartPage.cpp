// Reading and checking the start page setting.
#include "StartPage.h"

#include <QtGlobal>

#include <stdexcept>

namespace kest {

QUrl ParseStartPage(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) return {};
  return url;
}

QUrl StartPageUrl() {
  const QString configured = qEnvironmentVariable(kStartPageVariable);
  // An unset variable and an empty one read alike, so both choose the default, while a value of
  // blanks alone fails the check below and throws.
  if (configured.isEmpty()) return QUrl(QString::fromLatin1(kDefaultStartPage));
  QUrl url = ParseStartPage(configured);
  if (url.isEmpty())
    throw std::runtime_error(std::string(kStartPageVariable) + " must be an absolute https address, not \"" +
                             configured.toStdString() + "\".");
  return url;
}

}  // namespace kest
