/*
 * Shapes one line of text at device size and, when it is too wide, shortens it to end in an
 * ellipsis. It also places underline and strikeout strokes from the font's metrics. Shaping goes
 * through ShapeCached, so repeated lines and the ellipsis itself need not be shaped again.
 */
#include "vexo/gfx/scaled_line.h"

#include <algorithm>

#include "vexo/gfx/shape_cache.h"

namespace vexo::gfx {

// Right-to-left runs hold their clusters in descending order and several glyphs can share one, so
// the list is sorted and stripped of duplicates; the binary search in RunTextOf depends on that
// order.
std::vector<uint32_t> ClusterStarts(const TShapedText& shaped) {
  std::vector<uint32_t> starts;
  for (const TGlyphRun& run : shaped.Runs) {
    for (const TShapedGlyph& glyph : run.Glyphs)
      starts.push_back(glyph.Cluster);
  }
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

namespace {

TLineStroke StrokeAt(const TFontMetrics& metrics, int32_t position, int32_t thickness, double em,
                     double scale) {
  // Font positions count upwards from the baseline while drawing counts downwards, hence the
  // minus. The thickness never drops below one device pixel, which at scale 2 is 0.5 units.
  return {-metrics.Scale(position, em), std::max(metrics.Scale(thickness, em), 1 / scale)};
}

// Drops whole clusters from the end until the rest and the ellipsis fit `available` device pixels.
std::u16string TrimmedWithEllipsis(std::u16string_view text, const TShapedText& shaped,
                                   const std::shared_ptr<TFontFace>& face, double emDevice,
                                   std::u16string_view ellipsis, double available, TShapeOptions options) {
  const double ellipsisWidth = ShapeCached(face, emDevice, ellipsis, false, options)->Width;
  const std::vector<uint32_t> starts = ClusterStarts(shaped);
  // Suppose clusters start at 0, 1 and 3, each 10 wide, with an ellipsis of 8 and 20 available.
  // Cutting at 3 needs 28 and fails; cutting at 1 needs 18, so one code unit and the ellipsis
  // remain. If no cut fits, the ellipsis is returned alone, even when it is too wide itself.
  for (auto cut = starts.rbegin(); cut != starts.rend(); ++cut) {
    if (shaped.AdvanceWidth(0, *cut) + ellipsisWidth <= available)
      return std::u16string(text.substr(0, *cut)) + std::u16string(ellipsis);
  }
  return std::u16string(ellipsis);
}

}  // namespace

TLineStroke StrikeoutStroke(const TFontMetrics& metrics, double em, double scale) {
  return StrokeAt(metrics, metrics.StrikeoutPosition, metrics.StrikeoutThickness, em, scale);
}

TLineStroke UnderlineStroke(const TFontMetrics& metrics, double em, double scale) {
  return StrokeAt(metrics, metrics.UnderlinePosition, metrics.UnderlineThickness, em, scale);
}

TScaledLine ShapeLine(const std::shared_ptr<TFontFace>& face, double em, std::u16string_view text,
                      bool rightToLeft, double scale, std::u16string_view ellipsis, double maxWidth,
                      TShapeOptions options) {
  const double emDevice = em * scale;
  TScaledLine line;
  line.Scale = scale;
  line.Text = text;
  line.Shaped = ShapeCached(face, emDevice, line.Text, rightToLeft, options);
  // Shaped widths are in device pixels, so the limit is scaled to match. It has no effect when the
  // ellipsis is empty.
  const double available = maxWidth * scale;
  if (!ellipsis.empty() && line.Shaped->Width > available) {
    line.Text = TrimmedWithEllipsis(text, *line.Shaped, face, emDevice, ellipsis, available, options);
    // The glyphs must be shaped again, because their clusters have to index the shortened text.
    line.Shaped = ShapeCached(face, emDevice, line.Text, rightToLeft, options);
  }
  return line;
}

}  // namespace vexo::gfx
