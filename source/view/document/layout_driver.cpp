// The document's layout driver: the whole tree laid out for a client size, the relayout and
// refresh entries, the scroll offsets and the viewport transform.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/layout_lock.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/surface/surface.h"
#include "view/document/view_scale.h"
#include "view/element/element_style_steps.h"

namespace vexo {
namespace {

// Below this a root matrix has no usable inverse.
constexpr float kSingularDeterminant = 0.0001f;

int32_t SaturatedCeil(double x) {
  return rtl::SaturatedTrunc(std::ceil(x));
}

// A non-zero size is fixed; a zero height follows the viewport.
void SetClientSize(THtDocument& Doc, int32_t FixedWidth, int32_t FixedHeight) {
  const double scale = UsableScale(Doc.Surface->ScaleFactor());
  if (FixedWidth != 0) Doc.ClientWidth = FixedWidth;
  if (FixedHeight != 0) {
    Doc.ClientHeight = FixedHeight;
    Doc.InnerHeight = static_cast<float>(FixedHeight);
  } else {
    Doc.ClientHeight = rtl::SaturatedRound((Doc.ViewPort.Bottom - Doc.ViewPort.Top) / scale);
  }
  Doc.ScaledClientWidth = rtl::SaturatedRound(Doc.ClientWidth * scale);
  Doc.ScaledClientHeight = rtl::SaturatedRound(Doc.ClientHeight * scale);
  Doc.AdaptiveClientHeight = Doc.AdaptiveZoom ? SaturatedCeil(Doc.ClientHeight / scale) : Doc.ClientHeight;
  if (FixedWidth != 0)
    Doc.ViewPort.Right =
        Doc.ViewPort.Left + static_cast<float>(FixedWidth) * static_cast<float>(Doc.Surface->DPI) / 96.0f;
}

// Where the margin box of a positioned root lies: placed by its left and top offsets when absolute
// or fixed, moved by its offsets from either side when relative.
rtl::TPointF RootOffset(const TElementStyle& Style) {
  const TElementPosition position = Style.Position();
  const auto pixels = [](const TMeasure& M) { return M.GetAuto() ? 0.0F : M.GetFPixels(); };
  if (position == epAbsolute || position == epFixed) return {pixels(Style.Left), pixels(Style.Top)};
  if (position != epRelative) return {};
  return {Style.Left.GetAuto() ? -pixels(Style.Right) : pixels(Style.Left),
          Style.Top.GetAuto() ? -pixels(Style.Bottom) : pixels(Style.Top)};
}

}  // namespace

void THtDocument::CheckUIThread() const {
  assert(std::this_thread::get_id() == fUIThread &&
         "documents lay out and paint on the thread that made them");
}

void THtDocument::CalcSize(int32_t FixedWidth, int32_t FixedHeight) {
  CheckUIThread();
  ++LayoutCount;
  ForgetHitBounds();
  Calculating = true;
  const rtl::TScopeExit calculated([this] { Calculating = false; });
  SetFlag(efNeedRecalc, true, false, true);
  const float oldHeight = OuterRect.Bottom - OuterRect.Top;

  // Media queries match the size being laid out, so it is set before the styles; a size at which
  // every query answers as before keeps the styles.
  SetClientSize(*this, FixedWidth, FixedHeight);
  if (MediaMatchesChanged())
    RestyleMediaChanges();
  else if (Changed())
    CalcStyle(Styles.get());
  SetNeedRecalc(false);
  NeedRepaint = true;

  if (Surface->Paged()) GetPageBounds(coDefault, String(), 4);

  if (!fFlow) fFlow = std::make_unique<TFlow>(this);
  fFlow->Reset();
  ContentWidth = ContentHeight = 0;

  LayOutRoot();

  InnerHeight = OuterRect.Bottom - OuterRect.Top;
  InnerWidth = OuterRect.Right - OuterRect.Left;
  ContentHeight += static_cast<float>(rtl::SaturatedSum({OuterDeltaY(), InnerDeltaY()}));
  ResetCache();

  if (InnerHeight != oldHeight && !Painting && OnSizeChanged) OnSizeChanged(this);
  if (fScriptAdapter && !fOnLoadDone) {
    fOnLoadDone = true;
    fScriptAdapter->OnLoad(this);
  }
}

// The root sized to the client area, its subtree laid out, then the root grown to its content.
void THtDocument::LayOutRoot() {
  const TLayoutLockGuard lock(*this);
  TElementStyle& style = *Style();
  fClientWidthBase = static_cast<float>(ClientWidth);
  style.Width.Reset();
  style.SetPercentBase(style.Width, &fClientWidthBase);
  // The root's percentage heights are of the viewport (of the page area while paging), never of
  // the root's own box.
  if (!Paged) fClientHeightBase = static_cast<float>(ClientHeight);
  for (const TMeasure* height : {&style.Height, &style.MinHeight})
    style.SetPercentBase(*height, &fClientHeightBase);
  // A width of the root's own is its content's; without one the root's margin box fills the view.
  const auto extrasX = static_cast<float>(rtl::SaturatedSum({OuterDeltaX(), InnerDeltaX()}));
  const float width = style.Width.GetAuto() ? fClientWidthBase : style.Width.GetFPixels() + extrasX;
  InnerWidth = width - extrasX;

  if (AdaptiveZoom) {
    const double scale = UsableScale(Surface->ScaleFactor());
    OuterRect = {0, 0, static_cast<float>(SaturatedCeil(width / scale) * Surface->DPI / 96.0),
                 static_cast<float>(SaturatedCeil(ClientHeight / scale))};
  } else {
    OuterRect = {0, 0, width, static_cast<float>(ClientHeight)};
  }
  // A positioned root holds the boxes placed against it: a height of its own is their room.
  const bool positioned = style.Position() != epStatic;
  const auto extrasY = static_cast<float>(rtl::SaturatedSum({OuterDeltaY(), InnerDeltaY()}));
  if (positioned && !style.Height.GetAuto())
    OuterRect.Bottom = OuterRect.Top + LimitHeight(style.Height.GetFPixels()) + extrasY;
  CalcRects();

  Container = this;
  CalcBoxes(fFlow.get());
  BeforeCalcLayout();
  if (LineBlocks.Count() > 0) {
    THtLineBlock& first = *LineBlocks.GetBlock(0);
    first.Left = first.Top = 0;
  }
  CalcLayout();
  UpdateOutOfFlowPosition();

  // In standards mode the root box is as tall as its content, and the viewport's height only
  // frames the boxes placed against it; a page in quirks mode fills the viewport at least.
  float right = OuterRect.Right;
  float bottom = QuirksMode() ? static_cast<float>(ClientHeight)
                              : static_cast<float>(rtl::SaturatedSum({OuterDeltaY(), InnerDeltaY()}));
  if (const TFlow* own = SelfFlow.get()) {
    right = std::max(right, static_cast<float>(SaturatedCeil(static_cast<double>(InnerDeltaX()) +
                                                             own->ContentWidth + OuterDeltaX())));
    bottom = std::max(bottom, static_cast<float>(SaturatedCeil(static_cast<double>(OuterDeltaY()) +
                                                               InnerDeltaY() + own->ContentHeight())));
  }
  right = std::max(right, ContentWidth);
  const bool bodyHeightAuto = !BodyElement || !BodyElement->Style() || BodyElement->Style()->Height.GetAuto();
  if (bottom < ContentHeight && bodyHeightAuto) bottom = std::max(ContentHeight, bottom);
  if (!style.Height.GetAuto()) bottom = style.Height.GetFPixels() + extrasY;
  bottom = LimitHeight(bottom - extrasY) + extrasY;
  if (!style.Width.GetAuto()) right = width;
  // A positioned root is placed or moved, with all it holds; the boxes placed against it follow its
  // final size.
  const rtl::TPointF offset = RootOffset(style);
  OuterRect = {offset.X, offset.Y, offset.X + right, offset.Y + bottom};
  CalcRects();
  if (positioned) UpdateOutOfFlowPosition();
}

void THtDocument::Recalc() {
  CalcCounter = 0;
  CalcSize(0, 0);
  fCacheReady = false;
}

void THtDocument::Refresh() {
  RecalcIndexes();
  RecalcStyles();
  Recalc();
  Repaint();
}

void THtDocument::RefreshEditedText(std::span<TElement* const> Edited) {
  RecalcIndexes();
  bool restyle = false;
  for (TElement* text : Edited)
    for (TElement* block = text->Parent(); block; block = block->Parent())
      if (StylesFirstLine(*block)) {
        block->SetStyleCalculated(false);
        restyle = true;
      }
  if (restyle) CalcStyle(Styles.get());
  Recalc();
  Repaint();
}

int32_t THtDocument::GetScrollLeft() const {
  return -DocOffsetX();
}

int32_t THtDocument::GetScrollTop() const {
  return -DocOffsetY();
}

void THtDocument::SetScrollLeft(int32_t Value) {
  FDocOffsetX = -static_cast<float>(Value);
  Repaint();
}

void THtDocument::SetScrollTop(int32_t Value) {
  FDocOffsetY = -static_cast<float>(Value);
  Repaint();
}

void THtDocument::SetViewPortOrigin(int32_t OriginX, int32_t OriginY) {
  THtCanvas* canvas = Surface->G.get();
  if (!canvas || !canvas->RootMatrix) return;
  THtMatrix& matrix = *canvas->RootMatrix;
  const float scale = static_cast<float>(UsableScale(Surface->ScaleFactor()));
  matrix.Reset();
  if (scale != 1) matrix.Scale(scale, scale);
  CanvasViewPort = {OriginX, OriginY, OriginX + (CanvasViewPort.Right - CanvasViewPort.Left),
                    OriginY + (CanvasViewPort.Bottom - CanvasViewPort.Top)};
  matrix.Translate(static_cast<float>(CanvasViewPort.Left) + FDocOffsetX * scale,
                   static_cast<float>(CanvasViewPort.Top) + FDocOffsetY * scale);
}

rtl::TPointF THtDocument::ViewporttoDocument(const rtl::TPointF& P) const {
  const THtCanvas* canvas = Surface->G.get();
  if (!canvas || !canvas->RootMatrix || canvas->RootMatrix->IsIdentity()) return P;
  const THtMatrixData m = HtMatrixDataOf(*canvas->RootMatrix);
  // The facade's Inverse leaves a singular matrix as it was: the point would come back scaled the
  // wrong way.
  if (std::fabs(m.m11 * m.m22 - m.m12 * m.m21) < kSingularDeterminant) return P;
  const std::unique_ptr<THtMatrix> inverse(canvas->RootMatrix->Clone());
  inverse->Inverse();
  return inverse->TransformPoint(P);
}

}  // namespace vexo
