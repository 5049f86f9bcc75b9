/*
 * Builds and runs the writer's dialogs for opening, saving and PDF export, and hands back a path,
 * or an empty string when the user cancels. One list of name filters serves both the open and the
 * save dialog. The extensions written inside those filter texts are parsed out again to pick the
 * starting filter, the dialog's default suffix and the extension added to a bare name. No document
 * is read or written here; the caller loads or saves under the returned path.
 */
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include <kest/RichTextEdit.h>

namespace FileDialogs {

namespace {

// The order counts: askSaveFileName takes entry 1, Rich Text, as the default for a new document.
// Within an entry the first extension is the one added to names, so HTML files get "html" and not
// "htm".
QStringList documentFilters() {
  return {QFileDialog::tr("Kest documents (*.rte)"), QFileDialog::tr("Rich Text (*.rtf)"),
          QFileDialog::tr("HTML (*.html *.htm)"), QFileDialog::tr("Plain text (*.txt)")};
}

// The extensions a name filter lists: "html" and "htm" for "HTML (*.html *.htm)".
QStringList filterExtensions(const QString& nameFilter) {
  static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
  QStringList extensions;
  for (const QRegularExpressionMatch& match : pattern.globalMatch(nameFilter)) extensions.append(match.captured(1));
  return extensions;
}

// Empty when the filter lists no extension: "All files (*)" has no "*." for the pattern to match,
// and value(0) of an empty list is an empty string.
QString filterExtension(const QString& nameFilter) { return filterExtensions(nameFilter).value(0); }

// The user's documents folder, or the home folder where there is none.
QString documentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

// With the HTML filter "notes.v2" becomes "notes.v2.html". A name whose extension the editor knows
// stays as typed, even when the filter stands for another format.
QString withFilterExtension(const QString& fileName, const QString& nameFilter) {
  const QString extension = filterExtension(nameFilter);
  if (fileName.isEmpty() || extension.isEmpty() || kest::RichTextEdit::formatForFileName(fileName, nullptr))
    return fileName;
  return fileName + u'.' + extension;
}

QString askOpenFileName(QWidget* parent, const QString& folder) {
  QStringList filters = documentFilters();
  filters.prepend(QFileDialog::tr("All documents (*.rte *.rtf *.html *.htm *.txt)"));
  filters.append(QFileDialog::tr("All files (*)"));
  return QFileDialog::getOpenFileName(parent, QFileDialog::tr("Open"), folder.isEmpty() ? documentsFolder() : folder,
                                      filters.join(QStringLiteral(";;")));
}

QString askSaveFileName(QWidget* parent, const QString& current) {
  const QStringList filters = documentFilters();
  QFileDialog dialog(parent, QFileDialog::tr("Save As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // The filter starts as the current document's format (Rich Text for a new one).
  QString filter = filters[1];
  for (const QString& candidate : filters) {
    if (!current.isEmpty() && filterExtensions(candidate).contains(QFileInfo(current).suffix().toLower()))
      filter = candidate;
  }
  dialog.selectNameFilter(filter);
  // The dialog adds the suffix itself where it can, so that its question
  // about replacing a file sees the full name.
  dialog.setDefaultSuffix(filterExtension(filter));
  // Keeps the suffix in step when the user picks another format while the dialog is open.
  QObject::connect(&dialog, &QFileDialog::filterSelected,
                   [&dialog](const QString& selected) { dialog.setDefaultSuffix(filterExtension(selected)); });
  if (current.isEmpty()) {
    dialog.setDirectory(documentsFolder());
  } else {
    dialog.setDirectory(QFileInfo(current).absolutePath());
    dialog.selectFile(QFileInfo(current).fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};

  const QString chosen = dialog.selectedFiles().constFirst();
  const QString fileName = withFilterExtension(chosen, dialog.selectedNameFilter());
  // A name such as "notes.v2" keeps its dot and gets the extension here,
  // after the dialog asked about "notes.v2" itself.
  if (fileName != chosen && QFileInfo::exists(fileName)) {
    const auto answer = QMessageBox::question(
        parent, QFileDialog::tr("Save As"),
        QFileDialog::tr("%1 already exists. Do you want to replace it?").arg(QFileInfo(fileName).fileName()));
    // Answering No counts as cancelling the whole save; the dialog does not come back.
    if (answer != QMessageBox::Yes) return {};
  }
  return fileName;
}

// "report.v2.rtf" suggests "report.v2.pdf" in the same folder, as completeBaseName cuts only the
// last suffix.
QString askPdfFileName(QWidget* parent, const QString& documentPath) {
  const QFileInfo document(documentPath);
  const QString suggestion =
      documentPath.isEmpty() ? documentsFolder() + QStringLiteral("/Untitled.pdf")
                             : document.absolutePath() + u'/' + document.completeBaseName() + QStringLiteral(".pdf");
  QFileDialog dialog(parent, QFileDialog::tr("Export to PDF"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QFileDialog::tr("PDF (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setDirectory(QFileInfo(suggestion).absolutePath());
  dialog.selectFile(QFileInfo(suggestion).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace FileDialogs
