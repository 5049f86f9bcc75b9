// Our HTML of a document with every kind of element as other programs parse
// it: tags nest (a paragraph's and an item's tags close before it does), and
// html5lib, which parses as browsers do, finds no parse error.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor/engine/ElementKinds.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

// Styled runs with single, double and edge spaces, a link, alignments, a
// bulleted and a numbered list, a tab, a picture, a rule, an indent and
// empty paragraphs, the last one at the end.
void LoadEveryElement(TTestEditor& editor) {
  editor.Font.Name = u"Arial";
  editor.Font.SetSize(10);
  editor.Color = clWhite;
  LoadDocument(editor,
               Indented(" |{b}bold| |{i}italic| |{b}{u}under|{s}struck|  two  spaces |{size:14}big "
                        "|{textcolor:255}red|{color:65535} marked|{sup}up|{sub}down|{url:https://example.org/?a=1&b=2}"
                        "a link|\n|\n|{center}centred|{center}\n|{right}{b}right|{right}\n|<start>|<bullet>|{i}one|\n|"
                        "<bullet>|two |<end>|\n|<start>|<bullet>|first|\n|<bullet>|second|<end>|\n|a|<tab>|b "
                        "|<pic:10x20>|\n|<line>|\n|{indent:40}indented|{indent:40}\n|\n"));
  int lists = 0;
  for (auto& e : editor.Context().Content) {
    lists += IsListStart(e.get());
    if (auto* bullet = dynamic_cast<TBulletElement*>(e.get()); bullet != nullptr && lists == 2) bullet->Type = btNumber;
    if (e->Style().Font.Name == TFont().Name) e->EditStyle()->Font.Name = u"Arial";
    if (e->Style().Font.Height == 0) e->EditStyle()->Font.SetSize(10);
  }
  editor.HTMLImages = THTMLImageGeneration::igInline;
}

// Empty when every end tag closes the innermost open element (a paragraph
// left open at the end of the body aside, as HTML allows), else where not.
std::string NestingFault(const std::string& html) {
  std::vector<std::string> open;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    size_t end = at + 1;
    while (end < html.size() &&
           (std::isalnum(static_cast<unsigned char>(html[end])) || html[end] == '/' || html[end] == '!'))
      ++end;
    const std::string name = html.substr(at + 1, end - at - 1);
    if (name.empty() || name[0] == '!' || name == "BR" || name == "IMG" || name == "HR") continue;
    if (name[0] != '/') {
      open.push_back(name);
      continue;
    }
    if (name == "/BODY" && !open.empty() && open.back() == "P") open.pop_back();
    if (open.empty() || "/" + open.back() != name)
      return name + " at " + std::to_string(at) + " closes " + (open.empty() ? "nothing" : open.back());
    open.pop_back();
  }
  return open.empty() ? "" : open.back() + " is never closed";
}

TEST(HtmlWellFormedTest, TagsNestWithOrWithoutNbsp) {
  TTestEditor editor;
  LoadEveryElement(editor);
  for (const bool nbsp : {false, true}) {
    editor.SpaceAsNbsp = nbsp;
    const std::string html = ToUtf8(ContentAsHTML(editor));
    EXPECT_EQ(NestingFault(html), "") << html;
    EXPECT_EQ(html.find("color=\"#000000\""), std::string::npos) << "runs in the default colour carry none";
  }
}

// The script's output (standard error joined) and exit status.
std::pair<int, std::string> RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, output};
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(HtmlWellFormedTest, Html5ParserFindsNoError) {
  TTestEditor editor;
  LoadEveryElement(editor);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kest-html5-" + std::to_string(::getpid()) + ".html");
  const std::string html = ToUtf8(ContentAsHTML(editor));
  std::ofstream(file, std::ios::binary) << html;
  const auto [status, output] =
      RunCommand(KEST_SOURCE_DIR "/tests/formats/html/parse_html5.py '" + file.string() + "'");
  std::filesystem::remove(file);
  if (status == 77) GTEST_SKIP() << output;
  EXPECT_EQ(status, 0) << output << html;
  EXPECT_EQ(output, "");
}

}  // namespace
}  // namespace kest::testing
