/*
 * Publishes the panel's enums and properties under text names, so that code knowing only a name
 * can read or set them. Each property pairs its name with a getter and a setter of THtPanel, and
 * vcl::TPanel is named as the base class.
 */
#include "controls/panel/panel_registration.h"

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/typeregistry.h"

namespace vexo::detail {

// The panel's lists and events are not text properties: hosts set them in code.
void RegisterPanelProperties() {
  // The names carry no values, so their order has to follow the order of the enumerators.
  rtl::RegisterEnumInfo<THtScrollbar>(u"THtScrollbar", {u"hsbNone", u"hsbAlways", u"hsbAuto"});
  rtl::RegisterEnumInfo<THtSelectHandleStyle>(u"THtSelectHandleStyle",
                                              {u"shPlatform", u"shiOS", u"shWindows"});
  // Values go through the setters, not straight into fields, so their side effects take place:
  // setting CurrentFile, LocalFileRoot or WebLoading also renews the origin snapshot that image
  // loads read. The text names are independent of the method names, as with CleartypeText and
  // SetCleartype; changing a string breaks any text that uses it, while renaming a method does
  // not.
  rtl::RegisterClassInfo<THtPanel, vcl::TPanel>(u"THtPanel")
      .Property(u"Active", &THtPanel::Active, &THtPanel::SetActive)
      .Property(u"AutoHeight", &THtPanel::AutoHeight, &THtPanel::SetAutoHeight)
      .Property(u"BackgroundImageLoading", &THtPanel::BackgroundImageLoading,
                &THtPanel::SetBackgroundImageLoading)
      .Property(u"CleartypeText", &THtPanel::CleartypeText, &THtPanel::SetCleartype)
      .Property(u"CurrentFile", &THtPanel::CurrentFile, &THtPanel::SetCurrentFile)
      .Property(u"LocalFileRoot", &THtPanel::LocalFileRoot, &THtPanel::SetLocalFileRoot)
      .Property(u"HorizontalScrollBar", &THtPanel::HorizontalScrollBar, &THtPanel::SetHScrollBar)
      .Property(u"LazyImageLoading", &THtPanel::LazyImageLoading, &THtPanel::SetLazyImageLoading)
      .Property(u"Scale", &THtPanel::Scale, &THtPanel::SetScale)
      .Property(u"SelectHandleStyle", &THtPanel::SelectHandleStyle, &THtPanel::SetSelectHandleStyle)
      .Property(u"WebLoading", &THtPanel::WebLoading, &THtPanel::SetWebLoading)
      .Property(u"TouchScroll", &THtPanel::TouchScroll, &THtPanel::SetTouchScroll)
      .Property(u"Transparent", &THtPanel::Transparent, &THtPanel::SetTransparent)
      .Property(u"VerticalScrollBar", &THtPanel::VerticalScrollBar, &THtPanel::SetVScrollBar)
      .Property(u"HighlightTextColor", &THtPanel::HighlightTextColor, &THtPanel::SetHighlightTextColor)
      .Property(u"AllowFocus", &THtPanel::AllowFocus, &THtPanel::SetAllowFocus)
      .Property(u"EnableSelection", &THtPanel::EnableSelection, &THtPanel::SetEnableSelection)
      .Property(u"PreservePositionOnHTMLChange", &THtPanel::PreservePositionOnHTMLChange,
                &THtPanel::SetPreservePositionOnHTMLChange)
      .Property(u"AllowScaling", &THtPanel::AllowScaling, &THtPanel::SetAllowScaling);
}

}  // namespace vexo::detail
