// Entry point: sets up the application, shows the main window and runs the
// event loop until it closes. The exit code is always 0.
#include <QApplication>
#include <QMessageBox>

#include <unistd.h>

#include <exception>

#include "Unit6.h"
#include "editor/platform/qt/QtPictureRaster.h"

namespace {

// Chromium refuses to start its sandbox as root; only then is it switched off.
void PrepareWebEngineEnvironment() {
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void ShowException(const QString& message) {
  QMessageBox::critical(nullptr, QApplication::applicationName(), message);
}

}  // namespace

int main(int argc, char* argv[]) {
  PrepareWebEngineEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kest-editor"));
  // Writers that embed bitmaps (RTF) draw pictures with Qt's decoders.
  kest::InstallQtPictureRasterizer();
  try {
    kest::TForm6 form;
    kest::Form6 = &form;
    form.show();
    QApplication::exec();
    kest::Form6 = nullptr;
  } catch (const std::exception& error) {
    kest::Form6 = nullptr;
    ShowException(QString::fromUtf8(error.what()));
  } catch (...) {
    kest::Form6 = nullptr;
    ShowException(QString());
  }
  return 0;
}
