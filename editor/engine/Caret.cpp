// Change notification of caret and selection.
#include "editor/engine/Caret.h"

namespace kest {

// The new value is stored before OnChange runs, so a handler reads the current index. Setting the
// same value again notifies nobody.
void TCaret::SetCharIndex(int value) {
  if (value == FCharIndex) return;
  FCharIndex = value;
  if (OnChange) OnChange();
}

// Copies the state silently: OnChange is neither called nor taken over from source.
void TCaret::Assign(const TCaret& source) noexcept {
  Color = source.Color;
  EndOfLine = source.EndOfLine;
  XY = source.XY;
  LH = source.LH;
  Element = source.Element;
  FCharIndex = source.FCharIndex;
}

void TSelection::Changed() {
  if (OnChange) OnChange();
}

void TSelection::SetFromElement(TREElement* value) {
  if (value == FFromElement) return;
  FFromElement = value;
  Changed();
}

void TSelection::SetToElement(TREElement* value) {
  if (value == FToElement) return;
  FToElement = value;
  Changed();
}

void TSelection::SetFromChar(int value) {
  if (value == FFromChar) return;
  FFromChar = value;
  Changed();
}

void TSelection::SetToChar(int value) {
  if (value == FToChar) return;
  FToChar = value;
  Changed();
}

// Writes the fields directly, because the setters could notify up to four times, with the ends
// only partly updated in between. A caller that needs a notification has to trigger it itself.
void TSelection::Assign(const TSelection& source) noexcept {
  FFromElement = source.FFromElement;
  FToElement = source.FToElement;
  FFromChar = source.FFromChar;
  FToChar = source.FToChar;
}

}  // namespace kest
