// TElementStyle, the computed style of an element of a document: the computed style bound to the
// element and to its document's drawing surface, with the font and background brush that painting
// asks of it.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/style/animation/animated_color.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/surface/forward.h"

namespace vexo {

class VEXO_VIEW_API TElementStyle : public TBaseElementStyle {
  VEXO_CLASS_META(TElementStyle, TElementStyleClass)

 public:
  TElementStyle() = default;

  // The surface of the element's document, read through the document's own field so that a
  // replaced surface is seen at once; refreshes the base's fSurface. Null before SetSurface.
  TSurface* GetSurface();
  // Binds the style to the document's surface field (not owned).
  void SetSurface(std::unique_ptr<TSurface>& SurfaceField);
  // The owning element; null for a style of no element (a saved Old).
  TElement* GetElement() const;
  void SetElement2(TElement* Value);

  // The back-end's cached font for this style, at its zoomed pixel size times the document's
  // content zoom, coloured for it: the text colour, or the document's
  // DefaultTextColor when the document shows default colours only. The font belongs to the
  // back-end's cache and is recoloured by the next caller: use it at once, on the UI thread. Null
  // without a surface.
  THtFont* GetFont();
  // The opacity to paint with. While an opacity group paints, relative to the group's, which the
  // group applies once as a whole; elsewhere the computed style's.
  float Opacity() const;
  // The surface's cached brush for BGColor, its alpha scaled by the style's opacity. Use it at
  // once: the next call recolours it.
  THtBrush& CreateBGColorBrush(uint32_t BGColor);

  // The surface binding first, then the base's bases; a running element's horizontal measures
  // refer to the page width.
  void SetPointers() override;
  // Offers each animatable property that changed from Old to SetFloat or SetColor. Nothing
  // without Old, while paged, without declared transitions or with the document's animations
  // off. Answers 0.
  virtual int32_t ApplyTransitions();
  // Starts a tween of *Prop from OldProp (OldAutoValue when OldPropAuto) to its new value
  // (AutoValue when PropAuto) under PropName's transition, or the "all" one; a running tween of the
  // property is re-targeted. Setter writes each step (else *Prop is written). Without a tween
  // *Prop keeps OldProp, or Setter is called with *Prop. Answers 1 when a tween started.
  int32_t SetFloat(float* Prop, float OldProp, const String& PropName, TFloatSetter Setter, bool ANeedRecalc,
                   bool AChangeStyle, float AutoValue, float OldAutoValue, bool ANeedDoubleRecalc,
                   bool PropAuto, bool OldPropAuto);
  // The same for a colour. A colour the transition already moved to again puts the old colour
  // back without a tween.
  int32_t SetColor(uint32_t* Prop, uint32_t OldProp, const String& PropName, TColorSetter Setter,
                   bool ANeedRecalc, bool AChangeStyle);

 private:
  // PropName's transition; else one made for it from the "all" transition; else null.
  TCSSTransition* TransitionFor(const String& PropName);
  // The delay a tween of Transition waits.
  int32_t DelayOf(const TCSSTransition& Transition) const;
  // The measures, the box values, the background, the colours and the transform against Old.
  void OfferMeasures(TBaseElementStyle& Was);
  void OfferBoxValues(TBaseElementStyle& Was);
  void OfferBackground(TBaseElementStyle& Was);
  void OfferColors(TBaseElementStyle& Was);
  void OfferTransform(TBaseElementStyle& Was);

  std::unique_ptr<TSurface>* fSurfaceField = nullptr;
};

}  // namespace vexo
