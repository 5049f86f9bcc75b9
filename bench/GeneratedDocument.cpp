// The benchmark document generator.
#include "GeneratedDocument.h"

#include <random>

namespace kest::bench {

namespace {

const char16_t* const kWords[] = {u"the", u"editor", u"keeps", u"a", u"document", u"as", u"one", u"flat",
                                  u"list", u"of", u"styled", u"elements", u"with", u"caret", u"and",
                                  u"selection", u"paragraphs", u"break", u"into", u"lines", u"measured",
                                  u"in", u"their", u"fonts", u"quickly", u"everywhere"};

}  // namespace

// Every random choice comes from one generator, so adding, removing or reordering a pick changes
// the whole document after it, and figures no longer compare with earlier ones.
void GenerateDocument(TKestRichEditorBase& editor, size_t characters, unsigned seed) {
  std::mt19937 random(seed);
  // Both ends are included: pick(0, 4) == 0 is true one time in five.
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  editor.BeginUpdate();
  size_t written = 0;
  for (int paragraph = 0; written < characters; ++paragraph) {
    // Paragraphs 45 to 49 of each 50 are list items, odd ones numbered and even ones with a
    // circle.
    const bool listItem = paragraph % 50 >= 45;
    if (paragraph > 0 && !listItem) editor.AddLineBreak();
    if (listItem) editor.AddBullet(paragraph % 2 ? btNumber : btCircle);
    const int words = pick(40, 120);
    std::u16string run;
    TFontStyles style;
    for (int w = 0; w < words && written < characters; ++w) {
      const std::u16string word = kWords[pick(0, std::size(kWords) - 1)];
      run += word + u" ";
      // Counts the word and its space, but not link text. The last word is kept whole, so the
      // count can pass the requested size by up to 10.
      written += word.size() + 1;
      if (pick(0, 4) == 0) {  // a style change every few words
        editor.AddText(run, 11, u"Segoe UI", style);
        run.clear();
        style = TFontStyles::FromBits(static_cast<uint32_t>(pick(0, 3)));
      }
      if (pick(0, 150) == 0) editor.AddHyperlink(u"link ", u"https://example.org/");
    }
    // Writes the words gathered since the last style change, which would otherwise be lost at the
    // paragraph's end.
    if (!run.empty()) editor.AddText(run, 11, u"Segoe UI", style);
  }
  editor.EndUpdate();
}

}  // namespace kest::bench
