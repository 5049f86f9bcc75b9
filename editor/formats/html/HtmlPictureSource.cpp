// Classifying and loading the sources of HTML pictures.
#include "HtmlPictureSource.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "../../platform/Utf.h"
#include "Base64.h"

namespace kest {
namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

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
  return i >= 2 && i < s.size() && s[i] == u':';
}

}  // namespace

TPictureSource ClassifyPictureSource(std::u16string_view src, const std::string& baseDirectory) {
  TPictureSource source;
  while (!src.empty() && src.front() <= u' ') src.remove_prefix(1);
  while (!src.empty() && src.back() <= u' ') src.remove_suffix(1);
  if (StartsWithNoCase(src, u"data:")) {
    source.Kind = TPictureSourceKind::psData;
    const size_t comma = src.find(u',');
    if (comma == std::u16string_view::npos) return source;
    const std::u16string_view header = src.substr(0, comma);
    const std::u16string_view payload = src.substr(comma + 1);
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
  if (p.is_relative() && !baseDirectory.empty()) p = std::filesystem::path(baseDirectory) / p;
  source.Kind = TPictureSourceKind::psLocalFile;
  source.Path = p.string();
  return source;
}

bool LoadLocalPicture(const std::string& path, TGDIPPicture& picture) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  TGDIPPicture loaded;
  if (!loaded.LoadFromFile(path)) return false;
  if (loaded.Format() == TPictureFormat::pfNone || loaded.Format() == TPictureFormat::pfUnknown) return false;
  picture = std::move(loaded);
  return true;
}

}  // namespace kest
