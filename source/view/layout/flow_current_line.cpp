// Placing one line of a flow: its direction and alignment, justification, right-to-left runs,
// a block child on a line of its own, and the vertical alignment of inline content.
#include <algorithm>
#include <cmath>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"
#include "view/layout/text_leading.h"
#include "view/layout/whole_pixels.h"

namespace vexo {

namespace {

bool IsTrailingSpace(const THtLineBlock& B) {
  return B.Flags.Contains(trfSpace) && B.Flags.Contains(trfBlank);
}

// The first of the trailing spaces of First..Last (not before First); null when the line ends
// without one.
THtLineBlock* TrailingSpaces(THtLineBlock* First, THtLineBlock* Last) {
  THtLineBlock* trailing = nullptr;
  for (THtLineBlock* b = Last; b && IsTrailingSpace(*b); b = b->PreviousBlock()) {
    trailing = b;
    if (b == First) break;
  }
  return trailing;
}

// A table cell, a container with a non-empty "align" and a "center" element align their block
// children; any other container leaves them at the start.
bool AlignsBlockChildren(TElement& Owner) {
  return StyleOf(Owner).Display() == dsTableCell || !Owner.GetAttribute(u"align").empty() ||
         Owner.Tag() == u"center";
}

// Right to left a line is laid from its whole-pixel width, so that its right end meets the edge
// the alignment measured it against; left to right from its exact width.
float LaidWidth(const TLineInfo& Line, bool RTL) {
  return RTL ? static_cast<float>(CeilPixels(Line.Width)) : Line.Width;
}

bool IsAbsolute(const TElement& E) {
  return StyleOf(E).Position() == epAbsolute;
}

// The top of an in-flow block on a placed line. Text against the line's top or bottom brings the
// room its own line-height leaves around it.
float AlignedTop(const TLineInfo& Line, const THtLineBlock& B, float OwnerFontSize) {
  const float h = B.Height, a = B.Ascent + B.Rise;
  switch (B.VAlign) {
    case vaTop:
      return Line.Y + TextLeading(B).Above;
    case vaBottom: {
      // Never above where the top would put it.
      const TTextLeading leading = TextLeading(B);
      return Line.Y + std::max(Line.Height - h - leading.Below, leading.Above);
    }
    case vaMiddle: {
      const float top = Line.Y + std::max(Line.Ascent - OwnerFontSize / 3 - h / 2, 0.0f);
      return top + h > Line.Y + Line.Height ? Line.Y + Line.Height - h : top;
    }
    case vaSub:
      return Line.Y + Line.Ascent - a + h / 4;
    case vaSuper:
      return Line.Y + Line.Ascent - a - h / 4;
    case vaTextTop:
      return Line.Y + Line.Ascent - h;
    case vaTextBottom:
      return Line.Y + Line.Ascent + Line.Descent - h;
    default:
      return Line.Y + Line.Ascent - a;
  }
}

// Where content Width wide starts on a measured line, by its alignment.
float StartXOf(const TLineInfo& Line, float InnerWidth, float Width) {
  switch (Line.Align) {
    case thRightJustify:
      return InnerWidth - static_cast<float>(Line.RightOffset) - Width;
    case thCenter:
    case thXCenter:
      return std::max((InnerWidth -
                       static_cast<float>(rtl::SaturatedSum({Line.LeftOffset, Line.RightOffset})) - Width) /
                          2,
                      0.0f) +
             static_cast<float>(Line.LeftOffset);
    default:
      return static_cast<float>(Line.LeftOffset);
  }
}

}  // namespace

bool TFlow::CalcCurrentLine(THtLineBlock* FirstBox, THtLineBlock* LastBox, int32_t StartX, bool IsLastLine) {
  while (LastBox != FirstBox && LastBox->Flags.Contains(trfHidden))
    LastBox = LastBox->PreviousBlock();
  ProcessBiDi(FirstBox, LastBox);
  const TBaseElementStyle& ownerStyle = StyleOf(*Owner);
  const bool rtl = ownerStyle.Direction == cdRTL;
  {
    TLineInfo& line = *CurrentLine();
    line.Block = nullptr;
    line.Y = CurY;
    line.Align = ownerStyle.Align();
    // The last line of a justified paragraph keeps its words together at the start.
    if (line.Align == thJustify && IsLastLine) line.Align = rtl ? thRightJustify : thLeftJustify;
  }
  CurX = static_cast<float>(StartX);
  if (CurrentLine()->Align == thJustify) Justify(FirstBox, LastBox, StartX);

  const TLineMarks marks = PositionBlocks(FirstBox, LastBox, rtl);
  bool result = marks.LaidOut;

  // Trailing spaces take no part in the line's width.
  for (THtLineBlock* b = LastBox; b && IsTrailingSpace(*b); b = b->PreviousBlock()) {
    CurX -= rtl ? -b->Width : b->Width;
    if (b == FirstBox) break;
  }
  CurX = std::fabs(CurX);
  {
    TLineInfo& line = *CurrentLine();
    line.Height = std::max(line.Leading + line.Trailing, line.Height);
    line.Width = CurX;
  }
  FinishLineHeight(FirstBox, LastBox, marks.HasText, marks.HasBoxes);

  TElement* const block = CurrentLine()->Block;
  if (block) {
    if (PlaceBlockLine(*block, FirstBox, LastBox)) result = true;
  } else {
    MeasureInlineLine();
  }

  const TLineInfo& line = *CurrentLine();
  const float innerWidth = Owner->InnerWidth;
  float startX = StartXOf(line, innerWidth, LaidWidth(line, rtl));
  if (ownerStyle.SurfaceScaleFactor() == 1) startX = std::nearbyint(startX);

  if (block) {
    THtLineBlock& box = *block->LineBlocks.GetBlock(0);
    if (rtl)
      box.Left = startX + box.Left + innerWidth - static_cast<float>(line.RightOffset) - box.Width;
    else
      box.Left += startX;
    block->CalcPosition(this);
  } else {
    result = true;
    PlaceInlineLine(FirstBox, LastBox, startX, rtl);
  }

  TLineInfo& placed = *CurrentLine();
  placed.LeftOffset = RoundPixels(startX);
  if (marks.Counts && !HoldsOnlyMargins(placed))
    fContentHeight = std::max(placed.Y + placed.Height, fContentHeight);
  CurY = placed.Y;
  return result;
}

// Lays the blocks out from CurX, lays out the out-of-flow boxes not yet laid out, orders the blocks
// visually by their bidirectional levels and notes what the line holds.
TFlow::TLineMarks TFlow::PositionBlocks(THtLineBlock* FirstBox, THtLineBlock* LastBox, bool RTL) {
  TLineMarks marks;
  const float startX = CurX;
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    b->Left = CurX;
    b->Line = Line;
    TElement& element = *b->E;
    if (b->Flags.Contains(trfInlineStart) && element.LineBlocks.Count() > 1)
      element.LineBlocks.GetBlock(1)->Line = Line;
    if (!b->InFlow()) {
      if (!b->Flags.Contains(trfProcessed)) {
        if (element.CalcLayout()) marks.LaidOut = true;
        b->Flags.Include(trfProcessed);
      }
      if (IsAbsolute(element) && StyleOf(*Owner).Direction == cdRTL) b->Left = Owner->InnerWidth;
    } else if (b->Flags.Contains(trfBlock)) {
      CurrentLine()->Block = &element;
      marks.Counts = true;
    } else {
      const bool blank = b->Flags.Contains(trfBlank);
      // Spaces the white-space rule keeps are content: a line of them takes room.
      if (b->ShowsText() || !(blank || b->Flags.Contains(trfInlineEnd))) marks.Counts = true;
      const TDisplayStyle display = StyleOf(element).Display();
      if (!b->IsText() && (element.IsReplacedElement() || IsInlineLevelBox(display))) marks.HasBoxes = true;
      if (b->ShowsText()) marks.HasText = true;
      CurX += RTL ? -b->Width : b->Width;
    }
    if (b == LastBox) break;
  }
  OrderVisually(FirstBox, LastBox, startX, RTL);
  return marks;
}

// The line of inline content measured against the floats beside it.
void TFlow::MeasureInlineLine() {
  if (THtDocument* document = Owner->Document) document->PageHasContent = true;
  TLineInfo& line = *CurrentLine();
  const int32_t top = RoundPixels(CurY), bottom = RoundPixels(CurY + line.Height);
  const int32_t indent = Line == 0 ? FirstLineIndent(*Owner) : 0;
  line.LeftOffset = rtl::SaturatedSum({Owner->GetLeft(top, bottom), indent});
  line.RightOffset = Owner->GetRight(top, bottom);
  const int32_t width = CeilPixels(line.Width);
  ContentWidth = std::max(ContentWidth, width);
  if (Line == 0) ContentWidth = std::max(ContentWidth, rtl::SaturatedSum({indent, width}));
}

void TFlow::Justify(THtLineBlock* FirstBox, THtLineBlock* LastBox, int32_t StartX) {
  TLineInfo& line = *CurrentLine();
  const int32_t top = RoundPixels(CurY), bottom = RoundPixels(CurY + line.Height);
  line.LeftOffset = Owner->GetLeft(top, bottom);
  // Right floats narrow a justified line as they narrow any other.
  const int32_t rightOffset = Owner->GetRight(top, bottom);
  THtLineBlock* const trailing = TrailingSpaces(FirstBox, LastBox);
  // Every space takes the same share of the room left, on top of its width with word-spacing. A
  // space that collapsed has no width and takes none.
  const auto opportunity = [](const THtLineBlock& b) {
    return b.InFlow() && b.Flags.Contains(trfSpace) && b.Width != 0;
  };
  int32_t spaces = 0;
  float width = static_cast<float>(StartX);
  for (THtLineBlock* b = FirstBox; b && b != trailing; b = b->NextBlock()) {
    if (opportunity(*b)) spaces += std::max(b->Count, 1);
    if (b->InFlow() && !b->Flags.Contains(trfBlock)) width += b->Width;
    if (b == LastBox) break;
  }
  if (spaces == 0) return;
  const float indent = Line == 0 ? static_cast<float>(FirstLineIndent(*Owner)) : 0;
  const float room = Owner->InnerWidth -
                     static_cast<float>(rtl::SaturatedSum({line.LeftOffset, rightOffset})) - indent - width;
  // Shares in 1024ths of a pixel, the last space taking what is left: the widths then add up to the
  // room exactly, never a hair over it, which would cost the line a whole pixel right to left.
  const float share = std::floor(room / static_cast<float>(spaces) * 1024) / 1024;
  float left = room;
  for (THtLineBlock* b = FirstBox; b && b != trailing; b = b->NextBlock()) {
    if (opportunity(*b)) {
      const int32_t count = std::max(b->Count, 1);
      spaces -= count;
      const float extra = spaces == 0 ? left : share * static_cast<float>(count);
      b->Width += extra;
      left -= extra;
    }
    if (b == LastBox) break;
  }
}

// The line holds the block child Q: Q's margins, clearance and alignment, its own layout, and the
// line's height from its box. True when Q's layout changed.
bool TFlow::PlaceBlockLine(TElement& Q, THtLineBlock* FirstBox, THtLineBlock* LastBox) {
  const TBaseElementStyle& style = StyleOf(Q);
  const int32_t lineIndex = Line;
  auto line = [this, lineIndex]() -> TLineInfo& { return *GetLine(lineIndex); };
  TBlockFloats* floats = Owner->FloatMapOrNull();
  const bool clearLeft = style.Clear.Contains(ecLeft), clearRight = style.Clear.Contains(ecRight);
  int32_t left = 0, right = 0;
  CurY -= static_cast<float>(Q.CollapseTopMargin(this));
  // A box whose margin, with its first children's that meet it, already takes its border edge past
  // the floats gets no clearance.
  const auto clearedBy = [&](int32_t Margin) {
    return floats->Y(0, rtl::SaturatedSum({RoundPixels(CurY), Margin}), 0, left, right, clearLeft,
                     clearRight);
  };
  const auto needsClearance = [&] {
    const int32_t reach = MarginWithFirstChildren(Q);
    return clearedBy(reach) > rtl::SaturatedSum({RoundPixels(CurY), reach});
  };
  // The box, but not its line, goes down when it is empty and its border edge lies below the place.
  float drop = 0;
  if ((clearLeft || clearRight) && floats && needsClearance()) {
    // Clearance brings the border edge, not the margin edge, down to the floats' bottom.
    const int32_t marginTop = style.Margin[bsTop].GetPixels();
    const int32_t borderTop = clearedBy(marginTop);
    CurY = static_cast<float>(rtl::SaturatedSum({borderTop, -int64_t{marginTop}}));
  } else {
    drop = static_cast<float>(BorderDropThrough(Q, *this));
  }
  line().LeftOffset = line().RightOffset = 0;
  if (Q.IsBlockContainer() && floats) PlaceBesideFloats(Q, line());
  line().Y = CurY;
  auto growContentWidth = [this, &Q] {
    ContentWidth = std::max(
        ContentWidth, CeilPixels(static_cast<float>(rtl::SaturatedSum({Q.InnerDeltaX(), Q.OuterDeltaX()})) +
                                 Q.ContentWidth));
  };
  growContentWidth();
  AlignBlockLine(Q);

  THtLineBlock& box = *Q.LineBlocks.GetBlock(0);
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    b->Top = CurY + drop;
    if (b == LastBox) break;
  }
  Q.OffsetRects(box.Left - Q.OuterRect.Left, CurY + drop - Q.OuterRect.Top);
  TLineInfo& cleared = line();
  cleared.Height = cleared.Ascent = cleared.Descent = 0;
  cleared.BottomMargin = 0;
  const bool result = Q.CalcLayout();
  growContentWidth();
  UpdateLineHeight(&line(), &box);
  // A negative margin draws the following lines up as far as it draws the box; an empty box's
  // margins meet through it and count once.
  if (CollapsesThrough(Q)) {
    line().Height = static_cast<float>(MarginThrough(Q));
  } else {
    const float margins =
        static_cast<float>(rtl::SaturatedSum({BottomMarginBelow(Q), style.Margin[bsTop].GetPixels()}));
    line().Height = margins + (Q.BorderRect.Bottom - Q.BorderRect.Top);
  }
  box.Width = Q.CalcWidth();
  line().Width = static_cast<float>(CeilPixels(box.Width));
  return result;
}

// A block that encloses its own floats keeps clear of its container's: it stays beside them where
// its box fits between the left and the right ones for its whole height, else it goes down to where
// it does. A block of auto width narrows to the room beside them, its content overflowing where
// that room is too narrow for it; a table of auto width shrinks to fit that room.
void TFlow::PlaceBesideFloats(TElement& Q, TLineInfo& Line) {
  const TBaseElementStyle& style = StyleOf(Q);
  const TDisplayStyle display = style.Display();
  const bool narrows =
      style.Width.GetAuto() && (display == dsBlock || display == dsListItem || display == dsFlex);
  const int32_t extras = rtl::SaturatedSum({Q.InnerDeltaX(), Q.OuterDeltaX()});
  // Its margin box as sized before its layout; an auto height counts from its top only.
  const THtLineBlock& box = *Q.LineBlocks.GetBlock(0);
  // A table's width comes from its own layout, after this: it goes down to where its narrowest
  // layout fits.
  const bool table = display == dsTable || display == dsInlineTable;
  int32_t width = narrows ? rtl::SaturatedSum({CeilPixels(Q.MinWidth()), extras}) : CeilPixels(box.Width);
  if (table) width = rtl::SaturatedSum({CeilPixels(Q.MinContentWidth), Q.OuterDeltaX()});
  const int32_t height = Q.SizeFlags.Contains(sfFixedHeight) ? RoundPixels(box.Height) : 0;
  const auto offsetsAt = [&](int32_t Top) {
    const int32_t bottom = rtl::SaturatedSum({Top, height});
    Line.LeftOffset = Owner->GetLeft(Top, bottom);
    Line.RightOffset = Owner->GetRight(Top, bottom);
  };
  // The border box keeps clear of the floats; a top margin that reaches past them is taken up, as
  // by clearance.
  const int32_t marginTop = style.Margin[bsTop].GetPixels();
  const int32_t top = rtl::SaturatedSum({RoundPixels(CurY), marginTop});
  offsetsAt(top);
  if (Line.LeftOffset + Line.RightOffset <= 0) return;
  const int64_t needed = int64_t{Line.LeftOffset} + Line.RightOffset + width;
  if (static_cast<float>(needed) > Owner->InnerWidth) {
    int32_t left = 0, right = 0;
    const int32_t y = Owner->GetFloatMap().Y(width, top, height, left, right, false, false);
    CurY = static_cast<float>(rtl::SaturatedSum({y, -int64_t{marginTop}}));
    offsetsAt(y);
  }
  // A negative margin on a side with floats would draw the border box over them.
  const auto keepClear = [&style](int32_t& Offset, TBoxSide Side) {
    if (Offset > 0)
      Offset = rtl::SaturatedSum({Offset, -int64_t{std::min(style.Margin[Side].GetPixels(), 0)}});
  };
  keepClear(Line.LeftOffset, bsLeft);
  keepClear(Line.RightOffset, bsRight);
  const float room =
      Owner->InnerWidth - static_cast<float>(rtl::SaturatedSum({Line.LeftOffset, Line.RightOffset, extras}));
  if (narrows)
    Q.FlexInnerWidth = Q.LimitWidth(std::max(room, 0.0f));
  else if (table && style.Width.GetAuto() && Line.LeftOffset + Line.RightOffset > 0)
    Q.FlexInnerWidth = std::clamp(room, Q.MinContentWidth, std::max(Q.MinContentWidth, Q.MaxContentWidth));
}

// A block child is placed by its own auto margins, not by its container's text-align.
void TFlow::AlignBlockLine(TElement& Q) {
  const TBaseElementStyle& style = StyleOf(Q);
  TLineInfo& line = *CurrentLine();
  const bool leftAuto = style.Margin[bsLeft].GetAuto(), rightAuto = style.Margin[bsRight].GetAuto();
  if (leftAuto && rightAuto)
    line.Align = thCenter;
  else if (leftAuto)
    line.Align = thRightJustify;
  else if ((style.Display() == dsTable && Q.GetAttribute(u"align") == u"center") || style.HAlign == thXCenter)
    line.Align = thCenter;
  else if (!AlignsBlockChildren(*Owner))
    line.Align = thLeftJustify;
}

float TFlow::PlacedTop(const TLineInfo& Line, const THtLineBlock& B) const {
  const float top = AlignedTop(Line, B, StyleOf(*Owner).IntFontSize);
  return B.IsText() ? top : std::nearbyint(top);
}

void TFlow::PlaceInlineLine(THtLineBlock* FirstBox, THtLineBlock* LastBox, float StartX, bool RTL) {
  TLineInfo& line = *CurrentLine();
  const float lineWidth = LaidWidth(line, RTL);
  const bool ownerRTL = StyleOf(*Owner).Direction == cdRTL;
  bool contentBefore = false;
  for (THtLineBlock* b = FirstBox; b; b = b->NextBlock()) {
    TElement& element = *b->E;
    const TBaseElementStyle& style = StyleOf(element);
    const bool absolute = IsAbsolute(element);
    if (!b->InFlow()) {
      b->Top = line.Y;
      if (absolute && !style.DeclaredInlineLevel) {
        // Declared block-level, the box stands where a block would: at the start edge over the
        // floats (its right edge right to left), below the line when content comes before it.
        if (contentBefore) b->Top += line.Height;
        b->Left = ownerRTL ? Owner->InnerWidth : 0;
      } else if (absolute && ownerRTL) {
        b->Left = Owner->InnerWidth - static_cast<float>(line.RightOffset);
      } else if (absolute) {
        // Declared inline-level, it keeps its place on the line, as inline content would.
        b->Left = RTL ? StartX + b->Left + lineWidth - b->Width : b->Left + StartX;
      }
    } else {
      b->Top = PlacedTop(line, *b);
      UpdateContentRect(b->R());
      contentBefore = contentBefore || b->Width > 0;
    }
    if (b->IsText() || (style.Float == fNone && !absolute)) {
      b->Left = RTL ? StartX + b->Left + lineWidth - b->Width : b->Left + StartX;
      const bool moves = b->IsText() || b->Flags.Contains(trfInlineStart) || b->Flags.Contains(trfInlineEnd);
      if (!moves) {
        element.CalcPosition(this);
      } else {
        const rtl::TPointF offset = InlineRelativeOffset(b->IsText() ? element.Parent() : &element, Owner);
        b->Left += offset.X;
        b->Top += offset.Y;
      }
    }
    if (b == LastBox) break;
  }
}

}  // namespace vexo
