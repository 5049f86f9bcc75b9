// The scheme check of links opened by a click.
#include "editor/platform/LinkSchemes.h"

#include <array>
#include <string_view>

namespace kest {

// Rejects control characters first, then lower-cases the scheme before the first colon and accepts
// the link if that scheme is on a fixed list and what follows it has the expected shape.
bool IsDesktopLink(const std::u16string& url) {
  for (const char16_t c : url)
    if (c < 0x20 || c == 0x7F) return false;
  const size_t colon = url.find(u':');
  if (colon == std::u16string::npos || colon == 0) return false;
  std::u16string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char16_t c = url[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    scheme.push_back(c);
  }
  const std::u16string_view rest = std::u16string_view(url).substr(colon + 1);
  if (scheme == u"mailto") return !rest.empty();
  constexpr std::array<std::u16string_view, 3> kHierarchical{u"http", u"https", u"ftp"};
  for (const auto& known : kHierarchical)
    if (scheme == known) return rest.size() > 2 && rest.substr(0, 2) == u"//";
  return false;
}

}  // namespace kest
