// MIME data whose rich formats are written when a receiver asks for them,
// as Qt's own editors offer a copy: the clipboard holds the source, and a
// paste in this or another program asks for the one format it takes.
#pragma once

#include <QMimeData>

#include <memory>

#include "editor/control/TransferData.h"

namespace kest {

class TDeferredMimeData final : public QMimeData {
 public:
  explicit TDeferredMimeData(std::shared_ptr<TDeferredTransfer> source);

  // The formats held and the MIME types of the deferred ones.
  [[nodiscard]] QStringList formats() const override;
  [[nodiscard]] bool hasFormat(const QString& mimeType) const override;

 protected:
  // A deferred format is rendered on its first request and kept.
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  std::shared_ptr<TDeferredTransfer> FSource;
};

}  // namespace kest
