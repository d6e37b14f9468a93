// Copying and comparing computed styles: the snapshot kept for transitions, and the test that
// decides whether a restyled element needs a new layout or only a repaint.
#include "vexo/style/computed/element_style.h"

#include <algorithm>
#include <memory>

namespace vexo {
namespace {

// Value, unit and auto state; units count, as 10px and 10% lay out differently.
bool StyleSameMeasure(const TMeasure& A, const TMeasure& B) {
  return A.fValue == B.fValue && A.fMUnit == B.fMUnit && A.GetAuto() == B.GetAuto();
}

// Both absent, or both present and equal by Same.
template <class T>
bool StyleSameObject(const std::unique_ptr<T>& A, const std::unique_ptr<T>& B) {
  if (!A || !B) return !A && !B;
  return A->Same(*B);
}

bool StyleSameStops(const TGradientStops& A, const TGradientStops& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                    [](const TGradientStop& a, const TGradientStop& b) {
                      return a.Color == b.Color && a.Hint == b.Hint && StyleSameMeasure(a.Pos, b.Pos);
                    });
}

bool StyleSameGradient(const TGradient& A, const TGradient& B) {
  return A.Kind == B.Kind && A.Repeating == B.Repeating && A.Angle == B.Angle && A.Circle == B.Circle &&
         A.Extent == B.Extent && StyleSameMeasure(A.RadiusX, B.RadiusX) &&
         StyleSameMeasure(A.RadiusY, B.RadiusY) && StyleSameMeasure(A.CenterX, B.CenterX) &&
         StyleSameMeasure(A.CenterY, B.CenterY) && StyleSameStops(A.Colors, B.Colors);
}

// Each layer's gradient and image, and the colour; a missing background counts as a new one.
bool StyleSameBackground(const TElementBackground* A, const TElementBackground* B) {
  if (!A && !B) return true;
  static const TElementBackground kFresh;
  if (!A) A = &kFresh;
  if (!B) B = &kFresh;
  if (A->Color != B->Color || A->LayerCount() != B->LayerCount()) return false;
  for (int32_t i = 0; i < A->LayerCount(); ++i) {
    const TElementBackground& a = A->Layer(i);
    const TElementBackground& b = B->Layer(i);
    if (!StyleSameGradient(a.Gradient, b.Gradient) || a.Image != b.Image) return false;
  }
  return true;
}

// The sides' widths: a side without a line takes no room whatever width it declares.
bool StyleSameBorderRoom(const THtBorder* A, const THtBorder* B) {
  static const THtBorder kNone;
  if (!A) A = &kNone;
  if (!B) B = &kNone;
  return std::equal(
      A->B.begin(), A->B.end(), B->B.begin(), [](const THtBorderStyle& a, const THtBorderStyle& b) {
        const bool lined = a.LineStyle != lsNone;
        return lined == (b.LineStyle != lsNone) && (!lined || StyleSameMeasure(a.Width, b.Width));
      });
}

}  // namespace

// The border setters run before the sides are copied: after them they would overwrite the copied
// per-side colours and radii with one value.
void TBaseElementStyle::Assign(const TBaseElementStyle& S) {
  if (&S == this) return;
  for (int32_t i = 0; i < kCount; ++i)
    Measure(i).Assign(S.Measure(i));
  fPercentBases = S.fPercentBases;
  LayoutGroup() = S.LayoutGroup();
  PaintGroup() = S.PaintGroup();
  StateGroup() = S.StateGroup();
  SetBorderColor(S.fBorderColor);
  SetBorderRadius(S.fBorderRadius);
  if (S.fBorder) {
    CreateBorder().Assign(*S.fBorder);
  } else {
    fBorder.reset();
  }
  if (S.fBackground) {
    GetBackground().Assign(*S.fBackground);
  } else {
    fBackground.reset();
  }
  // A shadow the source lacks fades out instead of vanishing: the transition runs from it.
  if (S.BoxShadow) {
    CreateBoxShadow().Assign(*S.BoxShadow);
  } else if (BoxShadow) {
    BoxShadow->Opacity = 0;
  }
  FontName = S.FontName;
  Quotes = S.Quotes;
  CustomProperties = S.CustomProperties;
  if (S.TextShadow) CreateTextShadow().Assign(*S.TextShadow);
  if (S.Transform) {
    CreateTransform().Assign(*S.Transform);
  } else {
    Transform.reset();
  }
  if (S.BoxReflect) {
    if (!BoxReflect) BoxReflect = std::make_unique<TBoxReflect>(this);
    BoxReflect->Assign(*S.BoxReflect);
  } else {
    BoxReflect.reset();
  }
  if (S.Outline) {
    if (!Outline) Outline = std::make_unique<TElementOutline>(this);
    Outline->Line.Assign(S.Outline->Line);
    Outline->Offset.Assign(S.Outline->Offset);
  } else {
    Outline.reset();
  }
  if (S.Clip) {
    if (!Clip) Clip = std::make_unique<TElementClip>(this);
    Clip->Assign(*S.Clip);
  } else {
    Clip.reset();
  }
}

bool TBaseElementStyle::Same(const TBaseElementStyle& S, bool Layout) const {
  return Layout ? SameLayout(S) : SamePaint(S);
}

bool TBaseElementStyle::DiffersInOffsetsAlone(const TBaseElementStyle& S) const {
  return SameLayoutMeasures(S, false) && !SameLayoutMeasures(S, true);
}

bool TBaseElementStyle::SameLayout(const TBaseElementStyle& S) const {
  return SameLayoutMeasures(S, true);
}

// A measure that S flagged as changed is left to the code that changed it.
bool TBaseElementStyle::SameLayoutMeasures(const TBaseElementStyle& S, bool Offsets) const {
  for (int32_t i = 0; i < kCount; ++i) {
    const TMeasure& ours = Measure(i);
    if (!Offsets && (&ours == &Left || &ours == &Top || &ours == &Right || &ours == &Bottom)) continue;
    const TMeasure& theirs = S.Measure(i);
    if (!theirs.Flags.Contains(mfChanged) && !StyleSameMeasure(ours, theirs)) return false;
  }
  return LayoutGroup() == S.LayoutGroup() && FontName == S.FontName &&
         StyleSameBorderRoom(fBorder.get(), S.fBorder.get());
}

bool TBaseElementStyle::SamePaint(const TBaseElementStyle& S) const {
  return PaintGroup() == S.PaintGroup() && StyleSameBackground(fBackground.get(), S.fBackground.get()) &&
         StyleSameObject(fBorder, S.fBorder) && StyleSameObject(BoxShadow, S.BoxShadow) &&
         StyleSameObject(Transform, S.Transform) && StyleSameObject(TextShadow, S.TextShadow) &&
         StyleSameObject(Outline, S.Outline) && StyleSameObject(Clip, S.Clip);
}

}  // namespace vexo
