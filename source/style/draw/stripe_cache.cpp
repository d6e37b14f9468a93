/*
 * Keeps the part of a document around the screen drawn in a band of horizontal stripes, so that
 * scrolling fills only the stripes that come into view. Update asks BandCovers whether the stored
 * band still serves the new position, then lets ScrollBand rotate the stripes and fill the new
 * ones; if either refuses, Init sizes the band again and every stripe is filled. PaintOnCanvas
 * then places the band on the screen, so Update has to come first. The band's position is held in
 * document units, its stripes in pixels at StripeScale, which can lag behind DocScale after a
 * zoom.
 */
#include "vexo/style/draw/stripe_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

bool StripeValidScale(double Scale) {
  return std::isfinite(Scale) && Scale > 0;
}

int32_t StripeSaturate(int64_t n) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ceil to an integer, saturated.
int32_t StripeCeil(double x) {
  return rtl::SaturatedTrunc(std::ceil(x));
}

}  // namespace

THtStripeCache::~THtStripeCache() = default;

// Guards the divisions by the stripe height and both scales in the painting and scrolling code.
bool THtStripeCache::Usable() const {
  return StripeHeight >= 1 && StripeValidScale(DocScale) && StripeValidScale(StripeScale) && !Stripes.empty();
}

// Takes over the new sizes and adjusts the number and size of the stripes without filling them. It
// also sets StripeScale to the document's scale, so the caller has to fill the whole band
// afterwards. A stripe height below 1 or an invalid scale leaves no stripes.
void THtStripeCache::Init(int32_t AScreenWidth, int32_t AScreenHeight, int32_t AStripeHeight,
                          int32_t ADocWidth, int32_t ADocHeight, float ADocScale) {
  // Saved because the members are overwritten below, while the end of the method needs to know
  // whether the stripe size changed.
  const int32_t OldStripeWidth = StripeWidth;
  const int32_t OldStripeHeight = StripeHeight;
  ScreenWidth = AScreenWidth;
  ScreenHeight = AScreenHeight;
  DocWidth = ADocWidth;
  DocHeight = ADocHeight;
  DocScale = ADocScale;
  StripeScale = ADocScale;
  StripeHeight = AStripeHeight;

  int32_t Count = 0;
  const double Scale = ADocScale;
  if (AStripeHeight >= 1 && StripeValidScale(Scale)) {
    // The smaller of screen and scaled document decides, plus one stripe because the screen's top
    // can fall inside a stripe. A 1000 pixel screen with 256 pixel stripes and a long document
    // needs 4 + 1 = 5.
    const int64_t Rows = std::min(StripeCeil(static_cast<double>(ScreenHeight) / StripeHeight),
                                  StripeCeil(Scale * DocHeight / StripeHeight));
    Count = std::max<int32_t>(StripeSaturate(Rows + 1), 0);
  }

  const int32_t Old = StripeCount();
  if (Count > Old) {
    Stripes.reserve(static_cast<size_t>(Count));
    for (int32_t i = Old; i < Count; ++i)
      Stripes.push_back(CreateStripe());
  } else if (Count < Old) {
    for (int32_t i = Count; i < Old; ++i)
      Stripes[static_cast<size_t>(i)].reset();
    Stripes.resize(static_cast<size_t>(Count));
  }
  TotalStripeHeight = StripeSaturate(static_cast<int64_t>(Count) * StripeHeight);
  if (Count == 0) return;

  // A document narrower than the screen is held at full width; otherwise the band has up to half a
  // screen to spare for sideways scrolling. For a 1000 pixel screen, a scaled width of 3000 gives
  // 1500 and one of 1200 gives 1200.
  const double Width = std::ceil(DocWidth * Scale);
  if (ScreenWidth > Width)
    StripeWidth = rtl::SaturatedTrunc(Width);
  else
    StripeWidth = rtl::SaturatedTrunc(std::min<double>(rtl::SaturatedRound(1.5 * ScreenWidth), Width));

  if (StripeWidth != OldStripeWidth || StripeHeight != OldStripeHeight) {
    for (int32_t i = 0; i < Count; ++i)
      UpdateStripeSize(i);
  }
}

// A zero width no longer matches the screen width passed to Update, so the next call with a real
// width rebuilds and refills the band. The stripe objects stay allocated.
void THtStripeCache::Reset() {
  ScreenWidth = 0;
}

void THtStripeCache::Update(const rtl::TObject* Source, int32_t AScreenWidth, int32_t AScreenHeight,
                            int32_t AStripeHeight, int32_t ADocWidth, int32_t ADocHeight, float ADocScale,
                            float ADocOffsetX, float ADocOffsetY) {
  // Offsets are negative when scrolled: an offset of -300 means that the screen starts at document
  // position 300.
  const double Top = -static_cast<double>(ADocOffsetY);
  const double Left = -static_cast<double>(ADocOffsetX);
  if (AStripeHeight < 1 || !StripeValidScale(ADocScale)) {
    Init(AScreenWidth, AScreenHeight, AStripeHeight, ADocWidth, ADocHeight, ADocScale);
    return;
  }
  // ScrollBand has to stay last, since it changes DocScale and moves stripes, while BandCovers
  // still needs the previous scale.
  if (Usable() && AScreenWidth == ScreenWidth && AScreenHeight == ScreenHeight &&
      AStripeHeight == StripeHeight && ADocWidth == DocWidth && ADocHeight == DocHeight &&
      BandCovers(ADocOffsetX, Top, Left) && ScrollBand(Source, ADocScale, Top))
    return;

  const double PreviousDocLeft = StripesDocLeft;
  Init(AScreenWidth, AScreenHeight, AStripeHeight, ADocWidth, ADocHeight, ADocScale);
  if (!Usable()) return;
  const double Scale = DocScale;
  // The integer division moves the top back to a stripe boundary: 650 pixels with 256 pixel
  // stripes gives 2 * 256 = 512. ScrollBand counts stripes on the same grid.
  StripesDocTop = static_cast<float>(static_cast<double>(rtl::SaturatedRound(Top * Scale) / StripeHeight) *
                                     StripeHeight / Scale);
  // Scrolling left or standing still puts the spare width on the left.
  double x = Left;
  // With a band of 1500, a screen of 1000 and scale 1, Left = 800 starts the band at 300; after
  // scrolling right it starts at 800.
  if (Left <= PreviousDocLeft) x -= (StripeWidth - static_cast<double>(ScreenWidth)) / Scale;
  int64_t DocLeft = rtl::SaturatedTrunc(x);
  DocLeft = std::min<int64_t>(DocLeft, rtl::SaturatedTrunc(DocWidth - StripeWidth / Scale));
  // Comes after the right-hand limit, so that 0 wins when that limit is negative.
  DocLeft = std::max<int64_t>(DocLeft, 0);
  StripesDocLeft = static_cast<float>(DocLeft);
  FillStripes(Source, 0, StripeCount() - 1);
}

// Sideways the band must cover the visible document completely, because ScrollBand moves stripes
// only vertically. Vertically an overlap is enough, as ScrollBand fills the rest. If the band was
// drawn at another scale, it must also reach the bottom of the screen.
bool THtStripeCache::BandCovers(float ADocOffsetX, double Top, double Left) const {
  // The stored, previous scale.
  const double Scale = DocScale;
  const double SScale = StripeScale;
  const double SDocTop = StripesDocTop;
  const double SDocLeft = StripesDocLeft;
  return SDocLeft <= Left &&
         std::min((ADocOffsetX + static_cast<double>(DocWidth)) * Scale, static_cast<double>(ScreenWidth)) <=
             (ADocOffsetX + SDocLeft) * SScale + StripeWidth &&
         Top <= (static_cast<double>(TotalStripeHeight) - StripeHeight) / Scale + SDocTop &&
         SDocTop + StripeHeight / Scale <= ScreenHeight / Scale + Top &&
         (ScreenHeight / Scale <=
              static_cast<double>(StripeCount()) * StripeHeight / SScale - (Top - SDocTop) ||
          DocScale == StripeScale);
}

// Takes over the new DocScale but keeps StripeScale, so after a zoom the existing stripes stay in
// use as long as the first stripe is the same. Returns false when both scale and first stripe
// changed, and Update then rebuilds the band.
bool THtStripeCache::ScrollBand(const rtl::TObject* Source, float ADocScale, double Top) {
  DocScale = ADocScale;
  const double SScale = StripeScale;
  const int64_t NewFirst = rtl::SaturatedRound(Top * SScale) / StripeHeight;
  const int64_t OldFirst = rtl::SaturatedRound(StripesDocTop * SScale) / StripeHeight;
  if (StripeScale != DocScale && NewFirst != OldFirst) return false;
  const int32_t Count = StripeCount();
  // Positive when scrolling up. Going from first stripe 2 to 3 with 5 stripes gives d = -1: the
  // old second stripe moves to the front and only stripe 4 is filled.
  const int64_t d = OldFirst - NewFirst;
  if (d != 0) {
    // |d| is below the count whenever the band covers the screen; past it every stripe is new.
    const int32_t Moved = static_cast<int32_t>(std::min<int64_t>(d > 0 ? d : -d, Count));
    ShiftStripes(static_cast<int32_t>(d % Count));
    StripesDocTop = static_cast<float>(static_cast<double>(NewFirst) * StripeHeight / SScale);
    if (d > 0)
      FillStripes(Source, 0, Moved - 1);
    else
      FillStripes(Source, Count - Moved, Count - 1);
  }
  CheckStripes(Source, 0, Count - 1);
  return true;
}

void THtStripeCache::ShiftStripes(int32_t N) {
  const int32_t Count = StripeCount();
  if (Count == 0) return;
  int32_t n = N % Count;
  // The remainder keeps the sign of N, so -1 of 5 becomes 4 and the rotation starts at element 1.
  if (n < 0) n += Count;
  if (n == 0) return;
  // Element i goes to (i + n) mod Count: element Count - n comes first.
  std::rotate(Stripes.begin(), Stripes.begin() + (Count - n), Stripes.end());
}

rtl::TRectF THtStripeCache::StripeDocRect(int32_t Index) const {
  const double h = StripeHeight / static_cast<double>(StripeScale);
  const double Left = StripesDocLeft;
  const double Top = StripesDocTop;
  // The bottom is computed like the next stripe's top, so neighbouring stripes share the same
  // edge.
  return {static_cast<float>(Left), static_cast<float>(Top + Index * h),
          static_cast<float>(Left + StripeWidth / static_cast<double>(StripeScale)),
          static_cast<float>(Top + (Index + 1) * h)};
}

void THtStripeCache::PaintOnCanvas(const rtl::TObject* ACanvas, int32_t ScreenX, int32_t ScreenY,
                                   float DocOffsetX, float DocOffsetY) {
  if (!Usable()) return;
  const int32_t Count = StripeCount();
  const double SScale = StripeScale;
  const int32_t x =
      rtl::SaturatedRound((static_cast<double>(DocOffsetX) + StripesDocLeft) * SScale + ScreenX);
  const int32_t y = rtl::SaturatedRound((static_cast<double>(DocOffsetY) + StripesDocTop) * SScale + ScreenY);
  // Wider than the 32-bit start position, so that adding stripe heights cannot overflow.
  int64_t t = y;
  for (int32_t i = 0; i < Count; ++i, t += StripeHeight) {
    if (static_cast<double>(ScreenY) + ScreenHeight > static_cast<double>(t) * DocScale / SScale &&
        ScreenY < t + StripeHeight) {
      // The first visible stripe and as many more as the screen height needs go out in one call:
      // 1000 pixels with 256 pixel stripes add 4 to i, limited to the last stripe.
      const int64_t Last = std::min<int64_t>(
          static_cast<int64_t>(i) + StripeCeil(static_cast<double>(ScreenHeight) / StripeHeight), Count - 1);
      PaintStripe(i, static_cast<int32_t>(Last), ACanvas, static_cast<float>(x), static_cast<float>(t));
      return;
    }
  }
}

}  // namespace vexo
