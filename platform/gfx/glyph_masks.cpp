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
// glyphs are held, so a key's face cannot be freed and its address reused. When the glyphs pass
// the byte budget they are all dropped: pages draw from a small working set.
class TGlyphMaskCache {
 public:
  // Null when the face cannot draw the glyph.
  const TGlyphCoverage* Find(const std::shared_ptr<TFontFace>& face, double emPixels, uint32_t glyph,
                             int32_t quarter, bool hinted, bool slanted) {
    const TMaskKey key{face.get(), std::llround(emPixels * 64), glyph, quarter, hinted, slanted};
    if (const auto found = fMasks.find(key); found != fMasks.end()) return found->second.get();
    if (fBytes > kMaxCachedBytes) Clear();
    auto coverage = std::make_unique<TGlyphCoverage>();
    const TGlyphDrawing drawing{double(quarter) / kQuarters, hinted, slanted};
    if (!face->RenderGlyph(glyph, emPixels, drawing, *coverage)) coverage.reset();
    fBytes += sizeof(TGlyphCoverage) + (coverage ? coverage->Alpha.size() : 0);
    fFaces.try_emplace(face.get(), face);
    return (fMasks[key] = std::move(coverage)).get();
  }

 private:
  void Clear() {
    fMasks.clear();
    fFaces.clear();
    fBytes = 0;
  }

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

// The run's coverage summed into one A8 surface; null when nothing covers a pixel. Under the
// font lock: the coverages belong to the cache.
cairo_surface_t* RunMask(const std::vector<TPlacedMask>& placed, int64_t& left, int64_t& top) {
  int64_t right = std::numeric_limits<int64_t>::min();
  int64_t bottom = right;
  left = top = std::numeric_limits<int64_t>::max();
  for (const TPlacedMask& p : placed) {
    if (p.Coverage->Width == 0 || p.Coverage->Height == 0) continue;
    left = std::min(left, p.Left);
    top = std::min(top, p.Top);
    right = std::max(right, p.Left + p.Coverage->Width);
    bottom = std::max(bottom, p.Top + p.Coverage->Height);
  }
  if (right <= left || bottom <= top) return nullptr;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, int(right - left), int(bottom - top));
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return nullptr;
  }
  uint8_t* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (const TPlacedMask& p : placed) {
    const TGlyphCoverage& c = *p.Coverage;
    for (int32_t row = 0; row < c.Height; ++row) {
      uint8_t* out = data + (p.Top - top + row) * stride + (p.Left - left);
      const uint8_t* in = c.Alpha.data() + ptrdiff_t(row) * c.Width;
      for (int32_t col = 0; col < c.Width; ++col)
        out[col] = uint8_t(std::min(255, out[col] + in[col]));
    }
  }
  cairo_surface_mark_dirty(mask);
  return mask;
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
  cairo_surface_t* mask = nullptr;
  int64_t left = 0;
  int64_t top = 0;
  {
    std::lock_guard guard(FontLock());
    if (!run.Face->DrawsOutlines()) return false;
    std::vector<TPlacedMask> placed;
    placed.reserve(glyphs.size());
    for (const cairo_glyph_t& g : glyphs) {
      const double x = user.x0 + g.x;
      const double y = user.y0 + g.y;
      if (!(std::abs(x) < 1e9 && std::abs(y) < 1e9)) continue;
      const auto quarters = int64_t(std::floor(x * kQuarters + 0.5));
      const int64_t pixel = quarters >= 0 ? quarters / kQuarters : -((-quarters + kQuarters - 1) / kQuarters);
      const auto quarter = int32_t(quarters - pixel * kQuarters);
      const TGlyphCoverage* coverage =
          MaskCache().Find(run.Face, run.EmPixels, uint32_t(g.index), quarter, hinted, slanted);
      if (!coverage) return false;
      placed.push_back({coverage, pixel + coverage->Left, int64_t(std::floor(y + 0.5)) - coverage->Top});
    }
    mask = RunMask(placed, left, top);
  }
  if (!mask) return true;
  cairo_identity_matrix(cr);
  cairo_mask_surface(cr, mask, double(left), double(top));
  cairo_set_matrix(cr, &user);
  cairo_surface_destroy(mask);
  return true;
}

}  // namespace vexo::gfx::detail
