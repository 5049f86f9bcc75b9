// The HTML writer's character formatting tags, kept in one nesting order.
#include "editor/formats/html/HtmlInlineTags.h"

#include <string_view>

#include "editor/formats/html/HtmlColors.h"
#include "editor/formats/html/HtmlEscape.h"

namespace kest {
namespace {

// A link target for href: spaces as "%20", a quotation mark as "%22" (so a
// target cannot end the attribute), and "&" and "<" as references.
std::u16string HrefValue(std::u16string_view url) {
  // Percent forms go in first, and the attribute escaping then leaves them alone. "a b?x=1&y=2"
  // becomes "a%20b?x=1&amp;y=2". A "%" is copied as it is, so a target that already contains "%20"
  // is not encoded twice.
  std::u16string s;
  for (char16_t c : url) {
    if (c == u' ') s += u"%20";
    else if (c == u'"') s += u"%22";
    else s += c;
  }
  return EscapeHtmlAttribute(s);
}

}  // namespace

// Compares just the fields that decide the tag of one level. Name, size and colour share a single
// FONT element, so a change in one of them means closing and reopening it with all three. A field
// added to a level belongs here and in both Wanted and Open.
bool THtmlInlineTags::Same(TLevel level, const THtmlInline& a, const THtmlInline& b) {
  switch (level) {
    case lLink: return a.Link == b.Link;
    case lBackground: return a.Background == b.Background;
    case lFont: return a.FontName == b.FontName && a.FontSize == b.FontSize && a.Color == b.Color;
    case lBold: return a.Bold == b.Bold;
    case lItalic: return a.Italic == b.Italic;
    case lUnderline: return a.Underline == b.Underline;
    case lStrikeOut: return a.StrikeOut == b.StrikeOut;
    case lBaseline: return a.Baseline == b.Baseline;
    case lCount: break;
  }
  return true;
}

// Tells whether the level needs a tag at all. An empty link or font name, size 0, clNone and
// tbRegular mean that nothing is set.
bool THtmlInlineTags::Wanted(TLevel level, const THtmlInline& format) {
  switch (level) {
    case lLink: return !format.Link.empty();
    case lBackground: return format.Background != clNone;
    case lFont: return !format.FontName.empty() || format.FontSize != 0 || format.Color != clNone;
    case lBold: return format.Bold;
    case lItalic: return format.Italic;
    case lUnderline: return format.Underline;
    case lStrikeOut: return format.StrikeOut;
    case lBaseline: return format.Baseline != tbRegular;
    case lCount: break;
  }
  return false;
}

// Writes the start tag without recording it; Change does that. Call it only for a level that
// Wanted accepts: otherwise a font with nothing set gives a bare FONT tag, and a regular baseline
// gives SUB.
void THtmlInlineTags::Open(std::u16string& out, TLevel level, const THtmlInline& format) {
  switch (level) {
    case lLink:
      out += u"<A href=\"";
      out += HrefValue(format.Link);
      out += u"\">";
      break;
    case lBackground:
      out += u"<SPAN style=\"background-color:";
      AppendColorHTML(out, format.Background);
      out += u"\">";
      break;
    case lFont: {
      out += u"<FONT";
      if (!format.FontName.empty()) {
        out += u" face=\"";
        out += EscapeHtmlAttribute(format.FontName);
        out += u'"';
      }
      if (format.FontSize != 0) {
        out += u" style=\"font-size:";
        for (char c : std::to_string(format.FontSize)) out += static_cast<char16_t>(c);
        out += u"pt\"";
      }
      if (format.Color != clNone) {
        out += u" color=\"";
        AppendColorHTML(out, format.Color);
        out += u'"';
      }
      out += u'>';
      break;
    }
    case lBold: out += u"<B>"; break;
    case lItalic: out += u"<I>"; break;
    case lUnderline: out += u"<U>"; break;
    case lStrikeOut: out += u"<STRIKE>"; break;
    case lBaseline: out += format.Baseline == tbSuperScript ? u"<SUP>" : u"<SUB>"; break;
    case lCount: break;
  }
}

// FOpen is a stack whose level numbers rise towards the top, so testing the top entry is enough to
// find all levels at or inside from. Tags are closed innermost first. The baseline's end tag is
// chosen from FCurrent, which must therefore still hold the format the tags were opened with.
void THtmlInlineTags::CloseFrom(std::u16string& out, int from) {
  while (FOpenCount > 0 && FOpen[static_cast<size_t>(FOpenCount - 1)] >= from) {
    switch (FOpen[static_cast<size_t>(--FOpenCount)]) {
      case lLink: out += u"</A>"; break;
      case lBackground: out += u"</SPAN>"; break;
      case lFont: out += u"</FONT>"; break;
      case lBold: out += u"</B>"; break;
      case lItalic: out += u"</I>"; break;
      case lUnderline: out += u"</U>"; break;
      case lStrikeOut: out += u"</STRIKE>"; break;
      case lBaseline: out += FCurrent.Baseline == tbSuperScript ? u"</SUP>" : u"</SUB>"; break;
      case lCount: break;
    }
  }
}

void THtmlInlineTags::Change(std::u16string& out, const THtmlInline& format) {
  int first = 0;
  while (first < lCount && Same(static_cast<TLevel>(first), FCurrent, format)) ++first;
  // An unchanged format writes nothing, so neighbouring pieces of text share their tags.
  if (first == lCount) return;
  CloseFrom(out, first);
  for (int level = first; level < lCount; ++level) {
    if (!Wanted(static_cast<TLevel>(level), format)) continue;
    Open(out, static_cast<TLevel>(level), format);
    // Pushing in rising order keeps the stack sorted as CloseFrom expects, with no level on it
    // twice.
    FOpen[static_cast<size_t>(FOpenCount++)] = static_cast<TLevel>(level);
  }
  // Stored last, because CloseFrom needs the old format.
  FCurrent = format;
}

// The reset belongs to the closing: without it, a following Change to the same format would see no
// difference and open no tags.
void THtmlInlineTags::CloseAll(std::u16string& out) {
  CloseFrom(out, 0);
  FCurrent = {};
}

}  // namespace kest
