#include "glyph_masks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace vexo::gfx::detail {
namespace {

// Larger glyphs are few and costly to keep: Cairo draws them.
constexpr double kLargestMaskedEm = 256;
constexpr int32_t kQuarters = 4;
constexpr size_t kMaxCachedBytes = size_t{8} << 20;

struct TMaskKey {
  const TFontFace* Face;
  int64_t Em64;
  uint32_t Glyph;
  int32_t Quarter;
  bool Hinted;
  bool Slanted;
  friend bool operator==(const TMaskKey&, const TMaskKey&) = default;
};

struct TMaskKeyHash {
  size_t operator()(const TMaskKey& k) const {
    size_t h = std::hash<const void*>()(k.Face);
    for (const uint64_t part : {uint64_t(k.Em64), uint64_t(k.Glyph), uint64_t(k.Quarter),
                                uint64_t(k.Hinted) << 1 | uint64_t(k.Slanted)})
      h = (h ^ part) * 0x100000001b3ull;
    return h;
  }
};

// Glyph coverages by face, size, glyph and quarter, under the font lock. The faces of the kept
// glyphs are held, so a key's face cannot be freed and its address reused. Past the byte budget
// the glyphs are all dropped: pages draw from a small working set.
class TGlyphMaskCache {
 public:
  // Null when the face cannot draw the glyph.
  const TGlyphCoverage* Find(const std::shared_ptr<TFontFace>& face, double emPixels, uint32_t glyph,
                             int32_t quarter, bool hinted, bool slanted) {
    const TMaskKey key{face.get(), std::llround(emPixels * 64), glyph, quarter, hinted, slanted};
    if (const auto found = fMasks.find(key); found != fMasks.end()) return found->second.get();
    auto coverage = std::make_unique<TGlyphCoverage>();
    const TGlyphDrawing drawing{double(quarter) / kQuarters, hinted, slanted};
    if (!face->RenderGlyph(glyph, emPixels, drawing, *coverage)) coverage.reset();
    fBytes += sizeof(TGlyphCoverage) + (coverage ? coverage->Alpha.size() : 0);
    fFaces.try_emplace(face.get(), face);
    return (fMasks[key] = std::move(coverage)).get();
  }

  // Drops every glyph once they pass the byte budget. Called before a run looks its glyphs up, so
  // the coverages a run holds stay while it is drawn.
  void KeepToBudget() {
    if (fBytes <= kMaxCachedBytes) return;
    fMasks.clear();
    fFaces.clear();
    fBytes = 0;
  }

 private:
  std::unordered_map<TMaskKey, std::unique_ptr<TGlyphCoverage>, TMaskKeyHash> fMasks;
  std::unordered_map<const TFontFace*, std::shared_ptr<TFontFace>> fFaces;
  size_t fBytes = 0;
};

TGlyphMaskCache& MaskCache() {
  static TGlyphMaskCache cache;
  return cache;
}

// A glyph's coverage and the device pixel of its top-left corner.
struct TPlacedMask {
  const TGlyphCoverage* Coverage;
  int64_t Left;
  int64_t Top;
};

// Device pixels, half-open.
struct TPixelBox {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Right = 0;
  int64_t Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

// The pixels the run's glyphs cover inside `clip`.
TPixelBox CoveredBox(const std::vector<TPlacedMask>& placed, const TPixelBox& clip) {
  TPixelBox box{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(),
                std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
  for (const TPlacedMask& p : placed) {
    if (p.Coverage->Width == 0 || p.Coverage->Height == 0) continue;
    box.Left = std::min(box.Left, p.Left);
    box.Top = std::min(box.Top, p.Top);
    box.Right = std::max(box.Right, p.Left + p.Coverage->Width);
    box.Bottom = std::max(box.Bottom, p.Top + p.Coverage->Height);
  }
  return {std::max(box.Left, clip.Left), std::max(box.Top, clip.Top), std::min(box.Right, clip.Right),
          std::min(box.Bottom, clip.Bottom)};
}

// The run's coverage inside `box` summed into one A8 surface (a surface in an error state when
// Cairo cannot make one). Under the font lock: the coverages belong to the cache.
cairo_surface_t* RunMask(const std::vector<TPlacedMask>& placed, const TPixelBox& box) {
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, int(box.Right - box.Left), int(box.Bottom - box.Top));
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) return mask;
  uint8_t* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (const TPlacedMask& p : placed) {
    const TGlyphCoverage& c = *p.Coverage;
    const int64_t firstRow = std::max<int64_t>(0, box.Top - p.Top);
    const int64_t endRow = std::min<int64_t>(c.Height, box.Bottom - p.Top);
    const int64_t firstCol = std::max<int64_t>(0, box.Left - p.Left);
    const int64_t endCol = std::min<int64_t>(c.Width, box.Right - p.Left);
    for (int64_t row = firstRow; row < endRow; ++row) {
      uint8_t* out = data + (p.Top - box.Top + row) * stride + (p.Left - box.Left);
      const uint8_t* in = c.Alpha.data() + row * c.Width;
      for (int64_t col = firstCol; col < endCol; ++col)
        out[col] = uint8_t(std::min(255, out[col] + in[col]));
    }
  }
  cairo_surface_mark_dirty(mask);
  return mask;
}

// The context's clip in device pixels; user space is device space moved by `user`.
TPixelBox ClipBox(cairo_t* cr, const cairo_matrix_t& user) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  const auto whole = [](double v) { return int64_t(std::clamp(v, -1e9, 1e9)); };
  return {whole(std::floor(x1 + user.x0)), whole(std::floor(y1 + user.y0)), whole(std::ceil(x2 + user.x0)),
          whole(std::ceil(y2 + user.y0))};
}

// Whether user space is device pixels moved by whole or fractional pixels only.
bool MovedOnly(const cairo_matrix_t& m) {
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0;
}

}  // namespace

bool FillGlyphMasks(cairo_t* cr, const TGlyphRun& run, const std::vector<cairo_glyph_t>& glyphs, bool hinted,
                    bool slanted) {
  cairo_matrix_t user;
  cairo_get_matrix(cr, &user);
  if (!run.Face || !(run.EmPixels > 0 && run.EmPixels <= kLargestMaskedEm) || !MovedOnly(user) ||
      cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  const TPixelBox clip = ClipBox(cr, user);
  if (clip.Empty()) return true;
  // A glyph reaches no further from its pen than a few ems.
  const double reach = 4 * run.EmPixels;
  cairo_surface_t* mask = nullptr;
  TPixelBox box;
  {
    std::lock_guard guard(FontLock());
    if (!run.Face->DrawsOutlines()) return false;
    MaskCache().KeepToBudget();
    std::vector<TPlacedMask> placed;
    placed.reserve(glyphs.size());
    for (const cairo_glyph_t& g : glyphs) {
      const double x = user.x0 + g.x;
      const double y = user.y0 + g.y;
      if (!(x > double(clip.Left) - reach && x < double(clip.Right) + reach && y > double(clip.Top) - reach &&
            y < double(clip.Bottom) + reach))
        continue;
      const auto quarters = int64_t(std::floor(x * kQuarters + 0.5));
      const int64_t pixel = quarters >= 0 ? quarters / kQuarters : -((-quarters + kQuarters - 1) / kQuarters);
      const auto quarter = int32_t(quarters - pixel * kQuarters);
      const TGlyphCoverage* coverage =
          MaskCache().Find(run.Face, run.EmPixels, uint32_t(g.index), quarter, hinted, slanted);
      if (!coverage) return false;
      placed.push_back({coverage, pixel + coverage->Left, int64_t(std::floor(y + 0.5)) - coverage->Top});
    }
    box = CoveredBox(placed, clip);
    if (box.Empty()) return true;
    mask = RunMask(placed, box);
  }
  const bool made = cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS;
  if (made) {
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, mask, double(box.Left), double(box.Top));
    cairo_set_matrix(cr, &user);
  }
  cairo_surface_destroy(mask);
  return made;
}

}  // namespace vexo::gfx::detail
