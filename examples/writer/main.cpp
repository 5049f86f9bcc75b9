// Kest Writer: kest-writer [FILE] opens FILE, or starts with a new document.
#include <QApplication>
#include <QCommandLineParser>

#include "WriterWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The organisation and program names place the settings (recent files).
  QApplication::setOrganizationName(QStringLiteral("Kest"));
  QApplication::setApplicationName(QStringLiteral("Kest Writer"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QApplication::translate("main", "A small word processor."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("file"), QApplication::translate("main", "The document to open."),
                               QStringLiteral("[FILE]"));
  parser.process(app);

  WriterWindow window;
  window.show();
  if (!parser.positionalArguments().isEmpty()) window.openFile(parser.positionalArguments().constFirst());
  return QApplication::exec();
}
