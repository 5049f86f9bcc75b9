// The public widget's spell checking, through its public header only: the
// language property, the installed dictionaries, the red underline a
// misspelt word gets, and that marks are no change to the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <kest/RichTextEdit.h>

#include "SpellingFixture.h"

namespace kest::testing {
namespace {

// Pixels of the red the error underline is drawn in.
int RedPixels(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++count;
    }
  return count;
}

class RichTextEditSpellingTest : public ::testing::Test {
 protected:
  RichTextEditSpellingTest() {
    Edit.resize(420, 240);
    Edit.show();
    (void)QTest::qWaitForWindowExposed(&Edit);
  }

  TConfigHome Config;
  RichTextEdit Edit;
};

TEST_F(RichTextEditSpellingTest, TheLanguageIsAPropertyOffByDefault) {
  EXPECT_TRUE(Edit.spellCheckLanguage().isEmpty());
  const QStringList languages = RichTextEdit::availableSpellCheckLanguages();
  EXPECT_TRUE(languages.contains(QStringLiteral("en_US"))) << "the tests need hunspell-en-us";
  EXPECT_TRUE(Edit.setProperty("spellCheckLanguage", QStringLiteral("en_US")));
  EXPECT_EQ(Edit.property("spellCheckLanguage").toString(), QStringLiteral("en_US"));
  Edit.setSpellCheckLanguage({});
  EXPECT_TRUE(Edit.spellCheckLanguage().isEmpty());
}

TEST_F(RichTextEditSpellingTest, ALanguageWithoutADictionaryIsRefusedAndTheOneBeforeStays) {
  Edit.setSpellCheckLanguage(QStringLiteral("en_US"));
  Edit.setSpellCheckLanguage(QStringLiteral("xx_YY"));
  EXPECT_EQ(Edit.spellCheckLanguage(), QStringLiteral("en_US"));
  EXPECT_TRUE(Edit.errorString().contains(QStringLiteral("xx_YY"))) << Edit.errorString().toStdString();
  Edit.setSpellCheckLanguage(QStringLiteral("en-US"));
  EXPECT_EQ(Edit.spellCheckLanguage(), QStringLiteral("en-US")) << "another spelling of an installed one is taken";
}

TEST_F(RichTextEditSpellingTest, AMisspeltWordIsUnderlinedInRedWithoutChangingTheDocument) {
  Edit.setPlainText(QStringLiteral("The cat sat on the mat."));
  Edit.setSpellCheckLanguage(QStringLiteral("en_US"));
  QTest::qWait(300);
  EXPECT_EQ(RedPixels(Edit), 0);

  QSignalSpy textChanged(&Edit, &RichTextEdit::textChanged);
  QSignalSpy cursorMoved(&Edit, &RichTextEdit::cursorPositionChanged);
  Edit.setPlainText(QStringLiteral("Teh cat sat on the mat."));
  ASSERT_EQ(textChanged.count(), 1);
  const int moves = cursorMoved.count();
  QTRY_VERIFY(RedPixels(Edit) > 10);
  // The marks cut runs; the signals do not take that for a change.
  Edit.insertPlainText({});
  QTest::qWait(50);
  EXPECT_EQ(textChanged.count(), 1);
  EXPECT_EQ(cursorMoved.count(), moves);
  EXPECT_FALSE(Edit.isModified());
  EXPECT_FALSE(Edit.isUndoAvailable());
  EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Teh cat sat on the mat."));

  // Off again: the underline goes.
  Edit.setSpellCheckLanguage({});
  QTRY_COMPARE(RedPixels(Edit), 0);
}

}  // namespace
}  // namespace kest::testing
