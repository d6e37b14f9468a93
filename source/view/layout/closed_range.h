// Whether a value lies in a range that holds both its ends: the one test that hit zones, table
// marks and cell selections share.
#pragma once

namespace vexo {

// Low <= Value <= High; a NaN lies outside. A whole-pixel value is compared with fractional ends
// as they are, unrounded.
template <class T, class L, class H>
constexpr bool InClosedRange(T Value, L Low, H High) {
  return Value >= Low && Value <= High;
}

}  // namespace vexo
