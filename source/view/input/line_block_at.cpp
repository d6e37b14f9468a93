// Line blocks at points: the topmost block of an element with a given tag and class under a point,
// the block nearest a point for the caret, and the point where a character of an element starts.
#include <algorithm>
#include <cmath>

#include "vexo/core/base/geometry.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/input/hit_bounds.h"
#include "view/input/hit_rules.h"

namespace vexo {

namespace {

// What GetLineBlockAt looks for.
struct TBlockQuery {
  const String& Tag;
  const String& StyleClass;

  // "" takes anything, text included; "*" any element with a tag; else that tag.
  bool TagMatches(bool Text, const String& ElementTag) const {
    return Tag.empty() || (!Text && ElementTag == Tag) || (Tag == u"*" && !ElementTag.empty());
  }
  bool ClassMatches(bool Text, TElement& E) const {
    return StyleClass.empty() || (!Text && E.HasClass(StyleClass));
  }
  bool Accepts(const THtLineBlock& B) const {
    return TagMatches(B.IsText(), B.E->Tag()) && ClassMatches(B.IsText(), *B.E);
  }
  bool AcceptsElement(TElement& E) const { return TagMatches(false, E.Tag()) && ClassMatches(false, E); }
};

// B, or the first box of the nearest ancestor whose element Query accepts; null when the climb
// reaches the document or an ancestor without boxes.
THtLineBlock* AcceptedBlock(THtLineBlock* B, const TBlockQuery& Query) {
  while (B && !Query.Accepts(*B)) {
    TElement* parent = B->E->Parent();
    if (!parent || parent == B->E->Document) return nullptr;
    B = parent->FirstRun();
  }
  return B;
}

int32_t ZIndexOf(const THtLineBlock& B) {
  return StyleOf(*B.E).ZIndex;
}

// Whether the block's layer paints before layer Z.
bool PaintsBefore(const THtLineBlock& B, int32_t Z) {
  const THtDocument* doc = B.E->Document;
  return doc ? doc->LayerPaintsBefore(ZIndexOf(B), Z) : ZIndexOf(B) < Z;
}

bool SearchLineBlockAt(TElement& E, float X, float Y, const TBlockQuery& Query, THtLineBlock*& Res);

// What a block tells the search of its flow: go on, end there, or end with an accepted block in Res.
enum class TBlockVisit { Next, End, Found };

TBlockVisit VisitBlockAt(THtLineBlock& B, const rtl::TPointF& P, const TBlockQuery& Query,
                         THtLineBlock*& Res) {
  if (B.IsLineElement()) {
    if (!RContains(B.RealRect(), P)) return TBlockVisit::Next;
    THtLineBlock* candidate = AcceptedBlock(&B, Query);
    if (!candidate) return TBlockVisit::End;
    if (candidate->E->Flags.Contains(efDragMoved)) return TBlockVisit::Next;
    if (!Res || !PaintsBefore(*candidate, ZIndexOf(*Res))) Res = candidate;
    return TBlockVisit::Found;
  }
  if (EntersPointSearch(B) && SearchLineBlockAt(*B.E, P.X, P.Y, Query, Res)) return TBlockVisit::Found;
  return TBlockVisit::Next;
}

// The blocks of E's flow from the first, each visited in turn until one ends the search; with the
// document's hit bounds only those whose hits may lie at P. True when one found a block.
bool SearchFlowAt(TElement& E, const rtl::TPointF& P, const TBlockQuery& Query, THtLineBlock*& Res) {
  TBlockVisit last = TBlockVisit::Next;
  const auto visit = [&](THtLineBlock& B) {
    last = VisitBlockAt(B, P, Query, Res);
    return last == TBlockVisit::Next;
  };
  if (THitBounds* bounds = E.Document ? E.Document->HitBounds() : nullptr) {
    bounds->ForBlocksAt(E, P, visit);
  } else {
    for (THtLineBlock* B = E.SelfFlow ? E.SelfFlow->FirstBlock : nullptr; B && visit(*B);
         B = B->NextBlock()) {
    }
  }
  return last == TBlockVisit::Found;
}

// True when the search ended with an accepted block in Res. Outside a box that clips, nothing of
// its flow is hit.
bool SearchLineBlockAt(TElement& E, float X, float Y, const TBlockQuery& Query, THtLineBlock*& Res) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return false;
  const rtl::TPointF P = ChildPoint(E, X, Y);
  const TBaseElementStyle& style = StyleOf(E);
  const bool inside = !((ClipsAxis(style.OverflowX) &&
                         !InClosedRange(X - E.GetSurfaceLeft() - E.OuterRect.Left, 0, E.CalcWidth())) ||
                        (ClipsAxis(style.OverflowY) &&
                         !InClosedRange(Y - E.GetSurfaceTop() - E.OuterRect.Top, 0, E.CalcHeight())));
  if (inside && SearchFlowAt(E, P, Query, Res)) return true;
  if (Res && !PaintsBefore(*Res, style.ZIndex)) return false;
  rtl::TRectF own = E.OuterRect;
  ROffset(own, E.GetSurfaceLeft(), E.GetSurfaceTop());
  if (RContains(own, P) && Query.AcceptsElement(E) && !E.Flags.Contains(efDragMoved))
    if (THtLineBlock* first = E.FirstRun()) Res = first;
  return false;
}

// The innermost last block below B, or the nearest block before it in reading order that a caret
// stands on when that one is hidden.
THtLineBlock* LastShownBlock(THtLineBlock& B) {
  THtLineBlock* last = B.Last();
  return last->Flags.Contains(trfHidden) ? last->PreviousVisible() : last;
}

// The first line that lies below Y or holds it; the last line when none.
int32_t LineAt(TFlow& Flow, float Y) {
  const int32_t count = Flow.LineCount();
  for (int32_t i = 0; i < count; ++i) {
    const TLineInfo& line = *Flow.GetLine(i);
    if (line.Y > Y || InClosedRange(Y, line.Y, line.Y + line.Height)) return i;
  }
  return count - 1;
}

// 0 within the block's extent, else the gap to its nearer end.
float HorizontalDistance(const THtLineBlock& B, float X) {
  if (X < B.Left) return B.Left - X;
  if (X > B.Left + B.Width) return X - (B.Left + B.Width);
  return 0;
}

// The block on line Line (or the first after it) nearest X; an earlier block wins a tie. Line
// numbers count the lines of one flow, so the walk keeps to its chain.
THtLineBlock* NearestOnLine(TFlow& Flow, int32_t Line, float X) {
  THtLineBlock* first = Flow.FirstBlock;
  while (first && first->Line < Line)
    first = first->NextBlock();
  if (!first) return nullptr;
  THtLineBlock* nearest = first;
  float best = HorizontalDistance(*first, X);
  for (THtLineBlock* B = first->NextBlock(); B && B->Line == Line && best > 0; B = B->NextBlock()) {
    const float distance = HorizontalDistance(*B, X);
    if (distance < best) {
      best = distance;
      nearest = B;
    }
  }
  return nearest;
}

}  // namespace

void TElement::GetLineBlockAt(float X, float Y, const String& ATag, const String& AStyleClass,
                              THtLineBlock*& Res, bool Outside) {
  // Below a box that clips away the point, nothing is hit.
  if (!Outside) SearchLineBlockAt(*this, X, Y, TBlockQuery{ATag, AStyleClass}, Res);
}

THtLineBlock* TElement::GetNearestLineBlockAt(float X, float Y) {
  THtLineBlock* fallback = FirstRun();
  TFlow* flow = SelfFlow.get();
  if (!flow || !flow->FirstBlock || flow->LineCount() == 0) return fallback;
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return fallback;
  const rtl::TPointF P{X - GetRealLeft() - OuterRect.Left - LeftDelta,
                       Y - GetRealTop() - OuterRect.Top - TopDelta};
  const int32_t lineIndex = LineAt(*flow, P.Y);
  const TLineInfo& line = *flow->GetLine(lineIndex);
  THtLineBlock* B =
      P.Y > line.Y + line.Height ? LastShownBlock(*flow->LastBlock) : NearestOnLine(*flow, lineIndex, P.X);
  if (!B) return fallback;
  if (B->IsLineElement() || B->E == this || !B->E->SelfFlow) return B;
  return B->E->GetNearestLineBlockAt(X, Y);
}

rtl::TPointF TElement::CharPoint(int32_t CharIndex, bool /*AfterPrevious*/) {
  const rtl::TPointF page{static_cast<float>(GetPageX()), static_cast<float>(GetPageY())};
  const TDisplayStyle display = StyleOf(*this).Display();
  TElement* container = ContainerOf(*this);
  if ((display != dsInline && display != dsInlineBlock && display != dsInlineTable) || !container)
    return page;
  const rtl::TRectF R = Rects(0);
  const float x = GetRealLeft() + (CharIndex < 2 ? R.Left : R.Right + 1);
  const TFlow* flow = container->SelfFlow.get();
  const int32_t start = StartLine();
  const float top =
      flow && flow->LineCount() > start ? container->SelfFlow->GetLine(start)->Y : InnerRect().Top;
  return {x, static_cast<float>(container->GetPageY()) + top};
}

}  // namespace vexo
