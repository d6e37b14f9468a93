// The Direct2D back-end's support probe, its part in choosing the default canvas class at start-up,
// and what it releases at shut-down.
#pragma once

#include <string_view>

namespace vexo::d2dcanvas {

// Whether the back-end works here, probed once per process: the device layer with its text factory
// and the no-kerning typography can be made. Any failure means unsupported and is not reported. A
// call from inside the probe answers false; another thread asking meanwhile waits for the result.
bool ProbeSupport();
// Choice is the host's pick of back-end ("d2d" or "gdiplus", any case; empty for none). "d2d" in a
// program makes THtCanvasDX the default canvas class when the probe passes and the default is
// still THtCanvasGP; a library host keeps its default. Anything else is named in a debug line.
void ChooseDefaultCanvasClass(std::string_view Choice, bool IsLibrary);
// Forgets the probe's result, so the next ProbeSupport runs it again.
void ResetProbeForTesting();
// Every process-wide object of the back-end but the device layer, each step past a failing one.
void FinalizeGlobals();

}  // namespace vexo::d2dcanvas
