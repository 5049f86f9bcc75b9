// A window with the editor and a label that counts the document's words.
// With --check it fills the editor, reads it back and exits: 0 when the
// text and the bold word came through.
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <kest/RichTextEdit.h>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* editor = new kest::RichTextEdit;
  auto* words = new QLabel;
  layout->addWidget(editor);
  layout->addWidget(words);
  QObject::connect(editor, &kest::RichTextEdit::textChanged, [=] {
    const int count = editor->toPlainText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size();
    words->setText(QObject::tr("%n word(s)", nullptr, count));
  });
  editor->setHtml("<p>Hello <b>embedded</b> world</p>");

  if (app.arguments().contains("--check")) {
    editor->setCursorPosition(8);
    const bool ok = editor->toPlainText() == "Hello embedded world" && editor->fontBold() &&
                    words->text() == "3 word(s)" && editor->toRtf().startsWith("{\\rtf1");
    std::printf("Kest editor %s: %s\n", qPrintable(kest::RichTextEdit::version()), ok ? "ok" : "failed");
    return ok ? 0 : 1;
  }
  window.resize(640, 400);
  window.show();
  return app.exec();
}
