// The canvas's recorded images and the tiling of background images.
#include <cmath>
#include <cstdint>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"

namespace vexo {

namespace {
// Recorded images may draw recorded images (an SVG using itself): deeper nesting draws nothing.
constexpr int32_t kMaxRecordedImageDepth = 32;
// One tiling call draws at most this many tiles; a tile that would need more draws nothing.
constexpr int64_t kMaxTilesPerFill = int64_t{1} << 20;

// Tiles along one axis: ceil(extent / tile) + 1 when repeating, else 1; saturating.
int64_t TileCount(double Extent, double Tile, bool Repeat) {
  if (!Repeat) return 1;
  return int64_t{rtl::SaturatedTrunc(std::ceil(Extent / Tile))} + 1;
}

// Where the tiling starts before the box edge: Origin modulo Tile, made non-negative.
double TilePhase(double Origin, double Tile) {
  double phase = Origin - Tile * std::trunc(Origin / Tile);
  if (phase < 0) phase += Tile;
  return phase;
}

// One level of recorded-image nesting, left however the drawing ends.
class TDepthStep {
 public:
  explicit TDepthStep(int32_t& Depth) : fDepth(Depth) { ++fDepth; }
  ~TDepthStep() { --fDepth; }
  TDepthStep(const TDepthStep&) = delete;
  TDepthStep& operator=(const TDepthStep&) = delete;

 private:
  int32_t& fDepth;
};

bool IsUsableTile(float Size) {
  return std::isfinite(Size) && Size > 0;
}

struct TTileSize {
  float Width;
  float Height;
};

// The image scaled to fill the box (cover) or to fit inside it (contain), keeping its ratio.
TTileSize FittedTile(const rtl::TRectF& Box, float Ratio, bool Cover) {
  const float boxW = Box.Right - Box.Left;
  const float boxH = Box.Bottom - Box.Top;
  const float fitW = boxH * Ratio;
  const float fitH = boxW / Ratio;
  if (boxW >= fitW) return Cover ? TTileSize{boxW, fitH} : TTileSize{fitW, boxH};
  return Cover ? TTileSize{fitW, boxH} : TTileSize{boxW, fitH};
}

// The image's own size, each axis replaced by the background's size when that is set.
TTileSize GivenTile(const THtImage& Image, const TElementBackground& Background) {
  TTileSize tile{static_cast<float>(Image.Width), static_cast<float>(Image.Height)};
  if (!Background.SizeX.GetAuto()) tile.Width = Background.SizeX.GetFPixels();
  if (!Background.SizeY.GetAuto()) tile.Height = Background.SizeY.GetFPixels();
  return tile;
}

// Where the tile's near edge goes along one axis, from Start (the box's edge) to End: centred,
// against the far edge, or moved by the position's pixels (percentages included) unless the
// position names the near edge.
float PlacedEdge(float Start, float End, float Tile, const TMeasure& Position, TMeasureFlag FarEdge,
                 TMeasureFlag NearEdge) {
  if (Position.Flags.Contains(mfCenter)) return Start + (End - Start - Tile) / 2;
  if (Position.Flags.Contains(FarEdge)) return End - Tile;
  if (!Position.GetAuto() && !Position.Flags.Contains(NearEdge)) return Start + Position.GetFPixels();
  return Start;
}
}  // namespace

void THtCanvas::DrawImage(const THtImage& Image, const rtl::TRectF& R, float /*Opacity*/) {
  if (!Image.IsMeta() || Image.Width < 1 || fImageDepth >= kMaxRecordedImageDepth) return;
  const THtCanvasStateScope state(*this);
  const TDepthStep depth(fImageDepth);
  PlaceImage(Image, R);
  if (Image.Meta()) Image.Meta()->Play(*this);
}

void THtCanvas::PlaceImage(const THtImage& Image, const rtl::TRectF& R) {
  IntersectClip(R);
  if (R.Left != 0 || R.Top != 0) TranslateTransform(R.Left, R.Top);
  const float width = R.Right - R.Left;
  if (rtl::SaturatedRound(width) != Image.Width) {
    const float scale = width / static_cast<float>(Image.Width);
    ScaleTransform(scale, scale);
  }
}

void THtCanvas::FillImage(const rtl::TRectF& R, const THtImage& Image, float OriginDeltaX, float OriginDeltaY,
                          const TElementBackground& Background, float Opacity, float Radius) {
  if (Image.Width < 1 || Image.Height < 1) return;
  const bool fitted = Background.BackgroundSize == bsCover || Background.BackgroundSize == bsContain;
  const float ratio = static_cast<float>(Image.Width) / static_cast<float>(Image.Height);
  const TTileSize tile =
      fitted ? FittedTile(R, ratio, Background.BackgroundSize == bsCover) : GivenTile(Image, Background);
  if (!IsUsableTile(tile.Width) || !IsUsableTile(tile.Height)) return;
  const float left = PlacedEdge(R.Left, R.Right, tile.Width, Background.PositionX, mfRight, mfLeft);
  const float top = PlacedEdge(R.Top, R.Bottom, tile.Height, Background.PositionY, mfBottom, mfTop);
  if (fitted || Background.BgRepeat == brNoRepeat) {
    DrawImage(Image, {left, top, left + tile.Width, top + tile.Height}, Opacity);
    return;
  }
  const bool repeatX = Background.BgRepeat == brRepeat || Background.BgRepeat == brRepeatX;
  const bool repeatY = Background.BgRepeat == brRepeat || Background.BgRepeat == brRepeatY;
  // A repeating axis tiles back from the placed tile to the box's edge: it fills from the edge, with
  // the placement as the tiling's phase.
  const rtl::TRectF fill{repeatX ? R.Left : left, repeatY ? R.Top : top, R.Right, R.Bottom};
  const rtl::TPointF origin{OriginDeltaX + (fill.Left - left), OriginDeltaY + (fill.Top - top)};
  DoFillImage(Image, tile.Width, tile.Height, fill, origin, repeatX, repeatY, Opacity, Radius);
}

THtTiling HtTiling(float TileWidth, float TileHeight, const rtl::TRectF& R, const rtl::TPointF& Origin,
                   bool RepeatX, bool RepeatY) {
  if (!IsUsableTile(TileWidth) || !IsUsableTile(TileHeight) || !std::isfinite(Origin.X) ||
      !std::isfinite(Origin.Y))
    return {};
  const int64_t columns = TileCount(static_cast<double>(R.Right) - R.Left, TileWidth, RepeatX);
  const int64_t rows = TileCount(static_cast<double>(R.Bottom) - R.Top, TileHeight, RepeatY);
  if (columns <= 0 || rows <= 0 || columns > kMaxTilesPerFill || rows > kMaxTilesPerFill / columns) return {};
  return {R.Left - TilePhase(Origin.X, TileWidth), R.Top - TilePhase(Origin.Y, TileHeight), columns, rows};
}

void THtCanvas::DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                            const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                            float /*Radius*/) {
  const THtTiling tiling = HtTiling(TileWidth, TileHeight, R, Origin, RepeatX, RepeatY);
  for (int64_t row = 0; row < tiling.Rows; ++row) {
    const auto top = static_cast<float>(tiling.Top + static_cast<double>(row) * TileHeight);
    for (int64_t column = 0; column < tiling.Columns; ++column) {
      const auto left = static_cast<float>(tiling.Left + static_cast<double>(column) * TileWidth);
      DrawImage(Image, MakeRectF(left, top, TileWidth, TileHeight), Opacity);
    }
  }
}

}  // namespace vexo
