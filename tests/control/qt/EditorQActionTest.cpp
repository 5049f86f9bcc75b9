// Editor actions as QActions: they follow the focused editor (or their
// Control), update themselves when the focus moves, and run only when
// enabled at the moment they are triggered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

#include "editor/control/qt/EditorQAction.h"
#include "editor/control/qt/KestRichEditorWidget.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

class EditorQActionTest : public ::testing::Test {
 protected:
  EditorQActionTest() {
    auto* layout = new QHBoxLayout(&Window);
    layout->addWidget(&A);
    layout->addWidget(&B);
    Window.resize(600, 200);
    Window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Window.activateWindow();
    QApplication::setActiveWindow(&Window);
    LoadWithCaret(A.Editor(), "aa^");
    LoadWithCaret(B.Editor(), "bb^");
  }
  static void Focus(QWidget& widget) {
    widget.setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&widget] { return widget.hasFocus(); }, 2000));
  }
  // Declared first, destroyed last: the editors leave it as they go.
  QWidget Window;
  TKestRichEditorWidget A;
  TKestRichEditorWidget B;
};

TEST_F(EditorQActionTest, TheFocusedEditorIsTheTargetAndTheStateFollowsTheFocus) {
  TKestRichEditorClear clear;
  TEditorQAction action(clear);
  B.Editor().ReadOnly = true;
  Focus(B);
  EXPECT_EQ(action.Target(), &B.Editor());
  EXPECT_FALSE(action.isEnabled());
  action.trigger();
  EXPECT_EQ(B.Editor().ElementCount(), 1);

  Focus(A);
  EXPECT_EQ(action.Target(), &A.Editor());
  EXPECT_TRUE(action.isEnabled());
  action.trigger();
  EXPECT_EQ(A.Editor().ElementCount(), 0);
  EXPECT_EQ(B.Editor().ElementCount(), 1);
}

TEST_F(EditorQActionTest, AnActionWithControlWorksOnItWhereverTheFocusIs) {
  TKestRichEditorAlignCenter center;
  center.Caption = u"Center";
  center.SetControl(&A.Editor());
  TEditorQAction action(center);
  Focus(B);
  EXPECT_EQ(action.text(), QStringLiteral("Center"));
  action.trigger();
  EXPECT_EQ(A.Editor().ElementAt(0)->Style().Alignment, taCenter);
  EXPECT_EQ(B.Editor().ElementAt(0)->Style().Alignment, taLeftJustify);
  action.UpdateState();
  EXPECT_TRUE(action.isChecked());
}

TEST_F(EditorQActionTest, WithoutAnEditorInFocusTheActionIsDisabled) {
  TKestRichEditorClear clear;
  TEditorQAction action(clear);
  Focus(A);
  EXPECT_TRUE(action.isEnabled());
  Focus(Window);  // a widget that is no editor
  EXPECT_EQ(FocusedEditorWidget(), nullptr);
  EXPECT_FALSE(action.isEnabled());
  action.trigger();
  EXPECT_EQ(A.Editor().ElementCount(), 1);
  EXPECT_EQ(B.Editor().ElementCount(), 1);
}

}  // namespace
}  // namespace kest::testing
