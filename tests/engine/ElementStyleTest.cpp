// Shared style records: elements styled alike share one record, a change
// reaches only the element changed, and records go when their last element
// does, also with elements made and dropped on several threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "editor/engine/Elements.h"

namespace kest {
namespace {

TEST(ElementStyleTest, ElementsStyledAlikeShareOneRecordAndChangesStayWithTheirElement) {
  // RecordCount() is a static count that is not tied to the elements made here, so the checks
  // compare with the number found at the start. The inner block ends the elements' lifetimes
  // before the last check.
  const size_t before = TSharedStyle::RecordCount();
  {
    TTextElement a;
    TTextElement b;
    a.EditStyle()->Font.Name = u"Shared Face 1";
    b.EditStyle()->Font.Name = u"Shared Face 1";
    EXPECT_TRUE(a.SameStyle(b)) << "built apart, equal styles meet in one record";
    EXPECT_EQ(TSharedStyle::RecordCount(), before + 1);

    b.ChangeStyle([](TElementStyle& style) {
      style.Font.Style.Include(TFontStyle::fsBold);
      style.URL = u"https://example.org/";
    });
    EXPECT_FALSE(a.Style().Font.Style.Contains(TFontStyle::fsBold)) << "the other element keeps its style";
    EXPECT_TRUE(a.Style().URL.empty());
    EXPECT_TRUE(b.Style().Font.Style.Contains(TFontStyle::fsBold));
    EXPECT_EQ(TSharedStyle::RecordCount(), before + 2);

    // c begins on b's record. Between its two edits it has a style that is no longer bold but
    // still has the link; no record for that style may remain, or the count would be before + 3.
    TTextElement c;
    c.Assign(b);
    EXPECT_TRUE(c.SameStyle(b));
    c.EditStyle()->Font.Style.Exclude(TFontStyle::fsBold);
    c.EditStyle()->URL.clear();
    EXPECT_TRUE(c.SameStyle(a)) << "changed back, it finds the first record again";
    EXPECT_EQ(TSharedStyle::RecordCount(), before + 2);
  }
  EXPECT_EQ(TSharedStyle::RecordCount(), before) << "records go with their last element";
}

TEST(ElementStyleTest, RecordsSurviveElementsMadeAndDroppedOnSeveralThreads) {
  const size_t before = TSharedStyle::RecordCount();
  // Heights take only seven values, -10 to -16, so the four threads keep meeting in the same
  // records: i = 0 with seed 3 gives -13.
  auto work = [](int seed) {
    std::vector<std::unique_ptr<TTextElement>> kept;
    for (int i = 0; i < 20000; ++i) {
      auto e = std::make_unique<TTextElement>();
      e->EditStyle()->Font.Height = -(10 + (i + seed) % 7);
      // The emptiness test must come first, because the index is taken modulo kept.size().
      if (i % 3 == 0 && !kept.empty()) e->ShareStyle(*kept[static_cast<size_t>(i) % kept.size()]);
      if (i % 5 == 0) kept.push_back(std::move(e));
      // Dropping the oldest element releases its record while other threads may be asking for the
      // same style.
      if (kept.size() > 50) kept.erase(kept.begin());
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t);
  for (auto& t : threads) t.join();
  EXPECT_EQ(TSharedStyle::RecordCount(), before);
}

}  // namespace
}  // namespace kest
