// Lazy layout in a window: a measure lays out the view and estimates the
// rest, idle slices finish the job with the same lines a full pass makes,
// and a click below the laid-out part lays out as far as it needs.
#include <climits>

#include "LayoutFixture.h"
#include "support/QuietServices.h"

namespace kest::testing {
namespace {

// A window that only counts the idle slices the editor asks for.
class TSliceServices : public TQuietServices {
 public:
  void RequestLayoutSlice() override { ++Requests; }
  int Requests = 0;
};

class LazyLayoutTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    Editor.AttachServices(&Services);
  }
  void TearDown() override {
    Editor.AttachServices(nullptr);
    LayoutTest::TearDown();
  }
  // 400 one-line paragraphs "p<n>", 10 pixels each.
  void LoadLongDocument() {
    std::string notation;
    for (int p = 0; p < 400; ++p) notation += (p ? "|\n|p" : "p") + std::to_string(p);
    Load(notation);
  }
  // 400 paragraphs "p<n> aaaa bbbb cccc": one line at 300 pixels, two at 150.
  void LoadWrappingDocument() {
    std::string notation;
    for (int p = 0; p < 400; ++p) notation += (p ? "|\n|p" : "p") + std::to_string(1000 + p) + " aaaa bbbb cccc";
    Load(notation);
    Editor.UpdateSize();
    while (Editor.LayoutSlice()) {
    }
  }
  TSliceServices Services;
};

TEST_F(LazyLayoutTest, AMeasureLaysOutTheViewAndSlicesTheRestToTheSameLines) {
  LoadLongDocument();
  Editor.UpdateSize();
  EXPECT_FALSE(Editor.LayoutComplete()) << "only the view is laid out";
  EXPECT_GT(Services.Requests, 0) << "the rest is asked for as idle slices";
  EXPECT_GT(Editor.Range().cy, 2000) << "the scroll range counts the rest by estimate";
  int slices = 0;
  while (Editor.LayoutSlice()) ++slices;
  EXPECT_TRUE(Editor.LayoutComplete());
  const std::vector<TLaidLine> sliced = Editor.LineTable().Lines();
  const int slicedHeight = Editor.Range().cy;
  Editor.InvalidateLayout();
  const TSize full = Editor.CalcContentSize(false, 0);
  ASSERT_EQ(sliced.size(), Editor.LineTable().Lines().size());
  for (size_t i = 0; i < sliced.size(); ++i) {
    EXPECT_EQ(sliced[i].Start, Editor.LineTable()[i].Start) << i;
    EXPECT_EQ(sliced[i].Y, Editor.LineTable()[i].Y) << i;
  }
  EXPECT_EQ(slicedHeight, full.cy) << "the range is exact once the slices are done";
  EXPECT_EQ(full.cy, 2 + 400 * 10 + 4);
}

TEST_F(LazyLayoutTest, AClickBelowTheLaidOutPartLaysOutAsFarAsItNeeds) {
  LoadLongDocument();
  Editor.UpdateSize();
  ASSERT_FALSE(Editor.LayoutComplete());
  Editor.SetTopLeft({0, 2000});
  bool selected = false;
  Editor.XYToCaret(5, 5, false, selected);
  // y 2005 lies in paragraph 200 (its run is element 400).
  EXPECT_EQ(Editor.IndexOfElement(Editor.Caret().Element), 400);
}

TEST_F(LazyLayoutTest, ANarrowerViewFarDownKeepsItsParagraphAndSlicesLayOutTheRest) {
  LoadWrappingDocument();
  Editor.SetTopLeft({0, 2 + 200 * 10});
  const auto paragraphAtTop = [this] {
    const TLineTable& table = Editor.LineTable();
    return table[table.LineAtY(Editor.TopLeft().Y)].Start.Index / 2;
  };
  ASSERT_EQ(paragraphAtTop(), 200);

  Host.Outer = {150, 200};
  Editor.Resized();
  Editor.UpdateLayoutSize();
  EXPECT_TRUE(Editor.LineTable().HasEstimate()) << "the paragraphs above wait for the slices";
  EXPECT_EQ(paragraphAtTop(), 200) << "the view keeps its paragraph at once";
  while (Editor.LayoutSlice()) {
  }
  EXPECT_TRUE(Editor.LayoutComplete());
  EXPECT_EQ(Editor.TopLeft().Y, 2 + 200 * 20) << "the view moved down by what the part above grew";
  EXPECT_EQ(paragraphAtTop(), 200);
  const std::vector<TLaidLine> sliced = Editor.LineTable().Lines();
  Editor.InvalidateLayout();
  (void)Editor.CalcContentSize(false, 0);
  ASSERT_EQ(sliced.size(), Editor.LineTable().Lines().size());
  for (size_t i = 0; i < sliced.size(); ++i) {
    EXPECT_EQ(sliced[i].Start, Editor.LineTable()[i].Start) << i;
    EXPECT_EQ(sliced[i].Y, Editor.LineTable()[i].Y) << i;
  }
}

TEST_F(LazyLayoutTest, ScrollingIntoThePartLeftEstimatedLaysItOut) {
  LoadWrappingDocument();
  Editor.SetTopLeft({0, 2 + 300 * 10});
  Host.Outer = {150, 200};
  Editor.Resized();
  Editor.UpdateLayoutSize();
  ASSERT_TRUE(Editor.LineTable().HasEstimate());
  // A click at the top of the document before any slice ran.
  Editor.SetTopLeft({0, 0});
  bool selected = false;
  Editor.XYToCaret(5, 2 + 25, false, selected);
  EXPECT_FALSE(Editor.LineTable().HasEstimate());
  EXPECT_EQ(Editor.IndexOfElement(Editor.Caret().Element), 2) << "the second paragraph's first line";
}

}  // namespace
}  // namespace kest::testing
