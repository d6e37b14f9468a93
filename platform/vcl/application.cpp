/*
 * Runs the message loop, owns the single application object and frees controls later than the
 * request. ReleaseControl puts a control in a list and posts work that deletes it once the loop
 * gets there. Both the list and the application use free notifications to drop pointers to
 * components that are destroyed earlier.
 */
#include "vexo/vcl/application.h"

#include <map>

#include "application_window.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/hints.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {
namespace {

// The controls ReleaseControl will free, each forgotten when freed before.
class TReleaseList final : public TComponent {
 public:
  TReleaseList() : TComponent(nullptr) {}

  void Add(TControl* Control) {
    // A second request for a waiting control is dropped, so it is deleted once.
    if (!Control || Contains(Control)) return;
    const uintptr_t id = detail::NewApplicationTimerId();
    fPending[id] = Control;
    FreeNotification(Control);
    // The work captures the id rather than the pointer, so it cannot hit another control later
    // allocated at the same address.
    detail::PostApplicationWork(id, [this, id] { FreeNow(id); });
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation != opRemove) return;
    std::erase_if(fPending, [AComponent](const auto& Entry) { return Entry.second == AComponent; });
  }

 private:
  bool Contains(const TControl* Control) const {
    for (const auto& [id, pending] : fPending)
      if (pending == Control) return true;
    return false;
  }

  void FreeNow(uintptr_t Id) {
    const auto it = fPending.find(Id);
    if (it == fPending.end()) return;
    TControl* control = it->second;
    // The entry and the notification go before the delete, so the destructor does not call back
    // into this list for it.
    fPending.erase(it);
    RemoveFreeNotification(control);
    delete control;
  }

  std::map<uintptr_t, TControl*> fPending;
};

}  // namespace

VEXO_IMPLEMENT_CLASS(TApplication, TComponent)

TApplication::TApplication() : TComponent(nullptr) {}

win::HWND TApplication::Handle() const {
  return detail::ApplicationWindow();
}

void TApplication::Run() {
  fTerminated = false;
  win::TMsg message;
  while (!fTerminated && win::GetMessage(message, win::HWND{}, 0, 0))
    win::DispatchMessage(message);
  // The loop also ends when GetMessage returns false, so the flag is set here for that path too.
  fTerminated = true;
}

void TApplication::Terminate() {
  if (fTerminated) return;
  fTerminated = true;
  // Wakes a loop waiting for input.
  win::PostMessage(Handle(), win::WM_NULL, 0, 0);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == fMainForm) fMainForm = nullptr;
  if (AComponent == fHintWindow) fHintWindow = nullptr;
  // CancelHint also stops the timer and clears fHintControl.
  if (AComponent == fHintControl) CancelHint();
}

TApplication& Application() {
  // Never freed: forms still held at exit would outlive the window layer.
  static TApplication* application = new TApplication;
  return *application;
}

void ReleaseControl(TControl* Control) {
  // The list is never freed, because posted work captures its address.
  static TReleaseList* pending = new TReleaseList;
  pending->Add(Control);
}

}  // namespace vexo::vcl
