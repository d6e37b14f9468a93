// TTabSet: a row of tabs named by Tabs, from StartMargin at the left, each as wide as MeasureTab
// makes it and as high as the control. A left press on a tab selects it; owner-drawn tabs
// (tsOwnerDraw) are measured and drawn by OnMeasureTab and OnDrawTab.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

enum TTabStyle : uint8_t { tsStandard, tsOwnerDraw };

// Before TabIndex becomes NewTab; clearing AllowChange keeps the old one.
using TTabChangeEvent = std::function<void(rtl::TObject* Sender, int32_t NewTab, bool& AllowChange)>;
using TMeasureTabEvent = std::function<void(rtl::TObject* Sender, int32_t Index, int32_t& TabWidth)>;
using TDrawTabEvent = std::function<void(rtl::TObject* Sender, TCanvas& TabCanvas, const rtl::TRect& R,
                                         int32_t Index, bool Selected)>;

class VEXO_VCL_API TTabSet : public TCustomControl {
  VEXO_CLASS(TTabSet)

 public:
  // 185 x 21, button face.
  explicit TTabSet(TComponent* AOwner);

  rtl::TStringList& Tabs() { return fTabs; }
  // -1 for none; an index outside the tabs selects none.
  int32_t TabIndex() const { return fTabIndex; }
  void SetTabIndex(int32_t Value);
  TTabStyle Style() const { return fStyle; }
  void SetStyle(TTabStyle Value);
  int32_t StartMargin() const { return fStartMargin; }
  void SetStartMargin(int32_t Value);

  // Tab Index's rectangle in client coordinates; empty outside the tabs.
  rtl::TRect ItemRect(int32_t Index);
  // The tab at P, -1 for none.
  int32_t ItemAtPos(rtl::TPoint P);

  TTabChangeEvent OnChange;
  TMeasureTabEvent OnMeasureTab;
  TDrawTabEvent OnDrawTab;

 protected:
  // TabWidth arrives as the caption's width + 10; owner-drawn, OnMeasureTab may change it.
  virtual void MeasureTab(int32_t Index, int32_t& TabWidth);
  // Owner-drawn: OnDrawTab. Else a frame, the selected tab in the window colour, the caption
  // centred.
  virtual void DrawTab(TCanvas& TabCanvas, const rtl::TRect& R, int32_t Index, bool Selected);
  // The colour, then each tab through DrawTab.
  void Paint() override;
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  rtl::TStringList fTabs;
  int32_t fTabIndex = -1;
  TTabStyle fStyle = tsStandard;
  int32_t fStartMargin = 5;
};

}  // namespace vexo::vcl
