// Our line breaking beside QTextLayout's on the same text, font and width:
// paragraphs in many scripts start their lines at the same characters.
#include <QTextLayout>

#include "EditorInputFixture.h"
#include "editor/platform/qt/QtConvert.h"

namespace kest::testing {
namespace {

class LineBreaksLikeQtTest : public TEditorInputTest {
 protected:
  // Where each line after the first starts, in our layout of one run.
  std::vector<int> OurLineStarts() {
    std::vector<int> starts;
    const TLineTable& table = Editor().LineTable();
    for (size_t i = 1; i < table.Valid(); ++i) starts.push_back(table[i].Start.Offset);
    return starts;
  }
  // The same for QTextLayout at the width a line of ours has for text: it
  // starts at the left margin and a piece fits while it ends short of the
  // line width.
  std::vector<int> QtLineStarts(const QString& text) {
    const TREElement* run = Editor().ElementAt(0);
    QTextLayout layout(text, ToQFont(run->Style().Font));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal width = Editor().LayoutLineWidth() - Editor().GetLeftMargin() - 1;
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      if (line.textStart() > 0) starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
  }
};

TEST_F(LineBreaksLikeQtTest, ParagraphsInManyScriptsStartTheirLinesAtTheSameCharacters) {
  const struct {
    const char* Script;
    const char* Text;
  } samples[] = {
      {"Chinese", "我们的编辑器可以处理很长的中文段落，而且每一行都在窗口的边缘换行，就像其他的文字处理程序一样。"},
      {"Japanese", "日本語の文章はスペースなしで書かれますが、行は窓の端できちんと折り返されなければなりません。"},
      {"Korean", "한국어 문장은 단어 사이에 띄어쓰기를 하므로 줄은 공백에서 나뉘어야 하며 편집기는 그것을 지켜야 합니다."},
      {"Thai", "ภาษาไทยเขียนติดกันโดยไม่มีช่องว่างระหว่างคำแต่โปรแกรมก็ต้องตัดบรรทัดที่ขอบหน้าต่างได้อย่างถูกต้อง"},
      {"Arabic", "يكتب النص العربي من اليمين إلى اليسار وتتصل الحروف ببعضها ويجب أن تنكسر الأسطر عند المسافات بين الكلمات."},
      {"Hebrew", "טקסט בעברית נכתב מימין לשמאל והשורות צריכות להישבר ברווחים שבין המילים כמו בכל מעבד תמלילים."},
      {"Hindi", "हिन्दी पाठ देवनागरी लिपि में लिखा जाता है और पंक्तियाँ शब्दों के बीच के रिक्त स्थानों पर टूटनी चाहिए।"},
      {"Russian", "Русский текст пишется кириллицей, и строки должны переноситься на пробелах между словами, как везде."},
      {"Greek", "Το ελληνικό κείμενο γράφεται με το ελληνικό αλφάβητο και οι γραμμές σπάνε στα κενά ανάμεσα στις λέξεις."},
      {"English with emoji", "Emoji 😀 sit between words 👩‍👩‍👧 and flags 🇩🇪 like letters; the lines still break at spaces 🎉 here."},
  };
  Widget.resize(260, 300);
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.Script);
    const QString text = QString::fromUtf8(sample.Text);
    Load(sample.Text);
    const std::vector<int> ours = OurLineStarts();
    const std::vector<int> qt = QtLineStarts(text);
    EXPECT_GE(ours.size(), 1u) << "the paragraph wraps";
    EXPECT_EQ(ours, qt);
  }
}

}  // namespace
}  // namespace kest::testing
