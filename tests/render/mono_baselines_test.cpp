// Lines of a monospace face against headless Chromium's screenshot of the same lines
// (tools/chromium_shot.sh mono_baselines.html mono_baselines.png 200 160): the glyphs of each
// 40 px band start and end on the browser's rows. DejaVu Sans Mono's ascent is 12.07 px at 13 px:
// a layout ascent rounded up to 13 drew every line a pixel above the browser's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixtures_dir.h"
#include "page_render.h"
#include "pixel_compare.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

const std::string kMonoPage = vexo::tests::FixturesDir() + "/view/paint/mono_baselines";
constexpr int32_t kMonoBand = 40;
constexpr int32_t kMonoBands = 4;

struct TInkRows {
  int32_t Top, Bottom;
};

// The first and last rows of dark pixels in Band.
std::optional<TInkRows> InkRows(const gfx::TBitmap32& Page, int32_t Band) {
  std::optional<TInkRows> rows;
  for (int32_t y = Band * kMonoBand; y < (Band + 1) * kMonoBand; ++y)
    for (int32_t x = 0; x < Page.Width(); ++x) {
      const uint32_t p = Page.Pixel(x, y);
      if (((p >> 16) & 0xFF) >= 128 && ((p >> 8) & 0xFF) >= 128 && (p & 0xFF) >= 128) continue;
      rows = rows ? TInkRows{rows->Top, y} : TInkRows{y, y};
      break;
    }
  return rows;
}

TEST(MonoBaselines, GlyphsFallOnChromiumsRows) {
  InitializeView();
  const std::unique_ptr<gfx::TBitmap32> reference = ReadPng(kMonoPage + ".png");
  ASSERT_TRUE(reference);
  const std::unique_ptr<gfx::TBitmap32> ours =
      render::RenderPage(rtl::UTF8Decode(kMonoPage + ".html"), reference->Width(), reference->Height());
  ASSERT_TRUE(ours);
  for (int32_t band = 0; band < kMonoBands; ++band) {
    SCOPED_TRACE(band);
    const std::optional<TInkRows> theirs = InkRows(*reference, band), mine = InkRows(*ours, band);
    ASSERT_TRUE(theirs && mine);
    EXPECT_EQ(mine->Top, theirs->Top);
    EXPECT_EQ(mine->Bottom, theirs->Bottom);
  }
}

}  // namespace
}  // namespace vexo::tests
