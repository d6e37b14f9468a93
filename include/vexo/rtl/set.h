// Sets of enumeration members and of 8-bit characters.
#pragma once

#include <bit>
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

namespace detail {
// The bits of a TSet: a std::bitset, or an unsigned integer where the set's size is part of a
// record's layout.
template <class Storage, std::size_t N>
struct TSetStorage {
  static_assert(std::is_unsigned_v<Storage> && N <= sizeof(Storage) * 8, "the storage holds every member");
  Storage Bits = 0;
  static constexpr Storage Mask(std::size_t i) { return static_cast<Storage>(Storage{1} << i); }
  bool test(std::size_t i) const { return (Bits & Mask(i)) != 0; }
  void set(std::size_t i) { Bits |= Mask(i); }
  void reset(std::size_t i) { Bits &= static_cast<Storage>(~Mask(i)); }
  bool none() const { return Bits == 0; }
  std::size_t count() const { return static_cast<std::size_t>(std::popcount(Bits)); }
  TSetStorage& operator|=(const TSetStorage& b) {
    Bits |= b.Bits;
    return *this;
  }
  TSetStorage& operator&=(const TSetStorage& b) {
    Bits &= b.Bits;
    return *this;
  }
  TSetStorage operator~() const { return {static_cast<Storage>(~Bits)}; }
  friend bool operator==(const TSetStorage&, const TSetStorage&) = default;
};
template <std::size_t N>
struct TSetStorage<void, N> : std::bitset<N> {};
}  // namespace detail

// A bit set over an enumeration whose members are 0..N-1. Storage, when given, is the unsigned
// integer that holds the bits (a 16-bit set in a packed record); else a std::bitset.
template <class E, std::size_t N = 256, class Storage = void>
class TSet {
 public:
  constexpr TSet() = default;
  TSet(std::initializer_list<E> members) {
    for (E e : members)
      Include(e);
  }

  bool Contains(E e) const { return fBits.test(Bit(e)); }
  TSet& Include(E e) {
    fBits.set(Bit(e));
    return *this;
  }
  TSet& Exclude(E e) {
    fBits.reset(Bit(e));
    return *this;
  }
  bool Empty() const { return fBits.none(); }
  std::size_t Count() const { return fBits.count(); }

  friend TSet operator+(TSet a, const TSet& b) {
    a.fBits |= b.fBits;
    return a;
  }
  friend TSet operator-(TSet a, const TSet& b) {
    a.fBits &= ~b.fBits;
    return a;
  }
  friend TSet operator*(TSet a, const TSet& b) {
    a.fBits &= b.fBits;
    return a;
  }
  TSet& operator+=(const TSet& b) { return *this = *this + b; }
  TSet& operator-=(const TSet& b) { return *this = *this - b; }
  TSet& operator*=(const TSet& b) { return *this = *this * b; }
  friend bool operator==(const TSet& a, const TSet& b) { return a.fBits == b.fBits; }

 private:
  static std::size_t Bit(E e) { return static_cast<std::size_t>(e); }
  detail::TSetStorage<Storage, N> fBits;
};

// A set of 8-bit characters; code units above U+00FF are never members.
class VEXO_RTL_API TSysCharSet {
 public:
  TSysCharSet() = default;
  explicit TSysCharSet(std::u16string_view chars) {
    for (Char c : chars)
      Include(c);
  }

  bool Contains(Char c) const { return c < 256 && fBits.test(c); }
  TSysCharSet& Include(Char c) {
    if (c < 256) fBits.set(c);
    return *this;
  }
  TSysCharSet& IncludeRange(Char from, Char to) {
    for (unsigned c = from; c <= to && c < 256; ++c)
      fBits.set(c);
    return *this;
  }
  TSysCharSet& Exclude(Char c) {
    if (c < 256) fBits.reset(c);
    return *this;
  }
  friend TSysCharSet operator+(TSysCharSet a, const TSysCharSet& b) {
    a.fBits |= b.fBits;
    return a;
  }
  friend bool operator==(const TSysCharSet& a, const TSysCharSet& b) { return a.fBits == b.fBits; }

 private:
  std::bitset<256> fBits;
};

}  // namespace vexo::rtl
