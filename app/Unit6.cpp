// The main window's layout, as fixed pixel positions at 96 dots per inch.
#include "Unit6.h"

#include <QPalette>

#include "editor/platform/qt/QtConvert.h"
#include "StartPage.h"

namespace kest {

// The constructor does not set this; main points it at its own local window once construction has
// succeeded and clears it afterwards.
TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Form6"));
  move(0, 0);
  resize(911, 642);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(clBtnFace));
  setPalette(pal);
  // Needed when a parent is given: a child widget does not paint its Window colour by itself.
  setAutoFillBackground(true);
  QFont formFont(QStringLiteral("Segoe UI"));
  // A size in pixels, not points, keeps the text in step with the fixed geometry below.
  formFont.setPixelSize(12);
  setFont(formFont);

  EdgeBrowser1 = new QWebEngineView(this);
  EdgeBrowser1->setGeometry(432, 32, 425, 377);

  KestRichEditor1 = new TKestRichEditorWidget(this);
  KestRichEditor1->setGeometry(32, 32, 353, 300);
  TKestRichEditor& editor = KestRichEditor1->Editor();
  editor.SetCursor(crIBeam);
  editor.HorzScrollBar.Tracking = true;
  editor.VertScrollBar.Range = 6;
  editor.VertScrollBar.Tracking = true;
  editor.Font = TFont{u"Segoe UI", -15, {}, DEFAULT_CHARSET, clBlack};
  editor.SetTabStop(true);

  Button1 = new QPushButton(QStringLiteral("Button1"), this);
  Button1->setGeometry(96, 384, 75, 25);

  setTabOrder(EdgeBrowser1, KestRichEditor1);
  setTabOrder(KestRichEditor1, Button1);

  // Last, because StartPageUrl may throw; the QWidget base is then destroyed and deletes the
  // children made above.
  EdgeBrowser1->load(StartPageUrl());
}

}  // namespace kest
