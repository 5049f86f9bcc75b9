// The public widget as assistive technology sees it: the editor inside it
// is an editable text holding the document, with the caret where the
// program put it, and an edit made through it reaches the widget's signals.
#include <QAccessible>
#include <QSignalSpy>

#include "ApiFixture.h"

namespace kest::test {
namespace {

using AccessibleTest = ApiFixture;

TEST_F(AccessibleTest, TheEditorIsAnEditableTextWithTheDocument) {
  Edit.setPlainText(QStringLiteral("Hello\nWorld"));
  Edit.setCursorPosition(3);
  QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(Keys());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->role(), QAccessible::EditableText);
  EXPECT_TRUE(editor->state().editable);
  EXPECT_EQ(editor->text(QAccessible::Value), QStringLiteral("Hello\nWorld"));
  QAccessibleTextInterface* text = editor->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->cursorPosition(), 3);

  QSignalSpy changed(&Edit, &RichTextEdit::textChanged);
  ASSERT_NE(editor->editableTextInterface(), nullptr);
  editor->editableTextInterface()->insertText(5, QStringLiteral(","));
  EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Hello,\nWorld"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 2000));
}

TEST_F(AccessibleTest, TheEditorIsNamedAsTheApplicationNamedTheWidget) {
  QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(Keys());
  ASSERT_NE(editor, nullptr);
  Edit.setAccessibleName(QStringLiteral("Letter"));
  Edit.setAccessibleDescription(QStringLiteral("The letter being written"));
  EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("Letter"));
  EXPECT_EQ(editor->text(QAccessible::Description), QStringLiteral("The letter being written"));
}

TEST_F(AccessibleTest, ANewWidgetsFontIsTheFamilyActuallyUsedNotAnAlias) {
  QFont alias(QStringLiteral("Sans Serif"));
  alias.setPointSize(12);
  Edit.setFont(alias);
  Edit.setPlainText(QStringLiteral("text"));
  EXPECT_NE(Edit.fontFamily(), QStringLiteral("Sans Serif"));
  EXPECT_EQ(Edit.fontFamily(), QFontInfo(alias).family());
  EXPECT_FALSE(Edit.toHtml().contains(QStringLiteral("Sans Serif")));
}

}  // namespace
}  // namespace kest::test
