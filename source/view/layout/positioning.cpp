// Positioning: an element placed after its first line box was laid out, in the normal flow, as a
// float against its container's float map, offset relatively, or absolutely against its
// containing block, the viewport or the page margins; then the document's scrollable size.
#include <algorithm>
#include <vector>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"
#include "view/layout/whole_pixels.h"

namespace vexo {

namespace {

// The container a walk up the chain goes on to; null at the root.
TElement* OuterContainer(const TElement& E) {
  return E.IsOwnContainer() ? nullptr : ContainerOf(E);
}

// Displays that the line layout places without the element's help.
bool PlacedByLines(TDisplayStyle Display) {
  return Display == dsInline || Display == dsNone || Display == dsTableRow || Display == dsTableRowGroup ||
         Display == dsTableCell;
}

// The size of the page margin box a running element is placed in: the top band for "heading", else
// the bottom one.
rtl::TRectF RunningReference(const TElement& E) {
  const THtDocument* doc = E.Document;
  if (!doc) return {};
  const int32_t band = IsRunningHeading(E) ? doc->PageMargins[bsTop] : doc->PageMargins[bsBottom];
  return {0, 0, doc->PageWidthPixels, static_cast<float>(band)};
}

rtl::TRectF Offset(const rtl::TRectF& R, float dx, float dy) {
  return {R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}

// The rectangle of the element's own content in the space of its OuterRect: once the element is laid
// out, its flow's content rectangle is measured from its margin box.
rtl::TRectF OwnContentRect(const TElement& E) {
  return Offset(E.SelfFlow->ContentRect, E.OuterRect.Left, E.OuterRect.Top);
}

// Which extents of an element count for the document's size, walking up its containers: an axis
// stops counting at a container that clips it; a fixed container ends the walk.
struct TCountingAxes {
  bool X = true;
  bool Y = true;
  bool Any() const { return X || Y; }
};

TCountingAxes CountingAxes(const TElement& E) {
  TCountingAxes axes;
  for (const TElement* c = OuterContainer(E); c; c = OuterContainer(*c)) {
    const TElementStyle& style = *c->Style();
    if (IsFixedOrRunning(style.Position())) return {false, false};
    if (style.OverflowX != eoVisible) axes.X = false;
    if (style.OverflowY != eoVisible) axes.Y = false;
    if (!axes.Any()) break;
  }
  return axes;
}

// One offset in whole pixels; a percentage of a height the container leaves open is no offset.
float OffsetPixels(const TMeasure& M, bool OpenBase) {
  if (M.MUnit() == muPercent && OpenBase) return 0;
  return static_cast<float>(M.GetPixels());
}

// Where the content box of the flow that placed an absolutely positioned box starts, in the space
// the box is placed in: its block's padding edge, or the viewport for a fixed box.
rtl::TPointF StaticOrigin(const TElement& E) {
  const TElement* block = NearestBlockAncestor(E);
  if (!block) return {};
  const float contentLeft = block->OuterRect.Left + block->LeftDelta;
  const float contentTop = block->OuterRect.Top + block->TopDelta;
  if (E.Style()->Position() == epFixed)
    return {block->GetRealLeft() + contentLeft, block->GetRealTop() + contentTop + block->VDelta};
  const TElementStyle& style = *block->Style();
  return {contentLeft - block->BorderRect.Left - style.GetBorder(bsLeft).FW(),
          contentTop - block->BorderRect.Top - style.GetBorder(bsTop).FW()};
}

// One axis of an absolute box: its start offset places it, else its end one, else it stays at
// Static. Held by both offsets, its auto margins share the room its margin box of Size leaves in
// Extent, equally when both are auto; across a line the margin where the container's lines start
// then never goes below zero, and the other takes the shortfall. Without auto margins the start
// offset holds, except across right-to-left lines, where the end one does.
struct TAbsoluteAxis {
  const TMeasure& Start;
  const TMeasure& End;
  const TMeasure& StartMargin;
  const TMeasure& EndMargin;
  bool Inline;
  bool RightToLeft = false;
};

float PlaceOnAxis(const TAbsoluteAxis& Axis, float Origin, float Extent, float Size, float Static) {
  const auto start = static_cast<float>(Axis.Start.GetPixels());
  const auto end = static_cast<float>(Axis.End.GetPixels());
  if (Axis.Start.GetAuto()) return Axis.End.GetAuto() ? Static : Origin + Extent - end - Size;
  if (Axis.End.GetAuto()) return Origin + start;
  const float room = Extent - start - end - Size;
  const bool startAuto = Axis.StartMargin.GetAuto(), endAuto = Axis.EndMargin.GetAuto();
  if (startAuto && endAuto) {
    if (Axis.Inline && room < 0) return Origin + start + (Axis.RightToLeft ? room : 0);
    return Origin + start + room / 2;
  }
  const bool roomBeforeTheBox = startAuto || (!endAuto && Axis.RightToLeft);
  return Origin + start + (roomBeforeTheBox ? room : 0);
}

// The rectangle a box's offsets measure from, in the space its OuterRect is in: the padding box of
// its container, the page margin band of a running element, or the viewport for a fixed box, whatever
// holds it, and for a box that only the root holds, wherever the root's own box stands.
rtl::TRectF AbsoluteReference(const TElement& E) {
  if (E.Style()->Position() == epRunning) return RunningReference(E);
  if (E.IsOwnContainer()) return {};
  const THtDocument* doc = E.Document;
  const bool viewport = doc && HeldByTheRootAlone(E);
  const bool fixed = E.Style()->Position() == epFixed;
  if (!viewport && !fixed && !(doc && E.Container == doc->BodyElement)) {
    TElement& container = *ContainerOf(E);
    const rtl::TRectF padding =
        FormsInlineContainingBlock(container) ? InlineContainingBlock(container) : container.PaddingRect();
    return {0, 0, padding.Right - padding.Left, padding.Bottom - padding.Top};
  }
  const auto width = static_cast<float>(doc->ScaledClientWidth);
  const auto height = static_cast<float>(doc->ScaledClientHeight);
  if (!viewport) return {0, 0, width, height};
  const float left = -E.GetRealLeft(), top = -E.GetRealTop();
  return {left, top, left + width, top + height};
}

// Whether every out-of-flow box below E, generated ones too, is placed against E or a box inside
// it: those move with E.
bool PlacesOutOfFlowBoxesInside(TElement& E) {
  std::vector<TElement*> pending{&E};
  while (!pending.empty()) {
    TElement& e = *pending.back();
    pending.pop_back();
    if (&e != &E && !e.IsText() && e.OutofFlow()) {
      const TElement* container = ContainerOf(e);
      if (!container || (container != &E && !container->HasAsParent(&E))) return false;
    }
    if (TElement* before = AsElement(e.Before)) pending.push_back(before);
    if (TElement* after = AsElement(e.After)) pending.push_back(after);
    for (int32_t i = 0; i < e.Count(); ++i)
      pending.push_back(e.E_(i));
  }
  return true;
}

}  // namespace

rtl::TPointF RelativeOffset(const TElement& E) {
  const TBaseElementStyle& style = StyleOf(E);
  const TElement* container = E.IsOwnContainer() ? nullptr : ContainerOf(E);
  const bool rtl = container && StyleOf(*container).Direction == cdRTL;
  const bool openHeight = !container || !container->SizeFlags.Contains(sfDefiniteHeight);
  rtl::TPointF offset;
  if (!style.Left.GetAuto() && !(rtl && !style.Right.GetAuto()))
    offset.X = OffsetPixels(style.Left, false);
  else if (!style.Right.GetAuto())
    offset.X = -OffsetPixels(style.Right, false);
  if (!style.Top.GetAuto())
    offset.Y = OffsetPixels(style.Top, openHeight);
  else if (!style.Bottom.GetAuto())
    offset.Y = -OffsetPixels(style.Bottom, openHeight);
  return offset;
}

rtl::TRectF InlineContainingBlock(TElement& Inline) {
  const TBaseElementStyle& style = StyleOf(Inline);
  const rtl::TRectF first = Inline.Rects(0), last = Inline.Rects(Inline.EndLine() - Inline.StartLine());
  const bool rtl = style.Direction == cdRTL;
  rtl::TRectF R{(rtl ? last : first).Left + style.GetBorder(bsLeft).FW(),
                first.Top + style.GetBorder(bsTop).FW(),
                (rtl ? first : last).Right - style.GetBorder(bsRight).FW(),
                last.Bottom - style.GetBorder(bsBottom).FW()};
  // Boxes on lines of their own may leave the end before the start: an empty block there.
  R.Right = std::max(R.Right, R.Left);
  R.Bottom = std::max(R.Bottom, R.Top);
  return R;
}

rtl::TPointF InlineRelativeOffset(const TElement* E, const TElement* Owner) {
  rtl::TPointF offset;
  for (; E && E != Owner; E = E->Parent()) {
    const TBaseElementStyle& style = StyleOf(*E);
    if (style.Position() != epRelative || style.Display() != dsInline) continue;
    const rtl::TPointF step = RelativeOffset(*E);
    offset.X += step.X;
    offset.Y += step.Y;
  }
  return offset;
}

void TElement::CalcPosition(TFlow* Flow) {
  if (IsText() || LineBlocks.Count() == 0) return;
  const TElementStyle& style = *Style();
  if (PlacedByLines(style.Display()) && !IsReplacedElement()) return;
  THtLineBlock& box = *LineBlocks.GetBlock(0);

  if (Flow) {
    OffsetRects(box.Left - OuterRect.Left, box.Top - OuterRect.Top);
    if (style.Float == fNone && !IsOutOfFlowPosition(style.Position())) {
      const rtl::TPointF around = InlineRelativeOffset(Parent(), Flow->Owner);
      if (around.X != 0 || around.Y != 0) OffsetRects(around.X, around.Y);
    }
  }
  if (style.Float == fLeft || style.Float == fRight) PlaceFloat(Flow, box);
  if (style.Position() == epRelative) {
    const rtl::TPointF offset = RelativeOffset(*this);
    OffsetRects(offset.X, offset.Y);
  } else if (IsOutOfFlowPosition(style.Position())) {
    PlaceAbsolute(box);
  }

  OuterRect.Right =
      OuterRect.Left + InnerWidth + static_cast<float>(rtl::SaturatedSum({InnerDeltaX(), OuterDeltaX()}));
  OuterRect.Bottom =
      OuterRect.Top + InnerHeight + static_cast<float>(rtl::SaturatedSum({InnerDeltaY(), OuterDeltaY()}));
  CalcRects();
  UpdateDocumentSize();
}

bool TElement::MoveToRelativePlace() {
  const TElementStyle* style = Style();
  if (IsText() || !style || style->Position() != epRelative || style->Float != fNone) return false;
  if ((PlacedByLines(style->Display()) && !IsReplacedElement()) || LineBlocks.Count() == 0) return false;
  // Boxes placed against a box around it, and the scroll range of a box around it, follow from a
  // new layout.
  if (Flags.Contains(efHasOutOfFlowElements) && !PlacesOutOfFlowBoxesInside(*this)) return false;
  for (const TElement* up = Parent(); up; up = up->Parent())
    if (up->HasOverflowData()) return false;
  TFlow* flow = LineBlocks.GetBlock(0)->Flow();
  if (!flow) return false;
  CalcPosition(flow);
  return true;
}

void TElement::PlaceAbsolute(THtLineBlock& Box) {
  const TElementStyle& style = *Style();
  const rtl::TRectF reference = AbsoluteReference(*this);
  if (style.Position() == epRunning) Box.Top = 0;
  const auto width = static_cast<float>(RoundPixels(reference.Right - reference.Left));
  const auto height = static_cast<float>(RoundPixels(reference.Bottom - reference.Top));

  // Without offsets on an axis the box stays where its flow put it.
  const bool running = style.Position() == epRunning;
  const rtl::TPointF origin = running ? rtl::TPointF{} : StaticOrigin(*this);
  float x = running ? 0 : Box.Left + origin.X;
  // Right to left, the static place is where the box's right edge stands.
  if (style.Position() == epAbsolute && Box.Flow() && StyleOf(*Box.Flow()->Owner).Direction == cdRTL)
    x -= CalcWidth();
  const TElement* container = OuterContainer(*this);
  const bool rtl = container && StyleOf(*container).Direction == cdRTL;
  x = PlaceOnAxis({style.Left, style.Right, style.Margin[bsLeft], style.Margin[bsRight], true, rtl},
                  reference.Left, width, CalcWidth(), x);
  const float y = PlaceOnAxis({style.Top, style.Bottom, style.Margin[bsTop], style.Margin[bsBottom], false},
                              reference.Top, height, CalcHeight(), Box.Top + origin.Y);
  OffsetRects(x - OuterRect.Left, y - OuterRect.Top);
}

void TElement::PlaceFloat(TFlow* Flow, THtLineBlock& Box) {
  if (IsOwnContainer()) return;
  TElement& container = *ContainerOf(*this);
  TBlockFloats& floats = container.GetFloatMap();
  const TElementStyle& style = *Style();
  const bool left = style.Float == fLeft;
  const bool clearLeft = style.Clear.Contains(ecLeft), clearRight = style.Clear.Contains(ecRight);
  const int32_t width = RoundPixels(CalcWidth()), height = RoundPixels(CalcHeight());
  int32_t offsetLeft = 0, offsetRight = 0;
  int32_t y =
      floats.Y(width, RoundPixels(OuterRect.Top), height, offsetLeft, offsetRight, clearLeft, clearRight);

  // A float beside a narrower float of its side that ends lower goes below that one rather than
  // between it and a float of the other side.
  const rtl::TPoint widest = (left ? floats.LeftSide : floats.RightSide).MaxOffsetBlock();
  if (y < widest.Y && (left ? offsetLeft : offsetRight) < widest.X)
    y = floats.Y(width, widest.Y, height, offsetLeft, offsetRight, clearLeft, clearRight);

  const int32_t innerWidth = RoundPixels(container.InnerWidth);
  if (!left && Flow) {
    const TLineInfo& line = *Flow->CurrentLine();
    if (rtl::SaturatedSum({line.LeftOffset, CeilPixels(line.Width)}) >
        rtl::SaturatedSum({innerWidth, -int64_t{offsetRight}, -int64_t{width}}))
      y = std::max(y, RoundPixels(line.Y + line.Height));
  }
  const int32_t x = left ? offsetLeft : innerWidth - offsetRight - width;

  if (OuterRect.Left != static_cast<float>(x) || OuterRect.Top != static_cast<float>(y))
    OffsetRects(static_cast<float>(x) - OuterRect.Left, static_cast<float>(y) - OuterRect.Top);
  floats.AddBlock(*this);
  Box.Top = static_cast<float>(y);
}

void TElement::UpdateOutOfFlowPosition() {
  // Depth first in document order: ::before, the children, ::after; a child is visited only when it
  // or something inside it is out of flow.
  std::vector<TElement*> pending{this};
  std::vector<TElement*> inside;
  while (!pending.empty()) {
    TElement& e = *pending.back();
    pending.pop_back();
    if (!e.IsText() && IsOutOfFlowPosition(e.Style()->Position())) {
      // Sized against an inline, it is sized again now that the inline's boxes stand on their lines.
      if (TakeHeightFromLaidOutContainer(e) || HeldByInline(e)) e.CalcLayout();
      e.CalcPosition(nullptr);
    }

    inside.clear();
    if (TElement* before = AsElement(e.Before)) inside.push_back(before);
    for (int32_t i = 0, count = e.Count(); i < count; ++i) {
      TElement* child = e.E_(i);
      if (child->Style()->Display() != dsNone &&
          (child->OutofFlow() || child->Flags.Contains(efHasOutOfFlowElements)))
        inside.push_back(child);
    }
    if (TElement* after = AsElement(e.After)) inside.push_back(after);
    pending.insert(pending.end(), inside.rbegin(), inside.rend());
  }
}

void TElement::UpdateDocumentSize() {
  if (IsFixed() || !Document) return;
  const TCountingAxes axes = CountingAxes(*this);
  if (!axes.Any()) return;

  const TElementStyle& style = *Style();
  rtl::TRectF r = BorderRect;
  if (SelfFlow) {
    const rtl::TRectF content = OwnContentRect(*this);
    r.Left = std::min(r.Left, content.Left);
    r.Top = std::min(r.Top, content.Top);
    if (style.OverflowX == eoVisible) r.Right = std::max(r.Right, content.Right);
    if (style.OverflowY == eoVisible) r.Bottom = std::max(r.Bottom, content.Bottom);
  }

  const float originX = GetRealLeft(), originY = GetRealTop();
  r = Offset(r, originX, originY);
  if (style.Transform) {
    CalcTransformMatrix();
    if (M) r = M->TransformRect(r);
  }
  if (axes.X) Document->ContentWidth = std::max(Document->ContentWidth, r.Right);
  if (axes.Y) Document->ContentHeight = std::max(Document->ContentHeight, r.Bottom);

  if (IsOwnContainer()) return;
  if (TFlow* flow = ContainerOf(*this)->SelfFlow.get())
    flow->UpdateContentRect(Offset(r, -originX, -originY));
}

bool TElement::IsFixed() const {
  const auto fixedPosition = [](const TElement& E) { return IsFixedOrRunning(E.Style()->Position()); };
  if (fixedPosition(*this)) return true;
  if (!Document || !Document->HasFixedElements) return false;
  for (const TElement* c = OuterContainer(*this); c; c = OuterContainer(*c))
    if (fixedPosition(*c)) return true;
  return false;
}

}  // namespace vexo
