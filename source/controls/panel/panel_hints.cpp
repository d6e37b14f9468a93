// The hints of the elements under the pointer: a "title" in the balloon, a "floathint" in the
// float window, both at the cursor and only while the left button is up.
#include "controls/panel/while_alive.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/hints/float_window.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/element/element.h"
#include "vexo/win/input.h"

namespace vexo {
namespace {

constexpr int32_t kFloatHintSize = 200;

bool LeftButtonHeld() {
  // The high bit of the result means the key is down, which makes the signed value negative.
  return win::GetKeyState(win::VK_LBUTTON) < 0;
}

}  // namespace

// The event fires first, even for a null element or with the button held; only the hints are held
// back then. A non-empty title wins, and the floathint is read only without one.
void THtPanel::DoElementEnter(TElement* Sender) {
  if (OnElementEnter) OnElementEnter(Sender);
  if (!Sender || LeftButtonHeld()) return;
  if (const String title = Sender->GetAttribute(u"title"); !title.empty()) {
    HtHint->CurrentDPI = CurrentDPI;
    HtHint->SetDescription(title);
    HtHint->OnGetURL =
        detail::WhileAlive(AliveToken(), [this](THtDocument* Doc, const String& Url, TElement* Element) {
          return DoGetUrl(Doc, Url, Element);
        });
    HtHint->ShowHint(vcl::Mouse().CursorPos());
    HintElement = Sender;
  } else if (const String floatHint = Sender->GetAttribute(u"floathint"); !floatHint.empty()) {
    // Entering the same element again leaves its showing window where it is instead of moving it
    // to the cursor.
    if (!(HtFloatHint->Showing() && HintElement == Sender)) {
      const rtl::TPoint at = vcl::Mouse().CursorPos();
      HtFloatHint->Show(at.X, at.Y, kFloatHintSize, kFloatHintSize, floatHint, Sender->Document, true);
    }
    HintElement = Sender;
  }
}

void THtPanel::DoElementExit(TElement* Sender) {
  if (OnElementExit) OnElementExit(Sender);
  // Only the element that raised the hint takes it down: leaving another one, such as a child
  // without a hint, keeps it up.
  if (HintElement != Sender) return;
  if (HtHint->Showing()) HtHint->HideHint();
  if (HtFloatHint->Showing()) HtFloatHint->Hide(false);
  HintElement = nullptr;
}

// A null element leaves HintElement null, so the next mouse move the document handles hides the
// window again, unless that move enters an element with a hint.
void THtPanel::ShowFloatHint(TElement* AElement, const String& Template, bool Animated) {
  HintElement = AElement;
  const rtl::TPoint at = vcl::Mouse().CursorPos();
  HtFloatHint->Show(at.X, at.Y, kFloatHintSize, kFloatHintSize, Template,
                    AElement ? AElement->Document : nullptr, Animated);
}

void THtPanel::HideFloatHint() {
  HtFloatHint->Hide(false);
}

}  // namespace vexo
