#include "gradient_ramp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexo {
namespace {

// A hint's curve is laid down as this many straight pieces.
constexpr int32_t kHintPieces = 16;
// More stops than this across the painted stretch are finer than any pixel: the average is painted.
constexpr double kMaxRepeatedStops = 8192;

float Channel(uint32_t Color, int32_t Shift) {
  return static_cast<float>((Color >> Shift) & 0xFF);
}

uint32_t MixPremultiplied(uint32_t A, uint32_t B, float T) {
  const float alphaA = Channel(A, 24) / 255;
  const float alphaB = Channel(B, 24) / 255;
  const float alpha = alphaA + (alphaB - alphaA) * T;
  if (alpha <= 0) return 0;
  uint32_t mixed = static_cast<uint32_t>(std::lround(alpha * 255)) << 24;
  for (const int32_t shift : {16, 8, 0}) {
    const float a = Channel(A, shift) * alphaA;
    const float b = Channel(B, shift) * alphaB;
    const float c = std::clamp((a + (b - a) * T) / alpha, 0.0f, 255.0f);
    mixed |= static_cast<uint32_t>(std::lround(c)) << shift;
  }
  return mixed;
}

// The average of the stops' colours, with premultiplied alpha.
uint32_t AverageColor(const TColorRamp& Ramp) {
  uint32_t average = Ramp.front().Color;
  for (size_t i = 1; i < Ramp.size(); ++i)
    average = MixPremultiplied(average, Ramp[i].Color, 1.0f / static_cast<float>(i + 1));
  return average;
}

// The colour just before Offset: where two stops share it, the earlier one's.
uint32_t ColorRampBefore(const TColorRamp& Ramp, float Offset) {
  const auto after =
      std::find_if(Ramp.begin(), Ramp.end(), [&](const TRampStop& s) { return s.Offset >= Offset; });
  if (after == Ramp.begin()) return Ramp.front().Color;
  if (after == Ramp.end()) return Ramp.back().Color;
  const TRampStop& before = *(after - 1);
  return MixPremultiplied(before.Color, after->Color,
                          (Offset - before.Offset) / (after->Offset - before.Offset));
}

float StopOffset(const TMeasure& Pos, float Length) {
  if (Pos.GetAuto()) return std::numeric_limits<float>::quiet_NaN();
  if (Pos.MUnit() == muPercent) return Pos.Value() / 100;
  return Length > 0 ? Pos.GetFPixels() / Length : 0;
}

// Unplaced colour stops: the first at 0, the last at 1, the rest evenly between placed neighbours;
// then no stop before an earlier one.
void FixUpOffsets(const TGradientStops& Stops, std::vector<float>& Offsets) {
  const auto isColour = [](const TGradientStop& s) { return !s.Hint; };
  const auto first = std::find_if(Stops.begin(), Stops.end(), isColour);
  const auto last = std::find_if(Stops.rbegin(), Stops.rend(), isColour);
  float& firstOffset = Offsets[static_cast<size_t>(first - Stops.begin())];
  if (std::isnan(firstOffset)) firstOffset = 0;
  float& lastOffset = Offsets[Stops.size() - 1 - static_cast<size_t>(last - Stops.rbegin())];
  if (std::isnan(lastOffset)) lastOffset = 1;
  float floor = -std::numeric_limits<float>::infinity();
  for (float& offset : Offsets) {
    if (std::isnan(offset)) continue;
    offset = std::max(offset, floor);
    floor = offset;
  }
  for (size_t i = 0; i < Offsets.size();) {
    if (!std::isnan(Offsets[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (std::isnan(Offsets[end]))
      ++end;
    const float from = Offsets[i - 1];
    const float steps = static_cast<float>(end - i + 1);
    for (size_t k = i; k < end; ++k)
      Offsets[k] = from + (Offsets[end] - from) * static_cast<float>(k - i + 1) / steps;
    i = end;
  }
}

// The stops a hint at Hint adds between the colour stop ending Ramp and To: the colours meet
// halfway at the hint, along an exponential curve.
void AddHint(TColorRamp& Ramp, const TRampStop& To, float Hint) {
  const TRampStop from = Ramp.back();
  const float length = To.Offset - from.Offset;
  if (length <= 0) return;
  const float at = (Hint - from.Offset) / length;
  if (at <= 0) {
    Ramp.push_back({from.Offset, To.Color});
    return;
  }
  if (at >= 1) {
    Ramp.push_back({To.Offset, from.Color});
    return;
  }
  const float exponent = std::log(0.5f) / std::log(at);
  for (int32_t k = 1; k < kHintPieces; ++k) {
    const float t = static_cast<float>(k) / kHintPieces;
    Ramp.push_back({from.Offset + t * length, MixPremultiplied(from.Color, To.Color, std::pow(t, exponent))});
  }
}

// Ends inside [From, To] stay as they are: a brush carries its end colours on past them.
TColorRamp CutRamp(const TColorRamp& Ramp, float From, float To) {
  const bool cutFrom = Ramp.front().Offset < From;
  const bool cutTo = Ramp.back().Offset > To;
  TColorRamp cut;
  if (cutFrom) cut.push_back({From, ColorRampAt(Ramp, From)});
  for (const TRampStop& stop : Ramp) {
    const bool afterFrom = cutFrom ? stop.Offset > From : stop.Offset >= From;
    const bool beforeTo = cutTo ? stop.Offset < To : stop.Offset <= To;
    if (afterFrom && beforeTo) cut.push_back(stop);
  }
  if (cutTo) cut.push_back({To, ColorRampBefore(Ramp, To)});
  return cut;
}

}  // namespace

TColorRamp ResolveColorRamp(const TGradientStops& Stops, float Length) {
  if (std::none_of(Stops.begin(), Stops.end(), [](const TGradientStop& s) { return !s.Hint; })) return {};
  std::vector<float> offsets;
  for (const TGradientStop& stop : Stops)
    offsets.push_back(StopOffset(stop.Pos, Length));
  FixUpOffsets(Stops, offsets);
  TColorRamp ramp;
  for (size_t i = 0; i < Stops.size(); ++i) {
    const TRampStop stop{offsets[i], Stops[i].Color};
    if (!Stops[i].Hint) {
      ramp.push_back(stop);
      continue;
    }
    // A hint between two colour stops; any other is left out.
    if (ramp.empty() || i + 1 >= Stops.size() || Stops[i - 1].Hint || Stops[i + 1].Hint) continue;
    AddHint(ramp, {offsets[i + 1], Stops[i + 1].Color}, stop.Offset);
  }
  return ramp;
}

uint32_t ColorRampAt(const TColorRamp& Ramp, float Offset) {
  if (Ramp.empty()) return 0;
  const auto after =
      std::find_if(Ramp.begin(), Ramp.end(), [&](const TRampStop& s) { return s.Offset > Offset; });
  if (after == Ramp.begin()) return Ramp.front().Color;
  if (after == Ramp.end()) return Ramp.back().Color;
  const TRampStop& before = *(after - 1);
  return MixPremultiplied(before.Color, after->Color,
                          (Offset - before.Offset) / (after->Offset - before.Offset));
}

TColorRamp ColorRampOver(const TColorRamp& Ramp, float From, float To, bool Repeating) {
  if (Ramp.empty()) return {};
  if (!Repeating) return CutRamp(Ramp, From, To);
  const float first = Ramp.front().Offset;
  const float period = Ramp.back().Offset - first;
  const double copies = period > 0 ? std::ceil((To - From) / period) + 1 : kMaxRepeatedStops;
  if (copies * static_cast<double>(Ramp.size()) >= kMaxRepeatedStops) {
    const uint32_t average = AverageColor(Ramp);
    return {{From, average}, {To, average}};
  }
  const auto firstCopy = static_cast<int32_t>(std::floor((From - first) / period));
  TColorRamp repeated;
  for (int32_t k = firstCopy; k < firstCopy + static_cast<int32_t>(copies); ++k)
    for (const TRampStop& stop : Ramp)
      repeated.push_back({stop.Offset + static_cast<float>(k) * period, stop.Color});
  return CutRamp(repeated, From, To);
}

}  // namespace vexo
