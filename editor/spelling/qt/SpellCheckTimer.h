// Spell checking inside the Qt editor widget: a timer reads the document in
// slices of a few milliseconds while the event loop is idle, so typing is
// never held up; it listens to the editor and wakes when the document, the
// caret or the selection changes, and sleeps when nothing is left to read.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/spelling/EditorSpellCheck.h"

namespace kest {

class TSpellCheckTimer : public QObject, public IEditorListener {
  Q_OBJECT

 public:
  // Checks widget's editor; a child of widget. Off until a language is set.
  explicit TSpellCheckTimer(TKestRichEditorWidget& widget);
  ~TSpellCheckTimer() override;

  // The language to check in ("en_US", "de-DE", "de"; see
  // TSpellChecker::FindDictionary); "" turns checking off. A language
  // without an installed dictionary checks nothing. The dictionary and the
  // personal word list are shared with every editor checking in it.
  void SetLanguage(const QString& language);
  [[nodiscard]] const QString& Language() const noexcept { return FLanguage; }
  // Whether a dictionary serves the language.
  [[nodiscard]] bool HasDictionary() const { return FCheck.IsActive(); }
  // The installed dictionaries' names, sorted.
  [[nodiscard]] static QStringList AvailableLanguages();
  // Uses checker (shared or not) in place of the language's shared one.
  void SetChecker(std::shared_ptr<TSpellChecker> checker);

  [[nodiscard]] TEditorSpellCheck& Check() noexcept { return FCheck; }

  // The longest one slice reads before the event loop has its turn.
  static constexpr std::chrono::milliseconds kSliceBudget{4};

 private:
  void Tick();
  // Slices run again from the next idle turn.
  void Wake();
  void DocumentChanged() override { Wake(); }
  void CaretMoved() override { Wake(); }
  void SelectionChanged() override { Wake(); }
  // A load or a program's change may tell no more than that the view
  // needs a repaint.
  void RefreshRequested() override { Wake(); }

  TKestRichEditorWidget& FWidget;
  TEditorSpellCheck FCheck;
  QTimer FTimer;
  QString FLanguage;
};

}  // namespace kest
