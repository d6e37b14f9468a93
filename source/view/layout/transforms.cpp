// CSS transforms of elements: the element's own matrix M in surface coordinates, the matrix joined
// with its ancestors', and their application around painting and hit testing.
#include <cmath>
#include <memory>
#include <vector>

#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/nearest_joint.h"
#include "view/layout/origin_memo.h"

namespace vexo {

namespace {

// Below this determinant a matrix is taken as not invertible.
constexpr float kSingularDeterminant = 0.0001f;

float ValueAt(const TTransformItem& Item, size_t Index) {
  return Index < Item.Values.size() ? Item.Values[Index].Value() : 0;
}

float PixelsAt(const TTransformItem& Item, size_t Index) {
  return Index < Item.Values.size() ? Item.Values[Index].GetFPixels() : 0;
}

// One side of the origin: a keyword edge, a percentage of the border box or pixels from its start.
float OriginOnAxis(const TMeasure& Origin, float Start, float Size) {
  if (Origin.Flags.Contains(mfLeft) || Origin.Flags.Contains(mfTop)) return Start;
  if (Origin.Flags.Contains(mfRight) || Origin.Flags.Contains(mfBottom)) return Start + Size;
  if (Origin.Flags.Contains(mfCenter)) return Start + Size / 2;
  if (Origin.MUnit() == muPercent) return Start + Size * Origin.Value() / 100;
  return Start + Origin.GetFPixels();
}

// M becomes translate(-origin) followed by the six values of a matrix item: what M held is
// dropped, and the translation back by the origin still follows, as after any other item.
void ReplaceByMatrixItem(const TTransformItem& Item, rtl::TPointF Origin, THtMatrix& M) {
  M.Reset();
  M.Translate(-Origin.X, -Origin.Y);
  const std::unique_ptr<THtMatrix> values(
      M.ClassTypeAs<THtMatrixClass>()->Create(ValueAt(Item, 0), ValueAt(Item, 1), ValueAt(Item, 2),
                                              ValueAt(Item, 3), ValueAt(Item, 4), ValueAt(Item, 5)));
  values->Multiply(M);
  M.Assign(*values);
}

// Appends one item to M; false for a scale with a zero factor.
bool AppendItem(const TTransformItem& Item, rtl::TPointF Origin, THtMatrix& M) {
  switch (Item.TransformType) {
    case ttTranslate:
    case ttTranslate3d:
      M.Translate(PixelsAt(Item, 0), PixelsAt(Item, 1));
      break;
    case ttTranslateX:
      M.Translate(PixelsAt(Item, 0), 0);
      break;
    case ttTranslateY:
      M.Translate(0, PixelsAt(Item, 0));
      break;
    case ttRotate: {
      const float angle = ValueAt(Item, 0);
      if (angle == 0) break;
      const bool centred = Item.Values.size() == 3;
      const float cx = ValueAt(Item, 1), cy = ValueAt(Item, 2);
      if (centred) M.Translate(-cx, -cy);
      M.Rotate(angle);
      if (centred) M.Translate(cx, cy);
      break;
    }
    case ttRotateX: {
      const float angle = ValueAt(Item, 0);
      if (angle != 0) M.Scale(1, static_cast<float>(std::cos(angle * M_PI / 180)));
      break;
    }
    case ttScale: {
      const float sx = ValueAt(Item, 0), sy = Item.Values.size() > 1 ? ValueAt(Item, 1) : sx;
      if (sx == 0 || sy == 0) return false;
      if (sx != 1 || sy != 1) M.Scale(sx, sy);
      break;
    }
    case ttScaleX: {
      const float sx = ValueAt(Item, 0);
      if (sx == 0) return false;
      if (sx != 1) M.Scale(sx, 1);
      break;
    }
    case ttScaleY: {
      const float sy = ValueAt(Item, 0);
      if (sy == 0) return false;
      if (sy != 1) M.Scale(1, sy);
      break;
    }
    case ttMatrix:
      ReplaceByMatrixItem(Item, Origin, M);
      break;
    case ttNone:
    case ttTranslateZ:
    case ttSkew:
      break;
  }
  return true;
}

// M from the items, about Origin. Each operation applies after what M holds, so the items go in
// from the last to the first: the first item acts last on a point, as CSS has it.
bool BuildTransformMatrix(const TTransform& Transform, rtl::TPointF Origin, THtMatrix& M) {
  M.Reset();
  const bool moved = Origin.X != 0 || Origin.Y != 0;
  if (moved) M.Translate(-Origin.X, -Origin.Y);
  bool painted = true;
  for (auto item = Transform.Items.rbegin(); item != Transform.Items.rend(); ++item)
    if (!AppendItem(*item, Origin, M)) painted = false;
  if (moved) M.Translate(Origin.X, Origin.Y);
  return painted;
}

// The canvas the document paints on; null while no target is bound.
THtCanvas* PaintCanvas(const TElement& E) {
  return E.Document && E.Document->Surface ? E.Document->Surface->G.get() : nullptr;
}

void DropJoint(TElement& E) {
  if (!E.MJoint) return;
  E.MJoint.reset();
  JointChanged();
}

std::unique_ptr<THtMatrix> NewIdentity(const TElement& E) {
  return std::unique_ptr<THtMatrix>(E.Document->Surface->CanvasClass()->MatrixClass()->CreateIdentity());
}

}  // namespace

const THtMatrix* NearestJoint(const TElement& E) {
  if (E.MJoint) return E.MJoint.get();
  TOriginMemo* memo = TOriginMemo::Active();
  thread_local std::vector<const TElement*> passed;
  passed.clear();
  // As with origins, the element asking is most often a leaf that nothing climbs through: only its
  // ancestors are remembered, and only when none up to the root holds a joint matrix, the case of
  // almost every box.
  for (const TElement* at = E.Parent(); at; at = at->Parent()) {
    if (at->MJoint) return at->MJoint.get();
    if (memo && memo->KnownFreeOfJoints(*at)) break;
    if (memo) passed.push_back(at);
  }
  for (const TElement* at : passed)
    memo->RememberFreeOfJoints(*at);
  return nullptr;
}

void JointChanged() {
  TOriginMemo::ForgetJoints();
}

void TElement::GetTransformOrigin(float& OX, float& OY) {
  const TTransform* transform = Style()->Transform.get();
  const float width = BorderRect.Right - BorderRect.Left, height = BorderRect.Bottom - BorderRect.Top;
  OX = BorderRect.Left + width / 2;
  OY = BorderRect.Top + height / 2;
  if (transform) {
    OX = OriginOnAxis(transform->OriginX, BorderRect.Left, width);
    OY = OriginOnAxis(transform->OriginY, BorderRect.Top, height);
  }
  OX += GetSurfaceLeft();
  OY += GetSurfaceTop();
}

bool TElement::CalcTransformMatrix() {
  const TTransform* transform = Style()->Transform.get();
  if (!transform || transform->Items.empty() || !Document || !Document->Surface) {
    M.reset();
    DropJoint(*this);
    return true;
  }
  if (!M) M = NewIdentity(*this);
  rtl::TPointF origin;
  GetTransformOrigin(origin.X, origin.Y);
  return BuildTransformMatrix(*transform, origin, *M);
}

void TElement::GetParentJointMatrix() {
  if (!MJoint) JointChanged();
  MJoint.reset();
  const THtMatrix* joint = Parent() ? NearestJoint(*Parent()) : nullptr;
  if (!joint)
    if (const THtCanvas* canvas = PaintCanvas(*this)) joint = canvas->RootMatrix.get();
  MJoint = joint ? std::unique_ptr<THtMatrix>(joint->Clone()) : NewIdentity(*this);
}

bool TElement::ApplyTransform() {
  const bool painted = CalcTransformMatrix();
  if (!M || M->IsIdentity()) {
    DropJoint(*this);
    return painted;
  }
  GetParentJointMatrix();
  MJoint->Multiply(*M);
  if (painted)
    if (THtCanvas* canvas = PaintCanvas(*this)) {
      canvas->SaveState();
      canvas->MatrixTransform(*M, true);
    }
  return painted;
}

void TElement::ResetTransform() {
  if (!M || M->IsIdentity()) return;
  if (THtCanvas* canvas = PaintCanvas(*this)) canvas->RestoreState();
}

void TElement::TranslatePointtoChildren(rtl::TPointF& P) {
  if (!M || M->IsIdentity()) return;
  // The inverse is taken of a copy: a query never changes M, and a singular M leaves P alone
  // rather than mapping it through an identity that Inverse may put in its place.
  const THtMatrixData d = HtMatrixDataOf(*M);
  if (std::fabs(d.m11 * d.m22 - d.m12 * d.m21) < kSingularDeterminant) return;
  const std::unique_ptr<THtMatrix> inverse(M->Clone());
  if (!inverse->Inverse()) return;
  P = inverse->TransformPoint(P);
}

}  // namespace vexo
