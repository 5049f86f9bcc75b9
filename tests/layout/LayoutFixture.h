// Layout test fixture: the real editor control on a recording host whose
// measuring canvas is the box font, with every element 10 pixels high.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/control/KestRichEditor.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest::testing {

// Box font of 10 pixels: every character advances 10, a line is 10 high and
// the descent is 2. The left margin M is 2, so a line starts at x = 2.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Host.Outer = {300, 200};
    Editor.AttachHost(&Host);
    Editor.SetBorderStyle(TBorderStyle::bsNone);
    Editor.Font.Height = -10;
    // The promise every expected position below rests on.
    TCanvas& canvas = Host.Measuring;
    canvas.Font.Height = -10;
    ASSERT_EQ(canvas.TextWidth(u"ab c"), 40);
    ASSERT_EQ(canvas.TextHeight(u"\u3042gh"), 10);
    ASSERT_EQ(canvas.GetTextMetrics().tmDescent, 2);
    ASSERT_EQ(Editor.GetLeftMargin(), 2);
    ASSERT_EQ(Editor.GetVisibleWidth(), 300);
  }
  void TearDown() override { Editor.AttachHost(nullptr); }

  // Loads the notation; elements without a {size} get the 10-pixel font.
  void Load(const std::string& notation) {
    LoadDocument(Editor, notation);
    for (auto& e : Editor.Context().Content) {
      if (e->Style().Font.Height == 0) e->EditStyle()->Font.Height = -10;
    }
  }

  std::vector<std::string> Log;
  TRecordingHost Host{Log};
  TKestRichEditor Editor;
};

}  // namespace kest::testing
