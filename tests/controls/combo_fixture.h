// HTML combo boxes on the standard controls' headless form: their list opened by a click, points of
// the drop-down document found by what lies under them, and pointer input on the open list.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include "standard_fixture.h"
#include "vexo/controls/combo/color_combo.h"
#include "vexo/controls/combo/combo_box.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/win/messages.h"

namespace vexo::tests {

// The combos' protected slots, open to the tests.
class TOpenComboBox : public THtComboBox {
 public:
  using THtComboBox::MeasureItem;
  using THtComboBox::THtComboBox;
};

class ComboTest : public StandardControlsTest {
 protected:
  // Opens the list with a click on the drop-down button.
  static void Open(THtComboBox& Combo) {
    Click(Combo, Combo.Width() - 5, Combo.Height() / 2);
    ASSERT_TRUE(Combo.DroppedDown());
  }

  // The middle of the first element of the drop-down document (a text node's parent) that
  // satisfies Wanted: away from its margins, which a press does not hit.
  static std::optional<rtl::TPoint> Find(THtComboBox& Combo, const std::function<bool(TElement&)>& Wanted) {
    THtDocument& doc = *Combo.Doc();
    const TElement* first = nullptr;
    rtl::TRect box;
    for (int32_t y = 0; y < doc.CalcHeight(); ++y)
      for (int32_t x = 0; x < Combo.DropDownWidth(); ++x) {
        TElement* element = doc.GetElementAt(x, y, u"*", u"");
        if (element && element->IsText()) element = element->Parent();
        if (!element || (first && element != first) || (!first && !Wanted(*element))) continue;
        if (!first) {
          first = element;
          box = {x, y, x, y};
        }
        box = {std::min(box.Left, x), box.Top, std::max(box.Right, x), y};
      }
    if (!first) return std::nullopt;
    return rtl::TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  }
  static std::optional<rtl::TPoint> FindSwatch(THtColorCombo& Combo, uint32_t Color) {
    return Find(Combo, [Color](TElement& E) {
      return E.GetId() == u"c" && E.Style() && E.Style()->Background().Color == Color;
    });
  }
  static std::optional<rtl::TPoint> FindClass(THtComboBox& Combo, const String& Class) {
    return Find(Combo, [&Class](TElement& E) { return E.GetAttribute(u"class") == Class; });
  }

  // A click at the list's client point, through the pointer.
  static void ClickList(THtComboBox& Combo, rtl::TPoint At) {
    rtl::TPoint screen = At;
    win::ClientToScreen(Combo.ListHandle(), screen);
    win::headless::MoveMouse(screen.X, screen.Y);
    vcl::ProcessMessages();
    win::headless::Press(win::headless::TMouseButton::Left);
    win::headless::Release(win::headless::TMouseButton::Left);
    vcl::ProcessMessages();
  }
  static intptr_t SendToList(THtComboBox& Combo, uint32_t Msg, rtl::TPoint At) {
    return win::SendMessage(Combo.ListHandle(), Msg, 0, static_cast<intptr_t>(win::MakeLong(At.X, At.Y)));
  }
};

}  // namespace vexo::tests
