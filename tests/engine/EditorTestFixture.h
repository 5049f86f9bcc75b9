// The fixture of the insertion and deletion tests: an editor without a
// window whose new runs print plainly, and table rows of a document before,
// an operation, and the document after (caret and selection marked).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/EngineDocument.h"

namespace kest::testing {

class TEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A black typing font and no control background, so new runs carry no
    // colour attributes in the notation.
    Editor.Font.Color = clBlack;
    Editor.Color = clNone;
  }
  void TearDown() override { ExpectSound(); }
  void Load(const std::string& notation) {
    LoadWithCaret(Editor, notation);
    Editor.Changes = Editor.Refreshes = 0;
  }
  std::string Show() const { return ShowWithCaret(Editor); }
  void ExpectSound() {
    std::string problem;
    EXPECT_TRUE(Editor.Check(&problem)) << problem;
  }

  TTestEditor Editor;
};

// One row: what is loaded, what is done, what must result.
struct TEditCase {
  const char* Name;
  std::string Before;
  std::function<void(TTestEditor&)> Operation;
  std::string After;
};

inline void PrintTo(const TEditCase& row, std::ostream* os) { *os << row.Name; }

inline std::string RowName(const ::testing::TestParamInfo<TEditCase>& info) { return info.param.Name; }

// Runs a row on the fixture's editor and checks the result and Check().
class TEditTable : public TEditingTest, public ::testing::WithParamInterface<TEditCase> {
 protected:
  void RunRow() {
    const TEditCase& row = GetParam();
    Load(row.Before);
    row.Operation(Editor);
    EXPECT_EQ(Show(), row.After);
  }
};

}  // namespace kest::testing
