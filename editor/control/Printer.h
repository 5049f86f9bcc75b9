// A printer as the editor sees it: a job of pages drawn on one canvas whose
// clip rectangle is the printable part of a page.
#pragma once

#include "editor/platform/Canvas.h"

namespace kest {

class IPrinter {
 public:
  virtual ~IPrinter() = default;
  // Starts the job; false when the printer cannot be used (nothing printed).
  virtual bool BeginDoc() = 0;
  // The canvas of the current page; valid between BeginDoc and EndDoc.
  virtual TCanvas& Canvas() = 0;
  // Ends the current page and starts the next one.
  virtual void NewPage() = 0;
  // Ends the job; false when the output could not be completed.
  virtual bool EndDoc() = 0;
};

}  // namespace kest
