// A spell checker on a hunspell dictionary: which dictionaries are
// installed, checking words and suggesting corrections, the user's
// personal word list and the words ignored for the session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Hunspell;

namespace kest {

class TSpellChecker {
 public:
  // The folders searched for dictionaries (a "<name>.aff" with its
  // "<name>.dic"), first match wins: $XDG_DATA_HOME/hunspell (by default
  // ~/.local/share/hunspell), hunspell under each folder of $XDG_DATA_DIRS
  // (by default /usr/local/share and /usr/share), and /usr/share/hunspell.
  [[nodiscard]] static std::vector<std::string> DictionaryFolders();
  // The names of the dictionaries in folders ("en_US", "de_DE", ...),
  // sorted, each once.
  [[nodiscard]] static std::vector<std::string> AvailableLanguages(
      const std::vector<std::string>& folders = DictionaryFolders());
  // The dictionary that serves language: the name itself; with '-' read
  // as '_' and without an encoding or modifier ("de-DE", "de_DE.UTF-8");
  // for a bare language ("de") the dictionary of its own country (de_DE),
  // else its first regional one. "" when none is installed.
  [[nodiscard]] static std::string FindDictionary(std::string_view language,
                                                  const std::vector<std::string>& folders = DictionaryFolders());
  // The personal word list of a dictionary: words-<name>.txt in the kest
  // folder of the user's configuration folder, $XDG_CONFIG_HOME (by
  // default ~/.config). A UTF-8 file, one word a line. "" without a home.
  [[nodiscard]] static std::string PersonalWordsPath(const std::string& dictionary);

  // Loads the dictionary that serves language (FindDictionary) and the
  // words of the personal list at personalPath ("" keeps no list). Without
  // a dictionary the checker finds every word right.
  explicit TSpellChecker(std::string_view language, const std::vector<std::string>& folders = DictionaryFolders());
  TSpellChecker(std::string_view language, std::string personalPath, const std::vector<std::string>& folders);
  ~TSpellChecker();
  TSpellChecker(const TSpellChecker&) = delete;
  TSpellChecker& operator=(const TSpellChecker&) = delete;

  // One checker per dictionary and personal list for the whole program,
  // shared by the editors that check in that language while any of them
  // holds it. From the thread the editors live in only.
  [[nodiscard]] static std::shared_ptr<TSpellChecker> Shared(std::string_view language);

  // Whether a dictionary was loaded.
  [[nodiscard]] bool HasDictionary() const noexcept { return FDictionary != nullptr; }
  // The loaded dictionary's name; "" without one.
  [[nodiscard]] const std::string& Dictionary() const noexcept { return FName; }
  // The character set the dictionary declares (hunspell's SET).
  [[nodiscard]] const std::string& Encoding() const noexcept { return FEncoding; }
  [[nodiscard]] const std::string& PersonalPath() const noexcept { return FPersonalPath; }

  // Whether word is spelt right: in the dictionary, the personal list or
  // the ignored words. A typographic apostrophe counts as a straight one.
  [[nodiscard]] bool Check(std::u16string_view word);
  // The dictionary's suggestions for word, at most limit, best first.
  [[nodiscard]] std::vector<std::u16string> Suggest(std::u16string_view word, size_t limit = 7);
  // Takes word into the personal list: it counts as right from now on, and
  // is appended to the list's file (the folder is made when missing).
  // False, with LastError() saying why, when the file could not be
  // written; the word still counts as right for this session.
  bool AddToPersonal(const std::u16string& word);
  // Takes word as right until the program ends; nothing is written.
  void Ignore(const std::u16string& word);
  // Grows whenever a word that was wrong may have become right.
  [[nodiscard]] uint64_t Generation() const noexcept { return FGeneration; }
  [[nodiscard]] const std::string& LastError() const noexcept { return FLastError; }

 private:
  class TEncoder;
  void Load(std::string_view language, const std::vector<std::string>& folders);
  void ReadPersonalWords();
  [[nodiscard]] bool CheckInDictionary(std::u16string_view word);
  // Takes word into the dictionary and the personal words (no file).
  void AcceptPersonal(const std::u16string& word);

  std::unique_ptr<Hunspell> FDictionary;
  std::unique_ptr<TEncoder> FEncoder;
  std::string FName;
  std::string FEncoding;
  std::string FPersonalPath;
  std::unordered_set<std::u16string> FPersonal;
  std::unordered_set<std::u16string> FIgnored;
  // Answers given, so that reading a document again costs lookups.
  std::unordered_map<std::u16string, bool> FAnswers;
  uint64_t FGeneration = 0;
  std::string FLastError;
};

}  // namespace kest
