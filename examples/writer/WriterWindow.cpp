/*
 * Runs the writer's main window, tying menus, a toolbar and dialogs to one editor widget that
 * holds the document. Commands go from shared actions to the editor; the editor's signals come
 * back and refresh the enabled states, the format controls, the modified mark and the zoom label.
 * The window keeps the document's path, which is empty while the document has no file of its own,
 * and asks the editor whether there are changes. Starting, opening or closing first passes through
 * maybeSave, and an ordinary load or save that succeeds sets the path and the recent list
 * together.
 */
#include "WriterWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QIntValidator>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include <kest/RichTextEdit.h>

#include "FileDialogs.h"
#include "FindReplaceDialog.h"
#include "Icons.h"
#include "RecentFiles.h"

namespace {

constexpr int kStatusMessageTime = 4000;  // milliseconds

// A standard key binding, or fallback where the desktop defines none (Qt's
// plain X11 bindings have no Save As, for one).
QList<QKeySequence> keys(QKeySequence::StandardKey key, const QKeySequence& fallback = {}) {
  // Bindings from the desktop win, so the fallback counts only when there are none. With neither,
  // the empty list is returned and the action simply has no shortcut.
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
  if (!bindings.isEmpty() || fallback.isEmpty()) return bindings;
  return {fallback};
}

QAction* makeAction(QObject* parent, const QString& text, const QList<QKeySequence>& shortcuts = {},
                    const QIcon& icon = {}) {
  // The parent owns the action. When the parent is a QActionGroup, Qt also puts the action into
  // that group, which the alignment actions rely on.
  auto* action = new QAction(icon, text, parent);
  action->setShortcuts(shortcuts);
  return action;
}

}  // namespace

// The order of the calls matters. Menus and toolbar take the pointers that createActions fills in,
// updateFormatControls writes to the boxes made by createToolBar, and updateRecentMenu to the
// submenu made by createMenus. The zoom label comes after connectEditor, so nothing in between may
// change the zoom factor: updateZoomLabel uses the label without a check.
WriterWindow::WriterWindow(QWidget* parent)
    : QMainWindow(parent), m_editor(new kest::RichTextEdit(this)), m_recentFiles(new RecentFiles(this)) {
  // New documents start in the desktop's font at a size for reading a page.
  QFont font = m_editor->font();
  font.setPointSize(12);
  m_editor->setFont(font);
  m_editor->setAccessibleName(tr("Document"));
  setCentralWidget(m_editor);
  createActions();
  createMenus();
  createToolBar();
  connectEditor();

  m_zoomLabel = new QLabel(this);
  statusBar()->addPermanentWidget(m_zoomLabel);
  // The signals connected above report later changes only, so the controls are filled once by hand
  // for the starting state.
  updateZoomLabel();
  updateFormatControls();
  updateRecentMenu();
  connect(m_recentFiles, &RecentFiles::changed, this, &WriterWindow::updateRecentMenu);

  setCurrentFile(QString());
  resize(900, 650);
  m_editor->setFocus();
}

// Creates each action once; the menus and the toolbar then share the same objects, so an enabled
// or checked state set here or later shows in both places. The editor must already exist, as the
// connections and the find dialog take its pointer.
void WriterWindow::createActions() {
  m_newAction = makeAction(this, tr("&New"), keys(QKeySequence::New), Icons::newDocument());
  m_openAction = makeAction(this, tr("&Open…"), keys(QKeySequence::Open), Icons::open());
  m_saveAction = makeAction(this, tr("&Save"), keys(QKeySequence::Save), Icons::save());
  m_saveAsAction = makeAction(this, tr("Save &As…"), keys(QKeySequence::SaveAs, QKeySequence(tr("Ctrl+Shift+S"))));
  m_printAction = makeAction(this, tr("&Print…"), keys(QKeySequence::Print));
  m_exportPdfAction = makeAction(this, tr("&Export to PDF…"));
  m_quitAction = makeAction(this, tr("&Quit"), keys(QKeySequence::Quit, QKeySequence(tr("Ctrl+Q"))));
  connect(m_newAction, &QAction::triggered, this, &WriterWindow::newDocument);
  connect(m_openAction, &QAction::triggered, this, &WriterWindow::open);
  connect(m_saveAction, &QAction::triggered, this, &WriterWindow::save);
  connect(m_saveAsAction, &QAction::triggered, this, &WriterWindow::saveAs);
  connect(m_printAction, &QAction::triggered, this, &WriterWindow::print);
  connect(m_exportPdfAction, &QAction::triggered, this, &WriterWindow::exportPdf);
  connect(m_quitAction, &QAction::triggered, this, &QWidget::close);

  // With the editor focused these shortcuts reach the actions, not the
  // editor's own key handling, so each press acts once.
  m_undoAction = makeAction(this, tr("&Undo"), keys(QKeySequence::Undo), Icons::undo());
  m_redoAction = makeAction(this, tr("&Redo"), keys(QKeySequence::Redo), Icons::redo());
  m_cutAction = makeAction(this, tr("Cu&t"), keys(QKeySequence::Cut));
  m_copyAction = makeAction(this, tr("&Copy"), keys(QKeySequence::Copy));
  m_pasteAction = makeAction(this, tr("&Paste"), keys(QKeySequence::Paste));
  m_selectAllAction = makeAction(this, tr("Select &All"), keys(QKeySequence::SelectAll));
  m_findAction = makeAction(this, tr("&Find…"), keys(QKeySequence::Find));
  m_findNextAction = makeAction(this, tr("Find &Next"), keys(QKeySequence::FindNext, QKeySequence(Qt::Key_F3)));
  m_replaceAction = makeAction(this, tr("R&eplace…"), keys(QKeySequence::Replace, QKeySequence(tr("Ctrl+H"))));
  connect(m_undoAction, &QAction::triggered, m_editor, &kest::RichTextEdit::undo);
  connect(m_redoAction, &QAction::triggered, m_editor, &kest::RichTextEdit::redo);
  connect(m_cutAction, &QAction::triggered, m_editor, &kest::RichTextEdit::cut);
  connect(m_copyAction, &QAction::triggered, m_editor, &kest::RichTextEdit::copy);
  connect(m_pasteAction, &QAction::triggered, m_editor, &kest::RichTextEdit::paste);
  connect(m_selectAllAction, &QAction::triggered, m_editor, &kest::RichTextEdit::selectAll);
  // There is nothing to undo, redo, cut or copy at the start. The signals wired up in
  // connectEditor switch these four from then on; paste has no such connection and stays enabled.
  m_undoAction->setEnabled(false);
  m_redoAction->setEnabled(false);
  m_cutAction->setEnabled(false);
  m_copyAction->setEnabled(false);

  // One dialog serves Find, Find Next and Replace for the window's whole life, so Find Next can
  // repeat a search after the dialog was closed.
  m_findDialog = new FindReplaceDialog(m_editor, this);
  connect(m_findAction, &QAction::triggered, m_findDialog, &FindReplaceDialog::showFind);
  connect(m_replaceAction, &QAction::triggered, m_findDialog, &FindReplaceDialog::showReplace);
  connect(m_findNextAction, &QAction::triggered, this, [this] {
    // Without a search text the dialog opens to ask for one. A miss is told in the status bar as
    // well, since the dialog with its own message may be hidden.
    if (!m_findDialog->hasSearch())
      m_findDialog->showFind();
    else if (!m_findDialog->findNext())
      statusBar()->showMessage(tr("No match."), kStatusMessageTime);
  });

  // Ctrl+B, Ctrl+I and Ctrl+U reach these actions and not the editor's own
  // key handling, so a press toggles once. The checked state follows the
  // caret, so a trigger (click or key) sets the opposite of what is shown.
  m_boldAction = makeAction(this, tr("&Bold"), keys(QKeySequence::Bold), Icons::bold());
  m_italicAction = makeAction(this, tr("&Italic"), keys(QKeySequence::Italic), Icons::italic());
  m_underlineAction = makeAction(this, tr("&Underline"), keys(QKeySequence::Underline), Icons::underline());
  for (QAction* action : {m_boldAction, m_italicAction, m_underlineAction}) action->setCheckable(true);
  // These listen to triggered and not to toggled. updateFormatControls calls setChecked whenever
  // the caret moves, which sends toggled only; were that connected, moving the caret would format
  // the text.
  connect(m_boldAction, &QAction::triggered, m_editor, &kest::RichTextEdit::setBold);
  connect(m_italicAction, &QAction::triggered, m_editor, &kest::RichTextEdit::setItalic);
  connect(m_underlineAction, &QAction::triggered, m_editor, &kest::RichTextEdit::setUnderline);
  m_colorAction = makeAction(this, tr("Text &Colour…"), {}, Icons::textColor(Qt::black));
  connect(m_colorAction, &QAction::triggered, this, &WriterWindow::chooseTextColor);

  auto* alignment = new QActionGroup(this);
  // Checking one alignment unchecks the other two, so updateFormatControls only has to check the
  // right one.
  alignment->setExclusive(true);
  m_alignLeftAction =
      makeAction(alignment, tr("Align &Left"), {QKeySequence(tr("Ctrl+L"))}, Icons::align(Qt::AlignLeft));
  m_alignCenterAction =
      makeAction(alignment, tr("C&entre"), {QKeySequence(tr("Ctrl+E"))}, Icons::align(Qt::AlignHCenter));
  m_alignRightAction =
      makeAction(alignment, tr("Align &Right"), {QKeySequence(tr("Ctrl+R"))}, Icons::align(Qt::AlignRight));
  for (QAction* action : alignment->actions()) action->setCheckable(true);
  connect(m_alignLeftAction, &QAction::triggered, m_editor, [this] { m_editor->setAlignment(Qt::AlignLeft); });
  connect(m_alignCenterAction, &QAction::triggered, m_editor, [this] { m_editor->setAlignment(Qt::AlignHCenter); });
  connect(m_alignRightAction, &QAction::triggered, m_editor, [this] { m_editor->setAlignment(Qt::AlignRight); });

  // The editor's list commands toggle: a paragraph already in that list leaves it.
  m_bulletListAction = makeAction(this, tr("Bulle&t List"), {}, Icons::bulletList());
  m_numberedListAction = makeAction(this, tr("&Numbered List"), {}, Icons::numberedList());
  m_bulletListAction->setCheckable(true);
  m_numberedListAction->setCheckable(true);
  connect(m_bulletListAction, &QAction::triggered, m_editor, &kest::RichTextEdit::insertBulletList);
  connect(m_numberedListAction, &QAction::triggered, m_editor, &kest::RichTextEdit::insertNumberedList);

  // Ctrl+= is added because on many keyboards the plus sign shares a key with "=" and needs Shift.
  m_zoomInAction = makeAction(this, tr("Zoom &In"), keys(QKeySequence::ZoomIn) << QKeySequence(tr("Ctrl+=")));
  m_zoomOutAction = makeAction(this, tr("Zoom &Out"), keys(QKeySequence::ZoomOut));
  m_zoomResetAction = makeAction(this, tr("&Actual Size"), {QKeySequence(tr("Ctrl+0"))});
  // The lambdas drop the checked flag that triggered carries, so zoomIn and zoomOut are called
  // without an argument.
  connect(m_zoomInAction, &QAction::triggered, m_editor, [this] { m_editor->zoomIn(); });
  connect(m_zoomOutAction, &QAction::triggered, m_editor, [this] { m_editor->zoomOut(); });
  connect(m_zoomResetAction, &QAction::triggered, m_editor, [this] { m_editor->setZoomFactor(1.0); });
}

void WriterWindow::createMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(m_newAction);
  file->addAction(m_openAction);
  // Left empty here; updateRecentMenu fills it and does so again whenever the list changes.
  m_recentMenu = file->addMenu(tr("Open &Recent"));
  file->addSeparator();
  file->addAction(m_saveAction);
  file->addAction(m_saveAsAction);
  file->addSeparator();
  file->addAction(m_printAction);
  file->addAction(m_exportPdfAction);
  file->addSeparator();
  file->addAction(m_quitAction);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->addAction(m_undoAction);
  edit->addAction(m_redoAction);
  edit->addSeparator();
  edit->addAction(m_cutAction);
  edit->addAction(m_copyAction);
  edit->addAction(m_pasteAction);
  edit->addAction(m_selectAllAction);
  edit->addSeparator();
  edit->addAction(m_findAction);
  edit->addAction(m_findNextAction);
  edit->addAction(m_replaceAction);

  QMenu* format = menuBar()->addMenu(tr("F&ormat"));
  format->addAction(m_boldAction);
  format->addAction(m_italicAction);
  format->addAction(m_underlineAction);
  format->addAction(m_colorAction);
  format->addSeparator();
  format->addAction(m_alignLeftAction);
  format->addAction(m_alignCenterAction);
  format->addAction(m_alignRightAction);
  format->addSeparator();
  format->addAction(m_bulletListAction);
  format->addAction(m_numberedListAction);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addAction(m_zoomInAction);
  view->addAction(m_zoomOutAction);
  view->addAction(m_zoomResetAction);

  QMenu* tools = menuBar()->addMenu(tr("&Tools"));
  m_spellingMenu = tools->addMenu(tr("&Spelling"));
  createSpellingMenu();
}

void WriterWindow::createSpellingMenu() {
  // Off, then one entry per installed dictionary; one of them is checked.
  auto* choices = new QActionGroup(m_spellingMenu);
  // The dictionary's name is stored as the action's data, since the visible text is translated and
  // cannot be matched against a language later. The inner lambda runs long after this function has
  // returned and therefore holds its own copy of language.
  const auto addChoice = [&](const QString& text, const QString& language) {
    QAction* action = m_spellingMenu->addAction(text);
    action->setCheckable(true);
    action->setData(language);
    choices->addAction(action);
    connect(action, &QAction::triggered, this, [this, language] { m_editor->setSpellCheckLanguage(language); });
    return action;
  };
  addChoice(tr("&Off"), QString());
  m_spellingMenu->addSeparator();
  const QStringList languages = kest::RichTextEdit::availableSpellCheckLanguages();
  for (const QString& language : languages) {
    // QLocale falls back to the C locale for a name it does not know, and such a dictionary is
    // listed under its raw name. A known one reads better: "en_US" becomes "English (United
    // States)".
    const QLocale locale(language);
    const QString name = locale.language() == QLocale::C
                             ? language
                             : QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                                             QLocale::territoryToString(locale.territory()));
    addChoice(name, language);
  }
  // On by default in the desktop's language when its dictionary is there.
  m_editor->setSpellCheckLanguage(QLocale::system().name());
  // Reads the language back from the editor, so the check mark follows what the editor reports and
  // not what was asked for. An empty answer selects Off.
  const QString chosen = m_editor->spellCheckLanguage();
  for (QAction* action : choices->actions()) {
    const QString language = action->data().toString();
    if (language == chosen || (chosen.isEmpty() && language.isEmpty())) {
      // setChecked does not send triggered, so the language is not set a second time.
      action->setChecked(true);
      break;
    }
  }
  // A system language spelt otherwise ("en_US.UTF-8") still checks its entry.
  if (choices->checkedAction() == nullptr) {
    // An entry matches when the chosen name begins with it, as "de_DE" begins with "de". Off has
    // to be left out because its empty name is the beginning of every string.
    for (QAction* action : choices->actions())
      if (!action->data().toString().isEmpty() && chosen.startsWith(action->data().toString()))
        action->setChecked(true);
  }
}

void WriterWindow::createToolBar() {
  QToolBar* bar = addToolBar(tr("Toolbar"));
  bar->setObjectName(QStringLiteral("toolbar"));
  bar->setMovable(false);
  bar->addAction(m_newAction);
  bar->addAction(m_openAction);
  bar->addAction(m_saveAction);
  bar->addSeparator();
  bar->addAction(m_undoAction);
  bar->addAction(m_redoAction);
  bar->addSeparator();

  m_fontBox = new QFontComboBox(bar);
  m_fontBox->setToolTip(tr("Font"));
  m_sizeBox = new QComboBox(bar);
  m_sizeBox->setToolTip(tr("Font size"));
  m_sizeBox->setEditable(true);
  // Text typed into the box is not added to its list of sizes.
  m_sizeBox->setInsertPolicy(QComboBox::NoInsert);
  // Limits typing to whole numbers from 1 to 999.
  m_sizeBox->setValidator(new QIntValidator(1, 999, m_sizeBox));
  for (const int size : QFontDatabase::standardSizes()) m_sizeBox->addItem(QString::number(size));
  m_sizeBox->setMinimumContentsLength(3);
  bar->addWidget(m_fontBox);
  bar->addWidget(m_sizeBox);
  // A choice in either box formats the text and hands the keys back to it.
  connect(m_fontBox, &QComboBox::activated, this, [this] {
    // The activated signal comes from the user's choice only, so showing the caret's font in the
    // box does not write that font back into the text.
    m_editor->setFontFamily(m_fontBox->currentFont().family());
    m_editor->setFocus();
  });
  connect(m_sizeBox, &QComboBox::activated, this, &WriterWindow::applyFontSize);
  bar->addSeparator();

  bar->addAction(m_boldAction);
  bar->addAction(m_italicAction);
  bar->addAction(m_underlineAction);
  bar->addAction(m_colorAction);
  bar->addSeparator();
  bar->addAction(m_alignLeftAction);
  bar->addAction(m_alignCenterAction);
  bar->addAction(m_alignRightAction);
  bar->addSeparator();
  bar->addAction(m_bulletListAction);
  bar->addAction(m_numberedListAction);
}

// The way back from the editor to the window. The actions and both boxes must exist by now, as the
// slots use them without checks.
void WriterWindow::connectEditor() {
  connect(m_editor, &kest::RichTextEdit::modificationChanged, this, &QWidget::setWindowModified);
  connect(m_editor, &kest::RichTextEdit::undoAvailable, m_undoAction, &QAction::setEnabled);
  connect(m_editor, &kest::RichTextEdit::redoAvailable, m_redoAction, &QAction::setEnabled);
  connect(m_editor, &kest::RichTextEdit::copyAvailable, m_cutAction, &QAction::setEnabled);
  connect(m_editor, &kest::RichTextEdit::copyAvailable, m_copyAction, &QAction::setEnabled);
  // Both signals are needed, because the format to show depends on the caret and on the selection.
  connect(m_editor, &kest::RichTextEdit::cursorPositionChanged, this, &WriterWindow::updateFormatControls);
  connect(m_editor, &kest::RichTextEdit::selectionChanged, this, &WriterWindow::updateFormatControls);
  connect(m_editor, &kest::RichTextEdit::zoomFactorChanged, this, &WriterWindow::updateZoomLabel);
}

// --- files ---

void WriterWindow::newDocument() {
  if (!maybeSave(tr("Save them before starting a new document?"))) return;
  // The text goes before the path is cleared, so that setCurrentFile reads the modified state of
  // the new, empty document.
  m_editor->setPlainText(QString());
  setCurrentFile(QString());
}

void WriterWindow::open() {
  if (!maybeSave(tr("Save them before opening another document?"))) return;
  // The dialog starts in the folder of the current document. An empty folder, for a document
  // without a file, makes it start in the documents folder.
  const QString folder = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
  const QString path = FileDialogs::askOpenFileName(this, folder);
  if (!path.isEmpty()) openFile(path);
}

// openFile has already told the user about a failure by the time it returns, so only the list is
// left to put right here.
void WriterWindow::openRecent(const QString& path) {
  if (!maybeSave(tr("Save them before opening another document?"))) return;
  // A file that is gone leaves the list; one that failed to read stays, as
  // it may be readable later (a disk mounted again).
  if (!openFile(path) && !QFileInfo::exists(path)) m_recentFiles->remove(path);
}

// Loads in up to two attempts: a normal one, and, if the file proves damaged and the user agrees,
// one that salvages the readable part. True means that the editor now shows something from the
// file. Unsaved changes are not looked at here, so callers go through maybeSave first.
bool WriterWindow::openFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool loaded = m_editor->load(path);
  // Each override cursor is paired with a restore before any message box opens; otherwise the box
  // would appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (loaded) {
    showTop();
    setCurrentFile(path);
    m_recentFiles->add(path);
    statusBar()->showMessage(tr("Opened %1").arg(name), kStatusMessageTime);
    return true;
  }
  // A negative position means that the load failed for a reason other than damage, so there is
  // nothing to offer for recovery.
  if (m_editor->damagedAt() < 0) {
    showError(tr("%1 could not be opened.").arg(name));
    return false;
  }

  const auto answer = QMessageBox::question(
      this, tr("Kest Writer"),
      tr("The file is damaged from byte %1 on. Open what can be read?").arg(m_editor->damagedAt()),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (answer != QMessageBox::Yes) return false;
  if (!m_editor->load(path, kest::RichTextEdit::LoadOption::Salvage)) {
    showError(tr("%1 could not be opened.").arg(name));
    return false;
  }
  showTop();
  // What was recovered opens as a new, changed document: closing asks
  // before it is lost, and Save asks for a name instead of writing over the
  // damaged file, which stays as it is for another attempt at recovery.
  setCurrentFile(QString());
  m_editor->setModified(true);
  // Shown without a time limit, unlike the other messages, so it stays until another one replaces
  // it. The damaged file is not added to the recent list.
  statusBar()->showMessage(tr("Recovered the readable part of %1").arg(name));
  return true;
}

void WriterWindow::showTop() {
  // The editor leaves the caret where reading ended, and until it moves
  // reports its own default font there instead of the text's. An empty
  // selection moves it: setCursorPosition selects up to the new position.
  m_editor->select(0, 0);
  // Called directly, so the controls are right even if the selection above brings no signal.
  updateFormatControls();
}

// Returns whether the document was written, as saveAs and saveTo do. maybeSave passes this on, so
// a cancelled file dialog keeps the document open.
bool WriterWindow::save() {
  if (m_path.isEmpty()) return saveAs();
  return saveTo(m_path);
}

bool WriterWindow::saveAs() {
  const QString path = FileDialogs::askSaveFileName(this, m_path);
  return !path.isEmpty() && saveTo(path);
}

// The question about lost formatting comes before anything is written. It is asked only when the
// name stands for plain text and the document has formatting; a name whose format is not
// recognised goes straight to the editor's save.
bool WriterWindow::saveTo(const QString& path) {
  // Save and Save As alike: a text file would drop the formatting unasked.
  kest::RichTextEdit::Format format = kest::RichTextEdit::Format::Native;
  if (kest::RichTextEdit::formatForFileName(path, &format) && format == kest::RichTextEdit::Format::Text &&
      m_editor->hasFormatting()) {
    switch (askBeforeDroppingFormatting(path)) {
      case PlainTextAnswer::KeepTextFormat: break;
      case PlainTextAnswer::SaveAsRtf: {
        // "notes.v2.txt" suggests "notes.v2.rtf" in the same folder. The dialog lets the user
        // choose any name, so the result goes through saveTo again, and picking a text file once
        // more brings the question back.
        const QFileInfo file(path);
        const QString rtf = FileDialogs::askSaveFileName(this, file.dir().filePath(file.completeBaseName() + ".rtf"));
        return !rtf.isEmpty() && saveTo(rtf);
      }
      case PlainTextAnswer::Cancel: return false;
    }
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = m_editor->save(path);
  QApplication::restoreOverrideCursor();
  // On failure the path and the recent list stay as they were, so the next Save still goes to the
  // former file.
  if (!saved) {
    showError(tr("%1 could not be saved.").arg(QFileInfo(path).fileName()));
    return false;
  }
  setCurrentFile(path);
  m_recentFiles->add(path);
  statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(path).fileName()), kStatusMessageTime);
  return true;
}

WriterWindow::PlainTextAnswer WriterWindow::askBeforeDroppingFormatting(const QString& path) {
  QMessageBox box(
      QMessageBox::Warning, tr("Kest Writer"),
      tr("%1 is a plain-text file, which cannot keep the document's formatting.").arg(QFileInfo(path).fileName()),
      QMessageBox::NoButton, this);
  box.setInformativeText(tr("Keep the text format and lose the formatting, or save as Rich Text to keep it?"));
  // Mnemonics of our own, as in maybeSave.
  QPushButton* keep = box.addButton(tr("&Keep Text Format"), QMessageBox::AcceptRole);
  QPushButton* rtf = box.addButton(tr("Save as &RTF…"), QMessageBox::ActionRole);
  box.addButton(QMessageBox::Cancel)->setText(tr("Cancel"));
  box.setDefaultButton(keep);
  box.exec();
  // Buttons with texts of their own have no standard code for exec to return, so the clicked
  // button is compared instead. Whatever is not one of these two, Escape included, counts as
  // Cancel.
  if (box.clickedButton() == keep) return PlainTextAnswer::KeepTextFormat;
  if (box.clickedButton() == rtf) return PlainTextAnswer::SaveAsRtf;
  return PlainTextAnswer::Cancel;
}

void WriterWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(tr("Print"));
  // The editor prints the whole document: no page range or selection.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  if (dialog.exec() != QDialog::Accepted) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool printed = m_editor->print(&printer);
  QApplication::restoreOverrideCursor();
  if (printed)
    statusBar()->showMessage(tr("Printed"), kStatusMessageTime);
  else
    showError(tr("The document could not be printed."));
}

// An export is a copy and not a save: the path, the modified state and the recent list are left
// alone, so closing still asks about unsaved changes.
void WriterWindow::exportPdf() {
  const QString path = FileDialogs::askPdfFileName(this, m_path);
  if (path.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool exported = m_editor->exportPdf(path);
  QApplication::restoreOverrideCursor();
  if (exported)
    statusBar()->showMessage(tr("Exported %1").arg(QFileInfo(path).fileName()), kStatusMessageTime);
  else
    showError(tr("%1 could not be written.").arg(QFileInfo(path).fileName()));
}

// True means the caller may go on and replace or close the document: it had no changes, they were
// saved, or the user gave them up. The question completes the message, such as "Save them before
// closing?".
bool WriterWindow::maybeSave(const QString& question) {
  if (!m_editor->isModified()) return true;
  QMessageBox box(QMessageBox::Warning, tr("Kest Writer"), tr("The document has unsaved changes."),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setInformativeText(question);
  box.setDefaultButton(QMessageBox::Save);
  // Mnemonics of our own: the desktop's button texts vary and may have none.
  box.button(QMessageBox::Save)->setText(tr("&Save"));
  box.button(QMessageBox::Discard)->setText(tr("&Discard"));
  box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
  switch (box.exec()) {
    // For a document without a file this opens the Save As dialog. Cancelling there, or a failed
    // write, returns false and stops the caller too.
    case QMessageBox::Save: return save();
    case QMessageBox::Discard: return true;
    // Covers Cancel as well as closing the box without a choice.
    default: return false;
  }
}

void WriterWindow::closeEvent(QCloseEvent* event) {
  if (maybeSave(tr("Save them before closing?"))) {
    // The find dialog closes only once the window really does; when the user cancels, it stays
    // open with its search.
    m_findDialog->close();
    event->accept();
  } else {
    event->ignore();
  }
}

// Changes only the path and the title and touches no file. Callers run it after the load or save,
// because it copies the editor's modified state at that moment.
void WriterWindow::setCurrentFile(const QString& path) {
  m_path = path;
  const QString name = path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName();
  // Qt replaces "[*]" with an asterisk while the window is marked as modified and with nothing
  // otherwise. The title needs this placeholder for setWindowModified to have a visible effect.
  setWindowTitle(tr("%1[*] — Kest Writer").arg(name));
  setWindowModified(m_editor->isModified());
}

// Adds the editor's own account of the last failure below message. It has to be called right after
// the failed operation, before another editor call can change errorString.
void WriterWindow::showError(const QString& message) {
  QMessageBox box(QMessageBox::Warning, tr("Kest Writer"), message, QMessageBox::Ok, this);
  box.setInformativeText(m_editor->errorString());
  box.exec();
}

// --- the look of the controls ---

void WriterWindow::updateFormatControls() {
  m_boldAction->setChecked(m_editor->fontBold());
  m_italicAction->setChecked(m_editor->fontItalic());
  m_underlineAction->setChecked(m_editor->fontUnderline());
  // Anything neither centred nor right, justified text included, is shown as left. The group is
  // exclusive, so checking one action clears the one shown before.
  const Qt::Alignment alignment = m_editor->alignment();
  if (alignment.testFlag(Qt::AlignHCenter))
    m_alignCenterAction->setChecked(true);
  else if (alignment.testFlag(Qt::AlignRight))
    m_alignRightAction->setChecked(true);
  else
    m_alignLeftAction->setChecked(true);
  m_bulletListAction->setChecked(m_editor->inBulletList());
  m_numberedListAction->setChecked(m_editor->inNumberedList());

  // The boxes are being typed into: leave them alone.
  if (!m_fontBox->hasFocus()) {
    const QSignalBlocker blocker(m_fontBox);
    const QString family = m_editor->fontFamily();
    const int index = family.isEmpty() ? -1 : m_fontBox->findText(family, Qt::MatchFixedString);
    // Only a change is shown: setting the same text again would make
    // screen readers announce it deleted and typed at every key.
    if (index >= 0 && index != m_fontBox->currentIndex())
      m_fontBox->setCurrentIndex(index);
    else if (index < 0 && m_fontBox->currentText() != family)
      m_fontBox->setEditText(family);
  }
  if (!m_sizeBox->hasFocus()) {
    const QSignalBlocker blocker(m_sizeBox);
    // A size of zero or less empties the box. setEditText changes the text alone, so a size
    // missing from the list, such as 13, can be shown as well.
    const int size = m_editor->fontPointSize();
    const QString text = size > 0 ? QString::number(size) : QString();
    if (m_sizeBox->currentText() != text) m_sizeBox->setEditText(text);
  }
  const QColor color = m_editor->textColor();
  // The icon is painted anew only when the colour differs from the one shown last, as this runs at
  // each caret move. An invalid colour is drawn black, like the icon the action starts with.
  if (color != m_shownColor) {
    m_shownColor = color;
    m_colorAction->setIcon(Icons::textColor(color.isValid() ? color : QColor(Qt::black)));
  }
}

// Empty text gives 0 from toInt and changes nothing, but the focus still returns to the document.
// That also lets updateFormatControls write to the box again, which it skips while the box has the
// focus.
void WriterWindow::applyFontSize() {
  const int size = m_sizeBox->currentText().toInt();
  if (size > 0) m_editor->setFontPointSize(size);
  m_editor->setFocus();
}

void WriterWindow::chooseTextColor() {
  const QColor color = QColorDialog::getColor(m_editor->textColor(), this, tr("Text Colour"));
  // The dialog returns an invalid colour when cancelled, and the text then keeps its colour.
  if (color.isValid()) m_editor->setTextColor(color);
  m_editor->setFocus();
}

// Rebuilds the submenu from the stored list. clear deletes the old entries together with their
// connections, so no path is opened twice by one click.
void WriterWindow::updateRecentMenu() {
  m_recentMenu->clear();
  const QStringList files = m_recentFiles->files();
  // RecentFiles returns at most eight paths, so the numbers stay single digits and each can serve
  // as a key.
  for (int i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    // "&1 letter.rtf": the digit is the key that picks it in the menu.
    QAction* action = m_recentMenu->addAction(tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    action->setStatusTip(path);
    action->setToolTip(path);
    // The lambda copies path, because files is gone by the time an entry is picked.
    connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
  }
  if (!files.isEmpty()) {
    m_recentMenu->addSeparator();
    m_recentMenu->addAction(tr("&Clear List"), m_recentFiles, &RecentFiles::clear);
  }
  // With no files the submenu is greyed out instead of opening empty.
  m_recentMenu->setEnabled(!files.isEmpty());
}

// A factor of 1.25 reads "125 %"; rounding hides the small errors of floating-point factors.
void WriterWindow::updateZoomLabel() { m_zoomLabel->setText(tr("%1 %").arg(qRound(m_editor->zoomFactor() * 100))); }
