// The documents opened or saved last, most recent first, kept in the
// program's settings.
#pragma once

#include <QObject>
#include <QStringList>

class RecentFiles : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxCount = 8;

  explicit RecentFiles(QObject* parent = nullptr);

  [[nodiscard]] QStringList files() const;
  // Puts path at the top, dropping its older entry and the oldest beyond kMaxCount.
  void add(const QString& path);
  void remove(const QString& path);
  void clear();

 Q_SIGNALS:
  void changed();

 private:
  void store(const QStringList& files);
};
