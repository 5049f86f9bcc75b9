// Transfer data to and from QMimeData: which MIME type carries which format,
// and how the bytes are converted on the way.
#include "editor/control/qt/QtMimeData.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

#include <array>

#include "editor/platform/Utf.h"

namespace kest {
namespace {

// The size is passed explicitly, so zero bytes inside the data are kept; a copy that looked for a
// terminator would stop at the first one.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
QByteArray Bytes(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}
std::string String(const QByteArray& a) { return std::string(a.constData(), static_cast<size_t>(a.size())); }
// Copies UTF-16 unit for unit, so a surrogate pair stays two units and the size counts units, not
// characters.
QString ToQString(const std::u16string& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}
std::u16string FromQString(const QString& s) { return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size()); }

// Image types read as they are, in order of preference.
constexpr std::array<const char*, 5> kImageTypes = {"image/png", "image/bmp", "image/x-bmp", "image/jpeg",
                                                     "image/gif"};

// The order of types is the order of preference. An offered type wins even if its data is empty;
// nullopt means that none of the types is offered.
std::optional<QByteArray> FirstOf(const QMimeData& mimeData, std::initializer_list<const char*> types) {
  for (const char* type : types)
    if (mimeData.hasFormat(QLatin1String(type))) return mimeData.data(QLatin1String(type));
  return std::nullopt;
}

// Trailing zero bytes are a terminator some programs add, not content.
QByteArray WithoutTerminator(QByteArray bytes) {
  while (!bytes.isEmpty() && bytes.back() == '\0') bytes.chop(1);
  return bytes;
}

// Also accepts the type with parameters: "text/plain;charset=utf-8" matches through the prefix,
// while "text/html" does not.
bool HasPlainText(const QMimeData& mimeData) {
  for (const QString& format : mimeData.formats())
    if (format == QLatin1String(mime::kText) || format.startsWith(QLatin1String("text/plain;"))) return true;
  return false;
}

// Whether text names exactly the offered local files (one per line, as paths
// or file URLs), which is how file managers describe a copied file list.
bool TextRepeatsFiles(const QString& text, const QList<QUrl>& urls) {
  QStringList names;
  for (const QUrl& url : urls) {
    // A single address that is not a local file settles it: the text is then kept as text of its
    // own.
    if (!url.isLocalFile()) return false;
    names << url.toLocalFile() << url.toString();
  }
  // Splitting on runs of CR and LF takes both line-ending styles, and a line break at the end adds
  // no empty name.
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
  // Without this check, text without any lines would pass the loop below untested and count as a
  // repeated file list.
  if (lines.isEmpty()) return false;
  for (const QString& line : lines)
    if (!names.contains(line.trimmed())) return false;
  return true;
}

// Tries the encoded bytes first, so that a picture keeps its original data. Only when none of them
// loads does it take the image Qt has decoded and encode that as PNG.
std::optional<TGDIPPicture> ReadImage(const QMimeData& mimeData) {
  for (const char* type : kImageTypes) {
    if (!mimeData.hasFormat(QLatin1String(type))) continue;
    const QByteArray bytes = mimeData.data(QLatin1String(type));
    TGDIPPicture picture;
    picture.LoadFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // Bytes that do not load as a known format do not end the search; the next offered type gets
    // its turn.
    if (!picture.Empty() && picture.Format() != TPictureFormat::pfUnknown) return picture;
  }
  if (!mimeData.hasImage()) return std::nullopt;
  const QImage image = qvariant_cast<QImage>(mimeData.imageData());
  if (image.isNull()) return std::nullopt;
  QByteArray png;
  // The buffer writes straight into png, which therefore has to be declared first and outlive it.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  TGDIPPicture picture;
  picture.LoadFromBytes(std::vector<uint8_t>(png.begin(), png.end()));
  return picture;
}

}  // namespace

// Formats absent from data leave whatever mimeData already holds under their types untouched.
void AddToMimeData(QMimeData& mimeData, const TTransferData& data) {
  if (data.Native) mimeData.setData(QLatin1String(mime::kNative), Bytes(*data.Native));
  if (data.RTF) mimeData.setData(QLatin1String(mime::kRTF), Bytes(*data.RTF));
  if (data.HTMLEnvelope) mimeData.setData(QLatin1String(mime::kHTMLEnvelope), Bytes(*data.HTMLEnvelope));
  if (data.HTML) mimeData.setData(QLatin1String(mime::kHTML), Bytes(*data.HTML));
  // Text is held as UTF-16 and converted here; the formats above are already bytes and go out
  // unchanged.
  if (data.Text) mimeData.setData(QLatin1String(mime::kText), Bytes(ToUtf8(*data.Text)));
  if (data.Image) {
    const std::vector<uint8_t>& bytes = data.Image->Data();
    QImage image;
    // The picture is handed over as a decoded image rather than as its own bytes, so Qt can offer
    // it in the image types it supports.
    if (image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) mimeData.setImageData(image);
  }
  if (data.Files || data.URL) {
    // setUrls replaces the whole list, so files and address are gathered first and set in one
    // call. Two files and an address give three entries, the address last.
    QList<QUrl> urls;
    if (data.Files)
      for (const std::string& name : *data.Files) urls << QUrl::fromLocalFile(QString::fromStdString(name));
    if (data.URL) urls << QUrl(ToQString(*data.URL));
    mimeData.setUrls(urls);
  }
}

std::unique_ptr<QMimeData> ToMimeData(const TTransferData& data) {
  auto mimeData = std::make_unique<QMimeData>();
  AddToMimeData(*mimeData, data);
  return mimeData;
}

// Judges by what is offered, without decoding anything. tfImage can therefore be reported although
// ReadImage later finds no usable picture, and data.Image then stays empty.
TTransferFormats MimeFormats(const QMimeData& mimeData) {
  TTransferFormats formats;
  formats.Set(TTransferFormat::tfNative, mimeData.hasFormat(QLatin1String(mime::kNative)));
  formats.Set(TTransferFormat::tfRTF, mimeData.hasFormat(QLatin1String(mime::kRTF)) ||
                                          mimeData.hasFormat(QLatin1String(mime::kRTFApplication)) ||
                                          mimeData.hasFormat(QLatin1String(mime::kRichText)));
  formats.Set(TTransferFormat::tfHTMLEnvelope, mimeData.hasFormat(QLatin1String(mime::kHTMLEnvelope)));
  formats.Set(TTransferFormat::tfHTML, mimeData.hasFormat(QLatin1String(mime::kHTML)));
  bool image = mimeData.hasImage();
  for (const char* type : kImageTypes) image = image || mimeData.hasFormat(QLatin1String(type));
  formats.Set(TTransferFormat::tfImage, image);
  bool files = false;
  bool url = false;
  const QList<QUrl> urls = mimeData.hasUrls() ? mimeData.urls() : QList<QUrl>();
  // One URI list feeds two formats: local files count as tfFiles, other valid addresses as tfURL.
  // A mixed list sets both.
  for (const QUrl& u : urls) {
    if (u.isLocalFile()) files = true;
    else if (u.isValid() && !u.isEmpty()) url = true;
  }
  formats.Set(TTransferFormat::tfFiles, files);
  formats.Set(TTransferFormat::tfURL, url);
  // Has to follow the loop above, which sets files. With /tmp/a.txt offered as a file, the text
  // "/tmp/a.txt" is not reported, but "see /tmp/a.txt" is.
  formats.Set(TTransferFormat::tfText, HasPlainText(mimeData) && !(files && TextRepeatsFiles(mimeData.text(), urls)));
  return formats;
}

TTransferData FromMimeData(const QMimeData& mimeData, TTransferFormats wanted) {
  // Going through MimeFormats applies its rules here too: text that merely repeats the offered
  // files is not read even when tfText is wanted.
  const TTransferFormats formats = MimeFormats(mimeData) * wanted;
  TTransferData data;
  if (formats.Contains(TTransferFormat::tfNative)) {
    const QByteArray bytes = mimeData.data(QLatin1String(mime::kNative));
    data.Native = std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  if (formats.Contains(TTransferFormat::tfRTF)) {
    // The type the editor itself writes is preferred; the other two names serve only when it is
    // not offered.
    if (auto bytes = FirstOf(mimeData, {mime::kRTF, mime::kRTFApplication, mime::kRichText}))
      data.RTF = String(WithoutTerminator(*bytes));
  }
  if (formats.Contains(TTransferFormat::tfHTMLEnvelope))
    data.HTMLEnvelope = String(WithoutTerminator(mimeData.data(QLatin1String(mime::kHTMLEnvelope))));
  if (formats.Contains(TTransferFormat::tfHTML)) {
    QByteArray bytes = WithoutTerminator(mimeData.data(QLatin1String(mime::kHTML)));
    // Some browsers offer HTML as UTF-16 with a byte-order mark.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
      const bool little = bytes.startsWith("\xFF\xFE");
      std::u16string text;
      for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        // The byte-order mark decides which byte of a pair is the low one. In FE FF 00 41 the pair
        // starts at index 2, so hi is 00, lo is 41 and the unit is U+0041, "A".
        const auto lo = static_cast<uint8_t>(bytes[little ? i : i + 1]);
        const auto hi = static_cast<uint8_t>(bytes[little ? i + 1 : i]);
        text += static_cast<char16_t>(lo | hi << 8);
      }
      data.HTML = ToUtf8(text);
    } else {
      data.HTML = String(bytes);
    }
  }
  if (formats.Contains(TTransferFormat::tfText)) data.Text = FromQString(mimeData.text());
  if (formats.Contains(TTransferFormat::tfImage)) data.Image = ReadImage(mimeData);
  // Files and address come from the same list, so one pass collects both, and the two checks after
  // it drop what was not asked for.
  if (formats.Contains(TTransferFormat::tfFiles) || formats.Contains(TTransferFormat::tfURL)) {
    std::vector<std::string> files;
    for (const QUrl& u : mimeData.urls()) {
      // Only the first address that is not a file is kept, as data has room for one; files are all
      // collected in list order.
      if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
      else if (!data.URL && u.isValid() && !u.isEmpty()) data.URL = FromQString(u.toString());
    }
    if (formats.Contains(TTransferFormat::tfFiles)) data.Files = std::move(files);
    // The loop picks up an address even when only files were wanted, so it is removed again here.
    if (!formats.Contains(TTransferFormat::tfURL)) data.URL.reset();
  }
  return data;
}

std::unique_ptr<QMimeData> CopyMimeData(const QMimeData& mimeData) {
  auto copy = std::make_unique<QMimeData>();
  for (const QString& format : mimeData.formats()) {
    // This is the name under which Qt lists an image held as an object. It is skipped as bytes and
    // carried over by setImageData below.
    if (format == QLatin1String("application/x-qt-image")) continue;
    copy->setData(format, mimeData.data(format));
  }
  if (mimeData.hasImage()) copy->setImageData(mimeData.imageData());
  return copy;
}

}  // namespace kest
