// The Find and Replace dialog: it searches the editor it was given and
// stays open beside it while the user works.
#pragma once

#include <QDialog>

#include <kest/RichTextEdit.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  FindReplaceDialog(kest::RichTextEdit* editor, QWidget* parent);

  // Shows the dialog with the focus in the search field, filled with the
  // editor's selection when that is a short piece of one line.
  void showFind();
  // The same with the focus in the replacement field.
  void showReplace();
  // Whether there is a search to repeat.
  [[nodiscard]] bool hasSearch() const;

 public Q_SLOTS:
  // Selects the next match after the caret (wrapping round); false when none.
  bool findNext();

 private:
  void present(QLineEdit* focus);
  void replaceOne();
  void replaceAll();
  void updateButtons();
  [[nodiscard]] kest::RichTextEdit::FindFlags flags() const;

  kest::RichTextEdit* m_editor;
  QLineEdit* m_findText;
  QLineEdit* m_replaceText;
  QCheckBox* m_matchCase;
  QCheckBox* m_wholeWords;
  QPushButton* m_findButton;
  QPushButton* m_replaceButton;
  QPushButton* m_replaceAllButton;
  QLabel* m_status;
};
