// Unicode's own conformance tables for text segmentation, every case, run
// through the editor's boundary walker (grapheme clusters, words) and
// through the piece walker layout breaks lines with.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/engine/LineSegments.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {
namespace {

// Debian's unicode-data package; the install script installs it.
constexpr const char* kUnicodeFolder = "/usr/share/unicode/auxiliary/";

struct TBreakCase {
  int Line = 0;
  std::u16string Text;
  std::vector<size_t> Boundaries;  // UTF-16 offsets, 0 and the end excluded
};

void AppendCodePoint(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (c >> 10));
    text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// Reads "÷ 0023 × 0308 ÷ 0020 ÷  # comment" lines: ÷ marks a boundary,
// × none.
std::vector<TBreakCase> ReadCases(const std::string& name) {
  std::ifstream in(std::string(kUnicodeFolder) + name);
  std::vector<TBreakCase> cases;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream tokens(line);
    TBreakCase c;
    c.Line = number;
    for (std::string token; tokens >> token;) {
      if (token == "\xC3\xB7") {
        if (!c.Text.empty()) c.Boundaries.push_back(c.Text.size());
      } else if (token != "\xC3\x97") {
        AppendCodePoint(c.Text, static_cast<char32_t>(std::stoul(token, nullptr, 16)));
      }
    }
    if (c.Text.empty()) continue;
    if (!c.Boundaries.empty() && c.Boundaries.back() == c.Text.size()) c.Boundaries.pop_back();
    cases.push_back(std::move(c));
  }
  return cases;
}

bool IsHangul(char16_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

bool HasAdjacentHangul(const std::u16string& text) {
  for (size_t i = 1; i < text.size(); ++i)
    if (IsHangul(text[i - 1]) && IsHangul(text[i])) return true;
  return false;
}

std::vector<size_t> WalkerBoundaries(TBoundaryKind kind, const std::u16string& text) {
  const TTextBoundaries walker(kind, text);
  std::vector<size_t> found;
  for (size_t at = walker.Following(0); at < text.size(); at = walker.Following(at)) found.push_back(at);
  return found;
}

std::vector<size_t> PieceBoundaries(const std::u16string& text) {
  TLineSegmentWalker walker(text);
  std::vector<size_t> found;
  while (!walker.AtEnd()) {
    walker.Next();
    if (!walker.AtEnd()) found.push_back(walker.Position());
  }
  return found;
}

std::string Hex(const std::u16string& text) {
  std::ostringstream out;
  for (char16_t c : text) out << std::hex << static_cast<int>(c) << ' ';
  return out.str();
}

// Runs every case of a table; the cases listed in differing are where ICU's
// root rules (CLDR's tailoring of the Unicode defaults, which ICU applies)
// answer otherwise, and must stay exactly those.
template <class Cut>
void RunTable(const std::string& name, Cut cut, const std::set<int>& differing,
              bool (*skipped)(const std::u16string&) = nullptr) {
  const std::vector<TBreakCase> cases = ReadCases(name);
  ASSERT_GT(cases.size(), 100u) << "missing or empty " << kUnicodeFolder << name << " (package unicode-data)";
  std::set<int> failed;
  size_t skips = 0;
  for (const TBreakCase& c : cases) {
    if (skipped != nullptr && skipped(c.Text)) {
      ++skips;
      continue;
    }
    if (cut(c.Text) == c.Boundaries) continue;
    failed.insert(c.Line);
    if (differing.count(c.Line) == 0) ADD_FAILURE() << name << " line " << c.Line << ": " << Hex(c.Text);
  }
  for (int line : differing)
    if (failed.count(line) == 0) ADD_FAILURE() << name << " line " << line << " now passes: take it off the list";
  std::cout << name << ": " << cases.size() - skips - failed.size() << " of " << cases.size() - skips
            << " cases pass, " << differing.size() << " differ by ICU's root tailoring, " << skips << " skipped\n";
}

TEST(SegmentationConformanceTest, GraphemeClustersFollowEveryCaseOfGraphemeBreakTest) {
  RunTable(
      "GraphemeBreakTest.txt", [](const std::u16string& t) { return WalkerBoundaries(TBoundaryKind::Grapheme, t); },
      {});
}

TEST(SegmentationConformanceTest, WordsFollowEveryCaseOfWordBreakTest) {
  // ICU leaves the colon out of MidLetter, so "a:b" is three segments (a
  // colon inside a word is Swedish usage only).
  RunTable(
      "WordBreakTest.txt", [](const std::u16string& t) { return WalkerBoundaries(TBoundaryKind::Word, t); },
      {1253, 1254, 1267, 1268, 1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1291, 1292, 1712});
}

TEST(SegmentationConformanceTest, LayoutPiecesFollowEveryCaseOfLineBreakTest) {
  // ICU keeps a full stop before digits with what follows (" .35"), treats a hyphen-minus before letters and numbers as a sign, and
  // has its own number rules (",0", "a.2 ").
  // Korean text is broken at its spaces only, as Qt and Korean word
  // processors do: the cases with two Hangul characters side by side,
  // which the default rules may break between, are skipped.
  RunTable("LineBreakTest.txt", PieceBoundaries,
           {2265, 2267, 2421, 2423, 2425, 2427, 2429, 2431, 2873, 2875, 7477, 7576, 7577, 7578, 7579, 7580,
            7581, 7583, 7586, 7587},
           HasAdjacentHangul);
}

// The piece walker finds breaks in plain Latin text by itself; wherever it
// does, it must agree with the full algorithm, also next to characters that
// are not plain.
TEST(SegmentationConformanceTest, PlainLatinShortcutAgreesWithTheFullAlgorithm) {
  const std::u16string alphabet = u"abcXYZ019 ,.\u00E9\u00FC-/()\"'!?:;\u00A0\u4E2D\u0301\u2014$%";
  std::mt19937 random(20261218);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 24);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text;
    for (int i = length(random); i > 0; --i) {
      // Mostly plain characters, as in real Latin text.
      const size_t k = pick(random);
      text += random() % 4 == 0 ? alphabet[k] : alphabet[k % 13];
    }
    ASSERT_EQ(PieceBoundaries(text), WalkerBoundaries(TBoundaryKind::Line, text)) << Hex(text);
  }
}

}  // namespace
}  // namespace kest
