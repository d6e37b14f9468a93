#include "vexo/vcl/win_control.h"

#include <algorithm>

#include "vexo/rtl/exceptions.h"

namespace vexo::vcl {
namespace {

// The control with the keyboard focus; UI thread only.
TWinControl* gFocused = nullptr;

}  // namespace

VEXO_IMPLEMENT_CLASS(TWinControl, TControl)

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  for (TControl* child : fControls)
    child->fParent = nullptr;
  fControls.clear();
  if (gFocused == this) gFocused = nullptr;
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw rtl::EInvalidOperation("Cannot focus a disabled or invisible window");
  TWinControl* previous = gFocused;
  gFocused = this;
  if (previous && previous != this) previous->Exited();
}

void TWinControl::KillFocus() {
  if (gFocused == this) gFocused = nullptr;
  Exited();
}

void TWinControl::Exited() {
  if (OnExit) OnExit(this);
}

bool TWinControl::Focused() const {
  return gFocused == this;
}

void TWinControl::InsertControl(TControl* AControl) {
  fControls.push_back(AControl);
  AControl->fParent = this;
}

void TWinControl::RemoveControl(TControl* AControl) {
  fControls.erase(std::remove(fControls.begin(), fControls.end(), AControl), fControls.end());
  AControl->fParent = nullptr;
}

}  // namespace vexo::vcl
