#include "editor/control/qt/DeferredMimeData.h"

#include "editor/control/qt/QtMimeData.h"

namespace kest {

namespace {

// The byte formats a source may defer, under the MIME type each is written as.
struct TDeferredName {
  TTransferFormat Format;
  const char* MimeType;
};
constexpr TDeferredName kDeferredNames[] = {{TTransferFormat::tfNative, mime::kNative},
                                            {TTransferFormat::tfRTF, mime::kRTF},
                                            {TTransferFormat::tfHTMLEnvelope, mime::kHTMLEnvelope},
                                            {TTransferFormat::tfHTML, mime::kHTML},
                                            {TTransferFormat::tfText, mime::kText}};

}  // namespace

TDeferredMimeData::TDeferredMimeData(std::shared_ptr<TDeferredTransfer> source) : FSource(std::move(source)) {}

QStringList TDeferredMimeData::formats() const {
  QStringList list = QMimeData::formats();
  const TTransferFormats deferred = FSource->Formats();
  for (const TDeferredName& name : kDeferredNames) {
    const QString type = QLatin1String(name.MimeType);
    if (deferred.Contains(name.Format) && !list.contains(type)) list.append(type);
  }
  return list;
}

bool TDeferredMimeData::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant TDeferredMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
  if (!QMimeData::formats().contains(mimeType)) {
    for (const TDeferredName& name : kDeferredNames) {
      if (mimeType != QLatin1String(name.MimeType) || !FSource->Formats().Contains(name.Format)) continue;
      // QMimeData keeps what it was given: the rendered bytes are stored
      // the first time and read from there afterwards.
      AddToMimeData(const_cast<TDeferredMimeData&>(*this), FSource->Render(TTransferFormats{name.Format}));
      break;
    }
  }
  return QMimeData::retrieveData(mimeType, type);
}

}  // namespace kest
