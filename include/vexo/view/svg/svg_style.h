// TSVGElementStyle, the computed style of every SVG element: paint, stroke and text properties on
// top of the element style, read from presentation attributes and style sheets alike.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/types.h"
#include "vexo/style/values/measure.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/export.h"

namespace vexo {

enum THtTextAnchor : uint8_t { taStart, taEnd, taMiddle };
enum THtFillRule : uint8_t { frNonZero, frEvenOdd };
enum TSVGDominantBaseline : uint8_t { dbAuto, dbAlphabetic, dbCentral, dbMiddle };
enum TSVGShapeRendering : uint8_t { srDefault, srCrispEdges };

// The colour the engine stores for "none".
inline constexpr uint32_t kSvgColorNone = 0x1FFFFFFF;

class VEXO_VIEW_API TSVGElementStyle : public TElementStyle {
  VEXO_CLASS_META(TSVGElementStyle, TElementStyleClass)

 public:
  TSVGElementStyle();

  // The SVG properties; every other one is the element style's.
  void DoApplyValue(const TCSSValue& V, TCSSTokenSequence& TS) override;
  // StrokeWidth is bound as the element style's lengths are.
  void SetPointers() override;
  // Without Layout also the fill, the stroke and their opacities and widths.
  bool Same(const TBaseElementStyle& S, bool Layout) const override;
  // An SVG transform turns about (0, 0) unless a transform origin says otherwise.
  TTransform& CreateTransform() override;
  void Assign(const TBaseElementStyle& S) override;
  // SVG's inherited properties; text does not wrap, and SVG elements below the root take zoom 1
  // (the root zooms through its ratios).
  void Inherit(const TBaseElementStyle& S) override;
  void Reset() override;
  // "fill-opacity" is tweened too, then the element style's properties.
  int32_t ApplyTransitions() override;

  // FillOpacity here and in the children's own styles.
  void SetFillOpacity(float Value);

  uint32_t Fill = 0xFF000000;
  uint32_t Stroke = kSvgColorNone;
  uint32_t StopColor = 0;
  TBoundMeasure StopOffset;
  TBoundMeasure DX;
  TBoundMeasure DY;
  TBoundMeasure StrokeDashOffset;
  TBoundMeasure StrokeWidth;
  String FillUrl;
  float StrokeOpacity = 1;
  float FillOpacity = 1;
  float StopOpacity = 1;
  THtTextAnchor TextAnchor = taStart;
  THtFillRule FillRule = frNonZero;
  TSVGDominantBaseline DominantBaseline = dbAuto;
  std::vector<float> StrokeDashArray;

 private:
  void ResetSvgValues();
  void SetInitialStrokeWidth();
};

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TSVGDominantBaseline, u"dbAuto", u"dbAlphabetic", u"dbCentral", u"dbMiddle")
