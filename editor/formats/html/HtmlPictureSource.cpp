// Classifying and loading the sources of HTML pictures.
#include "editor/formats/html/HtmlPictureSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "editor/platform/Utf.h"
#include "editor/formats/html/Base64.h"

namespace kest {
namespace {

// Turns the source text of a picture tag into decoded bytes, a local path or a remote verdict, and
// reads picture files from disk. ClassifyPictureSource trims the text and tries data:, then file:,
// then other schemes, and takes what remains as a path; it opens no file itself. LoadPagePicture
// resolves such a path against the page's folder and hands it to LoadLocalPicture, which checks
// size and format before it fills the picture. No state is kept between calls.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Only s is folded, and only in A to Z, so prefix must be given in lower case.
bool StartsWithNoCase(std::u16string_view s, std::u16string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != prefix[i]) return false;
  return true;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// %XX sequences as bytes, everything else as its UTF-8.
std::string PercentDecode(std::u16string_view s) {
  std::string out;
  size_t plain = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // In "a%20b" the "%" at 1 writes "a", then the byte 0x20, and plain moves to 4, where "b"
    // starts. A "%" without two hex digits after it stays as text. Plain text is converted in
    // whole runs so that a surrogate pair is not split.
    if (s[i] == u'%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += ToUtf8(s.substr(plain, i - plain));
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
      plain = i + 1;
    }
  }
  out += ToUtf8(s.substr(std::min(plain, s.size())));
  return out;
}

// A scheme: letters, digits, "+", "-", "." after a first letter, then ":".
// One letter counts as a drive letter, not a scheme.
bool HasScheme(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && ((Lower(s[i]) >= u'a' && Lower(s[i]) <= u'z') ||
                          (i > 0 && ((s[i] >= u'0' && s[i] <= u'9') || s[i] == u'+' || s[i] == u'-' || s[i] == u'.'))))
    ++i;
  // "http:" stops at 4 and is a scheme; "C:" stops at 1 and stays a path.
  return i >= 2 && i < s.size() && s[i] == u':';
}

}  // namespace

TPictureSource ClassifyPictureSource(std::u16string_view src, const std::string& baseDirectory) {
  // Kind starts as psRemote, so a return before it is set reports a remote source.
  TPictureSource source;
  while (!src.empty() && src.front() <= u' ') src.remove_prefix(1);
  while (!src.empty() && src.back() <= u' ') src.remove_suffix(1);
  if (StartsWithNoCase(src, u"data:")) {
    // Set before the comma is looked for: a data URI without one comes back as psData with no
    // bytes, not as a path.
    source.Kind = TPictureSourceKind::psData;
    const size_t comma = src.find(u',');
    if (comma == std::u16string_view::npos) return source;
    const std::u16string_view header = src.substr(0, comma);
    const std::u16string_view payload = src.substr(comma + 1);
    // ";base64" counts only at the end of the header. The size test comes first because the
    // subtraction would wrap on a shorter one.
    if (header.size() >= 7 && StartsWithNoCase(header.substr(header.size() - 7), u";base64")) {
      source.Bytes = Base64Decode(payload);
    } else {
      const std::string bytes = PercentDecode(payload);
      source.Bytes.assign(bytes.begin(), bytes.end());
    }
    return source;
  }
  std::string path;
  if (StartsWithNoCase(src, u"file:")) {
    std::u16string_view rest = src.substr(5);
    if (rest.starts_with(u"//")) {
      rest.remove_prefix(2);
      const size_t slash = rest.find(u'/');
      const std::u16string_view host = rest.substr(0, slash);
      if (!host.empty() && !StartsWithNoCase(host, u"localhost")) return source;  // another machine
      if (slash == std::u16string_view::npos) return source;
      rest = rest.substr(slash);
    }
    path = PercentDecode(rest);
  } else if (HasScheme(src) || src.starts_with(u"//")) {
    return source;
  } else {
    path = ToUtf8(src);
  }
  if (path.empty()) return source;
  std::filesystem::path p(path);
  // Without a base directory a relative path stays relative to the process's working directory.
  if (p.is_relative() && !baseDirectory.empty()) p = std::filesystem::path(baseDirectory) / p;
  source.Kind = TPictureSourceKind::psLocalFile;
  source.Path = p.string();
  return source;
}

bool LoadLocalPicture(const std::string& path, TGDIPPicture& picture) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxPictureFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The format from the first bytes (an SVG's root element may follow a
  // prolog), before the rest is read.
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uintmax_t>(size, 4096)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Cut to what was really read, so the format check sees no zero padding.
  bytes.resize(static_cast<size_t>(in.gcount()));
  const TPictureFormat format = SniffPictureFormat(bytes);
  if (format == TPictureFormat::pfNone || format == TPictureFormat::pfUnknown) return false;
  const size_t head = bytes.size();
  bytes.resize(static_cast<size_t>(size));
  // Continues where the first read stopped: a file of 10000 bytes gives 4096, then 5904. One that
  // fits in the first read asks for 0 here.
  in.read(reinterpret_cast<char*>(bytes.data() + head), static_cast<std::streamsize>(bytes.size() - head));
  bytes.resize(head + static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  // Loaded aside, so a failure leaves the caller's picture as it was.
  TGDIPPicture loaded;
  loaded.LoadFromBytes(std::move(bytes));
  if (loaded.Format() == TPictureFormat::pfNone || loaded.Format() == TPictureFormat::pfUnknown) return false;
  picture = std::move(loaded);
  return true;
}

bool LoadPagePicture(const std::string& path, const std::string& pageFolder, TGDIPPicture& picture) {
  if (pageFolder.empty() || path.empty()) return false;
  std::error_code ec;
  // Resolving fails for a path that does not exist, which ends in false here and for the file
  // below.
  const std::filesystem::path folder = std::filesystem::canonical(pageFolder, ec);
  if (ec) return false;
  const std::filesystem::path file = std::filesystem::canonical(path, ec);
  if (ec) return false;
  const std::filesystem::path inside = file.lexically_relative(folder);
  // For folder /site, /site/img/a.png gives "img/a.png" and passes, while /other/a.png gives
  // "../other/a.png" and is refused. The whole first component is compared, so a subfolder named
  // "..x" still counts as inside.
  if (inside.empty() || inside.is_absolute() || *inside.begin() == "..") return false;
  return LoadLocalPicture(file.string(), picture);
}

}  // namespace kest
