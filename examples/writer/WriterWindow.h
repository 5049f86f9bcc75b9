// The writer's main window: the editor with its menus and toolbar, the
// document's file and title, and the questions before unsaved work is lost.
#pragma once

#include <QColor>
#include <QMainWindow>

namespace kest {
class RichTextEdit;
}

class FindReplaceDialog;
class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class RecentFiles;

class WriterWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit WriterWindow(QWidget* parent = nullptr);

  // Replaces the document with the file at path without asking about the
  // current one; false when it could not be read (the user was told).
  bool openFile(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createSpellingMenu();
  void createToolBar();
  void connectEditor();

  void newDocument();
  void open();
  void openRecent(const QString& path);
  // A document just read starts with the caret at the top.
  void showTop();
  bool save();
  bool saveAs();
  bool saveTo(const QString& path);
  // Before formatting is saved as plain text, which drops it: the user
  // keeps the text format, saves as RTF instead, or cancels.
  enum class PlainTextAnswer { KeepTextFormat, SaveAsRtf, Cancel };
  PlainTextAnswer askBeforeDroppingFormatting(const QString& path);
  void print();
  void exportPdf();
  void chooseTextColor();
  void applyFontSize();

  // Asks what to do with unsaved changes before the document goes; true
  // when the caller may go on. question ends "Save them before …?".
  bool maybeSave(const QString& question);
  void setCurrentFile(const QString& path);
  // Says what failed, with the editor's reason below.
  void showError(const QString& message);
  // The toolbar and menus show the format at the caret.
  void updateFormatControls();
  void updateRecentMenu();
  void updateZoomLabel();

  kest::RichTextEdit* m_editor;
  RecentFiles* m_recentFiles;
  FindReplaceDialog* m_findDialog = nullptr;
  QString m_path;  // empty for a document never saved
  QColor m_shownColor;

  QAction* m_newAction = nullptr;
  QAction* m_openAction = nullptr;
  QAction* m_saveAction = nullptr;
  QAction* m_saveAsAction = nullptr;
  QAction* m_printAction = nullptr;
  QAction* m_exportPdfAction = nullptr;
  QAction* m_quitAction = nullptr;
  QAction* m_undoAction = nullptr;
  QAction* m_redoAction = nullptr;
  QAction* m_cutAction = nullptr;
  QAction* m_copyAction = nullptr;
  QAction* m_pasteAction = nullptr;
  QAction* m_selectAllAction = nullptr;
  QAction* m_findAction = nullptr;
  QAction* m_findNextAction = nullptr;
  QAction* m_replaceAction = nullptr;
  QAction* m_boldAction = nullptr;
  QAction* m_italicAction = nullptr;
  QAction* m_underlineAction = nullptr;
  QAction* m_colorAction = nullptr;
  QAction* m_alignLeftAction = nullptr;
  QAction* m_alignCenterAction = nullptr;
  QAction* m_alignRightAction = nullptr;
  QAction* m_bulletListAction = nullptr;
  QAction* m_numberedListAction = nullptr;
  QAction* m_zoomInAction = nullptr;
  QAction* m_zoomOutAction = nullptr;
  QAction* m_zoomResetAction = nullptr;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_spellingMenu = nullptr;
  QFontComboBox* m_fontBox = nullptr;
  QComboBox* m_sizeBox = nullptr;
  QLabel* m_zoomLabel = nullptr;
};
