// The main window: the web view, the editor and a button with no action.
#pragma once

#include <QPushButton>
#include <QWebEngineView>
#include <QWidget>

#include "editor/control/qt/KestRichEditorWidget.h"

namespace kest {

// The window owns its three controls (as Qt children), created in the order
// web view, editor, button, which is also the tab order.
class TForm6 : public QWidget {
  Q_OBJECT

 public:
  // Lays out the window and tells the web view to open the start page.
  // Throws when the start page setting is unusable.
  explicit TForm6(QWidget* parent = nullptr);

  QWebEngineView* EdgeBrowser1;
  TKestRichEditorWidget* KestRichEditor1;
  QPushButton* Button1;
};

// The one main window while the program runs.
extern TForm6* Form6;

}  // namespace kest
