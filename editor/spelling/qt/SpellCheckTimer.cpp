// The idle-time driver of an editor widget's spell checking.
#include "editor/spelling/qt/SpellCheckTimer.h"

namespace kest {

TSpellCheckTimer::TSpellCheckTimer(TKestRichEditorWidget& widget)
    : QObject(&widget), FWidget(widget), FCheck(widget.Editor()) {
  FTimer.setInterval(0);
  connect(&FTimer, &QTimer::timeout, this, &TSpellCheckTimer::Tick);
  widget.Editor().AddListener(this);
  // The widget makes its menu from the items at once; they go on the next
  // turn of the event loop, so a later right click elsewhere shows none.
  FCheck.OnMenuItemsAdded = [this] { QTimer::singleShot(0, this, [this] { FCheck.RemoveMenuItems(); }); };
}

TSpellCheckTimer::~TSpellCheckTimer() {
  FWidget.Editor().RemoveListener(this);
  FTimer.stop();
}

void TSpellCheckTimer::Wake() {
  if (FCheck.IsActive() && !FTimer.isActive()) FTimer.start(0);
}

QStringList TSpellCheckTimer::AvailableLanguages() {
  QStringList languages;
  for (const std::string& name : TSpellChecker::AvailableLanguages()) languages << QString::fromStdString(name);
  return languages;
}

void TSpellCheckTimer::SetLanguage(const QString& language) {
  FLanguage = language;
  SetChecker(language.isEmpty() ? nullptr : TSpellChecker::Shared(language.toStdString()));
}

void TSpellCheckTimer::SetChecker(std::shared_ptr<TSpellChecker> checker) {
  FCheck.SetChecker(std::move(checker));
  if (FCheck.IsActive()) {
    FTimer.start(0);
  } else {
    FTimer.stop();
  }
}

void TSpellCheckTimer::Tick() {
  if (!FCheck.IsActive()) {
    FTimer.stop();
    return;
  }
  // With nothing left to read the timer sleeps until the editor changes.
  if (!FCheck.CheckSlice(std::chrono::steady_clock::now() + kSliceBudget)) FTimer.stop();
}

}  // namespace kest
