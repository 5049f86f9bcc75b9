// The editor's clipboard on QClipboard: formats and data through the MIME
// mapping, writes as one new QMimeData handed to the clipboard.
#include "editor/control/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "editor/control/qt/DeferredMimeData.h"
#include "editor/control/qt/QtMimeData.h"

namespace kest {

TTransferFormats TQtClipboard::Formats() {
  const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData();
  return mimeData != nullptr ? MimeFormats(*mimeData) : TTransferFormats{};
}

TTransferData TQtClipboard::Read(TTransferFormats formats) {
  const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData();
  return mimeData != nullptr ? FromMimeData(*mimeData, formats) : TTransferData{};
}

void TQtClipboard::Write(const TTransferData& data, bool replace) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* current = clipboard->mimeData();
  std::unique_ptr<QMimeData> mimeData;
  if (data.Deferred != nullptr) {
    // The clipboard asks for the deferred formats when someone pastes.
    mimeData = std::make_unique<TDeferredMimeData>(data.Deferred);
    if (!replace && current != nullptr) AddToMimeData(*mimeData, FromMimeData(*current, MimeFormats(*current)));
  } else {
    mimeData = replace || current == nullptr ? std::make_unique<QMimeData>() : CopyMimeData(*current);
  }
  AddToMimeData(*mimeData, data);
  clipboard->setMimeData(mimeData.release());
}

}  // namespace kest
