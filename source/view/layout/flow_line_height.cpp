// The height of a line: each block's metrics merged as it is placed, then the line-height rule
// applied once the line is complete.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/layout_elements.h"
#include "view/layout/text_leading.h"

namespace vexo {

namespace {

bool LineHeightSet(const TMeasure& LineHeight) {
  return !LineHeight.GetAuto() && !LineHeight.Flags.Contains(mfInitial);
}

bool Unitless(const TMeasure& LineHeight) {
  return LineHeight.MUnit() == muNone;
}

bool SameLineHeight(const TMeasure& A, const TMeasure& B) {
  return A.fValue == B.fValue && A.fMUnit == B.fMUnit && A.Flags == B.Flags;
}

// The line-height E follows and the font size a number multiplies. On a first line with a style
// of its own (FirstLine, the element holding it), E takes the line's wherever it has its block's,
// as its text takes the line's look.
struct TLineRule {
  const TMeasure& LineHeight;
  float FontSize;
};

// The element that stands for E on its line: the first line's style for the block whose first
// line that is, else E.
const TElement& OnLine(const TElement& E, const TElement* FirstLine) {
  return FirstLine && FirstLine->Parent() == &E ? *FirstLine : E;
}

TLineRule LineRuleOf(const TElement& E, const TElement* FirstLine) {
  const TBaseElementStyle& own = StyleOf(E);
  if (!FirstLine) return {own.LineHeight, own.IntFontSize};
  const TBaseElementStyle& block = StyleOf(*FirstLine->Parent());
  const TBaseElementStyle& line = StyleOf(*FirstLine);
  return {SameLineHeight(own.LineHeight, block.LineHeight) ? line.LineHeight : own.LineHeight,
          own.IntFontSize == block.IntFontSize ? line.IntFontSize : own.IntFontSize};
}

bool LineHeightSet(const TElement& E, const TElement* FirstLine) {
  return LineHeightSet(LineRuleOf(E, FirstLine).LineHeight);
}

// The element's font: a text element's own, prepared with its blocks, else its style's.
THtFont* FontOf(const TElement& E) {
  if (const auto* text = AsTextElement(&E); text && text->Font) return text->Font;
  return E.Style() ? E.Style()->GetFont() : nullptr;
}

// The element's font metrics; zero without a font.
float FontAscent(TElement& E) {
  const THtFont* font = FontOf(E);
  return font ? font->BoxAscent() : 0;
}

float FontDescent(TElement& E) {
  const THtFont* font = FontOf(E);
  return font ? font->Descent : 0;
}

void MergeTextBlock(TLineInfo& L, TVAlign VAlign, float a, float h) {
  const float d = h - a;
  switch (VAlign) {
    case vaBaseLine:
    case vaTop:
    case vaMiddle:
      L.Ascent = std::max(a, L.Ascent);
      L.Descent = std::max(d, L.Descent);
      break;
    case vaBottom:
      if (h > L.Height) L.Ascent += h - L.Height;
      break;
    case vaSub:
      L.Ascent = std::max(a, L.Ascent);
      L.Descent = std::max(d + h / 4, L.Descent);
      break;
    case vaSuper:
      L.Ascent = std::max(a + h / 4, L.Ascent);
      L.Descent = std::max(d, L.Descent);
      break;
    default:
      break;
  }
}

void MergeBox(TLineInfo& L, const THtLineBlock& B) {
  const float a = B.Ascent + B.Rise, h = B.Height, d = h - a;
  switch (B.VAlign) {
    case vaBaseLine:
      L.Leading = std::max(a, L.Leading);
      L.Trailing = std::max(d, L.Trailing);
      break;
    case vaBottom:
      if (h > L.Height) L.Leading += h - L.Height;
      break;
    case vaMiddle:
      L.Height = std::max(h, L.Height);
      break;
    case vaTextTop:
      L.Height = std::max(L.Ascent - FontAscent(*B.E) + L.Height, L.Height);
      L.Trailing = std::max(L.Height - L.Ascent, L.Trailing);
      break;
    case vaTextBottom:
      L.Leading += std::max(L.Ascent + FontDescent(*B.E) - h, 0.0f);
      L.Height = std::max(L.Leading + L.Trailing, L.Height);
      break;
    default:
      break;
  }
}

// Whether B makes its line a line of content, which takes the container's strut: text, a line
// break, preserved spaces, a box, or the edges of an inline with margins, borders or padding.
bool HoldsContent(const THtLineBlock& B) {
  if (!B.InFlow() || B.Flags.Contains(trfBlock)) return false;
  if (B.Flags.Contains(trfInlineStart) || B.Flags.Contains(trfInlineEnd)) return B.Width != 0;
  return !B.Flags.Contains(trfBlank) || B.IsLineBreak() || !CollapsesSpaces(B.WhiteSpace());
}

// Where an inline block sits on the line before the line is complete.
float ProvisionalTop(const TLineInfo& L, const THtLineBlock& B, float OwnerFontSize) {
  const float a = B.Ascent + B.Rise, h = B.Height;
  switch (B.VAlign) {
    case vaTop:
    case vaTextTop:
      return L.Y;
    case vaBottom:
    case vaTextBottom:
      return L.Y + L.Height - h;
    case vaMiddle:
      return std::max(L.Ascent - OwnerFontSize / 3.5f - h / 2, 0.0f) + L.Y;
    case vaSub:
      return std::max(L.Y + L.Ascent - a + h / 4, 0.0f);
    case vaSuper:
      return std::max(L.Ascent - a - h / 4, 0.0f) + L.Y;
    default:
      return std::max(L.Y + L.Ascent - a, 0.0f);
  }
}

// The share above the text of the room the line-height adds to a line (or takes, when negative):
// the whole pixels of its half, so baselines fall where browsers put them.
float RoomAbove(float Room) {
  return std::floor(Room / 2);
}

// Where the baseline of text in FONT falls on a line of height WANTED: the face's ascent and descent
// each rounded to whole pixels, then the whole pixels of half the room they leave above. Negative
// when the back-end cannot tell the face's metrics.
float HalfLeadingAscent(const THtFont& Font, float Wanted) {
  if (Font.FaceAscent <= 0) return -1;
  const float ascent = std::round(Font.FaceAscent);
  return ascent + RoomAbove(Wanted - ascent - std::round(Font.FaceDescent));
}

// Text, or the start of an inline element: an inline box's own font and line-height shape its
// line as its text's do, whether or not it holds any.
bool SpansText(const THtLineBlock& B) {
  return B.InFlow() && (B.ShowsText() || B.Flags.Contains(trfInlineStart));
}

// How far a line of text reaches above and below its baseline: each of its baseline-aligned text
// runs and inline boxes and the strut centred on its own line-height, the line as tall as the
// highest top and the lowest bottom of them. Above is negative without such text, or when some of
// its text has no face metrics or sits off the baseline. A line-height below the font's lifts a
// run's bottom above the baseline: Below is then negative, and the line as short as it asks.
struct TTextExtent {
  float Above = -1;
  float Below = std::numeric_limits<float>::lowest();

  // Rise lifts the run off the baseline.
  void Add(const THtFont& Font, float Wanted, float Rise = 0) {
    const float ascent = HalfLeadingAscent(Font, Wanted) + Rise;
    Above = std::max(Above, ascent);
    Below = std::max(Below, Wanted - ascent);
  }
  // Under line-height "normal", the faces that stand in for characters the font lacks.
  void AddStandInFaces(const THtLineBlock& B) {
    const auto* text = AsTextElement(B.E);
    if (!text || !StyleOf(*B.E).LineHeight.Flags.Contains(mfNormal)) return;
    const THtFont::TStandInExtents faces = text->StandInExtents(B);
    if (faces.Above <= 0) return;
    Above = std::max(Above, faces.Above);
    Below = std::max(Below, faces.Below);
  }
};

// Beside boxes the line is Uniform tall, the height it asks for as a whole, its baseline the lowest
// any run puts under that height: the boxes stand on it.
TTextExtent TextExtent(THtLineBlock* FirstBox, THtLineBlock* LastBox, const THtFont* StrutFont,
                       float StrutHeight, float Uniform, const TElement* FirstLine) {
  TTextExtent extent;
  // The blocks of one text element add the same font at the same height: it is added once.
  const TElement* added = nullptr;
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    if (SpansText(*b)) {
      if (b->VAlign != vaBaseLine) return {};
      if (b->E != added) {
        const THtFont* font = FontOf(*b->E);
        if (!font || font->FaceAscent <= 0) return {};
        const float own =
            LineHeightSet(*b->E, FirstLine) ? WantedTextHeight(*b->E, FirstLine) : font->LineHeight;
        extent.Add(*font, Uniform > 0 ? Uniform : own, b->Rise);
        added = b->E;
      }
      extent.AddStandInFaces(*b);
    }
    if (b == LastBox) break;
  }
  if (extent.Above < 0) return extent;
  if (Uniform > 0) return {extent.Above, Uniform - extent.Above};
  if (StrutFont && StrutFont->FaceAscent > 0) extent.Add(*StrutFont, StrutHeight);
  return extent;
}

// The height the line-height rule asks of the line's text: the largest over the strut and its
// in-flow blocks' line-heights, leaving out what boxes ask by their own height.
float WantedTextLineHeight(THtLineBlock* FirstBox, THtLineBlock* LastBox, float StrutHeight,
                           const TElement* FirstLine) {
  float wanted = StrutHeight;
  // The blocks of one element that show its text all ask what the first of them asks.
  const TElement* asked = nullptr;
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    const bool showsText = SpansText(*b);
    if (b->InFlow() && !(showsText && b->E == asked)) {
      if (showsText) asked = b->E;
      const TMeasure& lineHeight = LineRuleOf(*b->E, FirstLine).LineHeight;
      if (LineHeightSet(lineHeight)) {
        if (!Unitless(lineHeight))
          wanted = std::max(wanted, lineHeight.GetFPixels());
        else if (showsText)
          wanted = std::max(wanted, WantedTextHeight(*b->E, FirstLine));
      }
    }
    if (b == LastBox) break;
  }
  return wanted;
}

// The tallest boxes the line-height rule counts by their height: a replaced element's, and an
// inline-level box's under a unitless line-height. Those off the baseline find no place on it,
// so the line's text is centred on them.
struct TWantedBoxes {
  float Any = 0;
  float OffBaseline = 0;
};

TWantedBoxes WantedBoxHeights(THtLineBlock* FirstBox, THtLineBlock* LastBox) {
  TWantedBoxes wanted;
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    if (b->InFlow() && !b->IsText()) {
      TElement& element = *b->E;
      const TBaseElementStyle& style = StyleOf(element);
      const bool asksUnitless = LineHeightSet(style.LineHeight) && Unitless(style.LineHeight) &&
                                !SpansText(*b) && IsInlineLevelBox(style.Display());
      if (element.IsReplacedElement() || asksUnitless) {
        wanted.Any = std::max(wanted.Any, b->Height);
        if (b->VAlign != vaBaseLine) wanted.OffBaseline = std::max(wanted.OffBaseline, b->Height);
      }
    }
    if (b == LastBox) break;
  }
  return wanted;
}

struct TBoxReach {
  float Above = 0;
  float Below = 0;
};

// How far the line's boxes reach above and below its baseline, each standing on it; none when
// some box sits off the baseline, where the line's running metrics hold its place instead.
std::optional<TBoxReach> BaselineBoxReach(THtLineBlock* FirstBox, THtLineBlock* LastBox) {
  TBoxReach reach;
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    const bool edge = b->Flags.Contains(trfInlineStart) || b->Flags.Contains(trfInlineEnd);
    if (b->InFlow() && !b->IsText() && !edge && !b->Flags.Contains(trfBlock)) {
      if (b->VAlign != vaBaseLine) return std::nullopt;
      reach.Above = std::max(reach.Above, b->Ascent + b->Rise);
      reach.Below = std::max(reach.Below, b->Height - b->Ascent - b->Rise);
    }
    if (b == LastBox) break;
  }
  return reach;
}

// Whether the line's strut stands on a whole pixel: a box, not text, opens its content.
bool StrutInWholePixels(THtLineBlock* FirstBox, THtLineBlock* LastBox) {
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    if (HoldsContent(*b)) return !b->IsText();
    if (b == LastBox) break;
  }
  return false;
}

// The tallest box that stands against the line's top or bottom rather than on its baseline: the
// line holds it whole, however little the line-height asks.
float TallestEdgeAlignedBox(THtLineBlock* FirstBox, THtLineBlock* LastBox) {
  float tallest = 0;
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    if (b->InFlow() && !b->IsText() && (b->VAlign == vaTop || b->VAlign == vaBottom))
      tallest = std::max(tallest, b->Height);
    if (b == LastBox) break;
  }
  return tallest;
}

}  // namespace

float WantedTextHeight(TElement& E, const TElement* FirstLine) {
  const TLineRule rule = LineRuleOf(E, FirstLine);
  if (rule.LineHeight.Flags.Contains(mfNormal)) {
    const THtFont* font = FontOf(OnLine(E, FirstLine));
    if (font && font->NormalLineHeight > 0) return font->NormalLineHeight;
  }
  return Unitless(rule.LineHeight) ? rule.FontSize * rule.LineHeight.Value() : rule.LineHeight.GetFPixels();
}

TTextLeading TextLeading(const THtLineBlock& B) {
  const bool inlineEdge = B.Flags.Contains(trfInlineStart) || B.Flags.Contains(trfInlineEnd);
  const TFlow* flow = B.Flow();
  const TElement* firstLine = flow ? flow->StyledFirstLine() : nullptr;
  if ((!B.IsText() && !inlineEdge) || !LineHeightSet(*B.E, firstLine)) return {};
  const float room = WantedTextHeight(*B.E, firstLine) - B.Height;
  const float above = RoomAbove(room);
  return {above, room - above};
}

// A line of content is as tall as a line of the container's own text at least, its baseline no
// higher than that text's: the strut, that text's extents under the container's line-height. Its
// baseline falls on a whole pixel where no text opens the line; beside text it keeps the text's
// own fractional extents, which the line rounds once.
void TFlow::AddStrut(TLineInfo& L, bool WholePixels) {
  const TElement* firstLine = StyledFirstLine();
  const THtFont* font = FontOf(OnLine(*Owner, firstLine));
  if (!font) return;
  float ascent = font->BoxAscent(), height = font->LineHeight;
  if (LineHeightSet(*Owner, firstLine)) {
    const float wanted = WantedTextHeight(*Owner, firstLine);
    const float baseline = HalfLeadingAscent(*font, wanted);
    ascent = baseline >= 0 ? baseline : ascent + RoomAbove(wanted - height);
    height = wanted;
  }
  if (WholePixels) ascent = std::round(ascent);
  L.Strut = true;
  L.Leading = std::max(ascent, L.Leading);
  L.Trailing = std::max(height - ascent, L.Trailing);
  L.Height = std::max(L.Leading + L.Trailing, L.Height);
}

void TFlow::UpdateLineHeight(PLineInfo Line, THtLineBlock* B) {
  // Quirks mode keeps lines to their content's own extents.
  if (!Line->Strut && HoldsContent(*B) && !Owner->QuirksMode()) AddStrut(*Line, !B->IsText());
  // Kept spaces stand as text does; collapsible ones and an inline's edges add no height.
  const bool collapsible = B->Flags.Contains(trfBlank) && CollapsesSpaces(B->WhiteSpace());
  const bool quiet = B->Flags.Contains(trfInlineStart) || B->Flags.Contains(trfInlineEnd) || collapsible;
  if (quiet && !B->IsLineBreak()) return;
  TLineInfo& L = *Line;
  const float h = B->Height;
  // A lifted block reaches as much higher above the baseline and lower below it.
  if (B->IsText())
    MergeTextBlock(L, B->VAlign, B->Ascent + B->Rise, h);
  else
    MergeBox(L, *B);
  L.Leading = std::max(L.Ascent, L.Leading);
  L.Trailing = std::max(L.Descent, L.Trailing);
  L.Height = std::max(L.Leading + L.Trailing, L.Height);
  L.Height = std::max(h, L.Height);
  // A block whose margins meet through it is as tall as the largest of them, not as both: its line
  // counts it so.
  const bool marginsOnly = B->Flags.Contains(trfBlock) && B->E && CollapsesThrough(*B->E);
  if (!B->IsText() && Owner->IsBlockContainer() && !marginsOnly) fContentHeight = std::max(h, fContentHeight);
  if (!B->Flags.Contains(trfBlock)) B->Top = ProvisionalTop(L, *B, StyleOf(*Owner).IntFontSize);
  if (B->IsText()) {
    if (const TElement* firstLine = StyledFirstLine(); LineHeightSet(*B->E, firstLine))
      L.Height = std::max(WantedTextHeight(*B->E, firstLine), L.Height);
  }
  L.Height = std::max(L.Ascent + L.Descent, L.Height);
}

void TFlow::FinishLineHeight(THtLineBlock* FirstBox, THtLineBlock* LastBox, bool HasText, bool HasBoxes) {
  TLineInfo& L = *CurrentLine();
  const TElement* firstLine = StyledFirstLine();
  if (!LineHeightSet(*Owner, firstLine) || (!HasText && !HasBoxes)) {
    L.Ascent = L.Leading;
    L.Descent = L.Trailing;
    L.Height = std::max(L.Leading + L.Trailing, L.Height);
  } else {
    if (!HasText) {
      L.Ascent = L.Leading;
      L.Descent = L.Trailing;
    }
    const float strut = L.Strut ? WantedTextHeight(*Owner, firstLine) : 0;
    const float textWanted = WantedTextLineHeight(FirstBox, LastBox, strut, firstLine);
    const TWantedBoxes boxes = WantedBoxHeights(FirstBox, LastBox);
    const float wanted = std::max(textWanted, boxes.Any);
    // Boxes on the baseline stand on the text and do not move it.
    const float uniform = HasBoxes ? std::max(textWanted, boxes.OffBaseline) : 0;
    const TTextExtent text = TextExtent(
        FirstBox, LastBox, L.Strut ? FontOf(OnLine(*Owner, firstLine)) : nullptr, strut, uniform, firstLine);
    if (wanted >= L.Ascent + L.Descent) {
      L.Ascent = std::max(L.Leading, L.Ascent);
      L.Descent = std::max(L.Trailing, L.Descent);
      const float room = wanted - (L.Ascent + L.Descent);
      // Boxes stand on the text's baseline and may stretch the line beyond it.
      const std::optional<TBoxReach> boxes =
          HasBoxes && text.Above >= 0 ? BaselineBoxReach(FirstBox, LastBox) : std::nullopt;
      if (text.Above >= 0 && !HasBoxes) {
        L.Leading = text.Above;
        L.Trailing = text.Below;
      } else if (boxes) {
        // The text's extent stands for its runs, whose raw font metrics would add fractions of a
        // pixel: the line reaches as far as it, the strut and the boxes.
        TLineInfo strut;
        if (L.Strut) AddStrut(strut, StrutInWholePixels(FirstBox, LastBox));
        L.Leading = std::max({boxes->Above, strut.Leading, text.Above});
        L.Trailing = std::max({boxes->Below, strut.Trailing, text.Below});
      } else if (text.Above >= 0) {
        L.Leading = std::max(L.Leading, text.Above);
        L.Trailing = std::max(L.Trailing, text.Below);
      } else if (room > 0) {
        const float above = RoomAbove(room);
        L.Ascent += above;
        L.Descent += room - above;
        L.Leading = std::max(L.Leading, L.Ascent);
        L.Trailing = std::max(L.Trailing, L.Descent);
      }
      L.Ascent = L.Leading;
      L.Descent = L.Trailing;
      L.Height = std::max(L.Leading + L.Trailing, TallestEdgeAlignedBox(FirstBox, LastBox));
    } else if (HasBoxes || L.Block) {
      L.Ascent = L.Leading;
      L.Descent = L.Trailing;
    } else {
      L.Ascent = text.Above >= 0 ? text.Above : L.Ascent + RoomAbove(wanted - (L.Ascent + L.Descent));
      L.Height = text.Above >= 0 ? text.Above + text.Below : wanted;
    }
  }
  if (StyleOf(*Owner).SurfaceScaleFactor() == 1)
    L.Height = std::ceil(static_cast<float>(rtl::SaturatedRound(L.Height * 10)) / 10);
}

}  // namespace vexo
