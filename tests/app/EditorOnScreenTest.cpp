// The editor widget on the X display with a document holding every kind of
// element: it is shown, grabbed from the screen, kept as an artefact in the
// build tree (artefacts/editor-every-element.png) and checked for colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/platform/qt/QtConvert.h"
#include "support/EncodedImages.h"

namespace kest {
namespace {

using test::PngBytes;

// Fills an editor's content list directly, without typing or loading, and judges the painted
// result by counting pixels of known colours. EveryElementDocument appends to an editor it does
// not own and returns plain pointers, so that the test can style an element once it is in the
// list, which owns it. List numbering and the selection work on elements already added and so come
// after them. The window must then be exposed and given time to paint before the screen is
// grabbed.
class EveryElementDocument {
 public:
  explicit EveryElementDocument(TKestRichEditor& editor) : FEditor(editor) {}

  TTextElement* Text(const std::u16string& text) {
    auto run = std::make_unique<TTextElement>();
    run->Text = text;
    return Add(std::move(run));
  }
  template <class T>
  T* Add(std::unique_ptr<T> element) {
    // Taken before the move, which leaves the unique_ptr empty; the element itself stays where it
    // is on the heap.
    T* raw = element.get();
    // A height of 0 counts as no font set. The whole font is replaced, so a style such as bold
    // must be set after Add, or it would be lost here.
    if (raw->Style().Font.Height == 0) raw->EditStyle()->Font = TFont{u"DejaVu Sans", -15, {}, DEFAULT_CHARSET, clBlack};
    FEditor.Context().Content.push_back(std::move(element));
    return raw;
  }
  void Break() { Add(std::make_unique<TLineBreakElement>()); }

 private:
  TKestRichEditor& FEditor;
};

TEST(EditorOnScreen, ShowsADocumentWithEveryKindOfElement) {
  TKestRichEditorWidget widget;
  widget.setWindowTitle("Editor with every element");
  widget.resize(520, 420);
  TKestRichEditor& editor = widget.Editor();
  EveryElementDocument doc(editor);

  doc.Text(u"Plain, ");
  doc.Text(u"bold, ")->EditStyle()->Font.Style = {TFontStyle::fsBold};
  doc.Text(u"italic, ")->EditStyle()->Font.Style = {TFontStyle::fsItalic};
  doc.Text(u"underlined ")->EditStyle()->Font.Style = {TFontStyle::fsUnderline};
  doc.Text(u"red ")->EditStyle()->TextColor = clRed;
  doc.Text(u"highlighted ")->EditStyle()->Highlight = true;
  doc.Text(u"a link ")->EditStyle()->URL = u"https://example.org/";
  doc.Text(u"mispelt ")->Error = true;
  doc.Text(u"upper ")->StyleTag = 1;
  doc.Text(u"field")->EditStyle()->MergeRef = u"Name";
  doc.Break();
  doc.Text(u"x")->EditStyle()->Baseline = tbSuperScript;
  doc.Text(u"2 H")->EditStyle()->Baseline = tbRegular;
  doc.Text(u"2")->EditStyle()->Baseline = tbSubscript;
  doc.Text(u"O before a tab");
  doc.Add(std::make_unique<TTabElement>());
  doc.Text(u"after it");
  doc.Add(std::make_unique<TLineElement>());
  doc.Add(std::make_unique<TBulletStart>());
  TBulletElement* firstBullet = nullptr;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) doc.Break();
    auto bullet = std::make_unique<TBulletElement>();
    bullet->Type = i == 2 ? btStar : btNumber;
    // The pointer has to be kept now, since the bullet is moved into the document on the next
    // line.
    if (i == 0) firstBullet = bullet.get();
    doc.Add(std::move(bullet));
    doc.Text(i == 2 ? u"a starred item" : u"a numbered item");
  }
  doc.Add(std::make_unique<TBulletEnd>());
  // Numbering starts from the first bullet and runs once all the items and the end of the list are
  // in place.
  editor.NumberBulletList(firstBullet);
  doc.Text(u"Pictures: ");
  auto png = std::make_unique<TPictureElement>();
  png->Picture.LoadFromBytes(PngBytes(40, 24, Qt::red));
  png->SetPictureWidth(40);
  png->SetPictureHeight(24);
  doc.Add(std::move(png));
  auto svg = std::make_unique<TPictureElement>();
  const std::string svgText =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='24'><circle cx='20' cy='12' r='11' "
      "fill='#00a000'/></svg>";
  svg->Picture.LoadFromBytes({svgText.begin(), svgText.end()});
  svg->SetPictureWidth(40);
  svg->SetPictureHeight(24);
  doc.Add(std::move(svg));
  // No bytes are loaded, so this picture has a size but no image.
  auto missing = std::make_unique<TPictureElement>();
  missing->SetPictureWidth(30);
  missing->SetPictureHeight(24);
  doc.Add(std::move(missing));
  doc.Add(std::make_unique<TGraphicElement>());
  doc.Text(u" and a selection");
  TTextElement* chosen = doc.Text(u" to finish.");
  // Positions 1 to 10 take in "to finish" and leave out the leading space and the full stop.
  editor.Selection().SetFrom(chosen, 1);
  editor.Selection().SetTo(chosen, 10);

  widget.move(0, 0);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  editor.UpdateSize();
  // Runs the event loop for a while, so that pending paints reach the screen before the grab.
  QTest::qWait(300);
  const QImage shot =
      widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  // The path is relative to the working directory. The image is saved before the colour checks, so
  // it is there to look at when one of them fails.
  QDir().mkpath("artefacts");
  ASSERT_TRUE(shot.save("artefacts/editor-every-element.png"));

  // Counts exact matches only, with the alpha byte masked off; pixels blended at the edges of
  // letters do not count.
  const auto count = [&shot](QRgb colour) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) n += (shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
  };
  EXPECT_GT(count(qRgb(255, 255, 0)), 100) << "highlight";
  // The picture has 40 * 24 = 960 pixels and 720 are asked for, which leaves some room at its
  // edges.
  EXPECT_GT(count(qRgb(255, 0, 0)), 36 * 20) << "the red picture (and red text, zigzag, crosses)";
  EXPECT_GT(count(ToQColor(editor.SelectionColor).rgb()), 100) << "selection";
  EXPECT_GT(count(qRgb(0xC0, 0xC0, 0xC0)), 50) << "merge field background";
  EXPECT_GT(count(qRgb(255, 255, 255)), shot.width() * shot.height() / 3) << "white page";
}

}  // namespace
}  // namespace kest

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is built, so this must come first. A value
  // set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
