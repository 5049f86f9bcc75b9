// The hunspell dictionaries: finding them, converting words to the
// character set a dictionary declares (UTF-8 directly, any other through
// iconv), and the personal and ignored words kept beside the dictionary.
#include "editor/spelling/SpellChecker.h"

#include <hunspell.hxx>
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "editor/platform/Utf.h"

namespace kest {

namespace {

namespace fs = std::filesystem;

// An unset variable and one set to nothing both come back as "", so callers need only one test and
// never build a string from null.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// An environment folder counts only when absolute, as the XDG rules say.
bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Both halves must be regular files. The error_code overloads turn a missing or unreadable folder
// into false where the plain ones would throw.
bool HoldsDictionary(const std::string& folder, const std::string& name) {
  std::error_code error;
  return fs::is_regular_file(fs::path(folder) / (name + ".aff"), error) &&
         fs::is_regular_file(fs::path(folder) / (name + ".dic"), error);
}

// The name iconv knows a hunspell SET by.
std::string IconvName(std::string name) {
  // Matching is done on the upper-cased name, so the case used in the SET line does not matter.
  // "ISO8859-1" becomes "ISO-8859-1", "microsoft-cp1251" becomes "CP1251", and "TIS620-2533" loses
  // its suffix and becomes "TIS-620". Any other name goes to iconv upper-cased but otherwise
  // unchanged.
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (upper.rfind("ISO8859-", 0) == 0) return "ISO-8859-" + upper.substr(8);
  if (upper.rfind("MICROSOFT-CP", 0) == 0) return "CP" + upper.substr(12);
  if (upper.rfind("TIS620", 0) == 0) return "TIS-620";
  return upper;
}

bool IsUtf8(const std::string& name) {
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper == "UTF-8" || upper == "UTF8";
}

// Naming the byte order keeps iconv from writing a byte order mark or expecting one. Using the
// machine's own order lets char16_t buffers be passed to iconv as raw bytes.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

}  // namespace

// Words to and from the dictionary's character set.
class TSpellChecker::TEncoder {
 public:
  // For a UTF-8 dictionary no descriptor is opened. Otherwise either iconv_open may fail and leave
  // kNone, so IsValid() has to be asked before the first conversion.
  explicit TEncoder(const std::string& encoding) : FUtf8(IsUtf8(encoding)) {
    if (FUtf8) return;
    const std::string name = IconvName(encoding);
    FToDictionary = iconv_open(name.c_str(), kUtf16);
    FFromDictionary = iconv_open(kUtf16, name.c_str());
  }
  ~TEncoder() {
    if (FToDictionary != kNone) iconv_close(FToDictionary);
    if (FFromDictionary != kNone) iconv_close(FFromDictionary);
  }
  TEncoder(const TEncoder&) = delete;
  TEncoder& operator=(const TEncoder&) = delete;

  [[nodiscard]] bool IsValid() const noexcept { return FUtf8 || (FToDictionary != kNone && FFromDictionary != kNone); }

  // Nothing when the character set cannot hold every character of word.
  [[nodiscard]] std::optional<std::string> Encode(std::u16string_view word) const {
    if (FUtf8) {
      // A surrogate without its partner has no UTF-8 form, so such a word is refused. D83D
      // followed by DE00 passes as one pair, the inner ++i stepping over the low half; D83D alone,
      // or DE00 first, gives nullopt.
      for (size_t i = 0; i < word.size(); ++i) {
        const bool high = IsHighSurrogate(word[i]);
        if (high && i + 1 < word.size() && IsLowSurrogate(word[i + 1])) ++i;
        else if (high || IsLowSurrogate(word[i])) return std::nullopt;
      }
      return ToUtf8(word);
    }
    // Four bytes for each UTF-16 unit plus four spare for a closing shift sequence: a word of 5
    // units gets 24 bytes. Should that ever be too little, iconv reports an error and the word
    // counts as not encodable.
    std::string out(word.size() * 4 + 4, '\0');
    if (!Convert(FToDictionary, reinterpret_cast<const char*>(word.data()), word.size() * 2, out)) return std::nullopt;
    return out;
  }
  [[nodiscard]] std::u16string Decode(const std::string& bytes) const {
    if (FUtf8) return FromUtf8(bytes);
    std::string out(bytes.size() * 4 + 4, '\0');
    if (!Convert(FFromDictionary, bytes.data(), bytes.size(), out)) return {};
    // The converted bytes are copied into a u16string, two to a unit, since reading them in place
    // through a char16_t pointer would break the aliasing rules.
    std::u16string text(out.size() / 2, u'\0');
    std::memcpy(text.data(), out.data(), text.size() * 2);
    return text;
  }

 private:
  // The value iconv_open returns on failure. It must not reach iconv_close, hence the tests in the
  // destructor.
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

  // Converts size bytes at in into out (large enough), which is cut to
  // what was written; false on a character the target cannot hold.
  static bool Convert(iconv_t descriptor, const char* in, size_t size, std::string& out) {
    // The descriptor is used again for each word, and a failed conversion can leave it in the
    // middle of a shift state. This call puts it back to its initial state.
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    char* source = const_cast<char*>(in);
    char* target = out.data();
    size_t left = out.size();
    if (iconv(descriptor, &source, &size, &target, &left) == static_cast<size_t>(-1)) return false;
    // A call without input writes whatever sequence a stateful character set needs to return to
    // its initial state; it must come before the size is taken.
    if (iconv(descriptor, nullptr, nullptr, &target, &left) == static_cast<size_t>(-1)) return false;
    // left counts the unused bytes: with a buffer of 24 and 19 left, the result is cut to 5.
    out.resize(out.size() - left);
    return true;
  }

  bool FUtf8;
  iconv_t FToDictionary = kNone;
  iconv_t FFromDictionary = kNone;
};

std::vector<std::string> TSpellChecker::DictionaryFolders() {
  std::vector<std::string> folders;
  // Keeps the first occurrence of a folder, so the order of the calls below is the search order.
  // With the default data folders, the closing add of /usr/share/hunspell changes nothing.
  const auto add = [&folders](const std::string& folder) {
    if (IsAbsolute(folder) && std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  };
  std::string dataHome = Environment("XDG_DATA_HOME");
  if (!IsAbsolute(dataHome) && IsAbsolute(Environment("HOME"))) dataHome = Environment("HOME") + "/.local/share";
  if (IsAbsolute(dataHome)) add(dataHome + "/hunspell");
  std::string dataDirs = Environment("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  // Splits at the colons. "/a:/b" has size 5: the pieces start at 0 and 3, then start becomes 6
  // and the loop ends. An empty piece, as after a trailing colon, is dropped by IsAbsolute.
  for (size_t start = 0; start <= dataDirs.size();) {
    size_t end = dataDirs.find(':', start);
    if (end == std::string::npos) end = dataDirs.size();
    std::string folder = dataDirs.substr(start, end - start);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (IsAbsolute(folder)) add(folder + "/hunspell");
    start = end + 1;
  }
  add("/usr/share/hunspell");
  return folders;
}

std::vector<std::string> TSpellChecker::AvailableLanguages(const std::vector<std::string>& folders) {
  std::set<std::string> names;
  for (const std::string& folder : folders) {
    std::error_code error;
    // A folder that does not exist sets error and is passed over without an exception; error is
    // local to each round, so the remaining folders are still read.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (path.extension() != ".aff") continue;
      const std::string name = path.stem().string();
      // Hyphenation patterns and thesauri share some folders; they are no
      // spelling dictionaries.
      if (name.rfind("hyph_", 0) == 0 || name.rfind("th_", 0) == 0) continue;
      if (HoldsDictionary(folder, name)) names.insert(name);
    }
  }
  return {names.begin(), names.end()};
}

std::string TSpellChecker::FindDictionary(std::string_view language, const std::vector<std::string>& folders) {
  // Cuts at the first '.' or '@', or keeps everything when there is neither: "de-DE.UTF-8" becomes
  // "de-DE" here and "de_DE" on the next line.
  std::string name(language.substr(0, language.find_first_of(".@")));
  std::replace(name.begin(), name.end(), '-', '_');
  if (name.empty()) return {};
  const std::vector<std::string> names = AvailableLanguages(folders);
  if (std::find(names.begin(), names.end(), name) != names.end()) return name;
  // Only a bare language falls back to a region. A name with a region that is not installed gives
  // "", never another country's spelling.
  if (name.find('_') == std::string::npos) {
    // The language's own country first ("de" is de_DE), else the first.
    std::string own = name + "_";
    for (const char c : name) own += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(names.begin(), names.end(), own) != names.end()) return own;
    // For "en" the guess "en_EN" normally matches nothing, so the first name in sorted order is
    // taken, such as en_AU before en_US. The underscore in the prefix keeps a short code from
    // matching a longer one that begins with the same letters.
    for (const std::string& candidate : names)
      if (candidate.rfind(name + "_", 0) == 0) return candidate;
  }
  return {};
}

std::string TSpellChecker::PersonalWordsPath(const std::string& dictionary) {
  if (dictionary.empty()) return {};
  // The name becomes part of a file name: only its plain characters.
  std::string safe;
  // Separators and dots become '_', so the name cannot lead out of the folder: "../x" turns into
  // "___x".
  for (const char c : dictionary)
    safe += std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' ? c : '_';
  std::string config = Environment("XDG_CONFIG_HOME");
  if (!IsAbsolute(config)) {
    const std::string home = Environment("HOME");
    if (!IsAbsolute(home)) return {};
    config = home + "/.config";
  }
  return config + "/kest/words-" + safe + ".txt";
}

TSpellChecker::TSpellChecker(std::string_view language, const std::vector<std::string>& folders) {
  // Load has to come first: it sets FName, from which the path is made, and the dictionary that
  // the personal words are added to. Without a dictionary FName stays empty, so the path is empty
  // too and no list is read.
  Load(language, folders);
  FPersonalPath = PersonalWordsPath(FName);
  ReadPersonalWords();
}

TSpellChecker::TSpellChecker(std::string_view language, std::string personalPath,
                             const std::vector<std::string>& folders)
    : FPersonalPath(std::move(personalPath)) {
  Load(language, folders);
  ReadPersonalWords();
}

// Defined here because destroying the unique_ptr members needs the complete types Hunspell and
// TEncoder, which the header only declares.
TSpellChecker::~TSpellChecker() = default;

void TSpellChecker::Load(std::string_view language, const std::vector<std::string>& folders) {
  const std::string name = FindDictionary(language, folders);
  if (name.empty()) {
    FLastError = "no dictionary for " + std::string(language);
    return;
  }
  // The same name may be installed in several folders; the first in search order wins, so a
  // dictionary in the user's data folder hides the system's.
  for (const std::string& folder : folders) {
    if (!HoldsDictionary(folder, name)) continue;
    const std::string base = (fs::path(folder) / name).string();
    auto dictionary = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
    auto encoder = std::make_unique<TEncoder>(dictionary->get_dict_encoding());
    // The members are set only after this test, so a non-null FDictionary implies a usable
    // FEncoder and a filled FName. The other methods test FDictionary alone and rely on that.
    if (!encoder->IsValid()) {
      FLastError = "unknown character set " + dictionary->get_dict_encoding() + " in " + base + ".aff";
      return;
    }
    FEncoding = dictionary->get_dict_encoding();
    FDictionary = std::move(dictionary);
    FEncoder = std::move(encoder);
    FName = name;
    return;
  }
}

void TSpellChecker::ReadPersonalWords() {
  if (FPersonalPath.empty()) return;
  // A list that does not exist yet makes the first getline fail, which simply means no personal
  // words.
  std::ifstream file(FPersonalPath, std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    // Trimming '\r' as well lets a list with Windows line ends work. For " abc\r" first is 1 and
    // last is 3, so three characters are kept.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    const size_t last = line.find_last_not_of(" \t\r");
    AcceptPersonal(FromUtf8(std::string_view(line).substr(first, last - first + 1)));
  }
}

void TSpellChecker::AcceptPersonal(const std::u16string& word) {
  if (!FPersonal.insert(word).second) return;
  if (FDictionary == nullptr) return;
  // A word the dictionary's character set cannot hold is left out of hunspell but stays in
  // FPersonal, which Check asks before the dictionary.
  if (const std::optional<std::string> encoded = FEncoder->Encode(word)) FDictionary->add(*encoded);
}

bool TSpellChecker::CheckInDictionary(std::u16string_view word) {
  const std::optional<std::string> encoded = FEncoder->Encode(word);
  return encoded && FDictionary->spell(*encoded);
}

bool TSpellChecker::Check(std::u16string_view word) {
  // This return also guards CheckInDictionary, which uses FEncoder and FDictionary without testing
  // them.
  if (FDictionary == nullptr || word.empty()) return true;
  std::u16string key(word);
  // These sets are asked before FAnswers, so a remembered "wrong" does not outlast Ignore for the
  // same spelling, though Ignore leaves the answers alone.
  if (FIgnored.contains(key) || FPersonal.contains(key)) return true;
  if (const auto found = FAnswers.find(key); found != FAnswers.end()) return found->second;
  bool right = CheckInDictionary(key);
  // A dictionary may list only "don't", or have a character set without U+2019, so the word is
  // tried again with straight apostrophes. The answer is stored under the spelling that was asked
  // for.
  if (!right && key.find(u'\u2019') != std::u16string::npos) {
    std::u16string straight = key;
    std::replace(straight.begin(), straight.end(), u'\u2019', u'\'');
    right = FIgnored.contains(straight) || FPersonal.contains(straight) || CheckInDictionary(straight);
  }
  // A bound on the memory a long session's answers take.
  if (FAnswers.size() >= 200000) FAnswers.clear();
  FAnswers.emplace(std::move(key), right);
  return right;
}

std::vector<std::u16string> TSpellChecker::Suggest(std::u16string_view word, size_t limit) {
  std::vector<std::u16string> result;
  if (FDictionary == nullptr || word.empty()) return result;
  std::u16string text(word);
  std::optional<std::string> encoded = FEncoder->Encode(text);
  // The typographic apostrophe is replaced only when the word cannot be encoded with it; if the
  // word still cannot be, there are no suggestions.
  if (!encoded) {
    std::replace(text.begin(), text.end(), u'\u2019', u'\'');
    encoded = FEncoder->Encode(text);
  }
  if (!encoded) return result;
  for (const std::string& suggestion : FDictionary->suggest(*encoded)) {
    if (result.size() >= limit) break;
    std::u16string decoded = FEncoder->Decode(suggestion);
    // Decode returns an empty text on failure, so a suggestion that cannot be converted is dropped
    // here, as are repeats. Neither counts towards limit.
    if (!decoded.empty() && std::find(result.begin(), result.end(), decoded) == result.end())
      result.push_back(std::move(decoded));
  }
  return result;
}

bool TSpellChecker::AddToPersonal(const std::u16string& word) {
  // The list holds one word a line, so a word with a line break would be read back as two.
  if (word.empty() || word.find_first_of(u"\r\n") != std::u16string::npos) {
    FLastError = "not a word";
    return false;
  }
  // Asked before AcceptPersonal inserts the word, after which it would always be true and nothing
  // would reach the file.
  const bool known = FPersonal.contains(word);
  AcceptPersonal(word);
  // Answers for other spellings can depend on this word: adding "foo's" also makes a typographic
  // "foo’s" right, which may be remembered as wrong.
  FAnswers.clear();
  ++FGeneration;
  if (known) return true;
  if (FPersonalPath.empty()) {
    FLastError = "no folder for the personal word list";
    return false;
  }
  std::error_code error;
  // A failure here is not tested, because opening the file then fails too and the stream test
  // below reports it.
  fs::create_directories(fs::path(FPersonalPath).parent_path(), error);
  std::ofstream file(FPersonalPath, std::ios::binary | std::ios::app);
  file << ToUtf8(word) << '\n';
  // Pushes the buffered line out now, so that a write error shows in the stream state before it is
  // tested.
  file.flush();
  if (!file) {
    FLastError = "cannot write " + FPersonalPath + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void TSpellChecker::Ignore(const std::u16string& word) {
  // A word already ignored leaves the generation as it is, so it does not cause documents to be
  // read again.
  if (word.empty() || !FIgnored.insert(word).second) return;
  ++FGeneration;
}

std::shared_ptr<TSpellChecker> TSpellChecker::Shared(std::string_view language) {
  // Weak pointers let a checker go with its last holder; the map alone keeps none alive.
  static std::map<std::pair<std::string, std::string>, std::weak_ptr<TSpellChecker>> checkers;
  const std::vector<std::string> folders = DictionaryFolders();
  const std::string name = FindDictionary(language, folders);
  // The key uses the resolved name, so "de" and "de-DE" share one checker when both lead to de_DE.
  const std::pair<std::string, std::string> key{name, PersonalWordsPath(name)};
  if (std::shared_ptr<TSpellChecker> checker = checkers[key].lock()) return checker;
  // Clears entries whose checker has gone, including the empty one the lookup above just made for
  // a new key; the entry is set again below.
  std::erase_if(checkers, [](const auto& entry) { return entry.second.expired(); });
  // Without a dictionary the language as requested is passed on, so that LastError() can name it.
  auto checker = std::make_shared<TSpellChecker>(name.empty() ? language : std::string_view(name), folders);
  checkers[key] = checker;
  return checker;
}

}  // namespace kest
