// Printing and rendering the whole document: pages on a recording printer
// with the box font, the page break before a line that would pass the
// printable height, and the height CalcHeight reports.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/control/KestRichEditor.h"
#include "editor/platform/FixedMetricsCanvas.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest::testing {
namespace {

// A printer whose pages are one box-font canvas (page 200 x 200, so the
// margins are 10 and the printable height ends at y = 190); the log shows
// the job's steps and the text drawn on each page.
class TRecordingPrinter : public IPrinter {
 public:
  bool Fails = false;
  bool EndFails = false;
  std::vector<std::string> Steps;
  int Page = 0;
  // The y of every text drawn, by page.
  std::map<int, std::vector<int>> TextTops;
  TFixedMetricsCanvas Page0{{0, 0, 200, 200}};

  bool BeginDoc() override {
    Steps.emplace_back("BeginDoc");
    if (Fails) return false;
    Page = 1;
    return true;
  }
  TCanvas& Canvas() override { return Page0; }
  void NewPage() override {
    Collect();
    Steps.emplace_back("NewPage");
    ++Page;
  }
  bool EndDoc() override {
    Collect();
    Steps.emplace_back("EndDoc");
    return !EndFails;
  }

 private:
  void Collect() {
    for (const std::string& line : Page0.Log) {
      if (line.rfind("TextOut ", 0) != 0) continue;
      const size_t comma = line.find(',');
      TextTops[Page].push_back(std::stoi(line.substr(comma + 1)));
    }
    Page0.Log.clear();
  }
};

class EditorPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor.AttachHost(&Host);
    Editor.SetBorderStyle(TBorderStyle::bsNone);
  }
  void TearDown() override { Editor.AttachHost(nullptr); }
  // n paragraphs "pN" in the 10-pixel box font; the first text firstHeight
  // pixels high.
  void LoadParagraphs(int n, int firstHeight = 10) {
    std::string notation;
    for (int i = 0; i < n; ++i) notation += (i > 0 ? "|\n|p" : "p") + std::to_string(i);
    LoadDocument(Editor, notation);
    for (auto& e : Editor.Context().Content) e->EditStyle()->Font.Height = -10;
    Editor.ElementAt(0)->EditStyle()->Font.Height = -firstHeight;
  }
  std::vector<std::string> Log;
  TRecordingHost Host{Log};
  TKestRichEditor Editor;
};

TEST_F(EditorPrintTest, PagesBreakBeforeALineThatWouldPassThePrintableHeight) {
  LoadParagraphs(30);
  TRecordingPrinter printer;
  EXPECT_TRUE(Editor.Print(printer));
  EXPECT_FALSE(Editor.FIsPrinting);
  // 18 lines of 10 fit between the top margin (10) and 190.
  EXPECT_EQ(printer.Steps, (std::vector<std::string>{"BeginDoc", "NewPage", "EndDoc"}));
  ASSERT_EQ(printer.TextTops[1].size(), 18U);
  ASSERT_EQ(printer.TextTops[2].size(), 12U);
  EXPECT_EQ(printer.TextTops[1].front(), 10);
  EXPECT_EQ(printer.TextTops[1].back(), 180);
  EXPECT_EQ(printer.TextTops[2].front(), 10);
}

TEST_F(EditorPrintTest, ALineTallerThanWhatIsLeftGoesWholeToTheNextPage) {
  LoadParagraphs(18);
  // The last line is 15 high: from 180 it would pass 190.
  Editor.ElementAt(Editor.ElementCount() - 1)->EditStyle()->Font.Height = -15;
  TRecordingPrinter printer;
  ASSERT_TRUE(Editor.Print(printer));
  EXPECT_EQ(printer.TextTops[1].size(), 17U);
  ASSERT_EQ(printer.TextTops[2].size(), 1U);
  EXPECT_EQ(printer.TextTops[2].front(), 10);
}

TEST_F(EditorPrintTest, PrintingMeasuresLinesWithoutTheScreensHeightCache) {
  // Never shown: the screen's height cache holds nothing. Every line still
  // gets its own height on paper.
  LoadParagraphs(3, 30);
  TRecordingPrinter printer;
  ASSERT_TRUE(Editor.Print(printer));
  ASSERT_EQ(printer.TextTops[1].size(), 3U);
  EXPECT_EQ(printer.TextTops[1][1] - printer.TextTops[1][0], 30);
}

TEST_F(EditorPrintTest, AFailedJobReportsFailure) {
  LoadParagraphs(3);
  TRecordingPrinter refused;
  refused.Fails = true;
  EXPECT_FALSE(Editor.Print(refused));
  EXPECT_EQ(refused.Steps, (std::vector<std::string>{"BeginDoc"}));
  EXPECT_FALSE(Editor.FIsPrinting);

  TRecordingPrinter broken;
  broken.EndFails = true;
  EXPECT_FALSE(Editor.Print(broken));
  // Without a window there is no default printer.
  EXPECT_FALSE(Editor.Print());
}

TEST_F(EditorPrintTest, CalcHeightOfAnEmptyDocumentIsZeroAndDrawsNothing) {
  TFixedMetricsCanvas canvas({0, 0, 300, 300});
  EXPECT_EQ(Editor.CalcHeight(canvas, {0, 0, 300, 300}), 0);
  EXPECT_TRUE(canvas.Log.empty());
}

TEST_F(EditorPrintTest, CalcHeightIsTheSumOfTheLinesPaintToLaysOut) {
  // Two paragraphs, the first wrapping in a 100-pixel width, one 20 high.
  LoadDocument(Editor, "aaa bbb ccc ddd|\n|ee");
  for (auto& e : Editor.Context().Content) e->EditStyle()->Font.Height = -10;
  Editor.ElementAt(2)->EditStyle()->Font.Height = -20;
  TFixedMetricsCanvas measure({0, 0, 100, 400});
  const int height = Editor.CalcHeight(measure, {0, 0, 100, 400});
  EXPECT_TRUE(measure.Log.empty());
  TFixedMetricsCanvas paint({0, 0, 100, 400});
  Editor.PaintTo(paint, {0, 0, 100, 400});
  std::vector<int> tops;
  for (const std::string& line : paint.Log)
    if (line.rfind("TextOut ", 0) == 0) tops.push_back(std::stoi(line.substr(line.find(',') + 1)));
  ASSERT_FALSE(tops.empty());
  // Lines of 10, 10 and 20 pixels.
  EXPECT_EQ(height, 40);
  EXPECT_EQ(tops.back(), 20);
}

}  // namespace
}  // namespace kest::testing
