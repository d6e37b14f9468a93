// The host's choice of window-system back-end for the services of this layer.
//
// Headless (the default) keeps everything in the process; X11 talks to an X server through Xlib.
// A service that cannot reach the chosen server stays headless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexo::win {

enum class TBackendKind { Headless, X11 };

struct TBackendChoice {
  TBackendKind Kind = TBackendKind::Headless;
  std::string Display;  // X11 display name; empty means the DISPLAY environment variable
};

void SelectBackend(TBackendKind kind, std::string display = {});
TBackendChoice SelectedBackend();

// Listeners run on the selecting thread after every SelectBackend, so services can let go of
// connections to the previous back-end at once. They must not call SelectBackend.
using TBackendListener = std::function<void(const TBackendChoice&)>;
uint64_t AddBackendListener(TBackendListener listener);
void RemoveBackendListener(uint64_t token);

}  // namespace vexo::win
