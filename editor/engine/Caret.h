// A position in the document as (element, index) with its last laid-out
// pixel place, and a selection as two such positions.
#pragma once

#include <functional>

#include "editor/platform/Color.h"
#include "editor/platform/Geometry.h"
#include "editor/engine/Elements.h"

namespace kest {

// The caret. Element is a plain non-owning field (nobody is told when it
// changes), so a move assigns Element first and then CharIndex, whose
// setter fires OnChange. Identity type: the engine hands out references.
class TCaret {
 public:
  TCaret() = default;
  TCaret(const TCaret&) = delete;
  TCaret& operator=(const TCaret&) = delete;

  bool EndOfLine = false;
  TPoint XY;  // (-1, -1) while layout has not found it
  int LH = 0;
  int Descent = 0;
  TColor Color = clBlack;
  TREElement* Element = nullptr;
  std::function<void()> OnChange;
  bool NextLine = false;
  int BaseLine = 0;

  [[nodiscard]] int CharIndex() const noexcept { return FCharIndex; }
  // Stores a changed value, then fires OnChange.
  void SetCharIndex(int value);
  // Element, then index.
  void MoveTo(TREElement* element, int index) {
    Element = element;
    SetCharIndex(index);
  }
  // Copies colour, end-of-line flag, XY, LH, element and index silently.
  void Assign(const TCaret& source) noexcept;

 private:
  int FCharIndex = -1;
};

// A selection: where the user started (From) and where it ends (To), not
// normalised. Each setter stores a changed value and fires OnChange.
// Identity type like the caret.
class TSelection {
 public:
  TSelection() = default;
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

  std::function<void()> OnChange;
  TPoint ToXY;
  TPoint FromXY;

  [[nodiscard]] TREElement* FromElement() const noexcept { return FFromElement; }
  [[nodiscard]] TREElement* ToElement() const noexcept { return FToElement; }
  [[nodiscard]] int FromChar() const noexcept { return FFromChar; }
  [[nodiscard]] int ToChar() const noexcept { return FToChar; }
  void SetFromElement(TREElement* value);
  void SetToElement(TREElement* value);
  void SetFromChar(int value);
  void SetToChar(int value);
  void SetFrom(TREElement* element, int index) {
    SetFromElement(element);
    SetFromChar(index);
  }
  void SetTo(TREElement* element, int index) {
    SetToElement(element);
    SetToChar(index);
  }
  // Copies the two ends silently (not the pixel points).
  void Assign(const TSelection& source) noexcept;

 private:
  void Changed();

  TREElement* FFromElement = nullptr;
  TREElement* FToElement = nullptr;
  int FFromChar = 0;
  int FToChar = 0;
};

}  // namespace kest
