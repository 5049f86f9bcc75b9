// Printing the editor on Qt: a QPrinter as the editor's printer, and
// printing a document to a PDF file.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <QString>

#include <memory>

#include "editor/platform/qt/QtCanvas.h"
#include "editor/control/Printer.h"

namespace kest {

class TKestRichEditor;

// Draws the job on a paged device the caller set up (a QPrinter or a
// QPdfWriter; not owned). The canvas
// works in units of 1/96 inch, the editor's screen units, scaled to the
// printer's resolution, so a document prints at the size it has on screen;
// its clip rectangle is the page's printable area.
class TQtPrinter : public IPrinter {
 public:
  explicit TQtPrinter(QPagedPaintDevice& printer) : FPrinter(printer) {}

  bool BeginDoc() override;
  TCanvas& Canvas() override { return *FCanvas; }
  void NewPage() override;
  bool EndDoc() override;
  [[nodiscard]] int PageCount() const noexcept { return FPageCount; }

 private:
  QPagedPaintDevice& FPrinter;
  QPainter FPainter;
  std::unique_ptr<TQtCanvas> FCanvas;
  int FPageCount = 0;
};

// The desktop's default printer, or null when there is none.
[[nodiscard]] std::unique_ptr<IPrinter> CreateDefaultPrinter();

// Prints the editor's document into a PDF file at fileName (A4), never
// asking anything; false when the file cannot be written.
bool PrintToPdf(TKestRichEditor& editor, const QString& fileName);

}  // namespace kest
