#include "border_dashes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vexo {

namespace {

// Below this width a dotted side has square dots and dashes are long and sparse.
constexpr float kThickSide = 3;

// The gap that fits whole marks of DashLength at both ends of Length, nearest to Gap; infinite
// when only one mark fits.
float BestGap(float Length, float DashLength, float Gap) {
  const float fewer = std::floor((Length + Gap) / (DashLength + Gap));
  const float more = fewer + 1;
  const auto gapFor = [&](float count) {
    return count > 1 ? (Length - count * DashLength) / (count - 1) : std::numeric_limits<float>::infinity();
  };
  const float fewerGap = gapFor(fewer);
  const float moreGap = gapFor(more);
  if (moreGap <= 0 || std::fabs(fewerGap - Gap) < std::fabs(moreGap - Gap)) return fewerGap;
  return moreGap;
}

// Marks of DashLength from the start, one every DashLength + Gap, while they fit in Length; those
// that end before From or start past To are left out.
std::vector<TBorderMark> EvenMarks(float Length, float DashLength, float Gap, float From, float To) {
  std::vector<TBorderMark> marks;
  if (!std::isfinite(Gap)) return {{0, DashLength}};
  const float period = DashLength + Gap;
  // Rounding along the side must not lose the mark at its end.
  const float slack = 0.01f;
  const double skipped = std::floor(std::max(0.0, (static_cast<double>(From) - DashLength) / period));
  for (auto start = static_cast<float>(skipped * period); start + DashLength <= Length + slack && start <= To;
       start += period)
    marks.push_back({start, DashLength});
  return marks;
}

// One-pixel dots stay on whole pixels: one at the start, then every other pixel counted back from
// the end, so that a side of even length shows two dots together at its start.
std::vector<TBorderMark> PixelDots(float Length, float From, float To) {
  const auto last = static_cast<int64_t>(std::floor(Length)) - 1;
  std::vector<TBorderMark> marks;
  if (From < 1) marks.push_back({0, 1});
  const int64_t lowest = last % 2 == 0 ? 2 : 1;
  int64_t start = std::max(lowest, static_cast<int64_t>(std::floor(From)) - 1);
  start += (start - lowest) % 2;
  for (; start <= last && start <= To; start += 2)
    marks.push_back({static_cast<float>(start), 1});
  return marks;
}

}  // namespace

bool DrawsInMarks(TLineStyle Style) {
  return Style == lsDotted || Style == lsDashed;
}

TBorderMarks BorderMarks(TLineStyle Style, float Length, float Width, float From, float To) {
  TBorderMarks result;
  if (Length <= 0 || Width <= 0) return result;
  if (Style == lsDotted && Width > kThickSide) {
    result.Round = true;
    if (Length < 2 * Width)
      result.Marks = {{0, Width}};
    else
      result.Marks = EvenMarks(Length, Width, BestGap(Length, Width, Width), From, To);
    return result;
  }
  float dash = Width;
  float gap = Width;
  if (Style == lsDashed) {
    const bool thick = Width >= kThickSide;
    dash *= thick ? 2 : 3;
    gap *= thick ? 1 : 2;
  }
  if (Length <= 2 * dash)
    result.Marks = {{0, Length}};
  else if (Style == lsDotted && Width == 1)
    result.Marks = PixelDots(Length, From, To);
  else
    result.Marks = EvenMarks(Length, dash, BestGap(Length, dash, gap), From, To);
  return result;
}

}  // namespace vexo
