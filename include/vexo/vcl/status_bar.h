// TStatusBar: a bar of panels side by side from its left edge, each as wide as its Width and as
// high as the bar. Owner-drawn panels are painted by DrawPanel (OnDrawPanel).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class TStatusBar;
class TStatusPanel;
enum TStatusPanelStyle : uint8_t { psText, psOwnerDraw };
// The class of the panels a bar makes: its virtual constructor takes the bar.
using TStatusPanelClass = rtl::TClassOf<TStatusPanel, TStatusBar*>;

class VEXO_VCL_API TStatusPanel : public rtl::TObject {
  VEXO_CLASS_META(TStatusPanel, TStatusPanelClass)

 public:
  explicit TStatusPanel(TStatusBar* ABar) : fBar(ABar) {}

  TStatusBar* Bar() const { return fBar; }
  const String& Text() const { return fText; }
  void SetText(const String& Value);
  int32_t Width() const { return fWidth; }
  void SetWidth(int32_t Value);
  TStatusPanelStyle Style() const { return fStyle; }
  void SetStyle(TStatusPanelStyle Value);

 private:
  TStatusBar* fBar;
  String fText;
  int32_t fWidth = 50;
  TStatusPanelStyle fStyle = psText;
};

class VEXO_VCL_API TStatusPanels {
 public:
  explicit TStatusPanels(TStatusBar& ABar) : fBar(ABar) {}

  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  TStatusPanel* Items(int32_t Index) const { return fItems.at(static_cast<size_t>(Index)).get(); }
  // A new panel of the bar's panel class, at the end.
  TStatusPanel* Add();
  void Delete(int32_t Index);
  void Clear();

 private:
  TStatusBar& fBar;
  std::vector<std::unique_ptr<TStatusPanel>> fItems;
};

using TDrawPanelEvent =
    std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const rtl::TRect& Rect)>;

class VEXO_VCL_API TStatusBar : public TCustomControl {
  VEXO_CLASS(TStatusBar)

 public:
  // Aligned to the bottom of its parent, 19 high.
  explicit TStatusBar(TComponent* AOwner);

  TStatusPanels& Panels() { return fPanels; }
  const TStatusPanels& Panels() const { return fPanels; }
  // Panel Index's span: from the sum of the widths before it, the bar's full height.
  rtl::TRect PanelRect(int32_t Index) const;

  TDrawPanelEvent OnDrawPanel;

 protected:
  // The class Panels().Add makes; TStatusPanel here.
  virtual const TStatusPanelClass* GetPanelClass() const;
  // OnDrawPanel, on Canvas.
  virtual void DrawPanel(TStatusPanel* Panel, const rtl::TRect& Rect);
  // The colour, then each panel: an owner-drawn one through DrawPanel, a text panel's text from
  // just inside its left edge, centred down the bar.
  void Paint() override;

 private:
  friend class TStatusPanels;
  TStatusPanels fPanels{*this};
};

}  // namespace vexo::vcl
