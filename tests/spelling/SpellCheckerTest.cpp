// The checker on hunspell: the word rules, finding dictionaries, the real
// en_US dictionary, a dictionary in a Latin-1 character set, and the
// personal word list that outlives the checker.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

#include "SpellingFixture.h"
#include "editor/platform/Utf.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellWords.h"

namespace kest::testing {
namespace {

// Tests how tokens are cut into words, how dictionaries and the personal word file are located,
// and what the checker answers from them. Folders and paths are worked out from environment
// variables, so tests set these through scoped objects before asking for a path or making a
// checker. Some tests write tiny dictionaries into temporary folders, while others need the
// installed en_US one. The personal list is the state that passes from one checker to the next,
// through its file.
std::vector<std::string> WordsIn(const std::u16string& token) {
  std::vector<std::string> words;
  for (const TTokenWord& word : WordsOfToken(token)) words.push_back(ToUtf8(token.substr(word.Start, word.Length)));
  return words;
}

// Looks anywhere in the list, because the order and number of suggestions depend on the dictionary
// in use.
bool Suggests(TSpellChecker& checker, const std::u16string& word, const std::u16string& expected) {
  const std::vector<std::u16string> suggestions = checker.Suggest(word);
  return std::find(suggestions.begin(), suggestions.end(), expected) != suggestions.end();
}

// Writes a dictionary of the given bytes into folder.
void WriteDictionary(const QString& folder, const QString& name, const QByteArray& aff, const QByteArray& dic) {
  // ASSERT macros return from the enclosing function, so this helper has to be void. A failure
  // ends the helper and fails the test, but the calling test runs on.
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const auto& [suffix, bytes] : {std::pair{QStringLiteral(".aff"), aff}, std::pair{QStringLiteral(".dic"), dic}}) {
    QFile file(folder + QLatin1Char('/') + name + suffix);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes go out unchanged, so they must already be in the character set that the .aff text
    // names.
    file.write(bytes);
  }
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, which then fails the caller's comparison.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SpellWordsTest, TokensAreCutIntoWordsOfLettersAndDigits) {
  // An apostrophe counts inside a word but not around it, while hyphens and full stops split. A
  // combining accent stays with its letter. Start and Length count UTF-16 units: the emoji takes
  // two, so "ab" after it starts at 2.
  const std::vector<std::pair<std::u16string, std::vector<std::string>>> cases{
      {u"teh!", {"teh"}},
      {u"don't", {"don't"}},
      {u"l\u2019homme", {"l\u2019homme"}},
      {u"'quoted'", {"quoted"}},
      {u"well-known", {"well", "known"}},
      {u"e.g.", {"e", "g"}},
      {u"(x2y),", {"x2y"}},
      {u"na\u00EFve Stra\u00DFe", {"na\u00EFve", "Stra\u00DFe"}},
      {u"e\u0301t\u00E9", {"e\u0301t\u00E9"}},
      {u"\u00ABmot\u00BB\u2026", {"mot"}},
      {u"\U0001F600ab", {"ab"}},
      {u"--", {}},
  };
  for (const auto& [token, words] : cases) EXPECT_EQ(WordsIn(token), words) << ToUtf8(token);
}

TEST(SpellWordsTest, AddressesDigitsAndSingleLettersAreNotChecked) {
  // The scheme may be in capitals and the address may stand in brackets. A mail address needs text
  // on both sides of the @ but no dot after it, which is why "@home" and "home@" below are
  // ordinary tokens.
  for (const char16_t* address :
       {u"http://exampel.com/teh", u"MAILTO:teh@x", u"(www.exampel.com)", u"teh@exampel.org", u"someone@exampel"})
    EXPECT_TRUE(IsAddressToken(address)) << ToUtf8(address);
  for (const char16_t* token : {u"teh", u"@home", u"home@", u"3.5"})
    EXPECT_FALSE(IsAddressToken(token)) << ToUtf8(token);
  // Cutting keeps a token like "x2y" as one word; it is this later step that leaves out words with
  // digits. U+0663 is an Arabic-Indic digit, so the rule is not limited to 0 to 9.
  for (const char16_t* word : {u"abc123", u"x", u"\u0663ab"}) EXPECT_FALSE(IsCheckedWord(word)) << ToUtf8(word);
  for (const char16_t* word : {u"ab", u"teh"}) EXPECT_TRUE(IsCheckedWord(word)) << ToUtf8(word);
}

TEST(SpellCheckerTest, FindsDictionariesInTheDataFolders) {
  QTemporaryDir home;
  QTemporaryDir shared;
  // A .dic file starts with a word count, followed by one word per line.
  WriteDictionary(home.path() + "/hunspell", "bb_BB", "SET UTF-8\n", "1\nbee\n");
  WriteDictionary(shared.path() + "/hunspell", "aa_AA", "SET UTF-8\n", "1\naa\n");
  // Not spelling dictionaries: an .aff alone, hyphenation patterns.
  QFile(shared.path() + "/hunspell/cc_CC.aff").open(QIODevice::WriteOnly);
  // Both files exist here, so the pair can be told from a spelling dictionary only by its name.
  WriteDictionary(shared.path() + "/hunspell", "hyph_aa_AA", "", "");
  const TScopedEnvironment dataHome("XDG_DATA_HOME", home.path().toUtf8());
  // The relative entry must be dropped; it does not appear in the folders expected below.
  const TScopedEnvironment dataDirs("XDG_DATA_DIRS", (shared.path() + ":relative/folder").toUtf8());

  const std::vector<std::string> folders = TSpellChecker::DictionaryFolders();
  // The user's folder comes first, then the shared ones, and the system folder is added last
  // although neither variable names it.
  EXPECT_EQ(folders, (std::vector<std::string>{(home.path() + "/hunspell").toStdString(),
                                               (shared.path() + "/hunspell").toStdString(), "/usr/share/hunspell"}));
  const std::vector<std::string> languages = TSpellChecker::AvailableLanguages();
  // The machine may have more dictionaries installed, so names are looked up one by one instead of
  // comparing the whole list.
  for (const char* name : {"aa_AA", "bb_BB", "en_US"})
    EXPECT_NE(std::find(languages.begin(), languages.end(), name), languages.end()) << name;
  for (const char* name : {"cc_CC", "hyph_aa_AA"})
    EXPECT_EQ(std::find(languages.begin(), languages.end(), name), languages.end()) << name;
  EXPECT_TRUE(std::is_sorted(languages.begin(), languages.end()));
  // The user's own dictionary is loaded from its folder.
  TSpellChecker checker("bb_BB", "", folders);
  ASSERT_TRUE(checker.HasDictionary());
  EXPECT_TRUE(checker.Check(u"bee"));
  EXPECT_FALSE(checker.Check(u"bea"));
}

TEST(SpellCheckerTest, ALanguageFindsTheDictionaryThatServesIt) {
  QTemporaryDir data;
  const QString folder = data.path() + "/hunspell";
  // Empty word lists will do, since only the file names matter for the search.
  for (const char* name : {"de_AT", "de_DE", "en_GB", "en_US"}) WriteDictionary(folder, name, "SET UTF-8\n", "0\n");
  const std::vector<std::string> folders{folder.toStdString()};
  // A hyphen works as an underscore, and an encoding or @ suffix is cut off. A bare "de" takes
  // de_DE although de_AT sorts first; "en" has no such namesake and takes en_GB, the first in
  // order. A language with a region never falls back to another region, so "en_ZA" finds nothing.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"de_DE", "de_DE"}, {"de-AT", "de_AT"}, {"en_US.UTF-8", "en_US"}, {"en_GB@euro", "en_GB"},
      {"de", "de_DE"},    {"en", "en_GB"},    {"en_ZA", ""},            {"xx_XX", ""},
      {"", ""},
  };
  for (const auto& [language, dictionary] : cases)
    EXPECT_EQ(TSpellChecker::FindDictionary(language, folders), dictionary) << language;
}

TEST(SpellCheckerTest, ThePersonalListLivesInTheUsersConfigurationFolder) {
  {
    const TScopedEnvironment config("XDG_CONFIG_HOME", "/config");
    EXPECT_EQ(TSpellChecker::PersonalWordsPath("en_US"), "/config/kest/words-en_US.txt");
  }
  const TScopedEnvironment home("HOME", "/home/someone");
  // An empty or relative value counts as unset, and the path falls back to .config under HOME.
  for (const char* config : {"", "relative"}) {
    const TScopedEnvironment variable("XDG_CONFIG_HOME", config);
    EXPECT_EQ(TSpellChecker::PersonalWordsPath("en_US"), "/home/someone/.config/kest/words-en_US.txt") << config;
  }
  // The two dots and the slash each become an underscore, so a language name cannot lead out of
  // the folder.
  EXPECT_EQ(TSpellChecker::PersonalWordsPath("../x"), "/home/someone/.config/kest/words-___x.txt");
}

TEST(SpellCheckerTest, TheEnglishDictionaryChecksAndSuggests) {
  // Gives the test its own configuration folder, so that a personal word list on the machine
  // cannot change the answers.
  const TConfigHome config;
  TSpellChecker checker("en_US");
  ASSERT_TRUE(checker.HasDictionary()) << "the tests need the en_US dictionary (hunspell-en-us)";
  EXPECT_EQ(checker.Dictionary(), "en_US");
  const std::vector<std::pair<std::u16string, bool>> cases{
      {u"the", true},     {u"The", true},      {u"THE", true},         {u"teh", false},
      {u"don't", true},   {u"don\u2019t", true}, {u"recieve", false},  {u"receive", true},
  };
  for (const auto& [word, right] : cases) EXPECT_EQ(checker.Check(word), right) << ToUtf8(word);
  EXPECT_TRUE(Suggests(checker, u"teh", u"the"));
  EXPECT_TRUE(Suggests(checker, u"recieve", u"receive"));
  EXPECT_LE(checker.Suggest(u"teh", 3).size(), 3U);
}

TEST(SpellCheckerTest, ADictionaryInLatin1ReadsAndSuggestsTheEditorsText) {
  QTemporaryDir data;
  WriteDictionary(data.path(), "xx_LATIN", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xE7\xE9\xEF\n",
                  "3\ncaf\xE9\nna\xEFve\nsoup\xE7on\n");
  TSpellChecker checker("xx_LATIN", "", {data.path().toStdString()});
  ASSERT_TRUE(checker.HasDictionary());
  EXPECT_EQ(checker.Encoding(), "ISO8859-1");
  EXPECT_TRUE(checker.Check(u"caf\u00E9"));
  EXPECT_TRUE(checker.Check(u"na\u00EFve"));
  EXPECT_FALSE(checker.Check(u"cafe"));
  // A character the set cannot hold is in no word of it.
  EXPECT_FALSE(checker.Check(u"caf\u20AC"));
  EXPECT_TRUE(Suggests(checker, u"cafe", u"caf\u00E9"));
  EXPECT_TRUE(Suggests(checker, u"soupcon", u"soup\u00E7on"));
}

TEST(SpellCheckerTest, AddedWordsOutliveTheCheckerAndIgnoredOnesDoNot) {
  // Declared outside the block so that the folder outlives the first checker and the restarted one
  // reads the same file.
  const TConfigHome config;
  {
    TSpellChecker checker("en_US");
    ASSERT_TRUE(checker.HasDictionary());
    EXPECT_EQ(checker.PersonalPath(), config.WordsFile("en_US").toStdString());
    EXPECT_FALSE(checker.Check(u"kestrelish"));
    const uint64_t generation = checker.Generation();
    EXPECT_TRUE(checker.AddToPersonal(u"kestrelish"));
    // Adding a word twice succeeds both times, yet the file compared below holds it once.
    EXPECT_TRUE(checker.AddToPersonal(u"kestrelish"));
    EXPECT_TRUE(checker.AddToPersonal(u"\u00FCberkest"));
    // Only growth is asked for, not a step of one per added word.
    EXPECT_GT(checker.Generation(), generation);
    EXPECT_TRUE(checker.Check(u"kestrelish"));
    // The dictionary took it: its capitalised form is right too.
    EXPECT_TRUE(checker.Check(u"Kestrelish"));
    checker.Ignore(u"zzyzxq");
    EXPECT_TRUE(checker.Check(u"zzyzxq"));
  }
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the "be" of
  // "berkest" would join \xBC.
  EXPECT_EQ(ReadAll(config.WordsFile("en_US")), QByteArray("kestrelish\n\xC3\xBC" "berkest\n"));
  TSpellChecker restarted("en_US");
  EXPECT_TRUE(restarted.Check(u"kestrelish"));
  EXPECT_TRUE(restarted.Check(u"\u00FCberkest"));
  EXPECT_FALSE(restarted.Check(u"zzyzxq"));
}

TEST(SpellCheckerTest, AListThatCannotBeWrittenStillTakesTheWordForTheSession) {
  QTemporaryDir folder;
  // The configuration folder is a file: nothing can be made inside it.
  const QString blocked = folder.path() + "/file";
  // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
  // the statement.
  QFile(blocked).open(QIODevice::WriteOnly);
  const TScopedEnvironment config("XDG_CONFIG_HOME", blocked.toUtf8());
  TSpellChecker checker("en_US");
  // False reports the failed write, not a refused word: the check below still accepts it.
  EXPECT_FALSE(checker.AddToPersonal(u"kestrelish"));
  EXPECT_FALSE(checker.LastError().empty());
  EXPECT_TRUE(checker.Check(u"kestrelish"));
}

TEST(SpellCheckerTest, EditorsOfOneLanguageShareTheirChecker) {
  const TConfigHome config;
  std::shared_ptr<TSpellChecker> first = TSpellChecker::Shared("en_US");
  EXPECT_EQ(TSpellChecker::Shared("en-US"), first);
  const std::weak_ptr<TSpellChecker> gone = first;
  // This was the last owner. That the checker expires shows that Shared keeps no owning reference
  // of its own.
  first.reset();
  EXPECT_TRUE(gone.expired());
  // Even a language without a dictionary gets a checker object, not null, and that checker accepts
  // a misspelling such as "teh".
  const std::shared_ptr<TSpellChecker> none = TSpellChecker::Shared("xx_XX");
  EXPECT_FALSE(none->HasDictionary());
  EXPECT_TRUE(none->Check(u"teh"));
}

}  // namespace
}  // namespace kest::testing
