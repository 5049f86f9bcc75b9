// A string most elements leave empty (links, hints, comments, merge fields,
// tags, bullet fonts): one pointer until it holds text, so the document's
// many plain runs do not each carry the room of several empty strings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kest {

// Stands in for a std::u16string behind a single owning pointer. Writes of text go through Assign,
// which frees the storage for empty text, so the pointer is either null or holds at least one
// character. Reads go through str(), which puts a shared empty string in place of a null pointer,
// so callers need no null test. Copies are deep, while moves hand over the pointer.
class TRareString {
 public:
  TRareString() = default;
  TRareString(std::u16string_view text) { Assign(text); }  // NOLINT: a string in all but storage
  TRareString(const std::u16string& text) { Assign(text); }  // NOLINT
  // The pointer must not be null: making the view scans for the terminating zero.
  TRareString(const char16_t* text) { Assign(text); }  // NOLINT
  TRareString(const TRareString& other) { Assign(other.str()); }
  // The source is left with a null pointer, so it reads as empty afterwards.
  TRareString(TRareString&&) noexcept = default;
  TRareString& operator=(const TRareString& other) {
    if (this != &other) Assign(other.str());
    return *this;
  }
  TRareString& operator=(TRareString&&) noexcept = default;
  TRareString& operator=(std::u16string_view text) {
    Assign(text);
    return *this;
  }
  TRareString& operator=(const std::u16string& text) {
    Assign(text);
    return *this;
  }
  TRareString& operator=(const char16_t* text) {
    Assign(text);
    return *this;
  }

  // The text; an empty string when there is none.
  [[nodiscard]] const std::u16string& str() const noexcept { return FText ? *FText : Empty(); }
  // The reference points into this object's storage or to the shared empty string; assigning or
  // clearing ends its use.
  operator const std::u16string&() const noexcept { return str(); }  // NOLINT
  operator std::u16string_view() const noexcept { return str(); }  // NOLINT
  [[nodiscard]] bool empty() const noexcept { return !FText || FText->empty(); }
  [[nodiscard]] size_t size() const noexcept { return str().size(); }
  [[nodiscard]] char16_t operator[](size_t i) const noexcept { return str()[i]; }
  [[nodiscard]] auto begin() const noexcept { return str().begin(); }
  [[nodiscard]] auto end() const noexcept { return str().end(); }
  // As with std::u16string, a pos past the end throws, while pos equal to the size gives an empty
  // string.
  [[nodiscard]] std::u16string substr(size_t pos, size_t count = std::u16string::npos) const {
    return str().substr(pos, count);
  }
  [[nodiscard]] size_t find(std::u16string_view what, size_t pos = 0) const noexcept { return str().find(what, pos); }
  [[nodiscard]] size_t find(char16_t what, size_t pos = 0) const noexcept { return str().find(what, pos); }
  void clear() noexcept { FText.reset(); }
  TRareString& operator+=(std::u16string_view text) {
    // The sum is a separate string before Assign touches the storage, so text may be a view into
    // this same string.
    if (!text.empty()) Assign(str() + std::u16string(text));
    return *this;
  }

  // The overloads match each operand type exactly. A std::u16string or a literal converts both to
  // TRareString and to a view, so without its own overload such a comparison would be ambiguous.
  friend bool operator==(const TRareString& a, const TRareString& b) noexcept { return a.str() == b.str(); }
  friend bool operator==(const TRareString& a, std::u16string_view b) noexcept { return a.str() == b; }
  friend bool operator==(const TRareString& a, const std::u16string& b) noexcept { return a.str() == b; }
  friend bool operator==(const TRareString& a, const char16_t* b) noexcept { return a.str() == b; }
  friend std::u16string operator+(const TRareString& a, std::u16string_view b) { return a.str() + std::u16string(b); }
  friend std::u16string operator+(std::u16string_view a, const TRareString& b) { return std::u16string(a) + b.str(); }
  friend std::u16string operator+(const TRareString& a, const std::u16string& b) { return a.str() + b; }
  friend std::u16string operator+(const std::u16string& a, const TRareString& b) { return a + b.str(); }
  friend std::u16string operator+(const char16_t* a, const TRareString& b) { return a + b.str(); }
  friend std::u16string operator+(const TRareString& a, const char16_t* b) { return a.str() + b; }

 private:
  void Assign(std::u16string_view text) {
    if (text.empty()) FText.reset();
    else if (FText) FText->assign(text);
    else FText = std::make_unique<std::u16string>(text);
  }
  static const std::u16string& Empty() noexcept {
    static const std::u16string empty;
    return empty;
  }

  std::unique_ptr<std::u16string> FText;
};

}  // namespace kest
