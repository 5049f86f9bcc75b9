// The HTML clipboard envelope: writing it with offsets that count their own
// digits, and reading its header without trusting a single number.
#include "editor/formats/html/HtmlEnvelope.h"

#include <array>
#include <optional>

namespace kest {
namespace {

// Builds and parses the clipboard wrapper around an HTML fragment, where a text header states byte
// offsets into the same string. Building works out all four offsets from piece sizes before
// writing anything, which is possible because Padded gives each number the same width. Reading
// first collects the header values, then checks them together, and cuts its views out of the input
// only after the checks have passed. kDigits ties both directions together: it is the width
// written and the longest number accepted.
constexpr size_t kDigits = 10;

// Pads on the left with zeros, so 105 becomes "0000000105". A longer number is not cut, so the
// offsets are right only while each fits in ten digits.
std::string Padded(size_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < kDigits) digits.insert(0, kDigits - digits.size(), '0');
  return digits;
}

// A header value: decimal digits, optionally "-1" for an absent range.
// Values past ten digits are refused rather than overflowing.
std::optional<long long> ParseOffset(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Tested before the digit loop, which would refuse the minus sign.
  if (text == "-1") return -1;
  // The length includes leading zeros. Ten digits stay below 10^10, so the sum in the loop cannot
  // overflow a long long.
  if (text.empty() || text.size() > kDigits) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string BuildHTMLEnvelope(std::string_view html) {
  const std::string head = "<!DOCTYPE>\r\n<HTML>\r\n<HEAD>\r\n<TITLE>The HTML Clipboard</TITLE>\r\n<BASE HREF=\"" +
                           std::string(kHTMLEnvelopeBase) + "\">\r\n</HEAD>\r\n<BODY>\r\n<!--StartFragment -->\r\n";
  const std::string_view endComment = "<!--EndFragment-->";
  const std::string_view tail = "\r\n</BODY>\r\n</HTML>\r\n";
  // The header's length is fixed by the fixed width of its numbers.
  const size_t headerSize = std::string_view("Version:0.9\r\n").size() + std::string_view("StartHTML:\r\n").size() +
                            std::string_view("EndHTML:\r\n").size() + std::string_view("StartFragment:\r\n").size() +
                            std::string_view("EndFragment:\r\n").size() + 4 * kDigits;
  // The labels and line ends take 65 bytes and the numbers 40, so the document starts at byte 105.
  // A changed header line must be changed in this sum too.
  const size_t startHTML = headerSize;
  const size_t startFragment = startHTML + head.size();
  // The 2 is the CR LF written after html. It lies inside the fragment, so reading the envelope
  // back gives html with a CR LF at its end.
  const size_t endFragment = startFragment + html.size() + 2;
  const size_t endHTML = endFragment + endComment.size() + tail.size();
  std::string out;
  // endHTML is also the full length of the result, as nothing follows the tail. The pieces below
  // must be appended in the order the offsets were added up.
  out.reserve(endHTML);
  out += "Version:0.9\r\n";
  out += "StartHTML:" + Padded(startHTML) + "\r\n";
  out += "EndHTML:" + Padded(endHTML) + "\r\n";
  out += "StartFragment:" + Padded(startFragment) + "\r\n";
  out += "EndFragment:" + Padded(endFragment) + "\r\n";
  out += head;
  out += html;
  out += "\r\n";
  out += endComment;
  out += tail;
  return out;
}

THTMLEnvelope ReadHTMLEnvelope(std::string_view bytes) {
  THTMLEnvelope result;
  constexpr std::array<std::string_view, 4> kKeys = {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};
  std::array<std::optional<long long>, 4> values;
  size_t at = 0;
  // Goes line by line and ignores lines with other keys, such as the version. The keys may come in
  // any order, and a repeated key overwrites the earlier value.
  while (at < bytes.size() && bytes[at] != '<') {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(at, end - at);
    for (size_t k = 0; k < kKeys.size(); ++k) {
      if (line.substr(0, kKeys[k].size()) != kKeys[k]) continue;
      values[k] = ParseOffset(line.substr(kKeys[k].size()));
      // A key that is present must parse, even StartHTML, which may otherwise be left out. The
      // failure carries the position of the line's first byte, and the key is named without its
      // colon.
      if (!values[k]) {
        result.Status = TStreamResult::Failure(at, "the " + std::string(kKeys[k].substr(0, kKeys[k].size() - 1)) +
                                                       " offset is not a number");
        return result;
      }
    }
    at = end;
    while (at < bytes.size() && (bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  }
  // Starts at 2 because just the two fragment offsets are required; -1 counts as missing here.
  for (size_t k = 2; k < kKeys.size(); ++k) {
    if (!values[k] || *values[k] < 0) {
      result.Status = TStreamResult::Failure(
          at, "the " + std::string(kKeys[k].substr(0, kKeys[k].size() - 1)) + " offset is missing");
      return result;
    }
  }
  // StartHTML and EndHTML may be absent (or -1): the document is then the fragment.
  const bool hasDocument = values[0] && values[1] && *values[0] >= 0 && *values[1] >= 0;
  const long long size = static_cast<long long>(bytes.size());
  const long long startHTML = hasDocument ? *values[0] : *values[2];
  const long long endHTML = hasDocument ? *values[1] : *values[3];
  const long long startFragment = *values[2];
  const long long endFragment = *values[3];
  // One chain checks everything the casts and substr calls below rely on: no value is negative by
  // now, no length can come out below zero, and no range passes the end. Equal offsets pass, so an
  // empty fragment is valid.
  if (!(startHTML <= startFragment && startFragment <= endFragment && endFragment <= endHTML && endHTML <= size)) {
    result.Status = TStreamResult::Failure(0, "the envelope's offsets are out of order or beyond its " +
                                                  std::to_string(bytes.size()) + " bytes");
    return result;
  }
  result.StartHTML = static_cast<size_t>(startHTML);
  result.EndHTML = static_cast<size_t>(endHTML);
  result.StartFragment = static_cast<size_t>(startFragment);
  result.EndFragment = static_cast<size_t>(endFragment);
  result.Document = bytes.substr(result.StartHTML, result.EndHTML - result.StartHTML);
  result.Fragment = bytes.substr(result.StartFragment, result.EndFragment - result.StartFragment);
  // EndHTML may be less than the size, so bytes after the document are accepted and left out of
  // the views.
  result.Status = TStreamResult::Success(result.EndHTML);
  return result;
}

}  // namespace kest
