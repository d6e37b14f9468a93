// How one element paints itself on one z-index layer, and how a container walks the line blocks of
// its flow: culling, paged progress and the choice between per-block and merged text drawing.
#include <memory>
#include <optional>
#include <span>

#include "block_backgrounds.h"
#include "clip_escape.h"
#include "first_line_background.h"
#include "flow_walk.h"
#include "opacity_group.h"
#include "outline.h"
#include "vexo/core/base/geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/values/box_reflect.h"
#include "vexo/style/values/shadow.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/box_clip.h"
#include "view/layout/layer_entry.h"
#include "view/layout/layer_members.h"
#include "view/layout/layout_elements.h"
#include "view/paint/ancestor_canvas.h"
#include "view/paint/canvas_reach.h"
#include "view/paint/decoration_geometry.h"
#include "view/text/first_line_look.h"

namespace vexo {

namespace {

// Blocks of more lines than this are culled one by one against the visible rectangle.
constexpr int32_t kLineCullingThreshold = 10;

bool MarksInlineEnd(const THtLineBlock& B) {
  return B.Flags.Contains(trfInlineEnd);
}

// A text block that goes through its element's own drawing rather than a merged run.
bool DrawnAlone(const THtLineBlock& B, bool Merging) {
  if (!Merging) return true;
  const TElementShadow* shadow = B.E->Style()->TextShadow.get();
  // A text in its first line's look draws in it block by block.
  return (shadow && shadow->Opacity != 0) || InFirstLineLook(B);
}

// The canvas class can draw runs of text blocks with one call.
bool CanMergeText(const THtDocument& Doc) {
  const THtCanvasClass* canvasClass = Doc.CanvasClass();
  if (!canvasClass) return false;
  const THtCanvasFlags flags = canvasClass->GetFlags();
  return flags.Contains(hcfSupportsTextLayouts) || flags.Contains(hcfSupportsSimpleLayouts);
}

// Whether E's own box starts or continues on the page being drawn.
bool BoxOnPage(const TElement& E) {
  rtl::TRectF box = E.BorderRect;
  // Edges that crossed, as sizes saturated past the pixel range leave them, bound nothing.
  if (box.Left > box.Right || box.Top > box.Bottom) return false;
  ROffset(box, E.GetSurfaceLeft(), E.GetSurfaceTop());
  return E.RectInView(box);
}

// Whether E's box puts something of the document's own on the page being drawn. The root's box is
// on every page, and so is the body's once it started, however far below their content lies.
bool ShowsOnPage(TElement& E) {
  if (&E == E.Document || (&E == E.Document->Body() && !E.IsFirstPage())) return false;
  return BoxOnPage(E);
}

// A childless box of the plain element class, drawn as a block, on another layer or missed by the
// view with its shadow: drawing it would paint nothing, so the walk only marks it drawn.
bool PaintsNothingInView(TElement& E, int32_t ZIndex) {
  if (E.ClassType() != &TElement::StaticClass() || E.Count() > 0 || E.M || E.MJoint ||
      E.Flags.Contains(efDesignerSelected))
    return false;
  if (const TFlow* flow = E.SelfFlow.get(); flow && flow->FirstBlock) return false;
  const TElementStyle* style = E.Style();
  if (!style || style->Transform || style->Position() == epFixed) return false;
  switch (style->Display()) {
    case dsBlock:
    case dsInlineBlock:
    case dsFlex:
    case dsInlineFlex:
      return style->ZIndex != ZIndex || !E.InView();
    default:
      return false;
  }
}

void PlaceFlowPen(TElement& E, TFlow& Flow) {
  Flow.CurX = E.GetSurfaceLeft() + E.InnerRect().Left;
  Flow.CurY = E.GetSurfaceTop() + E.OuterRect.Top + E.TopDelta + E.VDelta;
  if (E.HasOverflowData()) {
    Flow.CurX -= static_cast<float>(E.GetScrollLeft());
    Flow.CurY -= static_cast<float>(E.GetScrollTop());
  }
}

void NoteStartPage(TElement& E) {
  if (E.Document->Paged && E.StartPage == -1) E.StartPage = E.Document->Page;
}

}  // namespace

bool FlowOutOfView(TElement& E, const TFlow& Flow) {
  const TDisplayStyle display = StyleOf(E).Display();
  if (E.Flags.Contains(efHasOutOfFlowElements) || display == dsTableRow || display == dsTableRowGroup)
    return false;
  rtl::TRectF content = Flow.ContentRect;
  ROffset(content, E.GetSurfaceLeft() + E.OuterRect.Left, E.GetSurfaceTop() + E.OuterRect.Top);
  return !E.RectInView(content);
}

bool EnterFlow(TElement& E, TFlow& Flow) {
  if (FlowOutOfView(E, Flow)) return false;
  if (!E.Flags.Contains(efSpellChecked)) E.ProcessSpellcheck();
  PlaceFlowPen(E, Flow);
  return true;
}

bool DrawBoxBlock(TFlow& Flow, THtLineBlock& B, int32_t ZIndex) {
  TElement& box = *B.E;
  // A box placed beyond a clip that lies between here and its containing block is painted by the
  // clipping box, outside its clip.
  if (ClipEscapedBy(box)) return false;
  // Paging notes where boxes start and what each page holds: there every box is walked.
  if (box.Document->FastWalks && !box.Document->Paged && PaintsNothingInView(box, ZIndex)) {
    box.Flags.Include(efDrawn);
    return false;
  }
  box.DrawLineBlock(&Flow, &B, ZIndex);
  return true;
}

THtLineBlock* TElement::FirstRun() {
  return LineBlocks.Count() > 0 ? LineBlocks.GetBlock(0) : nullptr;
}

void TElement::Draw(TFlow* Flow, int32_t ZIndex) {
  const TLayoutDepthGuard depth;
  TElementStyle* style = Style();
  if (depth.Exceeded() || !style || !Document) return;
  if (Document->Paged && Document->PutOffBelowPage(*this)) return;
  if (Document->Paged && !Flags.Contains(efDrawn)) DrawAnchor();
  Flags.Include(efDrawn);
  if (Document->Paged && !Document->PageHoldsContent() && ShowsOnPage(*this))
    Document->NotePageHoldsContent();
  if (style->Visibility != cvVisible || (!Document->Paged && style->Position() == epRunning)) {
    // Its content counts as printed. Elements without a flow of their own have none to count.
    if (SelfFlow) SelfFlow->FirstNonPrintedBlock = SelfFlow->LastBlocktoPrint;
    return;
  }
  // A fixed box stays where the view is, as a fixed background does: a drawing of the page with it
  // cannot be scrolled by moving its pixels.
  if (style->Position() == epFixed) Document->FullRepaint = true;
  if (DrawOpacityGroup(*this, Flow, ZIndex)) return;
  if (style->ZIndex != ZIndex && PassesWalkOn(*this)) {
    // Nothing of its own on this layer and nothing that changes the canvas: only its flow is walked.
    NoteStartPage(*this);
    if (DecorationCanvas(*this)) DrawInnerElements(Flow, ZIndex);
    return;
  }
  const bool transformed = DrawsUnderOwnTransform(*this);
  if (transformed && !ApplyTransform()) return;
  const rtl::TScopeExit reset([&] {
    if (transformed) ResetTransform();
  });
  std::optional<THtCanvasStateScope> clipped;
  if (const std::optional<rtl::TRectF> clip = StyleClipRect(*this)) {
    THtCanvas* G = DecorationCanvas(*this);
    if (!G) return;
    clipped.emplace(*G);
    G->IntersectClip(ToSurface(*this, *clip));
  }
  NoteStartPage(*this);
  switch (style->Display()) {
    case dsNone:  // a root that is not displayed
      break;
    case dsInline:
      if (ZIndex == style->ZIndex) DrawInline(Flow, ZIndex);
      break;
    case dsTable:
    case dsInlineTable:
      DrawTable(Flow, ZIndex);
      break;
    default:
      DrawBlock(Flow, ZIndex);
  }
}

void TElement::DrawBlock(TFlow* Flow, int32_t ZIndex) {
  TElementStyle& style = *Style();
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  const TDisplayStyle display = style.Display();
  const bool ownLayer = style.ZIndex == ZIndex;
  const bool shown = ownLayer && (Flags.Contains(efDesignerSelected) || display == dsTableRow || InView());
  const bool clips = DrawsUnderOverflowClip(*this);
  const bool collapsed = ClipsToNothing(*this);
  // A box painted ahead leaves its blocks to the box that painted it.
  const bool paintedAhead = PaintedAhead(*this, Flow);
  if (ownLayer && !paintedAhead) PaintBoxUnderlay(*this, collapsed);
  {
    std::optional<THtCanvasStateScope> state;
    if (clips) {
      rtl::TRectF clip = OverflowClip(*this);
      if (Document->Paged && !IsFirstPage()) clip.Top = 0;
      state.emplace(*G);
      G->IntersectClip(clip);
    }
    if (!collapsed) {
      if (ownLayer && !paintedAhead) PaintBlockBackgroundsAhead(*this);
      DrawInnerElements(Flow, ZIndex);
    }
  }
  if (clips && !Document->Paged && Flags.Contains(efHasOutOfFlowElements))
    for (TElement* escape : ClipEscapesOf(*this))
      if (THtLineBlock* run = escape->FirstRun()) escape->Draw(run->Flow(), ZIndex);
  if (!shown) return;
  DrawOutline(*this);
  if (Flags.Contains(efHasBackground)) BlurBackground();
  if (Flags.Contains(efDesignerSelected)) DrawDesignerSelection();
  DrawCellDesignerMarks();
  if (style.BoxReflect && style.BoxReflect->Position != brNone) DrawBoxReflect();
}

void TElement::DrawInline(TFlow* Flow, int32_t ZIndex) {
  if (Flags.Contains(efHasBackground)) FillBackground();
  if (Flags.Contains(efHasBorder)) DrawBorder();
  if (IsReplacedElement()) DrawInnerElements(Flow, ZIndex);
  DrawOutline(*this);
  if (Flags.Contains(efDesignerSelected)) DrawDesignerSelection();
  if (CurrentPC().Contains(pcLink)) DrawLinks();
}

void TElement::DrawLineBlock(TFlow* Flow, THtLineBlock* LB, int32_t ZIndex) {
  const TElementStyle* style = Style();
  if (!style) return;
  if (style->Display() != dsInline || LB == FirstRun()) Draw(Flow, ZIndex);
}

void TElement::DrawInnerElements(TFlow* Flow, int32_t ZIndex) {
  TFlow* flow = SelfFlow.get();
  TElementStyle* style = Style();
  if (!flow || !style || !Document || !Document->Surface) return;
  const TDisplayStyle display = style->Display();
  if (display == dsListItem && style->ZIndex == ZIndex) DrawListItemMark();
  if (!EnterFlow(*this, *flow)) return;
  if (FirstLineStyle && style->ZIndex == ZIndex) DrawFirstLineBackground(*this, *flow);
  const bool merging = CanMergeText(*Document);
  // Justified text merges across its spaces. The alignment climbs the ancestors it inherits from,
  // so it is read only when a run of this layer's text is drawn here.
  std::optional<THtTextRunFlags> mergeMask;
  const auto textMergeMask = [&] {
    if (!mergeMask)
      mergeMask = style->GetAlign() == thJustify ? THtTextRunFlags{trfText, trfSpace, trfBlank}
                                                 : THtTextRunFlags{trfText};
    return *mergeMask;
  };

  if (Document->Paged) {
    if (flow->FirstBlocktoPrint != flow->LastBlocktoPrint && CurrentPC().Contains(pcLink)) DrawLinks();
    bool progressing = true;
    for (THtLineBlock* B = flow->FirstBlocktoPrint; B && B != flow->LastBlocktoPrint;) {
      THtLineBlock* last = B;
      if (B->Flags.Contains(trfHidden) || B->HangsAtLineEnd() ||
          (!B->IsText() && B->E->Style()->Position() == epRunning)) {
        B = B->NextBlock();
        continue;
      }
      if (B->IsText() && !DrawnAlone(*B, merging))
        last = DrawTextRun(flow, B, ZIndex, textMergeMask());
      else
        B->E->DrawLineBlock(flow, B, ZIndex);
      // Every block the call painted counts towards the page's progress, in order.
      for (THtLineBlock* painted = B; progressing; painted = painted->NextBlock()) {
        TElement& e = *painted->E;
        if (e.Flags.Contains(efCompletelyDrawn)) {
          if (!MarksInlineEnd(*painted)) flow->FirstNonPrintedBlock = painted->NextBlock();
        } else if (e.SelfFlow && e.Style()->Position() != epAbsolute && e.Style()->Position() != epRunning) {
          progressing = false;
        }
        if (painted == last) break;
      }
      B = last->NextBlock();
    }
    if (progressing) flow->FirstNonPrintedBlock = flow->LastBlocktoPrint;
    return;
  }

  std::optional<rtl::TRectF> visible;
  if (flow->LineCount() > kLineCullingThreshold) visible = VisibleRect(*this);
  // The last block drawn: a merged run of text draws the blocks after B too.
  const auto drawBlock = [&](THtLineBlock* B) {
    if (MarksInlineEnd(*B) || B->Flags.Contains(trfHidden) || B->HangsAtLineEnd()) return B;
    if (!B->IsText()) {
      DrawBoxBlock(*flow, *B, ZIndex);
    } else if (visible &&
               (flow->CurY + B->Top + B->Height < visible->Top || flow->CurY + B->Top > visible->Bottom)) {
      // Off view: left out.
    } else if (B->E->Style()->ZIndex == ZIndex) {
      if (!DrawnAlone(*B, merging)) return DrawTextRun(flow, B, ZIndex, textMergeMask());
      B->E->DrawLineBlock(flow, B, ZIndex);
    }
    return B;
  };
  if (const TLayerMembers* members = Document->LayerMembers(); members && members->Indexes(ZIndex)) {
    const std::span<THtLineBlock* const> blocks = members->Blocks(ZIndex, *flow);
    for (size_t i = 0; i < blocks.size(); ++i) {
      // A merged run of text drew the blocks up to the last: the indexed ones among them are done.
      const THtLineBlock* last = drawBlock(blocks[i]);
      for (const THtLineBlock* B = blocks[i]; B != last && i + 1 < blocks.size();) {
        B = B->NextBlock();
        if (B == blocks[i + 1]) ++i;
      }
    }
    return;
  }
  for (THtLineBlock* B = flow->FirstBlock; B;)
    B = drawBlock(B)->NextBlock();
}

}  // namespace vexo
