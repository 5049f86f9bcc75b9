// Our HTML pasted into Qt's rich text (QTextDocument::setHtml, which is how
// a QTextEdit takes a paste): every paragraph is a block of its own, spaces
// stay ordinary spaces, and the lines break where the same text breaks.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlWriter.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// The text of every line of the document laid out at a fixed width, block by
// block.
QStringList Lines(QTextDocument& document) {
  document.setTextWidth(260);
  (void)document.size();  // lays the whole document out
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
      lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    lines << QStringLiteral("--");
  }
  return lines;
}

TEST(HtmlInQtTest, ParagraphsWrapAsTheirPlainTextDoes) {
  TTestEditor editor;
  editor.Font.Name = u"DejaVu Sans";
  editor.Font.SetSize(10);
  editor.Color = clWhite;
  // Runs differ only in what leaves the width alone: colour, underline, links.
  LoadDocument(editor,
               "The quick brown fox jumps over the lazy dog |{textcolor:255}while the red words |{u}run on and on "
               "through the long paragraph|\n|\n|{url:https://example.org}a link to follow| and more words after the "
               "link that wrap onto the next line|\n|{center}a centred line of words that is long enough to wrap|"
               "{center}\n|tab|<tab>|stop");
  for (auto& e : editor.Context().Content) {
    e->ChangeStyle([](TElementStyle& style) {
      style.Font.Name = u"DejaVu Sans";
      style.Font.SetSize(10);
    });
  }
  QTextDocument pasted;
  pasted.setHtml(QString::fromStdU16String(ContentAsHTML(editor)));
  QTextDocument plain;
  plain.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  plain.setPlainText(
      QString::fromStdU16String(PlainText(editor)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  EXPECT_FALSE(pasted.toPlainText().contains(QChar(0x00A0))) << pasted.toPlainText().toStdString();
  EXPECT_EQ(pasted.toPlainText(), plain.toPlainText());
  EXPECT_EQ(pasted.blockCount(), 5);
  EXPECT_EQ(Lines(pasted), Lines(plain));
}

}  // namespace
}  // namespace kest::testing
