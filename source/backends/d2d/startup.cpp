#include "backends/d2d/startup.h"

#include <mutex>

#include "backends/d2d/globals.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/rtl/debugoutput.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo::d2dcanvas {
namespace {

enum class TProbeState { NotRun, Running, Done };

// Re-entrant: the probe makes fonts' objects that ask whether the back-end is supported.
struct TProbe {
  rtl::TCriticalSection Lock;
  TProbeState State = TProbeState::NotRun;
  bool Supported = false;
  // The text factory the probe made, kept for the process.
  rtl::TRefPtr<d2d::TDWriteFactory> TextFactory;
};

// Never destroyed by the exit handlers: FinalizeGlobals lets go of what it holds.
TProbe& Probe() {
  static auto* probe = new TProbe;
  return *probe;
}

bool RunProbe(TProbe& Probe) {
  try {
    Probe.TextFactory = DWriteFactory();
    NoKerningTypography();
    return true;
  } catch (...) {  // a machine without the back-end: unsupported, nothing to report
    Probe.TextFactory = nullptr;
    return false;
  }
}

// Each shut-down step goes on past a failing one.
template <class Step>
void Release(const char16_t* What, Step&& Run) {
  try {
    Run();
  } catch (...) {
    rtl::OutputDebugString(String(u"Direct2D shut-down: ") + What + u": " + rtl::CurrentExceptionMessage());
  }
}

}  // namespace

bool ProbeSupport() {
  TProbe& probe = Probe();
  const std::lock_guard lock(probe.Lock);
  if (probe.State == TProbeState::NotRun) {
    probe.State = TProbeState::Running;
    probe.Supported = RunProbe(probe);
    probe.State = TProbeState::Done;
  }
  return probe.Supported;
}

void ChooseDefaultCanvasClass(std::string_view Choice, bool IsLibrary) {
  const String choice = rtl::UTF8Decode(Choice);
  if (choice.empty() || rtl::SameText(choice, u"gdiplus")) return;
  if (!rtl::SameText(choice, u"d2d")) {
    rtl::OutputDebugString(u"VEXO_CANVAS=\"" + choice + u"\" is not a back-end: \"d2d\" or \"gdiplus\"");
    return;
  }
  if (IsLibrary || !ProbeSupport()) return;
  const THtCanvasClass* gdiplus = &THtCanvasGP::StaticClass();
  HtDefaultCanvasClass.compare_exchange_strong(gdiplus, &THtCanvasDX::StaticClass());
}

void ResetProbeForTesting() {
  TProbe& probe = Probe();
  const std::lock_guard lock(probe.Lock);
  probe.State = TProbeState::NotRun;
  probe.Supported = false;
  probe.TextFactory = nullptr;
}

void FinalizeGlobals() {
  Release(u"text", FinalizeTextGlobals);
  Release(u"text factory", [] {
    TProbe& probe = Probe();
    const std::lock_guard lock(probe.Lock);
    probe.TextFactory = nullptr;
  });
  Release(u"canvas", ReleaseCanvasGlobals);
  Release(u"imaging factory", ReleaseImagingFactory);
}

}  // namespace vexo::d2dcanvas
