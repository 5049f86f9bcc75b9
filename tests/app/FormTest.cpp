// The main window built in-process: control geometry, tab order, the
// editor's settings, the start page request and the start page setting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <stdexcept>

#include "app/StartPage.h"
#include "app/Unit6.h"

namespace kest {
namespace {

// Builds the main window inside the test process and reads its widgets directly, then tries the
// start page functions on their own. The start page comes from an environment variable, so a form
// test sets it through ScopedEnvironment before it creates the form. The guard unsets the variable
// at the end instead of bringing back an earlier value, so guards for the same name must not be
// nested.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : FName(name) { qputenv(name, value); }
  ~ScopedEnvironment() { qunsetenv(FName); }

 private:
  // Only the pointer is kept, so the name must outlive the guard, as a constant does.
  const char* FName;
};

TEST(Form, PlacesItsControlsInCreationAndTabOrder) {
  ScopedEnvironment page(kStartPageVariable, "https://127.0.0.1:47/");
  TForm6 form;
  EXPECT_EQ(form.windowTitle(), "Form6");
  EXPECT_EQ(form.size(), QSize(911, 642));
  EXPECT_EQ(form.EdgeBrowser1->geometry(), QRect(432, 32, 425, 377));
  EXPECT_EQ(form.KestRichEditor1->geometry(), QRect(32, 32, 353, 300));
  EXPECT_EQ(form.Button1->geometry(), QRect(96, 384, 75, 25));
  EXPECT_EQ(form.Button1->text(), "Button1");
  // Qt lists children in the order they were added to their parent, which makes this a check of
  // creation order. Widgets nested inside the controls are left out.
  const auto children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(children.size(), 3);
  EXPECT_EQ(children[0], form.EdgeBrowser1);
  EXPECT_EQ(children[1], form.KestRichEditor1);
  EXPECT_EQ(children[2], form.Button1);
  // The focus chain also holds the controls' inner widgets; keep ours only.
  std::vector<QWidget*> tabOrder;
  // The focus chain is a ring, so the walk ends when it comes back to the form.
  for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
    if (w->parentWidget() == &form) tabOrder.push_back(w);
  // Tab order is a cycle: read it from the web view on.
  std::rotate(tabOrder.begin(), std::find(tabOrder.begin(), tabOrder.end(), form.EdgeBrowser1), tabOrder.end());
  // A chain read as button, web view, editor has by now been turned to web view, editor, button.
  // If the web view were missing, nothing would be turned and the comparison would fail.
  EXPECT_EQ(tabOrder, (std::vector<QWidget*>{form.EdgeBrowser1, form.KestRichEditor1, form.Button1}));
}

TEST(Form, TheEditorKeepsItsOwnFontAndTheTextCursor) {
  ScopedEnvironment page(kStartPageVariable, "https://127.0.0.1:47/");
  TForm6 form;
  const TKestRichEditor& editor = form.KestRichEditor1->Editor();
  EXPECT_EQ(editor.Font.Name, u"Segoe UI");
  EXPECT_EQ(editor.Font.Height, -15);
  // At 96 dots per inch, 15 pixels are 15 * 72 / 96 = 11.25 points, in line with the 11 expected.
  EXPECT_EQ(editor.Font.Size(), 11);
  EXPECT_EQ(editor.Font.Color, clBlack);
  EXPECT_EQ(editor.Cursor(), crIBeam);
  // The viewport is the widget under the mouse in a scroll area, so its cursor is the one the user
  // sees.
  EXPECT_EQ(form.KestRichEditor1->viewport()->cursor().shape(), Qt::IBeamCursor);
  EXPECT_TRUE(editor.TabStop());
  EXPECT_TRUE(editor.HorzScrollBar.Tracking);
  EXPECT_TRUE(editor.VertScrollBar.Tracking);
  EXPECT_EQ(editor.Color, clWhite);
  EXPECT_EQ(form.KestRichEditor1->focusPolicy(), Qt::StrongFocus);
}

TEST(Form, AsksTheWebViewForTheStartPageWhileConstructing) {
  ScopedEnvironment page(kStartPageVariable, "https://127.0.0.1:47/start");
  TForm6 form;
  // Loading reports asynchronously, so spies connected now see all of it.
  QSignalSpy started(form.EdgeBrowser1, &QWebEngineView::loadStarted);
  QSignalSpy finished(form.EdgeBrowser1, &QWebEngineView::loadFinished);
  // The signal also comes when a load fails, and its result is not checked, so no server has to
  // answer.
  ASSERT_TRUE(finished.wait(30000));
  // Leaves time for a second navigation to show up in the count.
  QTest::qWait(500);
  EXPECT_EQ(started.count(), 1) << "exactly one navigation";
  EXPECT_EQ(form.EdgeBrowser1->url(), QUrl("https://127.0.0.1:47/start"));
}

TEST(StartPage, AcceptsOnlyAbsoluteHttpsAddresses) {
  struct Row {
    const char* text;
    bool accepted;
  };
  // The refused rows have another scheme, no host, no scheme at all, or a space in the host.
  for (const Row row : {Row{"https://www.debian.org/", true}, Row{"https://127.0.0.1:8443/x?y=1", true},
                        Row{"http://www.debian.org/", false}, Row{"file:///etc/passwd", false},
                        Row{"javascript:alert(1)", false}, Row{"https://", false}, Row{"www.debian.org", false},
                        Row{"https://exa mple.org/", false}}) {
    // An empty URL is how the parser reports a refusal.
    EXPECT_EQ(!ParseStartPage(QString::fromLatin1(row.text)).isEmpty(), row.accepted) << row.text;
  }
}

TEST(StartPage, DefaultsWithoutTheSettingAndRejectsABadOne) {
  // Clears a value inherited from the calling shell, which would hide the default.
  qunsetenv(kStartPageVariable);
  EXPECT_EQ(StartPageUrl(), QUrl(kDefaultStartPage));
  ScopedEnvironment page(kStartPageVariable, "ftp://example.org/");
  // A bad setting is an error and does not fall back to the default page.
  EXPECT_THROW(StartPageUrl(), std::runtime_error);
}

}  // namespace
}  // namespace kest

int main(int argc, char** argv) {
  // Chromium does not start as root with its sandbox on. The variable has to be set before the web
  // engine starts.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Qt WebEngine needs shared OpenGL contexts, and the attribute takes effect only if set before
  // the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
