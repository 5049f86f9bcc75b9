// Writing the document or the selection as RTF: the walk that feeds the
// building engine element by element.
#include <algorithm>

#include "editor/formats/AnsiCodePage.h"
#include "editor/formats/FileWriting.h"
#include "editor/formats/SelectionCopies.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/formats/rtf/RtfEngine.h"

namespace kest {
namespace {

// One element to write and the element after it in the document.
struct TExportItem {
  // Neither pointer is owned, so the content list or the selection's copies must live until Export
  // returns. Next is null only after the document's last element.
  const TREElement* Element;
  const TREElement* Next;
};

// What the output has last been told. Export compares each element with it and writes a word only
// on a difference, then updates the field. The empty font name and zero size make the first
// element with a real font write both.
struct TRemembered {
  std::u16string Link;
  bool LinkOpen = false;
  std::u16string LinkText;
  std::u16string FontName;
  int FontSize = 0;
  TAlignment Alignment = taLeftJustify;
  int Indent = 0;
  TTextBaseLine Baseline = tbRegular;
  TFontStyles Style;
  TColor TextColor = clBlack;
  TColor Background = clWhite;
  // True from the first bullet written until the list's end, while ListStarted can already be true
  // at the list's start, before any bullet.
  bool ListOpen = false;
  bool ListStarted = false;  // from a list's start (or first bullet) to its end
  int ListIndent = 0;
};

// Writes one style word only when it changes and keeps r.Style in step: a bold run followed by a
// bold italic one adds the italic word alone.
void SwitchStyle(TRTFEngine& engine, TRemembered& r, const TFontStyles style, TFontStyle which,
                 void (TRTFEngine::*add)(bool)) {
  const bool on = style.Contains(which);
  if (on == r.Style.Contains(which)) return;
  (engine.*add)(on);
  if (on) r.Style.Include(which);
  else r.Style.Exclude(which);
}

std::u16string Export(TKestRichEditorBase& editor, const std::vector<TExportItem>& items) {
  TRTFEngine engine;
  engine.Clear();
  engine.AddFont(editor.Font);
  engine.AddForeColor(editor.Font.Color);
  engine.AnsiEncoding = editor.RTFAnsiEncoding;
  TRemembered r;
  // Matches the colour just given to the engine, so text in the editor's own colour adds no
  // further word.
  r.TextColor = editor.Font.Color;
  r.Background = editor.Color;
  const auto closeLink = [&] {
    if (r.LinkOpen) engine.AddHyperLink(r.Link, r.LinkText, editor.Font, editor.URLColor);
  };
  for (const TExportItem& item : items) {
    const TREElement& e = *item.Element;
    if (e.Style().URL != r.Link) {
      // The old link must be written before Link and LinkText are overwritten. Its text was held
      // back run by run, since a link goes out in one call with its whole text.
      closeLink();
      r.LinkText.clear();
      r.Link = e.Style().URL;
      r.LinkOpen = !r.Link.empty();
    }
    // No break is written before a bullet or a list's end, whose own calls follow, nor at the
    // document's end, where GetText closes with a "\par" of its own.
    if (IsLineBreak(&e) && item.Next != nullptr && dynamic_cast<const TBulletElement*>(item.Next) == nullptr &&
        dynamic_cast<const TBulletEnd*>(item.Next) == nullptr) {
      if (r.ListOpen) engine.AddLine();
      else engine.AddNewLine();
    }
    const bool isListEnd = dynamic_cast<const TBulletEnd*>(&e) != nullptr;
    // A list is written at the indent it starts with: an RTF paragraph takes
    // the last indent named in it, so an element of an item whose indent
    // drifted would move the whole item.
    if (dynamic_cast<const TBulletStart*>(&e) != nullptr ||
        (!r.ListStarted && dynamic_cast<const TBulletElement*>(&e) != nullptr)) {
      r.ListStarted = true;
      r.ListIndent = e.LeftIndent();
    }
    if (isListEnd) {
      // The list's end resets the paragraph ("\pard"), its indent with it.
      r.ListStarted = false;
      // With 0 remembered, text after the list at indent 40 differs and gets its indent named
      // again, while text at 0 needs no word.
      if (r.ListOpen) r.Indent = 0;
    } else if (const int indent = r.ListStarted ? r.ListIndent : e.LeftIndent(); indent != r.Indent) {
      r.Indent = indent;
      engine.AddIndent(r.Indent);
    }
    if (e.Style().Alignment != r.Alignment) {
      engine.AddHAlignment(e.Style().Alignment);
      r.Alignment = e.Style().Alignment;
    }
    if (e.FontName() != r.FontName) {
      engine.AddFont(e.Style().Font);
      r.FontName = e.FontName();
    }
    if (e.FontSize() != r.FontSize) {
      // The engine counts in half points, so size 12 is passed as 24.
      engine.AddFontSize(2 * e.FontSize());
      r.FontSize = e.FontSize();
    }
    if (const auto* picture = dynamic_cast<const TPictureElement*>(&e)) {
      engine.AddPicture(picture->Picture, picture->PictureWidth(), picture->PictureHeight());
    } else if (dynamic_cast<const TTabElement*>(&e) != nullptr) {
      engine.AddTab();
    } else if (IsText(&e)) {
      if (e.Style().Baseline != r.Baseline) {
        if (e.Style().Baseline == tbSubscript) engine.AddSubScript();
        else if (e.Style().Baseline == tbSuperScript) engine.AddSuperScript();
        else engine.AddNormalScript();
      }
      const TFontStyles style = e.FontStyle();
      SwitchStyle(engine, r, style, TFontStyle::fsBold, &TRTFEngine::AddBold);
      SwitchStyle(engine, r, style, TFontStyle::fsStrikeOut, &TRTFEngine::AddStrikeOut);
      SwitchStyle(engine, r, style, TFontStyle::fsItalic, &TRTFEngine::AddItalic);
      SwitchStyle(engine, r, style, TFontStyle::fsUnderline, &TRTFEngine::AddUnderLine);
      if (e.Style().TextColor != r.TextColor) {
        engine.AddForeColor(e.Style().TextColor);
        r.TextColor = e.Style().TextColor;
      }
      if (e.Style().Color != r.Background) {
        const TColor written = e.Style().Color == clNone ? clWhite : e.Style().Color;
        engine.AddBackGroundColor(written);
        // Remembers the colour written, not clNone, so a white run after a run without background
        // adds nothing.
        r.Background = written;
      }
      if (r.LinkOpen) r.LinkText += e.Text;
      else engine.AddText(e.Text);
      r.Baseline = e.Style().Baseline;
    } else if (isListEnd) {
      // A selection can begin inside an item, past its bullet; its list end then has no open list
      // to close.
      if (r.ListOpen) engine.EndBullet();
      r.ListOpen = false;
    } else if (const auto* bullet = dynamic_cast<const TBulletElement*>(&e)) {
      if (r.TextColor != bullet->Style().TextColor) {
        r.TextColor = editor.Font.Color;
        engine.AddForeColor(r.TextColor);
      }
      if (r.Background != bullet->Style().Color) {
        r.Background = editor.Color;
        engine.AddBackGroundColor(r.Background);
      }
      const bool number = bullet->Type == btNumber;
      if (r.ListOpen) {
        engine.NextBullet(number, bullet->Index);
      } else {
        // Letter, custom and label-less bullets have no character of their
        // own in RTF's symbol font: they are written as round bullets.
        const int charNo = bullet->Type <= btStar ? static_cast<int>(bullet->Type) : static_cast<int>(btCircle);
        engine.StartBullet(number, u"Symbol", charNo, bullet->Style().TextColor);
      }
      r.ListOpen = true;
    }
  }
  // A link that reaches the last element has no later change of URL to write it.
  closeLink();
  return engine.GetText();
}

}  // namespace

std::u16string ContentAsRTF(TKestRichEditorBase& editor) {
  // Comes before any pointer is gathered, because the items point straight into the content list.
  editor.TidyElements();
  const TElementList& content = editor.Context().Content;
  std::vector<TExportItem> items;
  items.reserve(content.size());
  for (size_t i = 0; i < content.size(); ++i)
    items.push_back({content[i].get(), i + 1 < content.size() ? content[i + 1].get() : nullptr});
  return Export(editor, items);
}

std::u16string SelectionAsRTF(TKestRichEditorBase& editor) {
  editor.TidyElements();
  const TElementList& content = editor.Context().Content;
  const std::vector<TSelectedCopy> copies = SelectedElementCopies(editor);
  std::vector<TExportItem> items;
  items.reserve(copies.size());
  // Each copy is followed by what follows its original in the document.
  for (const TSelectedCopy& copy : copies) {
    // If a selection ends with the break at index 4, Next is element 5 of the document, so the
    // break is still written although nothing selected follows it.
    const size_t next = copy.SourceIndex + 1;
    items.push_back({copy.Element.get(), next < content.size() ? content[next].get() : nullptr});
  }
  return Export(editor, items);
}

std::string RTFStringToBytes(const std::u16string& rtf) {
  std::string out;
  out.reserve(rtf.size());
  for (const char16_t c : rtf) {
    // ASCII, including the engine's control words and escapes, passes through unchanged.
    if (c < 128) {
      out += static_cast<char>(c);
      continue;
    }
    const std::string byte = UnicodeToAnsi(std::u16string_view(&c, 1));
    if (byte != "?") out += byte;
    else out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
  }
  return out;
}

bool SaveToRTFFile(TKestRichEditorBase& editor, const std::string& fileName) {
  // The whole document is converted in memory before the write starts, and the result is that of
  // the write.
  return WriteFileAtomically(fileName, RTFStringToBytes(ContentAsRTF(editor)));
}

}  // namespace kest
