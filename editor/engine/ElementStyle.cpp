// The pool of shared style records: one record per distinct style, found by
// hash, counted by the references to it.
#include "editor/engine/ElementStyle.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace kest {

namespace {

void Mix(size_t& h, size_t v) noexcept { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

size_t HashOf(const TElementStyle& s) {
  const std::hash<std::u16string> text;
  size_t h = text(s.Font.Name);
  Mix(h, static_cast<size_t>(static_cast<uint32_t>(s.Font.Height)));
  Mix(h, static_cast<size_t>(s.Font.Style.Bits()) | static_cast<size_t>(s.Font.Charset) << 8);
  Mix(h, s.Font.Color);
  Mix(h, static_cast<size_t>(s.Color) << 32 | s.TextColor);
  Mix(h, static_cast<size_t>(static_cast<uint32_t>(s.Indent)) << 32 | static_cast<uint32_t>(s.BulletIndent));
  Mix(h, static_cast<size_t>(static_cast<uint32_t>(s.FontCharset)) << 32 | static_cast<size_t>(s.Alignment) << 24 |
             static_cast<size_t>(s.Baseline) << 16 | static_cast<size_t>(s.Highlight) << 8 |
             static_cast<size_t>(s.WriteAccess));
  for (const TRareString* rare : {&s.URL, &s.TagText, &s.MergeRef, &s.Comment, &s.Hint, &s.BulletFont})
    Mix(h, rare->empty() ? 0 : text(rare->str()));
  return h;
}

struct THashOfRecord {
  using is_transparent = void;
  size_t operator()(const TSharedStyle::TRecord* r) const noexcept { return r->Hash; }
};
struct TSameRecord {
  bool operator()(const TSharedStyle::TRecord* a, const TSharedStyle::TRecord* b) const noexcept {
    return a == b || (a->Hash == b->Hash && a->Style == b->Style);
  }
};

// Made once and never destroyed, so elements that outlive static
// destruction still find it.
struct TPool {
  std::mutex Lock;
  std::unordered_set<TSharedStyle::TRecord*, THashOfRecord, TSameRecord> Records;
  TSharedStyle::TRecord* Default = nullptr;
};

TPool& Pool() {
  static TPool* pool = [] {
    auto* p = new TPool;
    p->Default = new TSharedStyle::TRecord;
    p->Default->Hash = HashOf(p->Default->Style);
    p->Records.insert(p->Default);  // holds its first reference for good
    return p;
  }();
  return *pool;
}

TSharedStyle::TRecord* Intern(const TElementStyle& style) {
  TPool& pool = Pool();
  TSharedStyle::TRecord probe;
  probe.Style = style;
  probe.Hash = HashOf(style);
  const std::lock_guard guard(pool.Lock);
  if (auto found = pool.Records.find(&probe); found != pool.Records.end()) {
    (*found)->Refs.fetch_add(1, std::memory_order_relaxed);
    return *found;
  }
  auto* record = new TSharedStyle::TRecord;
  record->Style = std::move(probe.Style);
  record->Hash = probe.Hash;
  pool.Records.insert(record);
  return record;
}

// Drops one reference. Only a count that may reach zero takes the lock, and
// the count is taken down under it, so a lookup cannot revive a record that
// is being freed.
void Release(TSharedStyle::TRecord* record) noexcept {
  int refs = record->Refs.load(std::memory_order_relaxed);
  while (refs > 1)
    if (record->Refs.compare_exchange_weak(refs, refs - 1, std::memory_order_acq_rel)) return;
  TPool& pool = Pool();
  const std::lock_guard guard(pool.Lock);
  if (record->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    pool.Records.erase(record);
    delete record;
  }
}

}  // namespace

TSharedStyle::TSharedStyle() noexcept : FRecord(Pool().Default) { FRecord->Refs.fetch_add(1, std::memory_order_relaxed); }

TSharedStyle::TSharedStyle(const TElementStyle& style) : FRecord(Intern(style)) {}

TSharedStyle::TSharedStyle(const TSharedStyle& other) noexcept : FRecord(other.FRecord) {
  FRecord->Refs.fetch_add(1, std::memory_order_relaxed);
}

TSharedStyle& TSharedStyle::operator=(const TSharedStyle& other) noexcept {
  if (FRecord != other.FRecord) {
    other.FRecord->Refs.fetch_add(1, std::memory_order_relaxed);
    Release(FRecord);
    FRecord = other.FRecord;
  }
  return *this;
}

TSharedStyle::~TSharedStyle() { Release(FRecord); }

size_t TSharedStyle::RecordCount() {
  TPool& pool = Pool();
  const std::lock_guard guard(pool.Lock);
  return pool.Records.size();
}

}  // namespace kest
