// Painting test fixture: the layout fixture painted through the control's
// paint path onto a box-font window, with the buffer's drawing log at hand.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace kest::testing {

class PaintTest : public LayoutTest {
 protected:
  // Paints once; returns the drawing calls that went into the buffer.
  std::vector<std::string> Paint() {
    Window.Log.clear();
    if (Host.LastBitmap != nullptr) Host.LastBitmap->Canvas().Log.clear();
    Editor.PaintWindow(Window);
    return Host.LastBitmap != nullptr ? Host.LastBitmap->Canvas().Log : std::vector<std::string>{};
  }
  // The calls of the buffer log that start with prefix.
  std::vector<std::string> PaintOnly(const std::string& prefix) {
    std::vector<std::string> log = Paint();
    std::erase_if(log, [&](const std::string& line) { return line.rfind(prefix, 0) != 0; });
    return log;
  }
  TREElement* At(int index) { return Editor.ElementAt(index); }

  TFixedMetricsCanvas Window{TRect{0, 0, 300, 200}};
};

}  // namespace kest::testing
