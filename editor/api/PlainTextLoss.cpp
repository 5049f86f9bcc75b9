// The walk that finds formatting plain text cannot hold.
#include "editor/api/PlainTextLoss.h"

#include <typeinfo>

#include "editor/engine/ElementKinds.h"

namespace kest {
namespace {

// Paragraph settings, repeated on every element of a paragraph.
bool HasParagraphFormat(const TElementStyle& style) {
  return style.Alignment != taLeftJustify || style.Indent != 0 || style.BulletIndent != 0;
}

}  // namespace

bool LosesFormattingAsPlainText(const TKestRichEditorBase& editor, const TFont& plainFont,
                                const TSystemColorTable& colors) {
  const TColor textColor = ColorToRGB(clWindowText, colors);
  const TColor background = ColorToRGB(editor.Color, colors);
  for (int i = 0; i < editor.ElementCount(); ++i) {
    const TREElement* e = editor.ElementAt(i);
    const bool plainBreak = typeid(*e) == typeid(TLineBreakElement);
    if (!IsText(e) && !IsTab(e) && !plainBreak) return true;
    const TElementStyle& style = e->Style();
    if (HasParagraphFormat(style)) return true;
    // Breaks and tabs take the font of the text around them, and an empty
    // run shows nothing: only text that shows can look different.
    if (!IsText(e) || e->Text.empty()) continue;
    if (!style.URL.empty() && editor.IsURL(e->Text)) continue;
    if (!style.URL.empty() || !style.MergeRef.empty() || !style.Comment.empty()) return true;
    if (style.Baseline != tbRegular || style.Highlight) return true;
    if (!style.Font.Style.Empty() || style.Font.Name != plainFont.Name || style.Font.Height != plainFont.Height)
      return true;
    if (ColorToRGB(style.TextColor, colors) != textColor) return true;
    if (style.Color != clNone && ColorToRGB(style.Color, colors) != background) return true;
  }
  return false;
}

}  // namespace kest
