/*
 * Lays out a text as one line and answers questions about its size and the place of its
 * characters. The range setters write into a style per character and clear fPlaced, as do the size
 * setters. Place then joins equal neighbours into runs, shapes and measures them, widens blanks
 * for justified text, and sets the offsets and the line's height. Methods that report on the
 * layout call Place first, so the work is done on demand and kept until fPlaced is cleared.
 */
#include "vexo/d2d/text_layout.h"

#include <algorithm>
#include <cmath>

#include "vexo/gfx/font_match.h"

namespace vexo::d2d {
namespace {

// Every style but NORMAL asks for an italic face, so oblique and italic text look up the same one.
bool IsItalic(DWRITE_FONT_STYLE style) {
  return style != DWRITE_FONT_STYLE::NORMAL;
}

// The advance of the glyphs before the first one (in visual order) whose cluster lies in
// [first, end), and of those that do.
struct TSegment {
  double Before = 0;
  double Width = 0;
};

// Clusters count from the start of the run's own text, so first and end must too. With advances 5,
// 6, 7 for clusters 0, 1, 2, the range [1, 2) gives Before 5 and Width 6. In right-to-left order,
// 7, 6, 5 for clusters 2, 1, 0, the range [0, 1) gives Before 13 and Width 5. If no glyph matches,
// Before is the whole width.
TSegment SegmentOf(const gfx::TShapedText& shaped, uint32_t first, uint32_t end) {
  TSegment segment;
  bool found = false;
  for (const gfx::TGlyphRun& run : shaped.Runs)
    for (const gfx::TShapedGlyph& glyph : run.Glyphs) {
      const bool inside = glyph.Cluster >= first && glyph.Cluster < end;
      found = found || inside;
      if (inside)
        segment.Width += glyph.XAdvance;
      else if (!found)
        segment.Before += glyph.XAdvance;
    }
  return segment;
}

}  // namespace

// Decides where Place splits runs. An attribute missing here would let characters that differ in
// it share a run, which takes the values of its first character.
bool TTextLayout::TCharacterStyle::SameAs(const TCharacterStyle& other) const {
  return Weight == other.Weight && Style == other.Style && Strikethrough == other.Strikethrough &&
         Kerning == other.Kerning && Brush == other.Brush;
}

// fStyles has one entry per UTF-16 unit, so text positions index it directly. Its size is read
// from fText after the move, so the class must declare fText before fStyles.
TTextLayout::TTextLayout(const TTextFormat& format, String text, float maxWidth, float maxHeight)
    : TTextFormat(format.GetFontFamilyName(), format.GetFontCollection(), format.GetFontWeight(),
                  format.GetFontStyle(), format.GetFontSize(), format.GetLocaleName()),
      fText(std::move(text)),
      fMaxWidth(maxWidth),
      fMaxHeight(maxHeight),
      fStyles(fText.size(), TCharacterStyle{format.GetFontWeight(), format.GetFontStyle()}) {
  fParagraph = format.Paragraph();
}

template <class Change>
HRESULT TTextLayout::ForRange(DWRITE_TEXT_RANGE range, Change change) {
  // The range is cut to the text without adding its start and length, a sum that could overflow.
  // For 10 characters, start 8 and the largest length, end is 8 + 2 = 10. A start past the text
  // gives an empty range and still S_OK.
  const size_t start = std::min<size_t>(range.startPosition, fStyles.size());
  const size_t end = start + std::min<size_t>(range.length, fStyles.size() - start);
  for (size_t i = start; i < end; ++i)
    change(fStyles[i]);
  fPlaced = false;
  return S_OK;
}

HRESULT TTextLayout::SetFontWeight(int32_t weight, DWRITE_TEXT_RANGE range) {
  if (weight < 1 || weight > 999) return E_INVALIDARG;
  return ForRange(range, [weight](TCharacterStyle& s) { s.Weight = weight; });
}

HRESULT TTextLayout::GetFontWeight(uint32_t position, int32_t& weight) const {
  if (position >= fStyles.size()) return E_INVALIDARG;
  weight = fStyles[position].Weight;
  return S_OK;
}

HRESULT TTextLayout::SetFontStyle(DWRITE_FONT_STYLE style, DWRITE_TEXT_RANGE range) {
  return ForRange(range, [style](TCharacterStyle& s) { s.Style = style; });
}

HRESULT TTextLayout::SetStrikethrough(bool strikethrough, DWRITE_TEXT_RANGE range) {
  return ForRange(range, [strikethrough](TCharacterStyle& s) { s.Strikethrough = strikethrough; });
}

HRESULT TTextLayout::SetTypography(TTypography* typography, DWRITE_TEXT_RANGE range) {
  // Only the kerning flag is kept, so later changes to the typography object have no effect here.
  // Null means kerning on.
  const bool kerning = !typography || typography->Kerning();
  return ForRange(range, [kerning](TCharacterStyle& s) { s.Kerning = kerning; });
}

// A null brush hands the range back to the default brush given when drawing. The runs carry the
// brush, so a new one means placing again.
HRESULT TTextLayout::SetDrawingEffect(TBrush* brush, DWRITE_TEXT_RANGE range) {
  return ForRange(range, [brush](TCharacterStyle& s) { s.Brush = brush; });
}

HRESULT TTextLayout::SetMaxWidth(float maxWidth) {
  // The negated comparison catches NaN as well as negative widths. An infinite width would make
  // the free space in Place infinite.
  if (!(maxWidth >= 0) || !std::isfinite(maxWidth)) return E_INVALIDARG;
  fMaxWidth = maxWidth;
  fPlaced = false;
  return S_OK;
}

HRESULT TTextLayout::SetMaxHeight(float maxHeight) {
  if (!(maxHeight >= 0) || !std::isfinite(maxHeight)) return E_INVALIDARG;
  fMaxHeight = maxHeight;
  fPlaced = false;
  return S_OK;
}

// Works in a fixed order: shaping gives the widths, justification changes them, and only then can
// runs get their X and the line its left edge. fRuns stays in text order whatever the reading
// direction; only X tells the visual order.
void TTextLayout::Place() {
  if (fPlaced) return;
  fPlaced = true;
  fRuns.clear();
  const bool rightToLeft = fParagraph.Direction == DWRITE_READING_DIRECTION::RIGHT_TO_LEFT;
  uint32_t familyIndex = 0;
  bool inCollection = false;
  if (GetFontCollection())
    GetFontCollection()->FindFamilyName(GetFontFamilyName(), familyIndex, inCollection);
  auto faceFor = [&](int32_t weight, DWRITE_FONT_STYLE style) {
    std::shared_ptr<gfx::TFontFace> face;
    if (inCollection) face = GetFontCollection()->FaceOf(familyIndex, weight, IsItalic(style));
    // Reached without a face when there is no collection, the family is not in it, or it has no
    // face to offer; the family is then matched by name.
    return face ? face : gfx::MatchFace(GetFontFamilyName(), weight, IsItalic(style));
  };

  // Runs where an attribute changes, shaped with exact advances.
  double ascent = 0, belowBaseline = 0;
  // Ascent and the part below the baseline are kept as separate maxima, since faces share a
  // baseline. Faces with 8 above and 4 below, and 10 above and 2 below, need a line of 14, not 12.
  auto measureFace = [&](const std::shared_ptr<gfx::TFontFace>& face) {
    if (!face) return;
    const gfx::TFontMetrics& m = face->Metrics();
    ascent = std::max(ascent, m.AscentPixels(GetFontSize()));
    belowBaseline = std::max(belowBaseline, m.HeightPixels(GetFontSize()) - m.AscentPixels(GetFontSize()));
  };
  for (size_t start = 0; start < fText.size();) {
    size_t end = start + 1;
    while (end < fText.size() && fStyles[end].SameAs(fStyles[start]))
      ++end;
    const TCharacterStyle& style = fStyles[start];
    const std::shared_ptr<gfx::TFontFace> face = faceFor(style.Weight, style.Style);
    measureFace(face);
    TPlacedRun run{uint32_t(start), uint32_t(end - start), {}, 0, style.Brush, style.Strikethrough};
    run.Shaped = gfx::Shape(face, GetFontSize(), std::u16string_view(fText).substr(start, end - start),
                            rightToLeft, {.Kerning = style.Kerning, .GridFit = false});
    fRuns.push_back(std::move(run));
    start = end;
  }
  // Empty text has no runs, so the format's own face gives the line its height.
  if (fRuns.empty()) measureFace(faceFor(GetFontWeight(), GetFontStyle()));

  // Trailing blanks count in the width with trailing whitespace only.
  size_t contentEnd = fText.size();
  while (contentEnd > 0 && fText[contentEnd - 1] == u' ')
    --contentEnd;
  fNaturalWidth = fTrailingWhitespace = 0;
  for (const TPlacedRun& run : fRuns) {
    fNaturalWidth += run.Shaped.Width;
    if (run.Start + run.Length > contentEnd) {
      // Offset in the run where the trailing blanks begin. If contentEnd is 2, a run of 3
      // characters from 0 gives 2, and a run starting at 3 gives 0, so all of it is trailing.
      const uint32_t from = uint32_t(std::max<size_t>(contentEnd, run.Start) - run.Start);
      fTrailingWhitespace += run.Shaped.AdvanceWidth(from, run.Length);
    }
  }

  // Justified text spreads the free width evenly over the blanks inside the text.
  const double contentWidth = fNaturalWidth - fTrailingWhitespace;
  if (fParagraph.Alignment == DWRITE_TEXT_ALIGNMENT::JUSTIFIED && fMaxWidth > contentWidth) {
    const auto blanks = std::count(fText.begin(), fText.begin() + std::ptrdiff_t(contentEnd), u' ');
    // A width of 100 with content of 80 and 4 blanks adds 5 to each blank. Text without inner
    // blanks stays as it is.
    const double extra = blanks ? (fMaxWidth - contentWidth) / double(blanks) : 0;
    for (TPlacedRun& run : fRuns) {
      double added = 0;
      for (gfx::TGlyphRun& glyphs : run.Shaped.Runs)
        for (gfx::TShapedGlyph& glyph : glyphs.Glyphs) {
          const size_t at = run.Start + glyph.Cluster;
          if (at < contentEnd && fText[at] == u' ') {
            // The extra goes into three sums that must agree: the glyph's advance for hit testing,
            // the glyph run's for the pen when drawing, and the run's width for placing the next
            // run.
            glyph.XAdvance += extra;
            glyphs.Advance += extra;
            added += extra;
          }
        }
      run.Shaped.Width += added;
      fNaturalWidth += added;
    }
  }

  // Runs left to right: in text order, or reversed for a right-to-left paragraph.
  double x = 0;
  auto place = [&x](TPlacedRun& run) {
    run.X = x;
    x += run.Shaped.Width;
  };
  // X counts from the line's left edge. For widths 30 and 20 in text order, a right-to-left
  // paragraph puts the second run at 0 and the first at 20.
  if (rightToLeft)
    std::for_each(fRuns.rbegin(), fRuns.rend(), place);
  else
    std::for_each(fRuns.begin(), fRuns.end(), place);

  // Computed afresh, because justification may have widened the text.
  const double width = fNaturalWidth - fTrailingWhitespace;
  // Negative when the text is wider than the layout: 130 in 100 gives -30, and centring then
  // starts at -15, so it sticks out equally on both sides.
  const double free = fMaxWidth - width;
  switch (fParagraph.Alignment) {
    case DWRITE_TEXT_ALIGNMENT::LEADING:
    case DWRITE_TEXT_ALIGNMENT::JUSTIFIED:
      fLeft = rightToLeft ? free : 0;
      break;
    case DWRITE_TEXT_ALIGNMENT::TRAILING:
      fLeft = rightToLeft ? 0 : free;
      break;
    case DWRITE_TEXT_ALIGNMENT::CENTER:
      fLeft = free / 2;
      break;
  }
  // Uniform spacing takes height and baseline from the paragraph, whatever the faces measure.
  if (fParagraph.SpacingMethod == DWRITE_LINE_SPACING_METHOD::UNIFORM) {
    fHeight = fParagraph.LineSpacing;
    fBaseline = fParagraph.Baseline;
  } else {
    fHeight = float(ascent + belowBaseline);
    fBaseline = float(ascent);
  }
}

// Returns the layout's own list, which Place clears and refills after a change, so don't hold on
// to its elements across a setter.
const std::vector<TPlacedRun>& TTextLayout::Runs() {
  Place();
  return fRuns;
}

float TTextLayout::Baseline() {
  Place();
  return fBaseline;
}

float TTextLayout::LineHeight() {
  Place();
  return fHeight;
}

float TTextLayout::Left() {
  Place();
  return float(fLeft);
}

HRESULT TTextLayout::GetMetrics(DWRITE_TEXT_METRICS& metrics) {
  Place();
  metrics = {};
  metrics.left = float(fLeft);
  metrics.width = float(fNaturalWidth - fTrailingWhitespace);
  metrics.widthIncludingTrailingWhitespace = float(fNaturalWidth);
  metrics.height = fHeight;
  metrics.layoutWidth = fMaxWidth;
  metrics.layoutHeight = fMaxHeight;
  metrics.lineCount = 1;
  return S_OK;
}

HRESULT TTextLayout::GetLineMetrics(DWRITE_LINE_METRICS* metrics, uint32_t maxCount, uint32_t& actualCount) {
  Place();
  // Set before the check, so a caller learns the count even when the call fails for want of a
  // buffer.
  actualCount = 1;
  if (!metrics || maxCount < 1) return E_INVALIDARG;
  size_t contentEnd = fText.size();
  while (contentEnd > 0 && fText[contentEnd - 1] == u' ')
    --contentEnd;
  metrics[0] = {uint32_t(fText.size()), uint32_t(fText.size() - contentEnd), 0, fHeight, fBaseline, false};
  return S_OK;
}

// Gives one box per run that the range touches. With runs of 3 and 4 characters, position 2 and
// length 3 yield a box for character 2 and one for characters 3 and 4.
HRESULT TTextLayout::HitTestTextRange(uint32_t textPosition, uint32_t textLength, float originX,
                                      float originY, DWRITE_HIT_TEST_METRICS* metrics, uint32_t maxCount,
                                      uint32_t& actualCount) {
  Place();
  std::vector<DWRITE_HIT_TEST_METRICS> found;
  // Summed in 64 bits, as a length meaning "to the end" could wrap around in 32.
  const uint64_t rangeEnd = uint64_t(textPosition) + textLength;
  for (const TPlacedRun& run : fRuns) {
    const uint64_t first = std::max<uint64_t>(textPosition, run.Start);
    const uint64_t end = std::min<uint64_t>(rangeEnd, run.Start + run.Length);
    if (first >= end) continue;
    const TSegment segment = SegmentOf(run.Shaped, uint32_t(first - run.Start), uint32_t(end - run.Start));
    DWRITE_HIT_TEST_METRICS m;
    m.textPosition = uint32_t(first);
    m.length = uint32_t(end - first);
    m.left = float(originX + fLeft + run.X + segment.Before);
    m.top = originY;
    m.width = float(segment.Width);
    m.height = fHeight;
    m.bidiLevel = fParagraph.Direction == DWRITE_READING_DIRECTION::RIGHT_TO_LEFT ? 1 : 0;
    found.push_back(m);
  }
  // Runs come in text order, which goes right to left on the line in a right-to-left paragraph;
  // sorting returns the boxes from left to right.
  std::sort(
      found.begin(), found.end(),
      [](const DWRITE_HIT_TEST_METRICS& a, const DWRITE_HIT_TEST_METRICS& b) { return a.left < b.left; });
  actualCount = uint32_t(found.size());
  // actualCount already holds the needed size, so the caller can come back with a larger buffer. A
  // null buffer is accepted only when there is nothing to copy.
  if (found.size() > maxCount || (!metrics && !found.empty())) return E_INVALIDARG;
  std::copy(found.begin(), found.end(), metrics);
  return S_OK;
}

}  // namespace vexo::d2d
