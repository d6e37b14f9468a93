/*
 * Lays out and draws the svg root, and maps between its viewBox units and the surface.
 * HasIntrinsicSize settles the size, the two scale ratios and whether the root is nested in other
 * SVG content; drawing and both coordinate translations rely on these, so it has to run first.
 * DrawInnerElements puts the user matrix on the canvas and into the joint matrix, draws the
 * children under it and restores both on the way out.
 */
#include "vexo/view/svg/svg_root.h"

#include <cmath>
#include <optional>
#include <vector>

#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/svg/svg_base.h"
#include "vexo/view/svg/svg_containers.h"
#include "view/layout/nearest_joint.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

// The attributes of the root that become the declaration of the same name.
constexpr std::u16string_view kRootDeclarationAttributes[] = {
    u"fill",      u"stroke",  u"stroke-width", u"fill-opacity", u"stroke-opacity",
    u"transform", u"opacity", u"display",      u"text-anchor",  u"font-size"};

bool IsSeparator(char16_t c) {
  return c == u' ' || c == u',' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Four finite numbers separated by blanks or commas; none otherwise.
std::optional<rtl::TRectF> ParseViewBox(const String& Value) {
  std::vector<double> numbers;
  for (size_t at = 0; at < Value.size();) {
    if (IsSeparator(Value[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < Value.size() && !IsSeparator(Value[end]))
      ++end;
    double number = 0;
    // One unreadable or infinite entry rejects the whole value, not just that entry.
    if (!rtl::TryStrToFloat(std::u16string_view(Value).substr(at, end - at), number) ||
        !std::isfinite(number))
      return std::nullopt;
    numbers.push_back(number);
    at = end;
  }
  if (numbers.size() != 4) return std::nullopt;
  const auto f = [](double x) { return static_cast<float>(x); };
  // The third and fourth numbers are a width and a height: "10 20 100 50" becomes left 10, top 20,
  // right 110, bottom 70.
  return rtl::TRectF{f(numbers[0]), f(numbers[1]), f(numbers[0] + numbers[2]), f(numbers[1] + numbers[3])};
}

bool IsSvgParent(const TElement* Parent) {
  return dynamic_cast<const TSVGBaseElement*>(Parent) || dynamic_cast<const TSVGElement*>(Parent);
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSVGElement, TElement, TElementClass)

TSVGElement::TSVGElement() = default;
TSVGElement::~TSVGElement() = default;

// Below an svg, "a" becomes the SVG link element; other tags take the usual lookup.
const THtmlNodeClass* TSVGElement::GetElementClass(const String& Tag, THtmlNode* ARoot) {
  if (Tag == u"a") return &TSVGAElement::StaticClass();
  return TElement::GetElementClass(Tag, ARoot);
}

const TElementStyleClass* TSVGElement::GetStyleClass() {
  return &TSVGElementStyle::StaticClass();
}

// A nested root is drawn on a canvas that already carries the outer root's matrix, so adding the
// outer position here would count it twice. The same holds for the three getters below.
float TSVGElement::GetRealLeft() const {
  return Nested ? 0 : TElement::GetRealLeft();
}

float TSVGElement::GetRealTop() const {
  return Nested ? 0 : TElement::GetRealTop();
}

float TSVGElement::GetSurfaceLeft() const {
  return Nested ? 0 : TElement::GetSurfaceLeft();
}

float TSVGElement::GetSurfaceTop() const {
  return Nested ? 0 : TElement::GetSurfaceTop();
}

void TSVGElement::ParseAttribute(const String& Param, const String& Value) {
  if (Param == u"viewbox") {
    ReadViewBox(Value);
  } else if (Param == u"shape-rendering") {
    if (Value == u"crispEdges") ShapeRendering = srCrispEdges;
  } else {
    ParseSvgDeclaration(*this, kRootDeclarationAttributes, Param, Value);
  }
  TElement::ParseAttribute(Param, Value);
}

// A viewBox that reads no four numbers is ignored; one without area turns the rendering off.
void TSVGElement::ReadViewBox(const String& Value) {
  const std::optional<rtl::TRectF> box = ParseViewBox(Value);
  if (!box) return;
  // "0 0 0 50" has no width: ViewBox is emptied, HasViewBox turns false and DrawInnerElements
  // paints nothing. A later value with area turns the rendering on again.
  fRenderingDisabled = box->Right <= box->Left || box->Bottom <= box->Top;
  ViewBox = fRenderingDisabled ? rtl::TRectF{} : *box;
}

bool TSVGElement::HasViewBox() const {
  return ViewBox.Right > ViewBox.Left && ViewBox.Bottom > ViewBox.Top;
}

// Besides the size this sets Nested, VXRatio and VYRatio, which the matrices and position getters
// read.
bool TSVGElement::HasIntrinsicSize(float& Width, float& Height, bool& Proportional) {
  Proportional = true;
  Nested = IsSvgParent(Parent());
  const TElementStyle& style = *Style();
  const double zoom = style.Zoom;
  const bool widthAuto = style.Width.GetAuto(), heightAuto = style.Height.GetAuto();
  const double width = style.Width.GetPixels(), height = style.Height.GetPixels();
  if (!HasViewBox()) {
    VXRatio = VYRatio = zoom;
    Width = widthAuto ? 300 : static_cast<float>(width);
    Height = heightAuto ? 150 : static_cast<float>(height);
    return true;
  }
  const double boxWidth = ViewBox.Right - ViewBox.Left, boxHeight = ViewBox.Bottom - ViewBox.Top;
  // A ratio taken from an auto side means nothing yet and is replaced in the branches below. With
  // a viewBox of 100 by 50, width 200, auto height and zoom 1, VXRatio is 2, VYRatio takes over
  // that 2 and Height becomes 100.
  VXRatio = width * zoom / boxWidth;
  VYRatio = height * zoom / boxHeight;
  if (widthAuto && heightAuto) {
    VXRatio = VYRatio = 1;
    Width = std::trunc(static_cast<float>(boxWidth));
    Height = std::trunc(static_cast<float>(boxHeight));
  } else if (widthAuto) {
    VXRatio = VYRatio;
    Width = static_cast<float>(std::trunc(boxWidth * VXRatio));
    Height = static_cast<float>(height);
  } else if (heightAuto) {
    VYRatio = VXRatio;
    Width = static_cast<float>(width);
    Height = static_cast<float>(std::trunc(boxHeight * VYRatio));
  } else {
    Width = static_cast<float>(width);
    Height = static_cast<float>(height);
  }
  return true;
}

// Maps user units to the surface: the viewBox corner goes to the origin, then comes the scale,
// then the move to the inner box. With viewBox "10 20 100 50" and ratios of 2, the point (60, 45)
// becomes (50, 25), then (100, 50) from the inner corner. Another order would scale the offsets
// too.
void TSVGElement::BuildUserMatrix(THtMatrix& M) const {
  M.Translate(-ViewBox.Left, -ViewBox.Top);
  if (VXRatio != 1 || VYRatio != 1) M.Scale(static_cast<float>(VXRatio), static_cast<float>(VYRatio));
  const rtl::TRectF inner = InnerRect();
  M.Translate(GetSurfaceLeft() + inner.Left, GetSurfaceTop() + inner.Top);
}

// Hands out one matrix that is reused, so a result holds only until the next call. Null when no
// matrix can be made.
THtMatrix* TSVGElement::ResetMatrix() {
  if (fMatrix)
    fMatrix->Reset();
  else
    fMatrix = SvgIdentityMatrix(*this);
  return fMatrix.get();
}

void TSVGElement::DrawInnerElements(TFlow* /*Flow*/, int32_t ZIndex) {
  const TLayoutDepthGuard depth;
  THtCanvas* G = SvgCanvas(*this);
  if (depth.Exceeded() || fRenderingDisabled || !G) return;
  const TElementStyle& style = *Style();
  // A nested svg with its own left or top is moved there. The shift is measured from the present
  // OuterRect, so an element already in place moves by 0.
  if (Nested && (!style.Left.GetAuto() || !style.Top.GetAuto())) {
    const float left = style.Left.GetAuto() ? OuterRect.Left : style.Left.GetFPixels();
    const float top = style.Top.GetAuto() ? OuterRect.Top : style.Top.GetFPixels();
    OffsetRects(left - OuterRect.Left, top - OuterRect.Top);
    CalcRects();
  }
  // The outermost root starts a fresh count for TakeUseDraw each time it draws its content.
  if (!Nested) fUseDraws = 0;
  std::unique_ptr<THtMatrix> M = SvgIdentityMatrix(*this);
  if (!M) return;
  BuildUserMatrix(*M);
  std::optional<THtCanvasStateScope> state;
  std::unique_ptr<THtMatrix> joint;
  const bool mapped = !M->IsIdentity();
  // Declared after joint, because it runs first on leaving and still needs the saved matrix. If
  // there was none before, MJoint ends up null and JointChanged is told.
  const rtl::TScopeExit restoreJoint([&] {
    if (!mapped) return;
    MJoint = std::move(joint);
    if (!MJoint) JointChanged();
  });
  if (mapped) {
    state.emplace(*G);
    G->MatrixTransform(*M, true);
    // The old joint is moved out, so GetParentJointMatrix has to supply a new matrix before Assign
    // and Multiply use it. Multiplying the old one in place would leave nothing to restore.
    joint = std::move(MJoint);
    GetParentJointMatrix();
    if (joint) MJoint->Assign(*joint);
    MJoint->Multiply(*M);
  }
  TFlow& flow = CheckSelfFlow();
  if (TElement* before = AsElement(Before)) before->Draw(&flow, ZIndex);
  for (int32_t i = 0; i < Count(); ++i) {
    TElement* child = E_(i);
    const TElementStyle* childStyle = child->Style();
    if (!child->IsText() && childStyle && childStyle->Display() != dsNone) child->Draw(&flow, ZIndex);
  }
}

void TSVGElement::TranslatetoCanvas(rtl::TRectF& R) {
  if (THtMatrix* M = ResetMatrix()) {
    BuildUserMatrix(*M);
    R = M->TransformRect(R);
  }
}

// The inverse of BuildUserMatrix, with the steps reversed and the real position in place of the
// surface one. At ratio 2 with ViewBox.Left 10, a point 100 right of the inner corner becomes 50,
// then 60.
void TSVGElement::TranslatePointtoChildren(rtl::TPointF& P) {
  THtMatrix* M = ResetMatrix();
  if (!M) return;
  const rtl::TRectF inner = InnerRect();
  M->Translate(-(GetRealLeft() + inner.Left), -(GetRealTop() + inner.Top));
  // A ratio of 0, from a width or height of 0, is skipped, as its inverse would divide by zero.
  if ((VXRatio != 1 || VYRatio != 1) && VXRatio != 0 && VYRatio != 0)
    M->Scale(static_cast<float>(1 / VXRatio), static_cast<float>(1 / VYRatio));
  M->Translate(ViewBox.Left, ViewBox.Top);
  P = M->TransformPoint(P);
}

void TSVGElement::CanvasClassChanged() {
  // The matrix was made for the old canvas class; ResetMatrix makes a new one when next asked.
  fMatrix.reset();
  TElement::CanvasClassChanged();
}

bool TSVGElement::CalcLayout() {
  const bool result = TElement::CalcLayout();
  if (SelfFlow) SelfFlow->CalcLines();
  return result;
}

void TSVGElement::Draw(TFlow* Flow, int32_t ZIndex) {
  // Only an outermost root of an unpaged document is skipped when out of view. A nested one is not
  // tested, since its surface position reads 0.
  if (Document && (Document->Paged || Nested || InView())) TElement::Draw(Flow, ZIndex);
}

bool TSVGElement::InView() {
  rtl::TRectF R = OuterRect;
  R.Left += GetSurfaceLeft();
  R.Right += GetSurfaceLeft();
  R.Top += GetSurfaceTop();
  R.Bottom += GetSurfaceTop();
  return RectInView(R);
}

void TSVGElement::ApplyUserSize() {
  // A side the user has not sized, 0 or less, keeps its attribute; a size of 120.4 is written as
  // "120".
  if (UserWidth() > 0) SetAttr(u"width", rtl::IntToStr(static_cast<int32_t>(rtl::Round(UserWidth()))));
  if (UserHeight() > 0) SetAttr(u"height", rtl::IntToStr(static_cast<int32_t>(rtl::Round(UserHeight()))));
  TElement::ApplyUserSize();
}

// Grants one more draw, or refuses once kSvgMaxUseDraws have been granted since the count was last
// cleared.
bool TSVGElement::TakeUseDraw() {
  if (fUseDraws >= kSvgMaxUseDraws) return false;
  ++fUseDraws;
  return true;
}

}  // namespace vexo
