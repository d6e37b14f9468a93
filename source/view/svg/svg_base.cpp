/*
 * Gives SVG elements their common behaviour: attributes, style, clipping, paint and transforms.
 * Attribute texts are stored while parsing and become style values in CalcOwnStyle, which also
 * finds the SVG container that clip paths are looked up in. Drawing applies the clip first and
 * then draws the children. CheckBrush and CheckPen bring a caller's brush or pen in line with the
 * current style, creating it when first needed.
 */
#include "vexo/view/svg/svg_base.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "vexo/core/base/colors.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/pen.h"
#include "vexo/style/values/transform.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/svg/svg_shapes.h"
#include "vexo/view/svg/svg_style.h"
#include "view/element/hit_reach.h"
#include "view/input/hit_rules.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

// The attributes that become the declaration of the same name.
constexpr std::u16string_view kShapeDeclarationAttributes[] = {
    u"display",   u"fill",         u"fill-opacity",   u"fill-rule",  u"font-size",    u"opacity",
    u"stroke",    u"stroke-width", u"stroke-opacity", u"stop-color", u"stop-opacity", u"stroke-dasharray",
    u"transform", u"text-anchor"};

// True for any alpha above zero: 0x01000000 shows, 0x00FF0000 does not.
bool ShowsColor(uint32_t Color) {
  return Color > 0xFFFFFF;
}

// Colour with its alpha scaled by Opacity; 0 for "none" and for 0.
uint32_t PaintColor(uint32_t Color, float Opacity) {
  if (Color == kSvgColorNone || Color == 0) return 0;
  return AddOpacity(Color, Opacity);
}

// The first "path" child of a "clippath" element.
TElement* ClipPathOf(TElement& Found) {
  if (Found.Tag() != u"clippath") return nullptr;
  for (int32_t i = 0; i < Found.Count(); ++i)
    if (TElement* child = Found.E_(i); child->Tag() == u"path") return child;
  return nullptr;
}

// Appends one item of a transform list; lengths in pixels.
void AppendTransformItem(const TTransformItem& Item, const THtMatrixClass& Class,
                         std::unique_ptr<THtMatrix>& M) {
  // Missing values read as 0. This one gives the bare number, for angles, factors and matrix
  // cells; pixels below converts lengths by their unit.
  const auto value = [&Item](size_t i) { return i < Item.Values.size() ? Item.Values[i].Value() : 0.0f; };
  const auto pixels = [&Item](size_t i) {
    return i < Item.Values.size() ? Item.Values[i].GetFPixels() : 0.0f;
  };
  switch (Item.TransformType) {
    case ttTranslate:
    // Only x and y are used; a third value has no effect.
    case ttTranslate3d:
      M->Translate(pixels(0), pixels(1));
      break;
    case ttTranslateX:
      M->Translate(pixels(0), 0);
      break;
    case ttTranslateY:
      M->Translate(0, pixels(0));
      break;
    case ttRotate:
      if (value(0) != 0) M->Rotate(value(0));
      break;
    case ttScale: {
      // A single factor serves both axes: scale(2) is 2 by 2, scale(2, 3) is 2 by 3.
      const float sx = value(0), sy = Item.Values.size() > 1 ? value(1) : sx;
      if (sx != 1 || sy != 1) M->Scale(sx, sy);
      break;
    }
    case ttScaleX:
      if (value(0) != 1) M->Scale(value(0), 1);
      break;
    case ttScaleY:
      if (value(0) != 1) M->Scale(1, value(0));
      break;
    case ttMatrix:
      M.reset(Class.Create(value(0), value(1), value(2), value(3), value(4), value(5)));
      break;
    default:
      break;
  }
}

}  // namespace

String HtSvgClipPathId(const String& Value) {
  // In "url(#clip)" the hash is at 4 and the bracket at 9, so 9 - 4 - 1 = 4 characters give
  // "clip". A bare "#clip" runs to the end of the text, and a value without a hash gives "".
  const size_t hash = Value.find(u'#');
  if (hash == String::npos) return {};
  const size_t close = Value.find(u')', hash);
  return Value.substr(hash + 1, close == String::npos ? String::npos : close - hash - 1);
}

VEXO_IMPLEMENT_CLASS_OF(TSVGBaseElement, TElement, TElementClass)

TSVGBaseElement::TSVGBaseElement() = default;

// SvgStyle casts without a check and relies on this class being the one used for the element's
// style.
const TElementStyleClass* TSVGBaseElement::GetStyleClass() {
  return &TSVGElementStyle::StaticClass();
}

TSVGElementStyle& TSVGBaseElement::SvgStyle() const {
  return static_cast<TSVGElementStyle&>(*Style());
}

void TSVGBaseElement::FindContainer() {
  FindSvgContainer(*this);
  // Comes after the container search because ClipPathElement starts from Container.
  if (!fClipPathId.empty()) ClipPathElement();
}

void TSVGBaseElement::ParseAttribute(const String& Param, const String& Value) {
  TElement::ParseAttribute(Param, Value);
  // A presentation attribute ends here as a style declaration. The ones below are kept as text
  // until CalcOwnStyle, when there is a style to parse them into.
  if (ParseSvgDeclaration(*this, kShapeDeclarationAttributes, Param, Value)) return;
  if (Param == u"dx") {
    fDX = Value;
  } else if (Param == u"dy") {
    fDY = Value;
  } else if (Param == u"offset") {
    fOffset = Value;
  } else if (Param == u"clip-path") {
    fClipPathId = HtSvgClipPathId(Value);
  }
}

TOwnStyleResult TSVGBaseElement::CalcOwnStyle(const TStyleStep& Step) {
  const TOwnStyleResult result = TElement::CalcOwnStyle(Step);
  // The style can belong to another element; writing this element's offsets into it would change
  // that element too.
  if (auto* style = dynamic_cast<TSVGElementStyle*>(GetStyle()); style && style->GetElement() == this) {
    FindContainer();
    style->DX.Parse(fDX);
    style->DY.Parse(fDY);
    style->StopOffset.Parse(fOffset);
  }
  return result;
}

rtl::TRectF TSVGBaseElement::OwnHitReach() {
  return kReachEverywhere;
}

void TSVGBaseElement::GetTransformOrigin(float& OX, float& OY) {
  SvgTransformOrigin(*this, OX, OY);
}

TElement* TSVGBaseElement::ClipPathElement() {
  auto* root = dynamic_cast<TElement*>(Container);
  // Without an SVG root, or when the container is the document itself, there is no clip path, and
  // ClipToPath then lets drawing go on unclipped.
  if (fClipPathId.empty() || !root || root == Document) return nullptr;
  return fClipPath.Resolve(*root, fClipPathId, ClipPathOf);
}

void TSVGBaseElement::DrawInline(TFlow* /*Flow*/, int32_t ZIndex) {
  const TLayoutDepthGuard depth;
  THtCanvas* G = SvgCanvas(*this);
  if (depth.Exceeded() || !G) return;
  // Declared outside the condition so that the clip state lives until the children are drawn.
  std::optional<THtCanvasStateScope> clip;
  if (ClipToPath(*G, clip)) DrawChildren(ZIndex);
}

// Returns whether to draw at all: true without a clip path or once it is applied, false when the
// path has no geometry. The caller must keep State alive while it draws.
bool TSVGBaseElement::ClipToPath(THtCanvas& G, std::optional<THtCanvasStateScope>& State) {
  TElement* clip = ClipPathElement();
  if (!clip) return true;
  // A clip path without geometry lets nothing through.
  auto* path = dynamic_cast<TSVGPathElement*>(clip);
  THtPath* geometry = path ? path->Geometry() : nullptr;
  if (!geometry) return false;
  // The state is saved before the clip is narrowed; the other order would save the narrowed clip.
  State.emplace(G);
  G.IntersectClip(*geometry);
  return true;
}

bool TSVGBaseElement::HitTestInUserUnits(float X, float Y, bool SelfOnly, bool Outside) {
  return CanBeHit(*this) && InternalHitTest(X, Y, 0, 0, SelfOnly, Outside);
}

void TSVGBaseElement::DrawChildren(int32_t ZIndex) {
  TFlow& flow = CheckSelfFlow();
  for (int32_t i = 0; i < Count(); ++i) {
    TElement* child = E_(i);
    const TElementStyle* style = child->Style();
    // Text children are left out here, as are children without a style or with display none.
    if (!child->IsText() && style && style->Display() != dsNone) child->Draw(&flow, ZIndex);
  }
}

void TSVGBaseElement::CalcBoxes(TFlow* Flow) {
  const TLayoutDepthGuard depth;
  // Stops the recursion in deeply nested content before it exhausts the stack; boxes below that
  // depth are not computed.
  if (depth.Exceeded()) return;
  for (int32_t i = 0; i < Count(); ++i)
    E_(i)->CalcBoxes(Flow);
}

bool TSVGBaseElement::CalcLayout() {
  return IsReplacedElement() || TElement::CalcLayout();
}

uint32_t TSVGBaseElement::BrushColor() const {
  const TSVGElementStyle& style = SvgStyle();
  // The two opacities multiply: fill-opacity 0.5 with opacity 0.5 leaves a quarter of the colour's
  // alpha.
  return PaintColor(style.Fill, style.FillOpacity * style.Opacity());
}

bool TSVGBaseElement::HasFill() const {
  // A fill by URL counts even when the plain fill colour is invisible.
  return !SvgStyle().FillUrl.empty() || ShowsColor(BrushColor());
}

bool TSVGBaseElement::HasStroke() const {
  const TSVGElementStyle& style = SvgStyle();
  return ShowsColor(PaintColor(style.Stroke, style.StrokeOpacity * style.Opacity())) &&
         style.StrokeWidth.GetFPixels() != 0;
}

void TSVGBaseElement::CheckBrush(std::unique_ptr<THtBrush>& Brush) {
  const TSVGElementStyle& style = SvgStyle();
  if (!style.FillUrl.empty()) {
    if (!Brush) Brush = CreateRadialBrush();
    return;
  }
  const uint32_t color = BrushColor();
  // An existing brush takes even an invisible colour, so it does not go on painting the old one. A
  // new brush is made only for a colour that shows, so Brush can still be null afterwards.
  if (Brush) {
    if (Brush->Color() != color) Brush->SetColor(color);
  } else if (ShowsColor(color) && Document && Document->CanvasClass()) {
    Brush.reset(Document->CanvasClass()->BrushClass()->Create(color));
  }
}

void TSVGBaseElement::CheckPen(std::unique_ptr<THtPen>& Pen) {
  const TSVGElementStyle& style = SvgStyle();
  const uint32_t color = PaintColor(style.Stroke, style.StrokeOpacity * style.Opacity());
  if (Pen) {
    Pen->SetColor(color);
  } else if (ShowsColor(color) && Document && Document->CanvasClass()) {
    Pen.reset(Document->CanvasClass()->PenClass()->Create(color, 1));
  }
  if (!Pen) return;
  // A width of 0 leaves the pen's width alone; HasStroke is what reports such a stroke as absent.
  if (const float width = style.StrokeWidth.GetFPixels(); width != 0) Pen->SetWidth(width);
  // The fraction is cut towards zero: 2.7 becomes 2 and -2.7 becomes -2.
  Pen->SetDashOffset(std::trunc(style.StrokeDashOffset.GetFPixels()));
  Pen->SetDashes(style.StrokeDashArray);
}

std::unique_ptr<THtMatrix> TSVGBaseElement::CreateTransformMatrix(const String& Text) const {
  TCSSParser parser(Text, true);
  TTransform transform;
  transform.Decode(parser.ParseValue());
  // Removed before the emptiness test, so a list of nothing but "none" gives a null matrix, which
  // means no transform.
  std::erase_if(transform.Items, [](const TTransformItem& Item) { return Item.TransformType == ttNone; });
  std::unique_ptr<THtMatrix> M = SvgIdentityMatrix(*this);
  if (transform.Items.empty() || !M) return nullptr;
  // Taken from the identity matrix, so a matrix() item creates the same kind of matrix.
  const THtMatrixClass& matrixClass = *M->ClassTypeAs<THtMatrixClass>();
  // Walked from the end: in "translate(10, 0) scale(2)" the scale goes into the matrix before the
  // translation. Swapping the direction would change where the shape lands.
  for (auto item = transform.Items.rbegin(); item != transform.Items.rend(); ++item)
    AppendTransformItem(*item, matrixClass, M);
  return M;
}

}  // namespace vexo
