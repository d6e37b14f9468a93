/*
 * Turns strings into 32-bit hashes with unsigned arithmetic, which wraps by definition, and casts
 * to a signed result only at the end. The two ShaPerfectHash forms share their constants and must
 * keep giving equal values.
 */
#include "core/base/string_hashes.h"

namespace vexo {
namespace {

constexpr uint32_t kShaHashFactor = 0x3E0F83E1u;
constexpr uint32_t kShaHashAddend = 0x59D65D2Fu;
constexpr uint32_t kShaHashFinal = 0x90C03487u;

// Powers of the factor, also modulo 2^32. In a group of four, the first unit is multiplied three
// more times after it is added, hence the cube.
constexpr uint32_t kShaHashFactor2 = kShaHashFactor * kShaHashFactor;
constexpr uint32_t kShaHashFactor3 = kShaHashFactor2 * kShaHashFactor;
constexpr uint32_t kShaHashFactor4 = kShaHashFactor3 * kShaHashFactor;
// What the addends of four steps contribute: K * (F^3 + F^2 + F + 1).
constexpr uint32_t kShaHashAddend4 =
    kShaHashAddend * (kShaHashFactor3 + kShaHashFactor2 + kShaHashFactor + 1);

int32_t ShaHashResult(uint32_t h) {
  return static_cast<int32_t>(h * kShaHashFinal);
}

}  // namespace

int32_t ShaPerfectHash(const String& s) {
  uint32_t h = 0;
  for (Char c : s)
    h = h * kShaHashFactor + c + kShaHashAddend;
  return ShaHashResult(h);
}

// Four steps of ShaPerfectHash expanded: the four products are independent of each other.
int32_t ShaPerfectHashAsm(const String& s) {
  uint32_t h = 0;
  const Char* c = s.data();
  const Char* end = c + s.size();
  for (; end - c >= 4; c += 4) {
    h = h * kShaHashFactor4 + c[0] * kShaHashFactor3 + c[1] * kShaHashFactor2 + c[2] * kShaHashFactor + c[3] +
        kShaHashAddend4;
  }
  // The up to three units left over take the plain single step.
  for (; c < end; ++c)
    h = h * kShaHashFactor + *c + kShaHashAddend;
  return ShaHashResult(h);
}

int32_t RSHash(const String& s) {
  return RSHashOf(s);
}

int32_t RSHashOf(std::u16string_view s) {
  uint32_t a = 63689;
  uint32_t h = 0;
  for (Char c : s) {
    // The first product is 0, so "ab" gives 97, then 97 * (63689 * 378551) + 98.
    h = h * a + c;
    a *= 378551;
  }
  return static_cast<int32_t>(h);
}

int32_t JenkinsHash(const String& s) {
  uint32_t h = 0;
  for (Char c : s) {
    h += c;
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return static_cast<int32_t>(h);
}

}  // namespace vexo
