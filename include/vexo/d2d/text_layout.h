// Text layouts: one line of text with per-range font, colour and decoration, measured and hit
// tested in DIPs, and drawn by a render target.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/d2d/brushes.h"
#include "vexo/d2d/export.h"
#include "vexo/d2d/text_format.h"
#include "vexo/gfx/text_shaper.h"

namespace vexo::d2d {

struct DWRITE_TEXT_RANGE {
  uint32_t startPosition = 0;
  uint32_t length = 0;
};

struct DWRITE_TEXT_METRICS {
  float left = 0;
  float top = 0;
  float width = 0;
  float widthIncludingTrailingWhitespace = 0;
  float height = 0;
  float layoutWidth = 0;
  float layoutHeight = 0;
  uint32_t maxBidiReorderingDepth = 1;
  uint32_t lineCount = 0;
};

struct DWRITE_LINE_METRICS {
  uint32_t length = 0;
  uint32_t trailingWhitespaceLength = 0;
  uint32_t newlineLength = 0;
  float height = 0;
  float baseline = 0;
  bool isTrimmed = false;
};

struct DWRITE_HIT_TEST_METRICS {
  uint32_t textPosition = 0;
  uint32_t length = 0;
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  uint32_t bidiLevel = 0;
  bool isText = true;
  bool isTrimmed = false;
};

// A stretch of the text with one set of attributes, shaped and placed on the line.
struct TPlacedRun {
  uint32_t Start = 0;
  uint32_t Length = 0;
  gfx::TShapedText Shaped;  // clusters relative to Start
  double X = 0;             // the run's left edge from the layout's origin
  rtl::TRefPtr<TBrush> Brush;
  bool Strikethrough = false;
};

// One thread at a time. Ranges past the text are cut to it.
class VEXO_D2D_API TTextLayout : public TTextFormat {
 public:
  // E_INVALIDARG (from the factory) for a negative or non-finite maximum.
  TTextLayout(const TTextFormat& format, String text, float maxWidth, float maxHeight);

  HRESULT SetFontWeight(int32_t weight, DWRITE_TEXT_RANGE range);
  using TTextFormat::GetFontWeight;
  // The weight of the character at `position`; E_INVALIDARG past the text.
  HRESULT GetFontWeight(uint32_t position, int32_t& weight) const;
  HRESULT SetFontStyle(DWRITE_FONT_STYLE style, DWRITE_TEXT_RANGE range);
  HRESULT SetStrikethrough(bool strikethrough, DWRITE_TEXT_RANGE range);
  HRESULT SetTypography(TTypography* typography, DWRITE_TEXT_RANGE range);
  // The range's colour: drawn with this brush in place of the one DrawTextLayout is given.
  HRESULT SetDrawingEffect(TBrush* brush, DWRITE_TEXT_RANGE range);
  HRESULT SetMaxWidth(float maxWidth);
  HRESULT SetMaxHeight(float maxHeight);
  float GetMaxWidth() const { return fMaxWidth; }
  float GetMaxHeight() const { return fMaxHeight; }

  HRESULT GetMetrics(DWRITE_TEXT_METRICS& metrics);
  // E_INVALIDARG when `maxCount` is too small; `actualCount` is set either way.
  HRESULT GetLineMetrics(DWRITE_LINE_METRICS* metrics, uint32_t maxCount, uint32_t& actualCount);
  // One line-high rectangle per run segment of the range, from (originX, originY); E_INVALIDARG
  // when `maxCount` is too small (`actualCount` says how many there are).
  HRESULT HitTestTextRange(uint32_t textPosition, uint32_t textLength, float originX, float originY,
                           DWRITE_HIT_TEST_METRICS* metrics, uint32_t maxCount, uint32_t& actualCount);

  // The line as placed: its runs, the line's left edge from the origin, baseline and height.
  const std::vector<TPlacedRun>& Runs();
  float Left();
  float Baseline();
  float LineHeight();

 private:
  struct TCharacterStyle {
    int32_t Weight;
    DWRITE_FONT_STYLE Style;
    bool Strikethrough = false;
    bool Kerning = true;
    rtl::TRefPtr<TBrush> Brush;
    bool SameAs(const TCharacterStyle& other) const;
  };
  template <class Change>
  HRESULT ForRange(DWRITE_TEXT_RANGE range, Change change);
  void Place();

  String fText;
  float fMaxWidth;
  float fMaxHeight;
  std::vector<TCharacterStyle> fStyles;  // one per UTF-16 unit
  bool fPlaced = false;
  std::vector<TPlacedRun> fRuns;
  double fNaturalWidth = 0;
  double fTrailingWhitespace = 0;
  double fLeft = 0;
  float fBaseline = 0;
  float fHeight = 0;
};

}  // namespace vexo::d2d
