// The control's own actions and the context menu built from them.
#include "editor/control/KestRichEditor.h"

namespace kest {

namespace {

using namespace VirtualKeys;

TShortCut Ctrl(uint16_t key) { return {key, TShiftState{TShiftStateItem::ssCtrl}}; }

// Tags of the context menu's items, for applications that find items by tag.
constexpr int kTagSeparator = 7;
constexpr int kTagUndo = 8;
constexpr int kTagRedo = 9;
constexpr int kTagDelete = 10;
constexpr int kTagSelectAll = 11;

}  // namespace

void TKestRichEditor::CreateActions() {
  const auto init = [](TKestRichEditorAction& action, const char16_t* caption, int imageIndex) {
    action.Caption = caption;
    action.ImageIndex = imageIndex;
  };
  init(FCutAction, u"Cut", 0);
  init(FCopyAction, u"Copy", 1);
  init(FPasteAction, u"Paste", 2);
  init(FLeftAction, u"Left", -1);
  init(FCenterAction, u"Center", -1);
  init(FRightAction, u"Right", -1);
  init(FClearAction, u"Clear", -1);
  init(FUndoAction, u"Undo", -1);
  init(FRedoAction, u"Redo", -1);
  init(FDeleteAction, u"Delete", -1);
  init(FSelectAllAction, u"Select All", -1);
}

void TKestRichEditor::BuildContextMenu() {
  // Built from scratch, so that a window created again does not double the
  // items and glyphs.
  FPopupMenu.Items.Clear();
  FImageList.Clear();
  FImageList.Masked = false;
  FImageList.ColorDepth = 32;
  FImageList.Add(u"ZellRETBCUT");
  FImageList.Add(u"ZellRETBCOPY");
  FImageList.Add(u"ZellRETBPASTE");
  FPopupMenu.Images = &FImageList;

  // Linking the action gives the item the action's caption and glyph, as
  // it does in any menu.
  const auto add = [](TMenuItem& parent, const char16_t* caption, TKestRichEditorAction* action, TShortCut shortCut,
                      int tag, int imageIndex) -> TMenuItem& {
    TMenuItem& item = parent.Add();
    item.Caption = caption;
    item.ImageIndex = imageIndex;
    item.Action = action;
    if (action != nullptr) {
      item.Caption = action->Caption;
      item.ImageIndex = action->ImageIndex;
    }
    item.ShortCut = shortCut;
    item.Tag = tag;
    return item;
  };
  // Qt's standard items in Qt's order, the alignments, and Clear last,
  // apart, since it empties the whole document. The shortcuts shown are the
  // keys that do the same.
  TMenuItem& items = FPopupMenu.Items;
  add(items, u"Undo", &FUndoAction, Ctrl('Z'), kTagUndo, -1);
  add(items, u"Redo", &FRedoAction, {'Z', TShiftState{TShiftStateItem::ssCtrl, TShiftStateItem::ssShift}}, kTagRedo,
      -1);
  add(items, u"-", nullptr, {}, kTagSeparator, -1);
  add(items, u"Cut", &FCutAction, Ctrl('X'), 1, 0);
  add(items, u"Copy", &FCopyAction, Ctrl('C'), 2, 1);
  add(items, u"Paste", &FPasteAction, Ctrl('V'), 3, 2);
  add(items, u"Delete", &FDeleteAction, {VK_DELETE, TShiftState{}}, kTagDelete, -1);
  add(items, u"-", nullptr, {}, kTagSeparator, -1);
  add(items, u"Select All", &FSelectAllAction, Ctrl('A'), kTagSelectAll, -1);
  add(items, u"-", nullptr, {}, kTagSeparator, -1);
  TMenuItem& align = add(items, u"Align", nullptr, {}, kTagSeparator, -1);
  add(align, u"Left", &FLeftAction, Ctrl('L'), 4, -1);
  add(align, u"Center", &FCenterAction, Ctrl('E'), 5, -1);
  add(align, u"Right", &FRightAction, Ctrl('R'), 6, -1);
  add(items, u"-", nullptr, {}, kTagSeparator, -1);
  add(items, u"Clear", &FClearAction, {}, 0, -1);

  if (OnBeforePopupMenu) OnBeforePopupMenu(FPopupMenu);
}

}  // namespace kest
