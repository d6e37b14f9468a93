// A viewer panel on a shown headless form, with pages of known geometry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"
#include "vexo/win/scroll_bars.h"

namespace vexo::tests {

// No margins and a pinned font, so that sizes are the boxes' own.
inline constexpr char16_t kPlainStyles[] = u"body { margin: 0; font-family: 'Liberation Sans'; }";

// A page of one block W x H pixels.
inline String BlockPage(int32_t W, int32_t H) {
  return rtl::UTF8Decode("<div style=\"width:" + std::to_string(W) + "px;height:" + std::to_string(H) +
                         "px;background:#0000ff\"></div>");
}

class PanelTest : public ::testing::Test {
 protected:
  PanelTest() {
    InitializeView();
    form.SetBounds(0, 0, 640, 480);
    form.Show();
  }
  ~PanelTest() override { vcl::ProcessMessages(); }

  // A panel of that client size on the form, its bars by mode, its page set before it is parented.
  template <class TPanelClass = THtPanel>
  TPanelClass& MakePanel(int32_t W, int32_t H, THtScrollbar Bars = hsbNone, const String& Page = String()) {
    auto* panel = new TPanelClass(&form);
    panel->SetBevelOuter(vcl::bvNone);
    panel->SetVScrollBar(Bars);
    panel->SetHScrollBar(Bars);
    panel->SetBounds(0, 0, W, H);
    panel->Styles().SetText(kPlainStyles);
    panel->HTML().SetText(Page);
    panel->SetParent(&form);
    vcl::ProcessMessages();
    return *panel;
  }

  static win::TScrollInfo Bar(THtPanel& Panel, int32_t Which) {
    win::TScrollInfo info;
    info.fMask = win::SIF_ALL;
    win::GetScrollInfo(Panel.Handle(), Which, info);
    return info;
  }

  vcl::TForm form{nullptr};
};

}  // namespace vexo::tests
