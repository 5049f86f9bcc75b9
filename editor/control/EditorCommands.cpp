/*
 * Turns a key and its modifier state into an editor command, and sorts commands into navigation
 * and formatting. The bindings sit in one constant table that CommandForKey searches from the top,
 * so a new shortcut is a new row and no state is kept between calls. The two classifiers do not
 * use the table: they test ranges of TEditorCommand and so depend on the order in which the
 * enumeration declares its values.
 */
#include "editor/control/EditorCommands.h"

#include "editor/frame/InputTypes.h"

namespace kest {

namespace {

using namespace VirtualKeys;
using enum TEditorCommand;
using enum TKeyModifier;

struct TKeyBinding {
  uint16_t Key;
  TKeyModifier Modifier;
  TEditorCommand Command;
};

// Every binding of the key map. Letters count with Ctrl alone.
constexpr TKeyBinding kKeyMap[] = {
    {VK_LEFT, kmNone, ecCharLeft},         {VK_LEFT, kmShift, ecSelectCharLeft},
    {VK_LEFT, kmCtrl, ecWordLeft},         {VK_LEFT, kmShiftCtrl, ecSelectWordLeft},
    {VK_RIGHT, kmNone, ecCharRight},       {VK_RIGHT, kmShift, ecSelectCharRight},
    {VK_RIGHT, kmCtrl, ecWordRight},       {VK_RIGHT, kmShiftCtrl, ecSelectWordRight},
    {VK_UP, kmNone, ecLineUp},             {VK_UP, kmShift, ecSelectLineUp},
    {VK_UP, kmCtrl, ecLineUp},             {VK_UP, kmShiftCtrl, ecLineUp},
    {VK_DOWN, kmNone, ecLineDown},         {VK_DOWN, kmShift, ecSelectLineDown},
    {VK_DOWN, kmCtrl, ecLineDown},         {VK_DOWN, kmShiftCtrl, ecLineDown},
    {VK_HOME, kmNone, ecLineStart},        {VK_HOME, kmShift, ecSelectLineStart},
    {VK_HOME, kmCtrl, ecDocumentStart},    {VK_HOME, kmShiftCtrl, ecSelectDocumentStart},
    {VK_END, kmNone, ecLineEnd},           {VK_END, kmShift, ecSelectLineEnd},
    {VK_END, kmCtrl, ecDocumentEnd},       {VK_END, kmShiftCtrl, ecSelectDocumentEnd},
    {VK_PRIOR, kmNone, ecPageUp},          {VK_PRIOR, kmShift, ecSelectPageUp},
    {VK_PRIOR, kmCtrl, ecPageUp},          {VK_PRIOR, kmShiftCtrl, ecPageUp},
    {VK_NEXT, kmNone, ecPageDown},         {VK_NEXT, kmShift, ecSelectPageDown},
    {VK_NEXT, kmCtrl, ecPageDown},         {VK_NEXT, kmShiftCtrl, ecPageDown},
    {VK_INSERT, kmCtrl, ecCopy},           {VK_INSERT, kmShift, ecPaste},
    {VK_DELETE, kmNone, ecDelete},         {VK_DELETE, kmShift, ecCopyAndDelete},
    {VK_DELETE, kmCtrl, ecDeleteWordRight}, {VK_DELETE, kmShiftCtrl, ecDelete},
    {VK_BACK, kmCtrl, ecDeleteWordLeft},
    {'A', kmCtrl, ecSelectAll},            {'C', kmCtrl, ecCopy},
    {'X', kmCtrl, ecCut},                  {'V', kmCtrl, ecPaste},
    {'Z', kmCtrl, ecUndo},                 {'Y', kmCtrl, ecRedo},
    {'Z', kmShiftCtrl, ecRedo},
    {'B', kmCtrl, ecBold},                 {'I', kmCtrl, ecItalic},
    {'U', kmCtrl, ecUnderline},            {'L', kmCtrl, ecAlignLeft},
    {'E', kmCtrl, ecAlignCenter},          {'R', kmCtrl, ecAlignRight},
};

}  // namespace

// Both ends are included. A command declared between ecCharLeft and ecSelectPageDown counts as
// navigation without any change here, and moving either end shifts the range.
bool IsNavigation(TEditorCommand command) noexcept { return command >= ecCharLeft && command <= ecSelectPageDown; }

bool IsFormatting(TEditorCommand command) noexcept { return command >= ecBold && command <= ecAlignRight; }

// Key and modifier must both match exactly. 'Z' with kmCtrl gives ecUndo and with kmShiftCtrl
// ecRedo, while 'Z' with kmNone matches no row and gives ecNone. The first match wins, so a second
// row for the same pair would never be reached.
TEditorCommand CommandForKey(uint16_t key, TKeyModifier modifier) noexcept {
  for (const TKeyBinding& binding : kKeyMap)
    if (binding.Key == key && binding.Modifier == modifier) return binding.Command;
  return ecNone;
}

}  // namespace kest
