// TCustomHint and TBalloonHint: a hint with a title and a description, shown at a screen point
// until hidden. Here the hint keeps its state; drawing it in a window of its own comes later.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TCustomHint : public TComponent {
  VEXO_CLASS(TCustomHint)

 public:
  using TComponent::TComponent;

  const String& Title() const { return fTitle; }
  void SetTitle(const String& Value) { fTitle = Value; }
  const String& Description() const { return fDescription; }
  void SetDescription(const String& Value) { fDescription = Value; }

  // Shows the hint at Point (screen coordinates).
  virtual void ShowHint(rtl::TPoint Point);
  virtual void HideHint();
  bool Showing() const { return fShowing; }
  // Where the hint was last shown.
  rtl::TPoint ShownAt() const { return fShownAt; }

 private:
  String fTitle;
  String fDescription;
  rtl::TPoint fShownAt;
  bool fShowing = false;
};

class VEXO_VCL_API TBalloonHint : public TCustomHint {
  VEXO_CLASS(TBalloonHint)

 public:
  using TCustomHint::TCustomHint;
};

}  // namespace vexo::vcl
