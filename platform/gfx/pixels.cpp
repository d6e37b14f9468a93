/*
 * Fills, copies and blends rectangles of 32-bit bitmaps through pixman, and converts between
 * premultiplied bitmaps and packed images with straight alpha. CopyRect and AlphaBlend both end in
 * CompositeRect, which cuts the source, scales the destination to match, and hands pixman views
 * that borrow the bitmaps' own memory. Because pixman writes behind Cairo's back, the surfaces are
 * flushed before the composite and the destination is marked dirty after it. Bitmaps without alpha
 * then get their alpha bytes set back to 255.
 */
#include "vexo/gfx/pixels.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::gfx {
namespace {

// 64 bits, so that a rectangle spanning the whole int32 range keeps its true size until it is cut.
struct TPixelSpan {
  int64_t Left, Top, Width, Height;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

// The widening comes before the subtraction: from -2147483648 to 2147483647 the width is
// 4294967295, which int32 cannot hold. A reversed rectangle gets a negative size, which Empty()
// reports as empty.
TPixelSpan SpanOf(const rtl::TRect& r) {
  return {r.Left, r.Top, int64_t{r.Right} - r.Left, int64_t{r.Bottom} - r.Top};
}

// A span wholly outside gets size zero rather than a negative one: Left 120 and Width 30 on a
// bitmap 100 wide give left 120, right 100, width 0.
TPixelSpan ClipSpan(const TPixelSpan& s, const TBitmap32& bitmap) {
  const int64_t left = std::max<int64_t>(s.Left, 0);
  const int64_t top = std::max<int64_t>(s.Top, 0);
  const int64_t right = std::min<int64_t>(s.Left + s.Width, bitmap.Width());
  const int64_t bottom = std::min<int64_t>(s.Top + s.Height, bitmap.Height());
  return {left, top, std::max<int64_t>(right - left, 0), std::max<int64_t>(bottom - top, 0)};
}

// With x8r8g8b8 pixman ignores the stored alpha byte and reads every pixel as opaque.
pixman_format_code_t PixmanFormatOf(TPixelFormat format, bool useAlpha) {
  return format == TPixelFormat::pf32bit && useAlpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
}

// A pixman image over part of a bitmap's pixels; the caller has flushed the surface.
class TPixmanView {
 public:
  // The image copies nothing, so the bitmap must outlive the view. It starts at the span's first
  // pixel but keeps the bitmap's stride, so each row step still crosses a whole bitmap row. The
  // span must already lie inside the bitmap.
  TPixmanView(const TBitmap32& bitmap, const TPixelSpan& span, bool useAlpha) {
    auto* data = cairo_image_surface_get_data(bitmap.Surface()) + ptrdiff_t{span.Top} * bitmap.Stride() +
                 ptrdiff_t{span.Left} * 4;
    fImage = pixman_image_create_bits(PixmanFormatOf(bitmap.PixelFormat(), useAlpha), span.Width, span.Height,
                                      reinterpret_cast<uint32_t*>(data), bitmap.Stride());
  }
  ~TPixmanView() {
    if (fImage) pixman_image_unref(fImage);
  }
  TPixmanView(const TPixmanView&) = delete;
  TPixmanView& operator=(const TPixmanView&) = delete;
  pixman_image_t* get() const { return fImage; }

 private:
  pixman_image_t* fImage = nullptr;
};

// The device format keeps opaque alpha bytes whatever pixman stored.
void KeepDeviceAlpha(TBitmap32& bitmap, const TPixelSpan& span) {
  if (bitmap.PixelFormat() != TPixelFormat::pf24bit) return;
  // The caller's span may reach past the bitmap, since pixman does its own cutting, but ScanLine
  // needs rows that exist.
  const TPixelSpan clipped = ClipSpan(span, bitmap);
  for (int32_t y = clipped.Top; y < clipped.Top + clipped.Height; ++y) {
    TRGBA* row = bitmap.ScanLine(y);
    for (int32_t x = clipped.Left; x < clipped.Left + clipped.Width; ++x)
      row[x].a = 255;
  }
}

// Composites srcRect of src onto dstRect of dst; a source that is also the destination is copied
// aside first, so overlapping rectangles read the pixels from before the operation.
void CompositeRect(pixman_op_t op, TBitmap32& dst, const rtl::TRect& dstRect, const TBitmap32& src,
                   const rtl::TRect& srcRect, uint8_t constantAlpha, bool perPixelAlpha,
                   const TBlitOptions& options) {
  TPixelSpan to = SpanOf(dstRect);
  const TPixelSpan from = SpanOf(srcRect);
  if (to.Empty() || from.Empty() || dst.Empty() || src.Empty()) return;
  const TPixelSpan clippedFrom = ClipSpan(from, src);
  if (clippedFrom.Empty()) return;
  // The scale comes from the uncut rectangles, so clipping does not change the magnification. A
  // source from -10 to 90 drawn onto 0 to 200 has scale 2; cutting its first 10 pixels moves the
  // destination to 20 and leaves 180 of its width.
  const double scaleX = double(to.Width) / from.Width;
  const double scaleY = double(to.Height) / from.Height;
  // A source rectangle that leaves the source bitmap maps its cut parts off the destination too.
  to = {rtl::SaturatedTrunc(to.Left + (clippedFrom.Left - from.Left) * scaleX),
        rtl::SaturatedTrunc(to.Top + (clippedFrom.Top - from.Top) * scaleY),
        rtl::SaturatedTrunc(clippedFrom.Width * scaleX + 0.5),
        rtl::SaturatedTrunc(clippedFrom.Height * scaleY + 0.5)};
  // Shrinking can round a remainder away: 4 source pixels at scale 0.1 give 0.4 + 0.5, which
  // truncates to 0.
  if (to.Empty()) return;

  std::unique_ptr<TBitmap32> aside;
  const TBitmap32* source = &src;
  TPixelSpan sourceSpan = clippedFrom;
  if (&src == &dst) {
    aside = std::make_unique<TBitmap32>(clippedFrom.Width, clippedFrom.Height, src.PixelFormat());
    for (int32_t y = 0; y < clippedFrom.Height; ++y)
      std::memcpy(aside->ScanLine(y), src.ScanLine(clippedFrom.Top + y) + clippedFrom.Left,
                  size_t(clippedFrom.Width) * 4);
    source = aside.get();
    // The copy holds only the clipped part, so its coordinates start again at zero.
    sourceSpan = {0, 0, clippedFrom.Width, clippedFrom.Height};
  }

  // Cairo may still hold drawing that has not reached the pixel memory pixman is about to use.
  cairo_surface_flush(source->Surface());
  cairo_surface_flush(dst.Surface());
  {
    // The view covers the whole destination, so `to` and the clip boxes keep bitmap coordinates
    // and pixman cuts whatever falls outside.
    TPixmanView dstImage(dst, {0, 0, dst.Width(), dst.Height()}, true);
    // One pixel stretched is its colour everywhere: pixman's solid source is far quicker.
    std::optional<TPixmanView> srcImage;
    pixman_image_t* solid = nullptr;
    if (sourceSpan.Width == 1 && sourceSpan.Height == 1) {
      const TRGBA p = source->ScanLine(int32_t(sourceSpan.Top))[sourceSpan.Left];
      // Multiplying by 257 spreads 8 bits over 16 exactly: 255 becomes 65535 and 128 becomes
      // 0x8080. The alpha choice mirrors PixmanFormatOf, so a single pixel blends like a larger
      // source.
      const uint16_t alpha =
          perPixelAlpha && source->PixelFormat() == TPixelFormat::pf32bit ? p.a * 257 : 0xFFFF;
      const pixman_color_t color{uint16_t(p.r * 257), uint16_t(p.g * 257), uint16_t(p.b * 257), alpha};
      solid = pixman_image_create_solid_fill(&color);
    } else {
      srcImage.emplace(*source, sourceSpan, perPixelAlpha);
    }
    if (srcImage && (to.Width != sourceSpan.Width || to.Height != sourceSpan.Height)) {
      pixman_transform_t transform;
      // Pixman's transform maps destination to source, hence the inverse ratio: 50 source pixels
      // over 200 destination pixels step by 0.25.
      pixman_transform_init_scale(&transform, pixman_double_to_fixed(double(sourceSpan.Width) / to.Width),
                                  pixman_double_to_fixed(double(sourceSpan.Height) / to.Height));
      pixman_image_set_transform(srcImage->get(), &transform);
      pixman_image_set_filter(
          srcImage->get(),
          options.Filter == TStretchFilter::Nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr,
          0);
      // Bilinear samples at the border reach beyond the span; repeating the edge pixels keeps
      // transparency from bleeding into the outer rows and columns.
      pixman_image_set_repeat(srcImage->get(), PIXMAN_REPEAT_PAD);
    }
    pixman_region32_t clip;
    // A clip without rectangles makes an empty region, so nothing is drawn; only an unset clip
    // means no limit. Pixman copies the boxes, so the vector may go at the end of this block.
    if (options.Clip) {
      std::vector<pixman_box32_t> boxes;
      for (const rtl::TRect& r : *options.Clip)
        boxes.push_back({r.Left, r.Top, r.Right, r.Bottom});
      pixman_region32_init_rects(&clip, boxes.data(), int(boxes.size()));
      pixman_image_set_clip_region32(dstImage.get(), &clip);
    }
    pixman_image_t* mask = nullptr;
    // The mask scales the source by its alpha alone. At 255 it would change nothing, so it is left
    // out.
    if (constantAlpha != 255) {
      const pixman_color_t weight{0, 0, 0, uint16_t(constantAlpha * 257)};
      mask = pixman_image_create_solid_fill(&weight);
    }
    pixman_image_composite32(op, solid ? solid : srcImage->get(), mask, dstImage.get(), 0, 0, 0, 0, to.Left,
                             to.Top, to.Width, to.Height);
    if (mask) pixman_image_unref(mask);
    if (solid) pixman_image_unref(solid);
    if (options.Clip) pixman_region32_fini(&clip);
  }
  cairo_surface_mark_dirty(dst.Surface());
  KeepDeviceAlpha(dst, to);
}

}  // namespace

// Takes 0xAARRGGBB and fills the pixel blue first: 0x80FF0000 gives red 0x80, alpha 0x80 and zero
// for the others.
TRGBA PremultiplyColor(uint32_t argb) {
  const auto a = uint8_t(argb >> 24);
  return {Premultiply(uint8_t(argb), a), Premultiply(uint8_t(argb >> 8), a),
          Premultiply(uint8_t(argb >> 16), a), a};
}

// Inverse of PremultiplyColor only up to rounding: at low alpha several straight colours share one
// premultiplied value.
uint32_t UnpremultiplyPixel(TRGBA p) {
  return uint32_t{p.a} << 24 | uint32_t{Unpremultiply(p.r, p.a)} << 16 |
         uint32_t{Unpremultiply(p.g, p.a)} << 8 | Unpremultiply(p.b, p.a);
}

void Fill(TBitmap32& bitmap, const rtl::TRect& rect, uint32_t color) {
  const TPixelSpan span = ClipSpan(SpanOf(rect), bitmap);
  if (span.Empty()) return;
  // A bitmap without alpha takes the colour as opaque, whatever its top byte says.
  const TRGBA pixel = bitmap.PixelFormat() == TPixelFormat::pf32bit ? PremultiplyColor(color)
                                                                    : PremultiplyColor(color | 0xFF000000u);
  // One flush of the surface for the whole fill, and pixman's wide stores for the rows.
  auto* const top = reinterpret_cast<uint8_t*>(bitmap.ScanLine(span.Top));
  if (!top) return;
  uint32_t filler = 0;
  std::memcpy(&filler, &pixel, sizeof filler);
  // Pixman counts the stride in 32-bit words, hence the division by 4. The row is 0 because `top`
  // already points at the span's first row. A false result means pixman has no fill routine for
  // this case, and the loop below does the work.
  if (pixman_fill(reinterpret_cast<uint32_t*>(top), bitmap.Stride() / 4, 32, span.Left, 0, span.Width,
                  span.Height, filler))
    return;
  for (int32_t y = 0; y < span.Height; ++y)
    std::fill_n(reinterpret_cast<TRGBA*>(top + ptrdiff_t{y} * bitmap.Stride()) + span.Left, span.Width,
                pixel);
}

void CopyRect(TBitmap32& dst, const rtl::TRect& dstRect, const TBitmap32& src, const rtl::TRect& srcRect,
              const TBlitOptions& options) {
  // SRC replaces the destination pixels, alpha included, instead of blending with them.
  CompositeRect(PIXMAN_OP_SRC, dst, dstRect, src, srcRect, 255, true, options);
}

void AlphaBlend(TBitmap32& dst, const rtl::TRect& dstRect, const TBitmap32& src, const rtl::TRect& srcRect,
                uint8_t constantAlpha, bool perPixelAlpha, const TBlitOptions& options) {
  if (constantAlpha == 0) return;
  // OVER expects premultiplied colours, which is how these bitmaps store them.
  CompositeRect(PIXMAN_OP_OVER, dst, dstRect, src, srcRect, constantAlpha, perPixelAlpha, options);
}

std::unique_ptr<TBitmap32> BitmapOfImage(const TBgraImage& image) {
  // The loop below walks the bytes with no further bounds check, so the sizes must agree. The
  // product is taken in 64 bits: in 32 bits, 65536 by 65536 would wrap to zero.
  if (image.Pixels.size() != uint64_t{image.Width} * image.Height * 4) {
    throw rtl::EArgumentOutOfRangeException("BitmapOfImage: the pixels do not match the image size");
  }
  auto bitmap = std::make_unique<TBitmap32>(int32_t(std::min<uint32_t>(image.Width, INT32_MAX)),
                                            int32_t(std::min<uint32_t>(image.Height, INT32_MAX)));
  const uint8_t* in = image.Pixels.data();
  for (int32_t y = 0; y < bitmap->Height(); ++y) {
    TRGBA* row = bitmap->ScanLine(y);
    for (int32_t x = 0; x < bitmap->Width(); ++x, in += 4)
      row[x] = {Premultiply(in[0], in[3]), Premultiply(in[1], in[3]), Premultiply(in[2], in[3]), in[3]};
  }
  return bitmap;
}

// Writes rows back to back without stride padding and with straight alpha, the layout EncodePng
// hands to libpng.
TBgraImage ImageOfBitmap(const TBitmap32& bitmap) {
  TBgraImage image{uint32_t(bitmap.Width()), uint32_t(bitmap.Height()),
                   rtl::TBytes(size_t(bitmap.Width()) * bitmap.Height() * 4)};
  uint8_t* out = image.Pixels.data();
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const TRGBA* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x, out += 4) {
      const TRGBA p = row[x];
      out[0] = Unpremultiply(p.b, p.a);
      out[1] = Unpremultiply(p.g, p.a);
      out[2] = Unpremultiply(p.r, p.a);
      out[3] = p.a;
    }
  }
  return image;
}

}  // namespace vexo::gfx
