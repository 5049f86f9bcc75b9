// The file dialogs of the writer: which documents it opens, and names to save
// under that always carry an extension the editor can write.
#pragma once

#include <QString>

class QWidget;

namespace FileDialogs {

// A document to open, or an empty string when the user cancelled.
QString askOpenFileName(QWidget* parent, const QString& folder);
// A name to save the document under, suggesting current; empty when cancelled.
QString askSaveFileName(QWidget* parent, const QString& current);
// A name for a PDF export, suggesting one next to the document; empty when cancelled.
QString askPdfFileName(QWidget* parent, const QString& documentPath);
// fileName, with the extension of the name filter (such as "Rich Text (*.rtf)")
// appended when fileName has no extension the editor knows.
QString withFilterExtension(const QString& fileName, const QString& nameFilter);

}  // namespace FileDialogs
