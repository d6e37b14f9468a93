/*
 * Gives the svg elements their common helpers: finding the svg root above an element, turning
 * attributes into CSS declarations, picking the canvas and testing points. Attributes go through
 * AddSvgDeclaration, so geometry such as x ends up in the computed style, where drawing and hit
 * tests read it back. TSvgTransformScope and TSvgShift change canvas or matrix state and undo it
 * on destruction, so they must live as long as the drawing they wrap.
 */
#include "view/svg/svg_elements.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_value_text.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/values/transform.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/svg/svg_base.h"
#include "vexo/view/svg/svg_root.h"
#include "vexo/view/svg/svg_style.h"
#include "view/layout/nearest_joint.h"

namespace vexo {
namespace {

// Keywords are tried before lengths and resolve inside the box: Start 10 and Size 40 give 10 for
// left, 30 for center and 50 for right.
float OriginOnAxis(const TMeasure& Origin, float Start, float Size) {
  if (Origin.Flags.Contains(mfLeft) || Origin.Flags.Contains(mfTop)) return Start;
  if (Origin.Flags.Contains(mfRight) || Origin.Flags.Contains(mfBottom)) return Start + Size;
  if (Origin.Flags.Contains(mfCenter)) return Start + Size / 2;
  if (Origin.MUnit() == muPercent) return Size * Origin.Value() / 100;
  return Origin.GetFPixels();
}

}  // namespace

TStyledHTMLNode* SvgContainerOf(const TElement& E) {
  for (TElement* up = E.Parent(); up; up = up->Parent())
    if (dynamic_cast<TSVGElement*>(up)) return up;
  return E.Document;
}

void FindSvgContainer(TElement& E) {
  TStyledHTMLNode* container = SvgContainerOf(E);
  // An unchanged container skips SetContainer, so a repeated call costs only the walk up.
  if (container == E.Container) return;
  E.Container = container;
  E.SetContainer(container);
}

TSVGElement* OutermostSvgRoot(TElement& E) {
  TSVGElement* root = nullptr;
  // The walk goes on to the top, so the last root found, the outermost, wins.
  for (TElement* at = &E; at; at = at->Parent())
    if (auto* svg = dynamic_cast<TSVGElement*>(at)) root = svg;
  return root;
}

THtCanvas* SvgCanvas(const TElement& E) {
  return E.Document && E.Document->Surface ? E.Document->Surface->G.get() : nullptr;
}

std::unique_ptr<THtMatrix> SvgIdentityMatrix(const TElement& E) {
  const THtCanvasClass* canvasClass = E.Document ? E.Document->CanvasClass() : nullptr;
  if (!canvasClass) return nullptr;
  return std::unique_ptr<THtMatrix>(canvasClass->MatrixClass()->CreateIdentity());
}

void SvgTransformOrigin(const TElement& E, float& OX, float& OY) {
  OX = OY = 0;
  const TTransform* transform = E.Style() ? E.Style()->Transform.get() : nullptr;
  if (!transform) return;
  const float width = std::round(E.CalcWidth()), height = std::round(E.CalcHeight());
  OX = OriginOnAxis(transform->OriginX, E.OuterRect.Left, width);
  OY = OriginOnAxis(transform->OriginY, E.OuterRect.Top, height);
}

void AddSvgDeclaration(TStyledHTMLNode& E, std::u16string_view CSSName, const String& Value, bool Quoted) {
  String value = Value;
  for (char16_t& c : value)
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') c = u' ';
  // The check runs before the quotes are added; a value that fails it is dropped whole and
  // declares nothing.
  if (!CSSValueIsPlain(value)) return;
  E.AddVirtualCSS2(CSSName, Quoted ? u"'" + value + u"'" : value);
}

THtCanvas* SvgShapeCanvas(const TElement& E, int32_t ZIndex) {
  const TElementStyle* style = E.Style();
  if (!style || style->ZIndex != ZIndex || style->Display() == dsNone || style->Visibility != cvVisible)
    return nullptr;
  return SvgCanvas(E);
}

bool SvgShapeHittable(const TElement& E, bool Outside) {
  return !Outside && E.Style() && E.Style()->Display() != dsNone;
}

rtl::TPointF SvgLocalPoint(TElement& E, float X, float Y) {
  rtl::TPointF P{X, Y};
  // The qualified call bypasses overrides, so only the base class's conversion is applied.
  E.TElement::TranslatePointtoChildren(P);
  return P;
}

float SvgHitBand(const TSVGBaseElement& E) {
  if (!E.HasStroke()) return 0;
  // A stroke of 10 gives 5; a stroke of 1 gives 2, which keeps thin outlines easy to hit.
  return std::max(E.SvgStyle().StrokeWidth.GetFPixels() / 2, 2.0f);
}

bool SvgContains(const rtl::TRectF& R, const rtl::TPointF& P) {
  return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

rtl::TRectF SvgGrown(const rtl::TRectF& R, float By) {
  return {R.Left - By, R.Top - By, R.Right + By, R.Bottom + By};
}

float SvgNumber(const String& Value) {
  double number = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(Value), number) || !std::isfinite(number)) return 0;
  return static_cast<float>(number);
}

TSvgTransformScope::TSvgTransformScope(const TElement& E, THtCanvas& G) {
  // fCanvas stays null without a transform, so the destructor restores only a state that was saved
  // here.
  if (!E.M || E.M->IsIdentity()) return;
  fCanvas = &G;
  G.SaveState();
  G.MatrixTransform(*E.M, true);
}

TSvgTransformScope::~TSvgTransformScope() {
  if (fCanvas) fCanvas->RestoreState();
}

TSvgShift::TSvgShift(TElement& E, THtCanvas& G, float DX, float DY) : fElement(E), fState(G) {
  G.TranslateTransform(DX, DY);
  // A copy is kept because Multiply below changes E's matrix in place; an empty fJoint records
  // that E had none.
  if (E.MJoint) fJoint.reset(E.MJoint->Clone());
  std::unique_ptr<THtMatrix> shift = SvgIdentityMatrix(E);
  if (!shift) return;
  shift->Translate(DX, DY);
  if (!E.MJoint) E.GetParentJointMatrix();
  E.MJoint->Multiply(*shift);
}

TSvgShift::~TSvgShift() {
  // This body runs before fState is destroyed, so the matrix is put back first and the canvas
  // state after it. An element that had no matrix loses the one made for the shift.
  fElement.MJoint = std::move(fJoint);
  if (!fElement.MJoint) JointChanged();
}

bool ParseSvgRenamed(TStyledHTMLNode& E, std::span<const TSvgRename> Renames, const String& Param,
                     const String& Value) {
  // The loop does not stop at the first match: one attribute may feed several declarations, as a
  // circle's r gives both width and height.
  bool found = false;
  for (const TSvgRename& rename : Renames)
    if (rename.Attribute == Param) {
      AddSvgDeclaration(E, rename.Declaration, Value);
      found = true;
    }
  return found;
}

bool ParseSvgDeclaration(TStyledHTMLNode& E, std::span<const std::u16string_view> SameNamed,
                         const String& Param, const String& Value) {
  // SameNamed is searched first, so a name listed there is kept even if a branch below would
  // rename it.
  if (std::ranges::find(SameNamed, Param) != SameNamed.end())
    AddSvgDeclaration(E, Param, Value);
  else if (Param == u"font-family")
    AddSvgDeclaration(E, u"font-family", Value, true);
  else if (Param == u"x")
    AddSvgDeclaration(E, u"left", Value);
  else if (Param == u"y")
    AddSvgDeclaration(E, u"top", Value);
  else
    return false;
  return true;
}

}  // namespace vexo
