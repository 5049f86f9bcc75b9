// The attributes an element is shown with (font, colours, paragraph
// settings, link, merge field and notes), kept in records the elements
// share: a document of a million runs in a handful of styles holds a handful
// of records, and each element one pointer to its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "editor/platform/Color.h"
#include "editor/platform/Font.h"
#include "editor/engine/RareString.h"

namespace kest {

// The numbers are fixed: streams store them.
enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TTextBaseLine : uint8_t { tbRegular = 0, tbSubscript = 1, tbSuperScript = 2 };

// A value: copy it, change the copy and hand it back to an element
// (TREElement::SetStyle or EditStyle).
struct TElementStyle {
  TFont Font;
  TColor Color = clNone;  // background; a rule's line colour
  TColor TextColor = clBlack;
  int32_t Indent = 0;  // packed: left indent in bits 0-15, right indent in bits 16-31
  int BulletIndent = 0;
  int FontCharset = 0;
  TAlignment Alignment = taLeftJustify;
  TTextBaseLine Baseline = tbRegular;
  bool Highlight = false;
  bool WriteAccess = false;
  TRareString URL;
  TRareString TagText;
  TRareString MergeRef;
  TRareString Comment;
  TRareString Hint;
  TRareString BulletFont;  // a list bullet's symbol font

  bool operator==(const TElementStyle&) const = default;
};

// A reference to the one shared record holding a style. Records are
// immutable and counted; the last reference to go frees its record. Safe to
// copy and drop from several threads.
class TSharedStyle {
 public:
  // The record of a default-constructed TElementStyle.
  TSharedStyle() noexcept;
  explicit TSharedStyle(const TElementStyle& style);
  TSharedStyle(const TSharedStyle& other) noexcept;
  TSharedStyle& operator=(const TSharedStyle& other) noexcept;
  ~TSharedStyle();

  [[nodiscard]] const TElementStyle& operator*() const noexcept { return FRecord->Style; }
  [[nodiscard]] const TElementStyle* operator->() const noexcept { return &**this; }
  // Same record: equal styles always share one, so this is style equality.
  [[nodiscard]] bool operator==(const TSharedStyle& other) const noexcept { return FRecord == other.FRecord; }

  // Records alive now (for tests and the memory benchmark).
  [[nodiscard]] static size_t RecordCount();

  struct TRecord {
    TElementStyle Style;
    size_t Hash = 0;
    std::atomic<int> Refs{1};
  };

 private:
  TRecord* FRecord;
};

}  // namespace kest
