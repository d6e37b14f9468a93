#include "vexo/vcl/control.h"

#include <algorithm>
#include <cstdint>

#include "vexo/vcl/win_control.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TControl, TComponent)

namespace {

// Posted by InvalidateAsync; no window message has this number.
constexpr uint32_t kInvalidateMessage = 0xB00E;

}  // namespace

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      fTarget(win::RegisterTarget([this](uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
        if (Msg == kInvalidateMessage) {
          Invalidate();
        } else {
          Perform(Msg, static_cast<intptr_t>(WParam), LParam);
        }
      })) {
  fFont.OnChange = [this](rtl::TObject*) { FontChanged(); };
}

TControl::~TControl() {
  SetParent(nullptr);
  win::UnregisterTarget(fTarget);
}

void TControl::SetParent(TWinControl* Value) {
  if (Value == fParent) return;
  if (fParent) fParent->RemoveControl(this);
  if (Value) Value->InsertControl(this);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Sizes from a page can be huge: the far edges saturate.
  const auto edge = [](int32_t From, int32_t Size) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{From} + Size, INT32_MIN, INT32_MAX));
  };
  fBounds = {ALeft, ATop, edge(ALeft, AWidth), edge(ATop, AHeight)};
  fMoveLog.push_back(fBounds);
}

void TControl::FitHeightToFont(int32_t DefaultWidth) {
  constexpr int32_t kTextRoom = 8;
  SetBounds(Left(), Top(), Width() > 0 ? Width() : DefaultWidth, fFont.Height() + kTextRoom);
}

void TControl::SetCursor(rtl::TCursor Value) {
  if (Value == fCursor) return;
  fCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::InvalidateAsync() {
  win::PostTargetMessage(fTarget, kInvalidateMessage, 0, 0);
}

void TControl::PostMessage(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  win::PostTargetMessage(fTarget, Msg, static_cast<uintptr_t>(WParam), LParam);
}

intptr_t TControl::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  WndProc(message);
  return message.Result;
}

}  // namespace vexo::vcl
