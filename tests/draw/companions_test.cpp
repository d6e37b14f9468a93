/*
 * Covers the objects a canvas draws with: pens, brushes, fonts and their cache, images and pages.
 * Tables pair the given values with what the object stores, since several setters adjust their
 * input, and clones are checked against the stored form. Small derived classes with their own
 * class objects show that creation reaches overridden methods, or make a constructor fail on
 * purpose. The cache tests compare font pointers, because sharing one object per key is the point
 * of the cache, and two of them use threads to check its lock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "logging_canvas.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/font_cache.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/page.h"
#include "vexo/style/draw/pen.h"

namespace vexo {
namespace {

using drawtest::TLogCanvas;

TEST(DrawPen, DashesAreKeptRelativeToTheWidth) {
  struct Case {
    float width;
    std::vector<float> given;
    std::vector<float> stored;
  };
  // Dashes are divided by the pen width: 4 and 2 at width 2 become 2 and 1. Width 0 cannot divide,
  // so the values stay as they are, and an empty list stays empty.
  const Case cases[] = {{2, {4, 2}, {2, 1}}, {0, {4, 2}, {4, 2}}, {1, {}, {}}};
  for (const Case& c : cases) {
    std::unique_ptr<THtPen> pen(THtPen::StaticClass().Create(0xFF102030, c.width));
    pen->SetDashes(c.given);
    EXPECT_EQ(pen->Dashes, c.stored) << c.width;
    pen->SetLineJoin(ljRound);
    pen->SetPenStyle(hpsDashDot);
    pen->SetDashOffset(1.5f);
    pen->fMode = ldmXOR;
    std::unique_ptr<THtPen> clone(pen->Clone());
    // Passing the stored dashes through SetDashes again would turn 2 and 1 into 1 and 0.5.
    EXPECT_EQ(clone->Dashes, c.stored) << "cloned as stored, not divided again";
    EXPECT_EQ(clone->Color(), 0xFF102030u);
    EXPECT_EQ(clone->LineJoin(), ljRound);
    EXPECT_EQ(clone->Style(), hpsDashDot);
    EXPECT_EQ(clone->DashOffset(), 1.5f);
    EXPECT_EQ(clone->fMode, ldmXOR);
  }
}

TEST(DrawBrush, GradientStops) {
  constexpr uint32_t A = 0xFF0000FF, B = 0xFF00FF00;
  struct Case {
    std::vector<float> positions;
    std::vector<uint32_t> colors;
    std::vector<float> storedPositions;
    std::vector<uint32_t> storedColors;
  };
  // If the last position falls short of 1, a stop at 1 with the last colour is added. 0.99995
  // counts as having reached the end, so nothing is added there. With one position and two colours
  // only the first pair is kept, and the added stop repeats A. No stops at all stay none.
  const Case cases[] = {
      {{0, 0.5f}, {A, B}, {0, 0.5f, 1}, {A, B, B}},
      {{0, 1}, {A, B}, {0, 1}, {A, B}},
      {{0, 0.99995f}, {A, B}, {0, 0.99995f}, {A, B}},
      {{}, {}, {}, {}},
      // Unequal arrays are cut to the shorter.
      {{0, 0.5f, 0.7f}, {A, B}, {0, 0.5f, 1}, {A, B, B}},
      {{0}, {A, B}, {0, 1}, {A, A}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<THtBrush> brush(THtBrush::StaticClass().CreateGradient({0, 0, 10, 10}, A, B, 45));
    const auto positions = c.positions;
    brush->SetGradientColors(positions, c.colors);
    EXPECT_EQ(brush->GradientPositions, c.storedPositions);
    EXPECT_EQ(brush->GradientColors, c.storedColors);
    EXPECT_EQ(positions, c.positions) << "the caller's array is unchanged";
  }
}

TEST(DrawBrush, CloneKeepsKindGeometryAndOwnMatrix) {
  // The brush takes over this raw pointer, as the check on Matrix.get() shows, so the test must
  // not delete it. It stays valid for the comparisons below while the radial brush lives.
  auto* matrix = THtCustomMatrix::StaticClass().Create(2, 0, 0, 2, 1, 1);
  std::unique_ptr<THtBrush> radial(THtBrush::StaticClass().CreateRadialGradient(1, 2, 3, 4, 5, 6, 7, matrix));
  radial->SetGradientColors({0, 0.5f}, {1, 2});
  EXPECT_EQ(radial->Kind, hbRadial);
  EXPECT_EQ(radial->Matrix.get(), matrix);
  std::unique_ptr<THtBrush> clone(radial->Clone());
  EXPECT_EQ(clone->Kind, hbRadial);
  EXPECT_EQ(clone->CX, 3);
  EXPECT_EQ(clone->Radius, 7);
  ASSERT_NE(clone->Matrix, nullptr);
  // The clone needs a matrix object of its own with equal values; a shared one would be freed
  // twice.
  EXPECT_NE(clone->Matrix.get(), matrix);
  EXPECT_EQ(HtMatrixDataOf(*clone->Matrix), HtMatrixDataOf(*matrix));
  // The stop added at position 1 is cloned as well, although only two stops were given.
  EXPECT_EQ(clone->GradientPositions, (std::vector<float>{0, 0.5f, 1}));

  std::unique_ptr<THtBrush> gradient(THtBrush::StaticClass().CreateGradient({1, 2, 3, 4}, 0, 0, 30));
  std::unique_ptr<THtBrush> gradientClone(gradient->Clone());
  EXPECT_EQ(gradientClone->Kind, hbGradient);
  EXPECT_EQ(gradientClone->GradientRect, (rtl::TRectF{1, 2, 3, 4}));
  EXPECT_EQ(gradientClone->Angle, 30);
}

// A font whose SetColor marks the colour: construction must reach this override.
class TMarkingFont : public THtFont {
  VEXO_CLASS_META(TMarkingFont, THtFontClass)

 public:
  using THtFont::THtFont;
  // Sets the lowest colour bit as a mark, so the default black 0xFF000000 arrives as 0xFF000001. A
  // virtual call made inside the THtFont constructor would not get here, so the mark proves that
  // the colour is set after construction.
  void SetColor(uint32_t NewColor, float NewOpacity, uint32_t NewTextDecorationColor) override {
    THtFont::SetColor(NewColor | 0x00000001, NewOpacity, NewTextDecorationColor);
  }
};
VEXO_IMPLEMENT_CLASS_OF(TMarkingFont, THtFont, THtFontClass)

TEST(DrawFont, SettingsAndPostConstruction) {
  std::unique_ptr<THtFont> font(TMarkingFont::StaticClass().Create(&TLogCanvas::StaticClass()));
  EXPECT_EQ(font->Color, 0xFF000001u) << "SetColor of the derived class runs once the font is complete";
  EXPECT_EQ(font->Opacity, 1);
  EXPECT_EQ(font->CanvasClass, &TLogCanvas::StaticClass());

  font->SetFont(u"Arial", 16, THtFontStyles{hfsBold}, 2);
  // The size is stored as three quarters of the given value, 16 * 0.75 = 12. The scale is kept
  // apart and does not enter into it.
  EXPECT_EQ(font->Size, 12);
  EXPECT_EQ(font->Scale, 2);
  font->SetFont(u"Arial", 16, THtFontStyles{}, 0);
  EXPECT_EQ(font->Scale, 2) << "scale 0 keeps the previous scale";

  // The qualified call goes past the marking override to the base method. A decoration colour of 0
  // means that the decoration follows the text colour.
  font->THtFont::SetColor(0xFF112233, 0.5f, 0);
  EXPECT_EQ(font->TextDecorationColor, 0xFF112233u);
  font->THtFont::SetColor(0xFF112233, 0.5f, 0xFF445566);
  EXPECT_EQ(font->TextDecorationColor, 0xFF445566u);
}

TEST(DrawFontCache, KeysAndSharing) {
  // The key is the family in lower case, the size, and the style set as one character. No style is
  // the character zero, appended on its own because a string built from a literal would end before
  // it.
  EXPECT_EQ(THtFontCache::FontKey(u"Arial", 12, {}), String(u"arial|12|") + u'\0');
  // Bold and underline together give 5. The umlaut is folded too, so lower-casing is not limited
  // to ASCII letters.
  EXPECT_EQ(THtFontCache::FontKey(u"ÄBC", 9, THtFontStyles{hfsBold, hfsUnderline}), String(u"äbc|9|\u0005"));

  THtFontCache cache(&TLogCanvas::StaticClass());
  THtFont* a = cache.GetFont(u"Arial", 12, THtFontStyles{hfsItalic}, 1);
  THtFont* b = cache.GetFont(u"ARIAL", 12, THtFontStyles{hfsItalic}, 2);
  EXPECT_EQ(a, b) << "name case and scale are not part of the key";
  // The second request asked for scale 2, but a hit returns the font as first created, so its
  // scale remains 1.
  EXPECT_EQ(a->Scale, 1);
  EXPECT_NE(a, cache.GetFont(u"Arial", 13, THtFontStyles{hfsItalic}, 1));
  EXPECT_NE(a, cache.GetFont(u"Arial", 12, THtFontStyles{}, 1));
  EXPECT_TRUE(cache.HasFont(u"aRiAl"));
  EXPECT_FALSE(cache.HasFont(u"Tahoma"));
}

// A hit found by family, size and style is the font the dictionary holds under the key string.
TEST(DrawFontCache, HitsWithoutAKeyAgreeWithTheKeyedDictionary) {
  struct Case {
    const char16_t* Name;
    int32_t Size;
    THtFontStyles Style;
  };
  const Case cases[] = {
      {u"Arial", 12, {}}, {u"aRIAL", 12, {}},  {u"Arial", 12, {hfsBold}},   {u"Arial", -12, {}},
      {u"Ari", 12, {}},   {u"Arial ", 12, {}}, {u"ÄBC", 9, {hfsUnderline}}, {u"äbc", 9, {hfsUnderline}},
      {u"", 10, {}}};
  THtFontCache cache(&TLogCanvas::StaticClass());
  std::set<THtFont*> fonts;
  // The first round creates the fonts and the second finds them again, so both ways are compared
  // with the keyed lookup.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      THtFont* font = cache.GetFont(c.Name, c.Size, c.Style, 1);
      EXPECT_EQ(font, cache.Get(THtFontCache::FontKey(c.Name, c.Size, c.Style)))
          << rtl::UTF8Encode(c.Name) << " " << c.Size;
      fonts.insert(font);
    }
  // Nine cases give seven fonts, because "aRIAL" and the lower-case umlaut name each fold onto the
  // case before them. The trailing space, the negative size and the empty name each get a font of
  // their own.
  EXPECT_EQ(fonts.size(), 7u) << "case folds, size, style and every character count";
}

// An interned family finds the font its text finds, and a family no style holds any more does not
// lend its identity to the next text interned in its place.
TEST(DrawFontCache, InternedFamiliesFindTheFontsOfTheirText) {
  THtFontCache cache(&TLogCanvas::StaticClass());
  for (const char16_t* name : {u"Arial", u"aRIAL", u"ÄBC", u""})
    for (const THtFontStyles style : {THtFontStyles{}, THtFontStyles{hfsBold}}) {
      const TInternedString family(name);
      EXPECT_EQ(cache.GetInternedFont(family, 12, style, 1), cache.GetFont(name, 12, style, 1))
          << rtl::UTF8Encode(name);
      // Asks again while both forms are in the cache, so a remembered result has to agree with the
      // text lookup as well.
      EXPECT_EQ(cache.GetInternedFont(family, 12, style, 1), cache.GetFont(name, 12, style, 1));
    }
  for (const char16_t* name : {u"Interned family one", u"Interned family two"}) {
    // The interned name is a temporary that ends with this statement, so the second name may be
    // interned in the place of the first. The font belongs to the cache and outlives it.
    const THtFont* font = cache.GetInternedFont(TInternedString(name), 11, {}, 1);
    EXPECT_EQ(font->Family(), name);
  }
}

// A canvas class whose fonts fail to construct.
class TFailingFont : public THtFont {
  VEXO_CLASS_META(TFailingFont, THtFontClass)

 public:
  explicit TFailingFont(const THtCanvasClass* ACanvasClass) : THtFont(ACanvasClass) {
    throw rtl::Exception("no font");
  }
};
VEXO_IMPLEMENT_CLASS_OF(TFailingFont, THtFont, THtFontClass)

class TFailingFontCanvasClass : public drawtest::TLogCanvasClass {
 public:
  using TLogCanvasClass::TLogCanvasClass;
  // The cache creates fonts through the canvas class it was given, so this override is enough to
  // make each creation fail.
  const THtFontClass* FontClass() const override { return &TFailingFont::StaticClass(); }
};

class TFailingFontCanvas : public TLogCanvas {
  VEXO_CLASS_META(TFailingFontCanvas, TFailingFontCanvasClass)

 public:
  using TLogCanvas::TLogCanvas;
};
VEXO_IMPLEMENT_CLASS_OF(TFailingFontCanvas, TLogCanvas, TFailingFontCanvasClass)

TEST(DrawFontCache, FailingConstructorLeavesTheLockUsable) {
  THtFontCache cache(&TFailingFontCanvas::StaticClass());
  EXPECT_THROW(cache.GetFont(u"Arial", 12, {}, 1), rtl::Exception);
  // The question has to come from another thread: a lock left held might still let its own thread
  // in again, but would block this one for good. The answer must be false, as a failed creation
  // leaves no entry.
  std::thread other([&] { EXPECT_FALSE(cache.HasFont(u"Arial")); });
  other.join();
}

TEST(DrawFontCacheThreads, OneFontPerKey) {
  THtFontCache cache(&TLogCanvas::StaticClass());
  // The vector has its full size before any thread starts and each thread writes only its own
  // slot, so it needs no lock. The index is captured by value because the loop variable changes
  // while the threads run.
  std::vector<THtFont*> fonts(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 200; ++round)
        fonts[i] = cache.GetFont(u"Arial", 10, {}, 1);
    });
  }
  for (auto& thread : threads)
    thread.join();
  // Threads that race to create the same font must all end up with one pointer; a second creation
  // would show as a different one.
  for (THtFont* font : fonts)
    EXPECT_EQ(font, fonts[0]);
}

// Takes int so that numbers and character literals can be mixed in one list.
rtl::TBytes Bytes(std::initializer_list<int> values) {
  rtl::TBytes bytes;
  for (int v : values)
    bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

TEST(DrawImage, FormatRecognition) {
  struct Case {
    rtl::TBytes data;
    THtImageFormat format;
    bool isImage;
  };
  // The two answers are independent: SVG has a format yet does not count as an image, and some
  // data counts as an image without a known format. Length matters too: GIF needs its sixth byte,
  // and the last two rows differ only in having 11 or 10 bytes. The SVG tag is matched without
  // regard to case.
  const Case cases[] = {
      {Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0}), hifJPEG, true},
      {Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A}), hifPNG, true},
      {Bytes({'G', 'I', 'F', '8', '9', 'a'}), hifGIF, true},
      {Bytes({'G', 'I', 'F', '8', '9'}), hifUnknown, false},
      {Bytes({'B', 'M', 0, 0, 0, 0}), hifBitmap, true},
      {Bytes({'<', 's', 'v', 'G', ' ', '>'}), hifSVG, false},
      {Bytes({'<', 'S', 'v', 'G', ' ', '>'}), hifSVG, false},
      {Bytes({'<', 's', 'v', 'x', ' ', '>'}), hifUnknown, false},
      {Bytes({0, 0, 1, 0, 1, 0}), hifIcon, false},
      {Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0}), hifUnknown, false},
      {Bytes({'I', 'I', 0x2A, 0, 8, 0, 0, 0, 0, 0}), hifUnknown, true},
      {Bytes({'M', 'M', 0, 0x2A, 0, 0, 0, 8, 0}), hifUnknown, false},
      {Bytes({1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), hifUnknown, true},
      {Bytes({1, 0, 0, 1, 0, 0, 0, 0, 0, 0}), hifUnknown, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(THtImage::GetFormat(c.data), c.format) << testing::PrintToString(c.data);
    EXPECT_EQ(THtImage::IsImage(c.data), c.isImage) << testing::PrintToString(c.data);
  }

  // An unknown signature leaves the format as it was.
  auto image = THtImage::StaticClass().Create(Bytes({'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_EQ(image->Format, hifGIF);
  image->OnLoaded(Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0}));
  EXPECT_EQ(image->Format, hifGIF);
}

// Keeps the bytes it is given, from either constructor.
class TKeepingImage : public THtImage {
  VEXO_CLASS_META(TKeepingImage, THtImageClass)

 public:
  using THtImage::OnLoaded;
  // Keeps a copy and then passes the data on, so the format is still recognised by the base.
  void OnLoaded(const rtl::TBytes& Data) override {
    Kept = Data;
    THtImage::OnLoaded(Data);
  }
  rtl::TBytes Kept;
};
VEXO_IMPLEMENT_CLASS_OF(TKeepingImage, THtImage, THtImageClass)

TEST(DrawImage, AllByteValuesSurviveTheStringForm) {
  rtl::TBytes all(256);
  for (int i = 0; i < 256; ++i)
    all[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  // Each byte becomes the character with the same number, so 0xE9 is U+00E9. Decoding as UTF-8
  // would lose bytes above 0x7F that form no valid sequence.
  const String text = HtImageBytesToString(all);
  auto image = TKeepingImage::StaticClass().Create(text);
  EXPECT_EQ(static_cast<TKeepingImage&>(*image).Kept, all) << "the derived OnLoaded runs after construction";
  EXPECT_EQ(HtStringToImageBytes(text), all);
  EXPECT_EQ(text[0xE9], u'\u00E9');

  // An empty string has to pass through creation as well and yields no bytes.
  auto empty = TKeepingImage::StaticClass().Create(String());
  EXPECT_TRUE(static_cast<TKeepingImage&>(*empty).Kept.empty());
}

TEST(DrawPage, SizesOrientationAndMetafiles) {
  struct Case {
    float w, h;
    int32_t dpi;
    int32_t px, py;
    TCSSOrientation orientation;
  };
  // Pixels are millimetres * dpi / 25.4, and the wider side decides the orientation. At 127 dpi a
  // millimetre is exactly 5 pixels, so 0.5 gives 2.5 and rounds to 2, while 1.5 gives 7.5 and
  // rounds to 8. A result too large for the integer type stops at INT32_MAX.
  const Case cases[] = {
      {210, 297, 96, 794, 1123, coPortrait},
      {210, 297, 300, 2480, 3508, coPortrait},
      {297, 210, 96, 1123, 794, coLandscape},
      // 2.5 px and 7.5 px exactly: halves go to even.
      {0.5f, 1.5f, 127, 2, 8, coPortrait},
      {1e30f, 1, 300, INT32_MAX, 12, coLandscape},
  };
  for (const Case& c : cases) {
    std::unique_ptr<THtPage> page(THtPage::StaticClass().Create(c.w, c.h, 3, c.dpi));
    EXPECT_EQ(page->WidthPx, c.px) << c.w;
    EXPECT_EQ(page->HeightPx, c.py) << c.h;
    EXPECT_EQ(page->Orientation, c.orientation);
    EXPECT_EQ(page->Number, 3);
  }
  std::unique_ptr<THtPage> page(THtPage::StaticClass().Create(10, 10, 1, 96));
  try {
    // The base page has no metafile: both metafile calls raise, and the message names the class.
    // AsImage reports the lack through an empty result instead of an exception.
    page->AsMetaFileBytes();
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Metafile is not implemented for class THtPage");
  }
  EXPECT_THROW(page->AsMetaFile(), rtl::Exception);
  EXPECT_FALSE(page->AsImage(100, 96));
}

}  // namespace
}  // namespace vexo
