// A small set of enumeration members, stored as bits (the stand-in for the
// Pascal "set of" types such as font styles and shift states).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace kest {

// Value type: members must have underlying values below 32.
template <typename E>
class TEnumSet {
 public:
  constexpr TEnumSet() noexcept = default;
  constexpr TEnumSet(std::initializer_list<E> members) noexcept {
    for (E m : members) FBits |= Bit(m);
  }

  [[nodiscard]] constexpr bool Contains(E m) const noexcept { return (FBits & Bit(m)) != 0; }
  [[nodiscard]] constexpr bool Empty() const noexcept { return FBits == 0; }
  [[nodiscard]] constexpr uint32_t Bits() const noexcept { return FBits; }
  static constexpr TEnumSet FromBits(uint32_t bits) noexcept {
    TEnumSet s;
    s.FBits = bits;
    return s;
  }

  constexpr TEnumSet& Include(E m) noexcept { FBits |= Bit(m); return *this; }
  constexpr TEnumSet& Exclude(E m) noexcept { FBits &= ~Bit(m); return *this; }
  constexpr TEnumSet& Set(E m, bool on) noexcept { return on ? Include(m) : Exclude(m); }

  constexpr TEnumSet operator+(TEnumSet o) const noexcept { return FromBits(FBits | o.FBits); }
  constexpr TEnumSet operator-(TEnumSet o) const noexcept { return FromBits(FBits & ~o.FBits); }
  constexpr TEnumSet operator*(TEnumSet o) const noexcept { return FromBits(FBits & o.FBits); }
  constexpr bool operator==(const TEnumSet&) const noexcept = default;

 private:
  static constexpr uint32_t Bit(E m) noexcept { return uint32_t{1} << static_cast<uint32_t>(m); }
  uint32_t FBits = 0;
};

}  // namespace kest
