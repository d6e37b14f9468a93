// TBaseInputElement, the element of a form control: a replaced element with a value, a disabled
// state and the text it shows. The controls override what they hold.
#pragma once

#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TBaseInputElement : public TElement {
  VEXO_CLASS_META(TBaseInputElement, TElementClass)

 public:
  TBaseInputElement();

  bool IsReplacedElement() override { return true; }
  bool PlacesHostedControl() const override { return true; }

  // "" and nothing here.
  virtual String GetValue() { return String(); }
  virtual void SetValue(const String& /*Value*/) {}
  virtual bool GetDisabled() { return false; }
  virtual void SetDisabled(bool /*Value*/) {}
  // What the control shows for its value: the value itself here.
  virtual String GetDisplayValue() { return GetValue(); }

  String Value() { return GetValue(); }
  bool Disabled() { return GetDisabled(); }
  String DisplayValue() { return GetDisplayValue(); }

 protected:
  // The document's host control, which owns and parents the controls of form elements; null
  // without one and while it is being designed: no control is made then.
  vcl::TWinControl* HostControl() const;
  // Printing, or a document without a host window: no widget will stand in for the element.
  bool WithoutWidget() const;
  // A control without a widget to show its edges: without a CSS border, and unless "border" is
  // "0", a thin grey frame stands in. Before the style's border flags are taken.
  void FrameWithoutWidget();
  // The control's font name and size in points from the style, scaled by the surface.
  void KeepFontInStep(vcl::TControl& Control);
  // Moves Control to P on the host, with the inner width scaled, when it is off by more than a
  // pixel (each move is a call to the window system); then shows it when Shown, else hides it.
  void PlaceControl(vcl::TControl& Control, const rtl::TPoint& P, bool Shown);
  // Where the control's value is drawn without a widget: the content box on the surface, inset
  // by a pixel.
  rtl::TRectF ValueRect();
  // Draws Rows one under the other in ValueRect, in the element's font, clipped to it, when the
  // element is to be painted on layer ZIndex and no widget shows it on screen.
  void DrawRowsWithoutWidget(const std::vector<String>& Rows, int32_t ZIndex);
  // The content box's top-left in the host control's coordinates.
  rtl::TPoint ContentOnHost() const;
  // The document repaints; nothing outside a document.
  void RepaintDocument();
};

}  // namespace vexo
