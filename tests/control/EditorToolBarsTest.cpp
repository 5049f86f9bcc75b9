// The control's toolbars: the floating toolbar shown over the selection and
// bound to the editor, and attached toolbars updated in order after every
// selection change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/QuietServices.h"
#include "editor/control/KestRichEditor.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest::testing {
namespace {

// A floating toolbar that logs what the editor asks of it; it covers the
// screen rectangle Area.
class TRecordingPopup : public TKestRichEditorPopup {
 public:
  std::vector<std::string> Calls;
  // Empty until a test sets it: with Left equal to Right no point is inside, so MouseInPopup
  // answers false.
  TRect Area{0, 0, 0, 0};
  void Show(TPoint pt) override {
    // The base call comes first, so the state behind Visible() changes before the entry is logged.
    // Hide keeps the same order.
    TKestRichEditorPopup::Show(pt);
    Calls.push_back("Show " + std::to_string(pt.X) + "," + std::to_string(pt.Y));
  }
  void Hide() override {
    TKestRichEditorPopup::Hide();
    Calls.emplace_back("Hide");
  }
  bool MouseInPopup(TPoint pt) override {
    // Half-open in both directions: the right and bottom edges are outside. The point is in screen
    // coordinates, like Area, so tests add the (1000, 500) shift to window positions.
    return pt.X >= Area.Left && pt.X < Area.Right && pt.Y >= Area.Top && pt.Y < Area.Bottom;
  }
};

class TRecordingToolBar : public IZellRichEditorToolBar {
 public:
  TRecordingToolBar(std::vector<std::string>& log, std::string name) : FLog(log), FName(std::move(name)) {}
  std::function<void()> OnUpdate;
  void UpdateToolBar() override {
    FLog.push_back(FName);
    // The name is logged before the callback runs, so a toolbar that detaches itself in OnUpdate
    // still leaves an entry for that pass.
    if (OnUpdate) OnUpdate();
  }

 private:
  std::vector<std::string>& FLog;
  std::string FName;
};

// Screen coordinates are the window's shifted by (1000, 500).
class TShiftedServices : public TQuietServices {
 public:
  TPoint ClientToScreen(TPoint p) const override { return {p.X + 1000, p.Y + 500}; }
};

class EditorToolBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor.AttachHost(&Host);
    Editor.AttachServices(&Services);
    Editor.SetBorderStyle(TBorderStyle::bsNone);
  }
  void TearDown() override {
    // Detached in the reverse order of SetUp. Editor is declared last and so destroyed first,
    // while Services, Host and Log still exist.
    Editor.AttachServices(nullptr);
    Editor.AttachHost(nullptr);
  }
  // A selection whose pixel ends a paint recorded at (40,10) and (120,30).
  void SelectWithPixels() {
    LoadWithCaret(Editor, "ab[cdef]gh");
    // No paint runs here, so the pixel ends are written by hand. They belong to the selection
    // [cdef] loaded just before.
    Editor.Selection().FromXY = {40, 10};
    Editor.Selection().ToXY = {120, 30};
  }
  std::vector<std::string> Log;
  TRecordingHost Host{Log};
  TShiftedServices Services;
  TKestRichEditor Editor;
};

TEST_F(EditorToolBarsTest, TheFloatingToolbarShowsAboveTheSelectionWhileThePointerIsOverIt) {
  SelectWithPixels();
  TRecordingPopup popup;
  Editor.SetPopupToolBar(&popup);
  EXPECT_EQ(popup.RichEditor(), &Editor);

  Editor.MouseMove({}, 20, 20);  // left of the selection
  EXPECT_TRUE(popup.Calls.empty());
  Editor.MouseMove({}, 60, 20);
  // 54 pixels above the selection's start, on the screen.
  EXPECT_EQ(popup.Calls, (std::vector<std::string>{"Show 1040,456"}));
  Editor.MouseMove({}, 80, 25);  // still inside: shown once
  EXPECT_EQ(popup.Calls.size(), 1U);

  // Leaving the selection for the toolbar itself keeps it up.
  popup.Area = TRect{1000 + 150, 500, 1000 + 250, 500 + 100};
  // x = 160 lies right of the selection's end at 120, but on the screen the point is (1160, 520),
  // inside Area's 1150 to 1250 by 500 to 600.
  Editor.MouseMove({}, 160, 20);
  EXPECT_TRUE(popup.Visible());
  popup.Area = {};
  // The same move with an empty Area: the pointer is now over neither the selection nor the
  // toolbar.
  Editor.MouseMove({}, 160, 20);
  EXPECT_EQ(popup.Calls.back(), "Hide");
  EXPECT_FALSE(popup.Visible());
}

TEST_F(EditorToolBarsTest, APressOrHidingTheControlHidesTheFloatingToolbar) {
  SelectWithPixels();
  TRecordingPopup popup;
  Editor.SetPopupToolBar(&popup);
  Editor.MouseMove({}, 60, 20);
  ASSERT_TRUE(popup.Visible());
  Editor.MouseDown(TMouseButton::mbLeft, {}, 60, 20);
  EXPECT_FALSE(popup.Visible());
  Editor.MouseUp(TMouseButton::mbLeft, {}, 60, 20);

  SelectWithPixels();
  Editor.MouseMove({}, 60, 20);
  ASSERT_TRUE(popup.Visible());
  Editor.ShowingChanged(false);
  EXPECT_FALSE(popup.Visible());
}

TEST_F(EditorToolBarsTest, NoFloatingToolbarWithoutASelection) {
  LoadWithCaret(Editor, "abc^def");
  // The rectangle covers the pointer at (60, 20), which leaves the missing selection as the sole
  // reason not to show.
  Editor.Selection().FromXY = {0, 0};
  Editor.Selection().ToXY = {200, 200};
  TRecordingPopup popup;
  Editor.SetPopupToolBar(&popup);
  Editor.MouseMove({}, 60, 20);
  EXPECT_TRUE(popup.Calls.empty());
}

TEST_F(EditorToolBarsTest, EditorAndFloatingToolbarForgetEachOtherWhenFreed) {
  auto popup = std::make_unique<TRecordingPopup>();
  Editor.SetPopupToolBar(popup.get());
  popup.reset();
  EXPECT_EQ(Editor.PopupToolBar(), nullptr);
  SelectWithPixels();
  // The pointer is over the selection, so a stale toolbar pointer would be followed here.
  Editor.MouseMove({}, 60, 20);  // no toolbar to reach

  TRecordingPopup kept;
  {
    // kept outlives this editor, so the binding has to be cleared from the editor's side when it
    // is destroyed.
    TKestRichEditor shortLived;
    shortLived.SetPopupToolBar(&kept);
    EXPECT_EQ(kept.RichEditor(), &shortLived);
  }
  EXPECT_EQ(kept.RichEditor(), nullptr);

  // Replacing the toolbar unbinds the old one.
  TRecordingPopup first, second;
  Editor.SetPopupToolBar(&first);
  Editor.SetPopupToolBar(&second);
  EXPECT_EQ(first.RichEditor(), nullptr);
  EXPECT_EQ(second.RichEditor(), &Editor);
}

TEST_F(EditorToolBarsTest, AttachedToolbarsAreUpdatedInTheOrderAddedOnEverySelectionChange) {
  LoadWithCaret(Editor, "abc^def");
  std::vector<std::string> updates;
  auto a = std::make_shared<TRecordingToolBar>(updates, "A");
  auto b = std::make_shared<TRecordingToolBar>(updates, "B");
  Editor.AddToolBar(a);
  Editor.AddToolBar(b);
  EXPECT_EQ(a.use_count(), 2);  // the editor holds one reference

  Editor.SetSelStart(1);
  Editor.SetSelLength(2);
  // Each of the two setters counts as one selection change, so both toolbars run twice.
  EXPECT_EQ(updates, (std::vector<std::string>{"A", "B", "A", "B"}));

  updates.clear();
  Editor.RemoveToolBar(a.get());
  Editor.RemoveToolBar(a.get());  // absent: nothing
  EXPECT_EQ(a.use_count(), 1);
  Editor.SelectAll();
  Editor.DoSelectionChanged();
  // SelectAll and the explicit call together give one update, and A no longer takes part in it.
  EXPECT_EQ(updates, (std::vector<std::string>{"B"}));
}

TEST_F(EditorToolBarsTest, AToolbarMayDetachItselfWhileItUpdates) {
  LoadWithCaret(Editor, "abc^");
  std::vector<std::string> updates;
  auto a = std::make_shared<TRecordingToolBar>(updates, "A");
  auto b = std::make_shared<TRecordingToolBar>(updates, "B");
  // The raw pointer avoids a cycle: a shared_ptr captured in a's own callback would keep a alive.
  a->OnUpdate = [this, raw = a.get()] { Editor.RemoveToolBar(raw); };
  Editor.AddToolBar(a);
  Editor.AddToolBar(b);
  Editor.DoSelectionChanged();
  Editor.DoSelectionChanged();
  // In the first pass A removes itself while the toolbars are being updated, and B must still get
  // its turn; the second pass finds B alone.
  EXPECT_EQ(updates, (std::vector<std::string>{"A", "B", "B"}));
  EXPECT_EQ(Editor.ToolBarCount(), 1);
}

TEST_F(EditorToolBarsTest, ASelectionChangeEndsTheChangedTypingState) {
  LoadWithCaret(Editor, "abc^");
  Editor.SetDefaultChanged(true);
  int events = 0;
  Editor.OnSelectionChanged = [&events] { ++events; };
  Editor.DoSelectionChanged();
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(Editor.IsDefaultChanged());
}

}  // namespace
}  // namespace kest::testing
