// What the SVG element classes share: their container, their transform origin, the canvas they
// paint on and the presentation attributes they turn into declarations.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "vexo/rtl/types.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/element/element.h"
#include "vexo/view/svg/forward.h"

namespace vexo {

// The nearest svg root above E, else E's document.
TStyledHTMLNode* SvgContainerOf(const TElement& E);
// E's container becomes SvgContainerOf(E): the inherited set-up runs when it changes.
void FindSvgContainer(TElement& E);
// The outermost svg root above E (or E itself); null when E is in none.
TSVGElement* OutermostSvgRoot(TElement& E);
// The canvas E's document paints on; null while none is bound.
THtCanvas* SvgCanvas(const TElement& E);
// A new identity matrix of the document's canvas class; null without one.
std::unique_ptr<THtMatrix> SvgIdentityMatrix(const TElement& E);
// The transform origin in user units: the origin keywords against the outer box (its width and
// height rounded), else the origin lengths, percentages of that width and height.
void SvgTransformOrigin(const TElement& E, float& OX, float& OY);
// Adds Value as the declaration of CSSName unless it could end the declaration; blanks of any
// kind count as spaces. Quoted puts the value in single quotes.
void AddSvgDeclaration(TStyledHTMLNode& E, std::u16string_view CSSName, const String& Value,
                       bool Quoted = false);
// The declarations SVG elements read from their attributes: those named in SameNamed under their
// own name, "font-family" quoted, "x" and "y" as "left" and "top". False for any other attribute.
bool ParseSvgDeclaration(TStyledHTMLNode& E, std::span<const std::u16string_view> SameNamed,
                         const String& Param, const String& Value);

// The canvas a shape paints itself on in the pass of layer ZIndex: null unless that is E's own
// layer and E is displayed and visible.
THtCanvas* SvgShapeCanvas(const TElement& E, int32_t ZIndex);
// A shape may be hit: displayed, and the point not outside a clipping ancestor.
bool SvgShapeHittable(const TElement& E, bool Outside);
// (X, Y) of E's parent through the inverse of E's transform.
rtl::TPointF SvgLocalPoint(TElement& E, float X, float Y);
// How far from its outline a stroked shape is hit: half the stroke width, at least 2; 0 without a
// stroke.
float SvgHitBand(const TSVGBaseElement& E);
// P in R, edges included.
bool SvgContains(const rtl::TRectF& R, const rtl::TPointF& P);
// R grown by By on every side (shrunk for a negative By).
rtl::TRectF SvgGrown(const rtl::TRectF& R, float By);
// An attribute's number; 0 when it reads none or none that is finite.
float SvgNumber(const String& Value);

// An attribute read as the declaration of another name.
struct TSvgRename {
  std::u16string_view Attribute;
  std::u16string_view Declaration;
};
// Adds Value as each declaration Renames names for Param; false when none does.
bool ParseSvgRenamed(TStyledHTMLNode& E, std::span<const TSvgRename> Renames, const String& Param,
                     const String& Value);

// For its lifetime, the canvas draws through E's own transform when E has one (saved and restored).
class TSvgTransformScope {
 public:
  TSvgTransformScope(const TElement& E, THtCanvas& G);
  ~TSvgTransformScope();
  TSvgTransformScope(const TSvgTransformScope&) = delete;
  TSvgTransformScope& operator=(const TSvgTransformScope&) = delete;

 private:
  THtCanvas* fCanvas = nullptr;
};

// For its lifetime, what E draws is moved by (DX, DY) in E's own units: on the canvas, whose state
// is restored after, and in E's joint matrix (taken from the parent when missing), which culling
// reads; the joint matrix is put back after.
class TSvgShift {
 public:
  TSvgShift(TElement& E, THtCanvas& G, float DX, float DY);
  ~TSvgShift();
  TSvgShift(const TSvgShift&) = delete;
  TSvgShift& operator=(const TSvgShift&) = delete;

 private:
  TElement& fElement;
  THtCanvasStateScope fState;
  std::unique_ptr<THtMatrix> fJoint;
};

}  // namespace vexo
