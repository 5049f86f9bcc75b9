/*
 * Lets the user search and replace in the editor while the dialog stays open. Both ways of showing
 * it go through one routine that may take over the editor's selection as the search text. Each
 * command reads the fields and check boxes afresh, calls the editor and reports the outcome in the
 * status label. No match position is kept here: the editor's own caret and selection say where a
 * search goes on.
 */
#include "FindReplaceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A selection longer than this is not taken as the text to find.
constexpr int kMaxPrefilledLength = 80;

}  // namespace

FindReplaceDialog::FindReplaceDialog(kest::RichTextEdit* editor, QWidget* parent)
    : QDialog(parent),
      m_editor(editor),
      m_findText(new QLineEdit(this)),
      m_replaceText(new QLineEdit(this)),
      m_matchCase(new QCheckBox(tr("Match &case"), this)),
      m_wholeWords(new QCheckBox(tr("&Whole words"), this)),
      m_findButton(new QPushButton(tr("&Find Next"), this)),
      m_replaceButton(new QPushButton(tr("&Replace"), this)),
      m_replaceAllButton(new QPushButton(tr("Replace &All"), this)),
      m_status(new QLabel(this)) {
  setWindowTitle(tr("Find and Replace"));

  auto* fields = new QFormLayout;
  fields->addRow(tr("Fi&nd:"), m_findText);
  fields->addRow(tr("Replace wi&th:"), m_replaceText);
  fields->addRow(m_matchCase);
  fields->addRow(m_wholeWords);
  fields->addRow(m_status);

  auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
  buttons->addButton(m_findButton, QDialogButtonBox::ActionRole);
  buttons->addButton(m_replaceButton, QDialogButtonBox::ActionRole);
  buttons->addButton(m_replaceAllButton, QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Close);
  // Enter in either text field now acts as Find Next.
  m_findButton->setDefault(true);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addWidget(buttons);
  setMinimumWidth(460);

  connect(m_findButton, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
  connect(m_replaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceOne);
  connect(m_replaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
  // Close only hides the dialog, so its texts and options are still there the next time it is
  // shown.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_findText, &QLineEdit::textChanged, this, [this] {
    m_status->clear();
    updateButtons();
  });
  // No textChanged has come yet, so the buttons are disabled by hand for the empty search field.
  updateButtons();
}

void FindReplaceDialog::showFind() { present(m_findText); }

void FindReplaceDialog::showReplace() { present(m_replaceText); }

void FindReplaceDialog::present(QLineEdit* focus) {
  const QString selected = m_editor->selectedText();
  // A selection that is empty, too long or spread over lines leaves the previous search text in
  // place.
  if (!selected.isEmpty() && selected.size() <= kMaxPrefilledLength && !selected.contains(u'\n'))
    m_findText->setText(selected);
  // Needed besides the textChanged handler, which does not run when the text set is the same as
  // before.
  m_status->clear();
  show();
  raise();
  activateWindow();
  focus->setFocus();
  focus->selectAll();
}

bool FindReplaceDialog::hasSearch() const { return !m_findText->text().isEmpty(); }

kest::RichTextEdit::FindFlags FindReplaceDialog::flags() const {
  kest::RichTextEdit::FindFlags result;
  if (m_matchCase->isChecked()) result |= kest::RichTextEdit::FindCaseSensitively;
  if (m_wholeWords->isChecked()) result |= kest::RichTextEdit::FindWholeWords;
  return result;
}

// The check for an empty search matters because callers outside the dialog are not held back by
// the disabled button.
bool FindReplaceDialog::findNext() {
  if (!hasSearch()) return false;
  const bool found = m_editor->find(m_findText->text(), flags());
  m_status->setText(found ? QString() : tr("\"%1\" was not found.").arg(m_findText->text()));
  return found;
}

void FindReplaceDialog::replaceOne() {
  // The first press finds a match; each further one replaces it and finds the next.
  const bool replaced = m_editor->replace(m_findText->text(), m_replaceText->text(), flags());
  // This reads a remaining selection as the next match. Replaced with a selection means one was
  // exchanged and the next is shown; not replaced with a selection means the match was only found;
  // replaced without one means that was the last.
  const bool more = m_editor->hasSelection();
  if (!more)
    m_status->setText(replaced ? tr("No more matches.") : tr("\"%1\" was not found.").arg(m_findText->text()));
  else
    m_status->clear();
}

void FindReplaceDialog::replaceAll() {
  const int count = m_editor->replaceAll(m_findText->text(), m_replaceText->text(), flags());
  if (count == 0)
    m_status->setText(tr("\"%1\" was not found.").arg(m_findText->text()));
  else
    m_status->setText(count == 1 ? tr("Replaced 1 occurrence.") : tr("Replaced %1 occurrences.").arg(count));
}

// Runs at each change of the search text, so the replace commands cannot be clicked with nothing
// to find.
void FindReplaceDialog::updateButtons() {
  const bool enabled = hasSearch();
  m_findButton->setEnabled(enabled);
  m_replaceButton->setEnabled(enabled);
  m_replaceAllButton->setEnabled(enabled);
}
