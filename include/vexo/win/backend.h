// The host's choice of window-system back-end for the services of this layer.
//
// Headless (the default) keeps everything in the process; X11 talks to an X server through Xlib.
// A service that cannot reach the chosen server stays headless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vexo/win/export.h"

namespace vexo::win {

enum class TBackendKind { Headless, X11 };

struct VEXO_WIN_API TBackendChoice {
  TBackendKind Kind = TBackendKind::Headless;
  std::string Display;  // X11 display name; empty means the DISPLAY environment variable
};

VEXO_WIN_API void SelectBackend(TBackendKind kind, std::string display = {});
// Whether an X server answers at `display` (empty: the DISPLAY variable), as the X11 back-end
// needs: a host tells its user before its windows silently stay headless.
VEXO_WIN_API bool CanOpenDisplay(const std::string& display = {});
VEXO_WIN_API TBackendChoice SelectedBackend();

// Listeners run on the selecting thread after every SelectBackend, so services can let go of
// connections to the previous back-end at once. They must not call SelectBackend.
using TBackendListener = std::function<void(const TBackendChoice&)>;
VEXO_WIN_API uint64_t AddBackendListener(TBackendListener listener);
VEXO_WIN_API void RemoveBackendListener(uint64_t token);

}  // namespace vexo::win
