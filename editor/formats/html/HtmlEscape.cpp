// The writer's escaping table.
#include "editor/formats/html/HtmlEscape.h"

#include <array>
#include <string>

#include "editor/platform/Utf.h"

namespace kest {
namespace {

// Turns UTF-16 text into HTML text in a single pass, copying runs of plain ASCII whole and
// replacing the other characters by rule, by table or by number. Both text writers share the loop
// in AppendEscaped and differ just in its two callbacks: one writes a fixed form for a space, the
// other picks the form from a THtmlSpaces that the caller carries from piece to piece. Attribute
// values take a separate, smaller path that leaves spaces and accented letters alone.
struct TEscape {
  char16_t Character;
  std::u16string_view Reference;
};

// In the order they are replaced; each character appears once.
constexpr std::array kEscapes{
    TEscape{u'\u00E9', u"&eacute;"}, TEscape{u'\u00E8', u"&egrave;"}, TEscape{u'\u00EB', u"&euml;"},
    TEscape{u'\u00EA', u"&ecirc;"},  TEscape{u'\u00F3', u"&oacute;"}, TEscape{u'\u00F2', u"&ograve;"},
    TEscape{u'\u00F6', u"&ouml;"},   TEscape{u'\u00F4', u"&ocirc;"},  TEscape{u'\u00ED', u"&iacute;"},
    TEscape{u'\u00EC', u"&igrave;"}, TEscape{u'\u00EF', u"&iuml;"},   TEscape{u'\u00EE', u"&icirc;"},
    TEscape{u'\u00FA', u"&uacute;"}, TEscape{u'\u00F9', u"&ugrave;"}, TEscape{u'\u00FC', u"&uuml;"},
    TEscape{u'\u00FB', u"&ucirc;"},  TEscape{u'\u00E1', u"&aacute;"}, TEscape{u'\u00E0', u"&agrave;"},
    TEscape{u'\u00E4', u"&auml;"},   TEscape{u'\u00E2', u"&acirc;"},  TEscape{u'\u00C9', u"&Eacute;"},
    TEscape{u'\u00C8', u"&Egrave;"}, TEscape{u'\u00CB', u"&Euml;"},   TEscape{u'\u00CA', u"&Ecirc;"},
    TEscape{u'\u00D3', u"&Oacute;"}, TEscape{u'\u00D2', u"&Ograve;"}, TEscape{u'\u00D6', u"&Ouml;"},
    TEscape{u'\u00D4', u"&Ocirc;"},  TEscape{u'\u00CD', u"&Iacute;"}, TEscape{u'\u00CC', u"&Igrave;"},
    TEscape{u'\u00CF', u"&Iuml;"},   TEscape{u'\u00CE', u"&Icirc;"},  TEscape{u'\u00DA', u"&Uacute;"},
    TEscape{u'\u00D9', u"&Ugrave;"}, TEscape{u'\u00DC', u"&Uuml;"},   TEscape{u'\u00DB', u"&Ucirc;"},
    TEscape{u'\u00C1', u"&Aacute;"}, TEscape{u'\u00C0', u"&Agrave;"}, TEscape{u'\u00C4', u"&Auml;"},
    TEscape{u'\u00C2', u"&Acirc;"},  TEscape{u'\u00E7', u"&ccedil;"}, TEscape{u'\u00C7', u"&Ccedil;"},
    TEscape{u'\u00F8', u"&oslash;"}, TEscape{u'\u00D8', u"&Oslash;"}, TEscape{u'\u00E5', u"&aring;"},
    TEscape{u'\u00C5', u"&Aring;"},  TEscape{u'\u00AE', u"&reg;"},    TEscape{u'\u20AC', u"&euro;"},
    TEscape{u'\u00AB', u"&laquo;"},  TEscape{u'\u00BB', u"&raquo;"},  TEscape{u'\u00E3', u"&atilde;"},
    TEscape{u'\u00C3', u"&Atilde;"}, TEscape{u'\u00F5', u"&otilde;"}, TEscape{u'\u00D5', u"&Otilde;"},
    TEscape{u'\u2122', u"&trade;"},  TEscape{u'\u00A7', u"&sect;"},   TEscape{u'\u00B6', u"&para;"},
    TEscape{u'\u00DF', u"&szlig;"},  TEscape{u'\u00A3', u"&pound;"},  TEscape{u'$', u"&#36;"},
    TEscape{u'\u2030', u"&permil;"}, TEscape{u'\'', u"&#39;"},        TEscape{u'\u00A5', u"&yen;"},
    TEscape{u'\u00A4', u"&curren;"}, TEscape{u'\u00A2', u"&cent;"},   TEscape{u'\u00B1', u"&plusmn;"},
    TEscape{u'\u00A1', u"&iexcl;"},  TEscape{u'\u00B0', u"&deg;"},    TEscape{u'\u00FD', u"&#x00FD;"},
    TEscape{u'\u00DD', u"&#221;"},   TEscape{u'\u00BC', u"&frac14;"}, TEscape{u'\u00BD', u"&frac12;"},
    TEscape{u'\u00BE', u"&frac34;"}, TEscape{u'\u00C6', u"&AElig;"},  TEscape{u'\u00E6', u"&aelig;"},
    TEscape{u'\u00D1', u"&Ntilde;"}, TEscape{u'\u00F1', u"&ntilde;"}, TEscape{u'\u00D0', u"&ETH;"},
};

// Writes a decimal reference: 0x1F600 becomes "&#128512;".
void AppendNumber(std::u16string& out, uint32_t value) {
  out += u"&#";
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
  out += u';';
}

// The escaping loop; spaces go through writeSpace(index), every other
// character through wroteOther().
template <class TWriteSpace, class TWroteOther>
void AppendEscaped(std::u16string& out, std::u16string_view text, TWriteSpace writeSpace, TWroteOther wroteOther) {
  // ASCII that needs no reference and starts none of the replaced sequences.
  const auto plain = [](char16_t c) {
    // "*" and "(" are held back because they may begin "*amp;" or "(c)", and "$" and the
    // apostrophe because the table has references for them. Another ASCII character added to the
    // table must be excluded here and in the ASCII branch further down, or the table is never
    // searched for it.
    return c < 0x80 && c != u'&' && c != u'*' && c != u'"' && c != u'<' && c != u'>' && c != u' ' && c != u'(' &&
           c != u'$' && c != u'\'';
  };
  for (size_t i = 0; i < text.size(); ++i) {
    // A run of plain characters goes in as one piece.
    size_t end = i;
    while (end < text.size() && plain(text[end])) ++end;
    // One wroteOther call does for the whole run, since the callbacks only clear flags. Unless the
    // text ends here, the character that stopped the run is handled below in the same turn.
    if (end > i) {
      out.append(text.data() + i, end - i);
      wroteOther();
      i = end;
      if (i == text.size()) break;
    }
    const char16_t c = text[i];
    // The callback gets the index so that it can tell whether this space is the last character of
    // the text.
    if (c == u' ') {
      writeSpace(i);
      continue;
    }
    wroteOther();
    // The replacements are done one after the other on the whole text; the
    // references they make consist of ASCII letters, digits, "&", "#" and
    // ";", which no later step touches, so one pass gives the same result.
    if (c == u'&' || (c == u'*' && text.substr(i, 5) == u"*amp;")) {
      // Text that already holds "&amp;" becomes "&amp;amp;", so it is shown as typed. "*amp;" is
      // five characters: four are skipped here and the loop steps over the fifth.
      out += u"&amp;";
      if (c == u'*') i += 4;
    } else if (c == u'"') {
      out += u"&quot;";
    } else if (c == u'<') {
      out += u"&lt;";
    } else if (c == u'>') {
      out += u"&gt;";
    } else if (c == u'(' && text.substr(i, 3) == u"(c)") {
      out += u"&copy;";
      i += 2;
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // low half is then skipped so that it gets no reference of its own.
      AppendNumber(out, 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if (c < 0x80 && c != u'$' && c != u'\'') {
      // A "*" or "(" that began no sequence ends up here and is written unchanged.
      out += c;
    } else {
      bool named = false;
      // The table comes before the numeric rule because some of its characters, such as the euro
      // sign at U+20AC, lie above 256 and would otherwise get a number.
      for (const TEscape& e : kEscapes) {
        if (e.Character == c) {
          out += e.Reference;
          named = true;
          break;
        }
      }
      if (named) continue;
      // U+0101 becomes "&#257;", while U+0100 and the characters below it that the table lacks,
      // such as U+00A9, are written as they are.
      if (c > 256) AppendNumber(out, c);
      else out += c;
    }
  }
}

}  // namespace

std::u16string EscapeHtmlText(std::u16string_view text, bool spaceAsNbsp) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 4);
  AppendEscapedHtmlText(out, text, spaceAsNbsp);
  return out;
}

void AppendEscapedHtmlText(std::u16string& out, std::u16string_view text, bool spaceAsNbsp) {
  AppendEscaped(
      out, text, [&](size_t) { out += spaceAsNbsp ? u"&nbsp;" : u" "; }, [] {});
}

// The caller passes the same spaces object for all pieces of a paragraph and a fresh one for the
// next. endsParagraph must come with the piece that holds the last character, since a space
// already written is not revised. As a whole paragraph, "a  b " becomes "a &nbsp;b&nbsp;".
void AppendEscapedParagraphText(std::u16string& out, std::u16string_view text, THtmlSpaces& spaces,
                                bool endsParagraph) {
  AppendEscaped(
      out, text,
      [&](size_t i) {
        const bool kept = spaces.LineStart || spaces.AfterSpace || (endsParagraph && i + 1 == text.size());
        out += kept ? u"&nbsp;" : u" ";
        spaces.LineStart = false;
        // A no-break space does not count as an ordinary one, so a long run alternates between the
        // two forms and a browser can still break the line within it.
        spaces.AfterSpace = !kept;
      },
      [&] {
        spaces.LineStart = false;
        spaces.AfterSpace = false;
      });
}

// Looks at each input character once, so the "&" of a reference it has just written is not escaped
// again.
std::u16string EscapeHtmlAttribute(std::u16string_view value) {
  std::u16string out;
  for (char16_t c : value) {
    if (c == u'&') out += u"&amp;";
    else if (c == u'"') out += u"&quot;";
    else if (c == u'<') out += u"&lt;";
    else out += c;
  }
  return out;
}

}  // namespace kest
