// Spell-checking tests: environment variables set for one test (the
// personal word lists go to a configuration folder of the test's own) and
// the marked words of an editor.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <string>

namespace kest::testing {

// Sets an environment variable until the end of the scope.
class TScopedEnvironment {
 public:
  TScopedEnvironment(const char* name, const QByteArray& value)
      : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name)) {
    qputenv(name, value);
  }
  ~TScopedEnvironment() {
    if (FHad) qputenv(FName, FOld);
    else qunsetenv(FName);
  }
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  const char* FName;
  bool FHad;
  QByteArray FOld;
};

// $XDG_CONFIG_HOME in a temporary folder.
class TConfigHome {
 public:
  [[nodiscard]] QString Path() const { return FFolder.path(); }
  [[nodiscard]] QString WordsFile(const QString& dictionary) const {
    return FFolder.path() + QStringLiteral("/kest/words-") + dictionary + QStringLiteral(".txt");
  }

 private:
  QTemporaryDir FFolder;
  TScopedEnvironment FVariable{"XDG_CONFIG_HOME", FFolder.path().toUtf8()};
};

}  // namespace kest::testing
