// The editor's printer on QPrinter, and PDF output.
#include "editor/control/qt/QtPrinter.h"

#include <QPageLayout>
#include <QPageSize>

#include <cmath>

#include "editor/control/KestRichEditor.h"

namespace kest {

namespace {

constexpr double kScreenDpi = 96.0;

// A printer the job owns.
class TOwnedQtPrinter : public IPrinter {
 public:
  TOwnedQtPrinter() : FQPrinter(QPrinter::HighResolution), FPrinter(FQPrinter) {}
  // Validity alone is not enough: the printer must also have a name, otherwise
  // CreateDefaultPrinter reports that there is none.
  [[nodiscard]] bool IsValid() const { return FQPrinter.isValid() && !FQPrinter.printerName().isEmpty(); }
  bool BeginDoc() override { return FPrinter.BeginDoc(); }
  TCanvas& Canvas() override { return FPrinter.Canvas(); }
  void NewPage() override { FPrinter.NewPage(); }
  bool EndDoc() override { return FPrinter.EndDoc(); }

 private:
  // Must stay declared before FPrinter, which is constructed with a reference to it.
  QPrinter FQPrinter;
  TQtPrinter FPrinter;
};

}  // namespace

bool TQtPrinter::BeginDoc() {
  // A second call while a job is running fails and leaves that job as it is.
  if (FPainter.isActive() || !FPainter.begin(&FPrinter)) return false;
  const int resolution = FPrinter.logicalDpiX();
  // At 1200 dpi the scale is 12.5, so a printable width of 9600 pixels becomes a page 768 units
  // wide. Rounding down keeps the page inside the printable area.
  const double scale = resolution / kScreenDpi;
  FPainter.scale(scale, scale);
  // The painter's origin is the printable area's top-left corner.
  const QRectF printable = FPrinter.pageLayout().paintRectPixels(resolution);
  const TRect page{0, 0, static_cast<int>(std::floor(printable.width() / scale)),
                   static_cast<int>(std::floor(printable.height() / scale))};
  FCanvas = std::make_unique<TQtCanvas>(&FPainter, page, static_cast<int>(kScreenDpi));
  // Beginning the painter already opens the first page, so NewPage counts only the ones after it.
  FPageCount = 1;
  return true;
}

void TQtPrinter::NewPage() {
  if (!FPainter.isActive()) return;
  FPrinter.newPage();
  ++FPageCount;
}

bool TQtPrinter::EndDoc() {
  if (!FPainter.isActive()) return false;
  // The canvas points at FPainter, so it goes before the painter ends. Canvas() must not be called
  // again until another BeginDoc succeeds.
  FCanvas.reset();
  const auto* printer = dynamic_cast<const QPrinter*>(&FPrinter);
  // The state is read after end(), so an error while finishing the job is seen too. Devices other
  // than a QPrinter have no such state, and end() alone decides.
  return FPainter.end() && (printer == nullptr || printer->printerState() != QPrinter::Error);
}

std::unique_ptr<IPrinter> CreateDefaultPrinter() {
  auto printer = std::make_unique<TOwnedQtPrinter>();
  if (!printer->IsValid()) return nullptr;
  return printer;
}

bool PrintToPdf(TKestRichEditor& editor, const QString& fileName) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fileName);
  // Format, file name and page size have to be set before printing starts, as BeginDoc takes the
  // page's measurements from the printer.
  printer.setPageSize(QPageSize(QPageSize::A4));
  TQtPrinter target(printer);
  return editor.Print(target);
}

}  // namespace kest
