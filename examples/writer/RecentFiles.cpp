/*
 * Keeps the list of recent documents in QSettings rather than in memory, so each change reads the
 * stored list, edits it and writes it back with a signal.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("recentFiles");

}  // namespace

RecentFiles::RecentFiles(QObject* parent) : QObject(parent) {}

QStringList RecentFiles::files() const {
  // Another running writer may have changed the list since.
  QStringList list = QSettings().value(kKey).toStringList();
  list.removeAll(QString());
  return list.mid(0, kMaxCount);
}

void RecentFiles::add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList list = files();
  // Paths are compared in absolute form, so a relative spelling of a listed file moves its entry
  // up instead of adding a second.
  list.removeAll(absolute);
  list.prepend(absolute);
  store(list.mid(0, kMaxCount));
}

void RecentFiles::remove(const QString& path) {
  QStringList list = files();
  // An unlisted path writes nothing and sends no signal.
  if (list.removeAll(QFileInfo(path).absoluteFilePath()) > 0) store(list);
}

void RecentFiles::clear() { store({}); }

void RecentFiles::store(const QStringList& files) {
  QSettings().setValue(kKey, files);
  Q_EMIT changed();
}
