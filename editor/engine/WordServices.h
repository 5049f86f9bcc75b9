// Types of the word services: the auto-correct word pairs, whether links
// are recognised in text, and the steps of the spelling-error navigation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kest {

// Whether text that reads as an address becomes a link as it is typed,
// pasted or loaded.
enum class TURLAuto : uint8_t { uOff, uAuto };

// Where SelectError goes: the first, next, previous or last error mark, or
// back to the current one.
enum class TErrorSelection : uint8_t { esFirst, esNext, esPrevious, esLast, esUndo };

// Word pairs: entry i of OldValue is replaced by entry i of NewValue. A
// value type; the editor owns one.
class TRichEditorAutoReplace {
 public:
  // Stored and copied; auto-correct does not consult it.
  bool Active = true;
  std::vector<std::u16string> OldValue;
  std::vector<std::u16string> NewValue;

  void Add(const std::u16string& oldValue, const std::u16string& newValue) {
    OldValue.push_back(oldValue);
    NewValue.push_back(newValue);
  }
  // Copies Active, CaseSensitive and both lists.
  void Assign(const TRichEditorAutoReplace& source) {
    Active = source.Active;
    CaseSensitive = source.CaseSensitive;
    OldValue = source.OldValue;
    NewValue = source.NewValue;
  }

 protected:
  bool CaseSensitive = true;
};

// The auto-correct list of the editor; CaseSensitive false compares the
// typed word and the entries in lower case.
class TRichEditorAutoCorrect : public TRichEditorAutoReplace {
 public:
  using TRichEditorAutoReplace::CaseSensitive;
};

}  // namespace kest
