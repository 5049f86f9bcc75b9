// Printing a document to a PDF file through QPrinter: the pages come out
// as the editor breaks them, and every paragraph lands once, in order.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <string>

#include "editor/control/KestRichEditor.h"
#include "editor/control/qt/QtPrinter.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// The output of a poppler tool, or nothing when it is not installed.
std::optional<QString> RunPoppler(const QString& tool, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class EditorPdfPrintTest : public ::testing::Test {
 protected:
  // n paragraphs "Paragraph N ends here." in 12-point DejaVu Sans.
  void LoadParagraphs(int n) {
    std::string notation;
    for (int i = 0; i < n; ++i) notation += (i > 0 ? "|\n|Paragraph " : "Paragraph ") + std::to_string(i) + " ends here.";
    LoadDocument(Editor, notation);
    for (auto& e : Editor.Context().Content) {
      e->ChangeStyle([&](TElementStyle& style) {
        style.Font.Name = u"DejaVu Sans";
        style.Font.SetSize(12);
      });
    }
  }
  QString Pdf() const { return Dir.filePath(QStringLiteral("out.pdf")); }

  QTemporaryDir Dir;
  TKestRichEditor Editor;
};

TEST_F(EditorPdfPrintTest, EveryParagraphLandsOnceInOrderAcrossThePages) {
  constexpr int kParagraphs = 120;
  LoadParagraphs(kParagraphs);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Pdf());
  TQtPrinter target(printer);
  ASSERT_TRUE(Editor.Print(target));
  // 120 lines of about 19 pixels do not fit on one A4 page.
  EXPECT_GE(target.PageCount(), 2);

  const std::optional<QString> info = RunPoppler(QStringLiteral("pdfinfo"), {Pdf()});
  if (!info) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";
  EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(target.PageCount()))))
      << info->toStdString();

  int next = 0;
  for (int page = 1; page <= target.PageCount(); ++page) {
    const std::optional<QString> text = RunPoppler(
        QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), Pdf(), "-"});
    ASSERT_TRUE(text.has_value());
    const int first = next;
    for (const QString& line : text->split('\n', Qt::SkipEmptyParts)) {
      if (line.trimmed().isEmpty() || line.startsWith('\f')) continue;
      EXPECT_EQ(line.trimmed(), QStringLiteral("Paragraph %1 ends here.").arg(next)) << "page " << page;
      ++next;
    }
    EXPECT_GT(next, first) << "page " << page << " is empty";
  }
  EXPECT_EQ(next, kParagraphs);
}

TEST_F(EditorPdfPrintTest, PrintToPdfWritesTheCallersFileAndReportsOneItCannotWrite) {
  LoadParagraphs(3);
  EXPECT_TRUE(PrintToPdf(Editor, Pdf()));
  QFile file(Pdf());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

  EXPECT_FALSE(PrintToPdf(Editor, Dir.filePath(QStringLiteral("missing-folder/out.pdf"))));
  EXPECT_FALSE(Editor.FIsPrinting);
}

}  // namespace
}  // namespace kest::testing
