/*
 * Drives a document without a window: the constructor parses and paints the page, and the mouse
 * methods then feed it points and read the outcome from the document's shared Event. Move and
 * Press start a fresh event and try the layers until one sets Target. Release relies on the Target
 * left there, so it has to follow a Press.
 */
#include "input_page.h"

#include <algorithm>
#include <cmath>

#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {

TInputPage::TInputPage(const String& Html, int32_t Width, int32_t Height) : fWidth(Width), fHeight(Height) {
  InitializeView();
  fDoc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  fDoc->SetControl(fHost.get());
  fDoc->SetInnerHTML(Html);
  Paint();
}

TInputPage::~TInputPage() {
  fDoc.reset();
}

TElement& TInputPage::ById(const String& Id) const {
  TElement* element = fDoc->GetElementbyId(Id);
  if (!element) throw rtl::Exception(u"No element " + Id);
  return *element;
}

void TInputPage::Paint() {
  fDoc->CalcSize(fWidth, 0);
  // A fixed height wins; otherwise the laid-out extent is rounded up, so 120.2 gives 121 rows, and
  // an empty document still gets 1.
  const int32_t height =
      fHeight > 0 ? fHeight
                  : std::max(1, rtl::SaturatedTrunc(std::ceil(fDoc->OuterRect.Bottom - fDoc->OuterRect.Top)));
  fBitmap = std::make_unique<gfx::TBitmap32>(fWidth, height);
  gfx::Fill(*fBitmap, {0, 0, fWidth, height}, 0xFFFFFFFF);
  const rtl::TRect view{0, 0, fWidth, height};
  fDoc->Draw(fBitmap.get(), view, view, fDoc->FDocOffsetX, fDoc->FDocOffsetY);
}

// The layer loops stop as soon as Target is set, so one left from the previous operation would end
// them before the first layer.
void TInputPage::StartEvent(int32_t X, int32_t Y) {
  THtMouseEvent& event = *fDoc->Event;
  event.Target = nullptr;
  event.PageX = X;
  event.PageY = Y;
}

TElement* TInputPage::Move(int32_t X, int32_t Y, rtl::TShiftState State) {
  StartEvent(X, Y);
  const TIDList& layers = fDoc->LayerList();
  for (int32_t i = layers.Count() - 1; i >= 0 && !fDoc->Event->Target; --i)
    fDoc->MouseMove(X, Y, State, layers.Get(i), false);
  return fDoc->Event->Target;
}

TElement* TInputPage::Press(int32_t X, int32_t Y, rtl::TShiftState Shift) {
  StartEvent(X, Y);
  const TIDList& layers = fDoc->LayerList();
  for (int32_t i = layers.Count() - 1; i >= 0 && !fDoc->Event->Target; --i)
    fDoc->MouseDown(X, Y, true, layers.Get(i), Shift, false);
  TElement* target = fDoc->Event->Target;
  DownChain(target, X, Y, true, Shift);
  return target;
}

// Does not call StartEvent, which would drop the press's target. A Move in between replaces that
// target, and the release then goes to what the Move found.
void TInputPage::Release(int32_t X, int32_t Y, rtl::TShiftState Shift) {
  TElement* target = fDoc->Event->Target;
  fDoc->Event->PageX = X;
  fDoc->Event->PageY = Y;
  fDoc->MouseDown(X, Y, false, 0, Shift, false);
  DownChain(target, X, Y, false, Shift);
}

// Each element gets a fresh ignore flag and its answer is not read, so the walk reaches the root
// regardless.
void TInputPage::DownChain(TElement* E, int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift) {
  for (; E; E = E->Parent()) {
    bool ignore = false;
    E->DoMouseDown(X, Y, Down, ignore, Shift);
  }
}

std::vector<std::string> TInputPage::TakeEvents() {
  std::vector<std::string> events;
  for (const THtElementEvent& e : fDoc->ElementEvents()) {
    // An element with id "go" and event "click" gives "go:click".
    const String id = e.E->GetAttribute(u"id");
    events.push_back(rtl::UTF8Encode(id.empty() ? e.E->Tag() : id) + ":" + rtl::UTF8Encode(e.Event));
  }
  fDoc->ClearElementsEvents();
  return events;
}

}  // namespace vexo::tests
