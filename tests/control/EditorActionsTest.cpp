// The editor actions against real editors: which are enabled and checked in
// each editor state, what they run, their target rules and what happens
// when their editor is freed; the control's context menu built from them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/control/KestRichEditor.h"
#include "editor/formats/PlainText.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest::testing {
namespace {

class EditorActionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Editor.AttachHost(&Host); }
  void TearDown() override { Editor.AttachHost(nullptr); }

  // Host refers to Log, so Log has to be declared first, and Editor last, so that it is destroyed
  // before the host.
  std::vector<std::string> Log;
  TRecordingHost Host{Log};
  TKestRichEditor Editor;
};

// What the actions show for one editor state.
struct TActionStateCase {
  // Clear, Cut and Copy hold the expected Enabled values, Left, Center and Right the expected
  // Checked ones. Enabled of the alignment actions has no column, as it follows from ReadOnly
  // alone.
  const char* Name;
  const char* Document;
  bool ReadOnly;
  bool SelectPicture;  // the picture (element 1) selected as a whole
  bool Clear, Cut, Copy;
  bool Left, Center, Right;  // Checked
};

class ActionStateTest : public EditorActionsTest, public ::testing::WithParamInterface<TActionStateCase> {};

TEST_P(ActionStateTest, EnabledAndCheckedFollowTheEditor) {
  const TActionStateCase& c = GetParam();
  LoadWithCaret(Editor, c.Document);
  Editor.ReadOnly = c.ReadOnly;
  // Selects the picture as an object, a state the notation of these rows does not express: their
  // caret stands before the picture and no text is marked.
  if (c.SelectPicture) Editor.SetSelected(Editor.ElementAt(1));
  // The actions are held by reference, so the loop works on the editor's own actions. The array
  // being const does not stop Enabled from being set through them.
  struct {
    TKestRichEditorAction& Action;
    bool Enabled;
  } const enabled[] = {{Editor.ClearAction(), c.Clear}, {Editor.CutAction(), c.Cut}, {Editor.CopyAction(), c.Copy}};
  for (const auto& [action, expected] : enabled) {
    // Starts from the opposite of the expected value, so the check can pass only if Update really
    // wrote it.
    action.Enabled = !expected;
    EXPECT_TRUE(action.Update(&Editor));
    EXPECT_EQ(action.Enabled, expected) << ToUtf8(action.Caption);
  }
  struct {
    TKestRichEditorAction& Action;
    bool Checked;
  } const checked[] = {{Editor.LeftAction(), c.Left}, {Editor.CenterAction(), c.Center}, {Editor.RightAction(), c.Right}};
  for (const auto& [action, expected] : checked) {
    action.Enabled = false;
    EXPECT_TRUE(action.Update(&Editor));
    // A read-only document is not aligned, as the keys do not align it.
    EXPECT_EQ(action.Enabled, !c.ReadOnly) << ToUtf8(action.Caption);
    // The check mark still follows the paragraph in a read-only editor: the actions are disabled
    // there but go on showing the current alignment.
    EXPECT_EQ(action.Checked, expected) << ToUtf8(action.Caption);
  }
}

// Copy follows the selection alone, Cut needs a selection and a writable editor, and Clear only a
// writable one, so it is enabled even for an empty document. With "[ab]c" read-only, Clear and Cut
// are off while Copy stays on. A picture selected as a whole counts as a selection.
INSTANTIATE_TEST_SUITE_P(
    States, ActionStateTest,
    ::testing::Values(
        TActionStateCase{"CaretOnly", "ab^c", false, false, true, false, false, true, false, false},
        TActionStateCase{"TextSelection", "[ab]c", false, false, true, true, true, true, false, false},
        TActionStateCase{"ReadOnlySelection", "[ab]c", true, false, false, false, true, true, false, false},
        TActionStateCase{"ReadOnlyCaret", "ab^c", true, false, false, false, false, true, false, false},
        TActionStateCase{"SelectedPicture", "a^|<pic:20x20>|b", false, true, true, true, true, true, false, false},
        TActionStateCase{"ReadOnlySelectedPicture", "a^|<pic:20x20>|b", true, true, false, false, true, true, false,
                         false},
        TActionStateCase{"CentredParagraph", "{center}ab^c", false, false, true, false, false, false, true, false},
        TActionStateCase{"RightParagraph", "{right}a^b|\n|c", false, false, true, false, false, false, false, true},
        TActionStateCase{"EmptyDocument", "", false, false, true, false, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditorActionsTest, ClearEmptiesTheDocumentUnlessReadOnly) {
  LoadWithCaret(Editor, "ab^|\n|cd");
  Editor.ReadOnly = true;
  // True means that the action accepted its target, not that anything changed: the read-only
  // document keeps its 3 elements, two runs and the break between them.
  EXPECT_TRUE(Editor.ClearAction().Execute(&Editor));
  EXPECT_EQ(Editor.ElementCount(), 3);
  Editor.ReadOnly = false;
  Editor.ClearAction().Execute(&Editor);
  EXPECT_EQ(Editor.ElementCount(), 0);
}

// Paste follows the clipboard and the read-only flag.
TEST_F(EditorActionsTest, PasteIsEnabledWhileTheClipboardHoldsWhatTheEditorTakes) {
  TMemoryClipboard clipboard;
  // The clipboard is a local that ends before the fixture's editor does, so it has to be detached
  // before the test returns, here and in the other clipboard tests.
  Editor.AttachClipboard(&clipboard);
  LoadWithCaret(Editor, "ab^");
  TKestRichEditorAction& paste = Editor.PasteAction();
  // Enabled is cleared before each update, so a true answer comes from Update and is not left over
  // from the call before.
  const auto enabled = [&] {
    paste.Enabled = false;
    paste.Update(&Editor);
    return paste.Enabled;
  };
  EXPECT_FALSE(enabled());
  // The content is changed behind the editor's back, with no notification, so Update has to look
  // at the clipboard each time it is called.
  clipboard.Content.Text = u"xy";
  EXPECT_TRUE(enabled());
  Editor.ReadOnly = true;
  EXPECT_FALSE(enabled());
  // Made writable again, so that the next false answer can only come from the missing clipboard.
  Editor.ReadOnly = false;
  Editor.AttachClipboard(nullptr);
  EXPECT_FALSE(enabled());
  // An engine without the control's clipboard has nothing to paste.
  TTestEditor engine;
  paste.Enabled = true;
  // The engine is still a valid target, so Update returns true and writes its result. Enabled was
  // set to true beforehand to make the change to false visible.
  EXPECT_TRUE(paste.Update(&engine));
  EXPECT_FALSE(paste.Enabled);
}

TEST_F(EditorActionsTest, CutCopyAndPasteRunTheClipboardOperations) {
  TMemoryClipboard clipboard;
  Editor.AttachClipboard(&clipboard);
  LoadWithCaret(Editor, "a[bc]^d");
  Editor.CopyAction().Execute(&Editor);
  EXPECT_EQ(clipboard.Content.Text, u"bc");
  EXPECT_EQ(PlainText(Editor), u"abcd");

  // Emptied so that "bc" found after the cut cannot be what the copy left behind.
  clipboard.Content = {};
  LoadWithCaret(Editor, "a[bc]^d");
  Editor.CutAction().Execute(&Editor);
  EXPECT_EQ(clipboard.Content.Text, u"bc");
  EXPECT_EQ(PlainText(Editor), u"ad");

  clipboard.Content = {};
  clipboard.Content.Text = u"XY";
  // The caret between "a" and "d" is where the paste goes, which gives "aXYd".
  LoadWithCaret(Editor, "a^d");
  Editor.PasteAction().Execute(&Editor);
  EXPECT_EQ(PlainText(Editor), u"aXYd");

  // Read-only: cut and paste change nothing even when run directly.
  LoadWithCaret(Editor, "a[bc]^d");
  Editor.ReadOnly = true;
  Editor.CutAction().Execute(&Editor);
  Editor.PasteAction().Execute(&Editor);
  EXPECT_EQ(PlainText(Editor), u"abcd");
  // A refused cut is refused whole: the text stays, the selection stays, and the clipboard still
  // holds "XY" and not the "bc" that was selected.
  EXPECT_TRUE(Editor.HasSelection());
  EXPECT_TRUE(clipboard.Content.Text.has_value() && *clipboard.Content.Text == u"XY");
  Editor.AttachClipboard(nullptr);
}

TEST_F(EditorActionsTest, CopyingASelectedPictureCopiesText) {
  TMemoryClipboard clipboard;
  Editor.AttachClipboard(&clipboard);
  LoadWithCaret(Editor, "a^|<pic:20x20>|b");
  Editor.SetSelected(Editor.ElementAt(1));
  Editor.CopyAction().Execute(&Editor);
  // Even with only the picture selected, the copy puts no image on the clipboard, just a text
  // entry. Code reading the clipboard must not expect tfImage after this action.
  EXPECT_FALSE(clipboard.Content.Formats().Contains(TTransferFormat::tfImage));
  EXPECT_TRUE(clipboard.Content.Text.has_value());
  Editor.AttachClipboard(nullptr);
}

TEST_F(EditorActionsTest, AlignmentActionsAlignTheSelectedParagraphsAndReportTheChange) {
  // The elements are "ab", a break, "cd", a break and "ef", so the paragraphs start at 0, 2 and 4.
  // The selection ends in the middle of the second one, which is still aligned as a whole; the
  // third is not touched and stays left.
  LoadWithCaret(Editor, "[ab|\n|c]^d|\n|ef");
  int changes = 0;
  Editor.OnChange = [&changes] { ++changes; };
  Editor.CenterAction().Execute(&Editor);
  EXPECT_EQ(Editor.ElementAt(0)->Style().Alignment, taCenter);
  EXPECT_EQ(Editor.ElementAt(2)->Style().Alignment, taCenter);
  EXPECT_EQ(Editor.ElementAt(4)->Style().Alignment, taLeftJustify);
  // At least one report is required, not an exact number, so the test does not depend on how many
  // notifications one command makes.
  EXPECT_GE(changes, 1);
  // Checked is read only after an explicit Update; running an action is not relied on to refresh
  // it.
  Editor.CenterAction().Update(&Editor);
  EXPECT_TRUE(Editor.CenterAction().Checked);

  Editor.RightAction().Execute(&Editor);
  EXPECT_EQ(Editor.ElementAt(0)->Style().Alignment, taRightJustify);
  Editor.LeftAction().Execute(&Editor);
  EXPECT_EQ(Editor.ElementAt(2)->Style().Alignment, taLeftJustify);

  Editor.ReadOnly = true;
  Editor.CenterAction().Execute(&Editor);
  // The paragraphs are left-aligned from the step before, so a centring that got past ReadOnly
  // would show here.
  EXPECT_EQ(Editor.ElementAt(0)->Style().Alignment, taLeftJustify);
}

TEST_F(EditorActionsTest, WithoutControlAnyEditorIsATargetAndNothingElse) {
  TKestRichEditor other;
  TKestRichEditorClear action;
  EXPECT_TRUE(action.HandlesTarget(&Editor));
  EXPECT_TRUE(action.HandlesTarget(&other));
  TComponent plain;
  // Being a component is not enough; the target has to be an editor, and null is turned down in
  // the same way.
  EXPECT_FALSE(action.HandlesTarget(&plain));
  EXPECT_FALSE(action.HandlesTarget(nullptr));
  EXPECT_EQ(action.GetControl(&plain), nullptr);
  // Run on something that is not an editor, the action does nothing.
  action.Enabled = true;
  // These two are called directly, without asking HandlesTarget first, so they must cope with a
  // wrong target themselves. Enabled was set to true and has to stay so.
  action.UpdateTarget(&plain);
  action.ExecuteTarget(&plain);
  EXPECT_TRUE(action.Enabled);
}

TEST_F(EditorActionsTest, AnActionWithControlIgnoresEveryOtherEditor) {
  LoadWithCaret(Editor, "ab^");
  TKestRichEditor other;
  LoadWithCaret(other, "xy^");
  // Makes the two editors differ: had the update looked at this one, Enabled would have turned
  // false.
  other.ReadOnly = true;
  TKestRichEditorClear action;
  action.SetControl(&Editor);
  EXPECT_EQ(action.Control(), &Editor);
  EXPECT_FALSE(action.HandlesTarget(&other));
  action.Enabled = true;
  EXPECT_FALSE(action.Update(&other));
  EXPECT_TRUE(action.Enabled);  // the read-only editor was not consulted
  // A false return tells the caller that the action did not take the target, unlike the read-only
  // case, where it takes the target and changes nothing.
  EXPECT_FALSE(action.Execute(&other));
  EXPECT_EQ(other.ElementCount(), 1);
  EXPECT_TRUE(action.Execute(&Editor));
  EXPECT_EQ(Editor.ElementCount(), 0);
}

TEST_F(EditorActionsTest, AnActionForgetsItsControlWhenTheEditorIsFreed) {
  TKestRichEditorAlignCenter action;
  auto editor = std::make_unique<TKestRichEditor>();
  action.SetControl(editor.get());
  // The action holds a plain pointer to the editor, so it must be told of the editor's end and set
  // its Control to null, or it would keep the address of a freed object.
  editor.reset();
  EXPECT_EQ(action.Control(), nullptr);
  // Without Control it serves any editor again.
  EXPECT_TRUE(action.HandlesTarget(&Editor));

  // Moving Control from one editor to another stops the first notification.
  auto first = std::make_unique<TKestRichEditor>();
  // Declared after the action and so destroyed before it, which means that the action has to lose
  // this Control too before its own destructor runs.
  TKestRichEditor second;
  action.SetControl(first.get());
  action.SetControl(&second);
  first.reset();
  // Had the action still listened to the first editor, freeing that one could have cleared a
  // Control which by then pointed to the second.
  EXPECT_EQ(action.Control(), &second);
}

TEST_F(EditorActionsTest, AnEditorOutlivesTheActionsThatTargetedIt) {
  auto action = std::make_unique<TKestRichEditorClear>();
  action->SetControl(&Editor);
  // Kept only to ask the editor about this address after the action is gone; the test never reads
  // through it.
  const TComponent* gone = action.get();
  EXPECT_TRUE(Editor.IsFreeNotified(gone));
  // The notification works both ways: an action that ends first has to take itself off the
  // editor's list.
  action.reset();
  EXPECT_FALSE(Editor.IsFreeNotified(gone));
  // Destroying the editor afterwards must not reach the freed action; the
  // sanitizer run would report it.
}

TEST_F(EditorActionsTest, TheControlsOwnActionsCarryCaptionsAndGlyphsButNoControl) {
  struct {
    TKestRichEditorAction& Action;
    const char16_t* Caption;
    int ImageIndex;
  } const expected[] = {{Editor.CutAction(), u"Cut", 0},      {Editor.CopyAction(), u"Copy", 1},
                        {Editor.PasteAction(), u"Paste", 2},  {Editor.LeftAction(), u"Left", -1},
                        {Editor.CenterAction(), u"Center", -1}, {Editor.RightAction(), u"Right", -1},
                        {Editor.ClearAction(), u"Clear", -1}};
  // The image indexes 0 to 2 are positions in the context menu's image list, and -1 means no
  // image. Since Control is null, these actions serve whichever editor they are given, so the
  // tests pass the target to each call.
  for (const auto& [action, caption, imageIndex] : expected) {
    EXPECT_EQ(action.Caption, caption);
    EXPECT_EQ(action.ImageIndex, imageIndex);
    EXPECT_EQ(action.Control(), nullptr);
  }
}

// --- the context menu ---

std::string Describe(const TMenuItem& item) {
  // Puts everything the menu tests compare into one line, so a difference shows as readable text.
  // Key and action are left out when an item has none.
  std::string text = ToUtf8(item.Caption) + " tag=" + std::to_string(item.Tag) +
                     " image=" + std::to_string(item.ImageIndex);
  if (!item.ShortCut.IsEmpty()) {
    text += " key=";
    if (item.ShortCut.Shift.Contains(TShiftStateItem::ssCtrl)) text += "Ctrl+";
    if (item.ShortCut.Shift.Contains(TShiftStateItem::ssShift)) text += "Shift+";
    // Delete is no printable character and needs a name. For the letter shortcuts the virtual key
    // code equals the capital letter's character code, so it can be printed directly.
    text += item.ShortCut.Key == VirtualKeys::VK_DELETE ? std::string("Del") : std::string(1, char(item.ShortCut.Key));
  }
  if (item.Action != nullptr) text += " action=" + ToUtf8(item.Action->Caption);
  // Submenu items are described by the same function, each in braces after their parent, so Align
  // carries Left, Center and Right within its own line.
  for (int i = 0; i < item.Count(); ++i) text += " {" + Describe(item[i]) + "}";
  return text;
}

std::vector<std::string> MenuLines(const TPopupMenu& menu) {
  std::vector<std::string> lines;
  for (int i = 0; i < menu.Items.Count(); ++i) lines.push_back(Describe(menu.Items[i]));
  return lines;
}

TEST_F(EditorActionsTest, TheContextMenuHoldsTheActionsInItsFixedOrder) {
  // The menu starts empty and is filled only by BuildContextMenu, so code that looks for items
  // must run after it.
  EXPECT_EQ(Editor.ContextMenu().Items.Count(), 0);
  Editor.BuildContextMenu();
  // Qt's standard items in Qt's order, with the keys that do the same;
  // Clear, which empties the document, last and apart.
  const std::vector<std::string> expected{
      "Undo tag=8 image=-1 key=Ctrl+Z action=Undo",
      "Redo tag=9 image=-1 key=Ctrl+Shift+Z action=Redo",
      "- tag=7 image=-1",
      "Cut tag=1 image=0 key=Ctrl+X action=Cut",
      "Copy tag=2 image=1 key=Ctrl+C action=Copy",
      "Paste tag=3 image=2 key=Ctrl+V action=Paste",
      "Delete tag=10 image=-1 key=Del action=Delete",
      "- tag=7 image=-1",
      "Select All tag=11 image=-1 key=Ctrl+A action=Select All",
      "- tag=7 image=-1",
      "Align tag=7 image=-1 {Left tag=4 image=-1 key=Ctrl+L action=Left} {Center tag=5 image=-1 key=Ctrl+E "
      "action=Center} {Right tag=6 image=-1 key=Ctrl+R action=Right}",
      "- tag=7 image=-1",
      "Clear tag=0 image=-1 action=Clear",
  };
  // Order, tags, keys and actions are all compared at once. Tag 7 is shared by the separators and
  // the Align parent, so it does not identify a single item; each other tag in the list occurs
  // once.
  EXPECT_EQ(MenuLines(Editor.ContextMenu()), expected);
  const TImageList& images = Editor.ContextMenuImages();
  EXPECT_EQ(Editor.ContextMenu().Images, &images);
  // The order has to match the image indexes of the actions: 0 for cut, 1 for copy, 2 for paste.
  // Reordering the names would give items the wrong glyph.
  EXPECT_EQ(images.Names, (std::vector<std::u16string>{u"ZellRETBCUT", u"ZellRETBCOPY", u"ZellRETBPASTE"}));
  EXPECT_FALSE(images.Masked);
  EXPECT_EQ(images.ColorDepth, 32);

  // A window created again builds the same menu, not a doubled one.
  Editor.BuildContextMenu();
  EXPECT_EQ(MenuLines(Editor.ContextMenu()), expected);
  // The reference still leads to the editor's own list, so it shows the state after the second
  // build: three names again, not six.
  EXPECT_EQ(images.Names.size(), 3U);
}

TEST_F(EditorActionsTest, TheApplicationChangesTheMenuOnceItIsBuilt) {
  int clicks = 0;
  // Set before the menu is built, as the handler runs during BuildContextMenu, when the standard
  // items are already there. That is why the last item can be deleted as Clear.
  Editor.OnBeforePopupMenu = [&clicks](TPopupMenu& menu) {
    menu.Items.Delete(menu.Items.Count() - 1);  // no "Clear", the last item
    TMenuItem& own = menu.Items.Add();
    own.Caption = u"Word count";
    own.OnClick = [&clicks] { ++clicks; };
  };
  Editor.BuildContextMenu();
  EXPECT_EQ(Editor.ContextMenu().Items.Find(u"Clear"), nullptr);
  TMenuItem* own = Editor.ContextMenu().Items.Find(u"Word count");
  ASSERT_NE(own, nullptr);
  // Calling the handler directly stands for a click, as there is no window to open the menu in.
  own->OnClick();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EditorActionsTest, AnUnhandledRightClickShowsTheContextMenuUnlessTheControlHasItsOwn) {
  LoadWithCaret(Editor, "ab^");
  // False means that no handler took the click. The call has also set PopupMenu to the editor's
  // own menu, so that whoever goes on to show a popup finds it there.
  EXPECT_FALSE(Editor.DoContextPopup({5, 5}));
  EXPECT_EQ(Editor.PopupMenu, &Editor.ContextMenu());

  TKestRichEditor other;
  other.AttachHost(&Host);
  TPopupMenu own;
  other.PopupMenu = &own;
  EXPECT_FALSE(other.DoContextPopup({5, 5}));
  // A menu assigned by the application is kept, and the built-in one is not put in its place.
  EXPECT_EQ(other.PopupMenu, &own);

  TKestRichEditor handled;
  handled.AttachHost(&Host);
  // The handler's flag becomes the return value, so setting it to true tells the caller that the
  // click has been dealt with.
  handled.OnContextPopup = [](TPoint, bool& h) { h = true; };
  EXPECT_TRUE(handled.DoContextPopup({5, 5}));
  // TearDown detaches only the fixture's editor, so the two local editors that share its host are
  // detached here.
  other.AttachHost(nullptr);
  handled.AttachHost(nullptr);
}

}  // namespace
}  // namespace kest::testing
