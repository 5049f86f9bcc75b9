// Incremental layout against a pass from the top: seeded random documents
// get seeded random edits through the keys a user presses, and after each
// one the lines the line table kept or re-laid must equal, line for line, the
// lines of a fresh pass over the same document.
#include <climits>
#include <random>
#include <sstream>

#include "LayoutFixture.h"

namespace kest::testing {
namespace {

std::string Describe(const TLaidLine& l) {
  std::ostringstream out;
  out << "[" << l.Start.Index << "." << l.Start.Word << "+" << l.Start.Offset << " -> " << l.End.Index << "."
      << l.End.Word << "+" << l.End.Offset << " y" << l.Y << " h" << l.Height << " x" << l.Extent
      << (l.StartsParagraph ? " P" : "") << "]";
  return out.str();
}

std::vector<std::string> Lines(const TLineTable& table) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < table.Valid(); ++i) lines.push_back(Describe(table[i]));
  return lines;
}

class IncrementalLayoutTest : public LayoutTest {
 protected:
  // Paragraphs of runs with words of 1 to 12 letters, some in a larger
  // font, some with tabs, and now and then a bulleted list.
  std::string RandomDocument(std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string notation;
    auto add = [&](const std::string& token) {
      if (!notation.empty()) notation += "|";
      notation += token;
    };
    const int paragraphs = 3 + pick(8);
    for (int p = 0; p < paragraphs; ++p) {
      const bool list = pick(6) == 0;
      if (list) add("<start>");
      const int items = list ? 1 + pick(3) : 1;
      for (int item = 0; item < items; ++item) {
        if (list) add("<bullet>");
        const int runs = 1 + pick(4);
        for (int r = 0; r < runs; ++r) {
          if (pick(5) == 0) add("<tab>");
          std::string text = pick(4) == 0 ? "{size:" + std::to_string(12 + pick(10)) + "}" : "";
          const int words = 1 + pick(30);
          for (int w = 0; w < words; ++w) {
            text += std::string(static_cast<size_t>(1 + pick(12)), static_cast<char>('a' + pick(26)));
            if (w + 1 < words || pick(2) == 0) text += ' ';
          }
          add(text);
        }
        if (list && item + 1 < items) add("\n");
      }
      if (list) add("<end>");
      if (p + 1 < paragraphs) add("\n");
    }
    return notation;
  }

  // One edit a user makes: a typed letter, space or line break, Backspace
  // or Delete at a random place, typing over a random selection, or bold,
  // a font size, an alignment or an indent on one.
  void RandomEdit(std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(std::max(n, 1))); };
    const int count = Editor.ElementCount();
    if (count == 0) {
      Editor.InsertChar(u'x');
      return;
    }
    TREElement* e = Editor.ElementAt(pick(count));
    Editor.Caret().MoveTo(e, pick(e->IndexAtEnd() + 1));
    Editor.CaretToSelection();
    const int kind = pick(14);
    if (kind == 0 || (kind >= 2 && kind <= 5)) {
      TREElement* to = Editor.ElementAt(pick(count));
      Editor.Selection().SetTo(to, pick(to->IndexAtEnd() + 1));
    }
    switch (kind) {
      case 1: Editor.DeleteForward(false); return;
      case 2: Editor.SetSelectionBold(pick(2) == 0); return;
      case 3: Editor.SetSelectionFontSize(6 + pick(20)); return;
      case 4: Editor.SetSelectionAttribute(static_cast<TAlignment>(pick(3))); return;
      case 5: Editor.SetSelectionIndent(pick(2) == 0 ? 30 : -30); return;
      default: break;
    }
    char16_t key = u"abcdefghij   \r\b"[pick(15)];
    Editor.KeyPress(key);
  }
};

TEST_F(IncrementalLayoutTest, EditedLinesEqualAPassFromTheTop) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    Load(RandomDocument(random));
    Editor.UpdateSize();
    for (int step = 0; step < 25; ++step) {
      RandomEdit(random);
      ASSERT_TRUE(Editor.Check()) << "seed " << seed << " step " << step;
      Editor.ExtendLayout(INT_MAX);
      const std::vector<std::string> incremental = Lines(Editor.LineTable());
      Editor.InvalidateLayout();
      Editor.ExtendLayout(INT_MAX);
      const std::vector<std::string> fresh = Lines(Editor.LineTable());
      size_t first = 0;
      while (first < incremental.size() && first < fresh.size() && incremental[first] == fresh[first]) ++first;
      ASSERT_EQ(incremental.size(), fresh.size()) << "seed " << seed << " step " << step << " first difference at line " << first;
      ASSERT_EQ(first, fresh.size()) << "seed " << seed << " step " << step << ": " << incremental[first] << " instead of "
                                     << fresh[first];
      ASSERT_TRUE(Editor.LayoutComplete());
    }
  }
}

TEST_F(IncrementalLayoutTest, TypingReLaysOutOnlyTheParagraphItTouches) {
  std::string notation;
  for (int p = 0; p < 200; ++p) notation += (p ? "|\n|" : "") + std::string("aaaa bbbb cccc dddd eeee ffff gggg");
  Load(notation);
  Editor.UpdateSize();
  const std::vector<TLaidLine> before = Editor.LineTable().Lines();
  // A line break typed into paragraph 100 gives it one more line.
  Editor.Caret().MoveTo(Editor.ElementAt(200), 4);
  Editor.CaretToSelection();
  char16_t enter = u'\r';
  Editor.KeyPress(enter);
  Editor.ExtendLayout(INT_MAX);
  const std::vector<TLaidLine>& after = Editor.LineTable().Lines();
  ASSERT_EQ(after.size(), before.size() + 1) << "the paragraph gained a line";
  const int shift = after[after.size() - 1].Y - before[before.size() - 1].Y;
  EXPECT_EQ(shift, 10) << "lines below moved down by the new line's height";
  EXPECT_EQ(Describe(after[0]), Describe(before[0])) << "lines above stay";
}

}  // namespace
}  // namespace kest::testing
