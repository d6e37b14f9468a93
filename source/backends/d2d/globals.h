// The Direct2D canvas unit's process-wide objects.
#pragma once

#include "vexo/d2d/imaging.h"
#include "vexo/d2d/stroke_style.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/win/window.h"

namespace vexo::d2dcanvas {

// The imaging factory, made on the first call; null when it cannot be made (images then stay not
// loaded). Safe from any thread.
rtl::TRefPtr<d2d::TImagingFactory> ImagingFactory();
// Drops the factory; the next ImagingFactory() makes a new one.
void ReleaseImagingFactory();

// What the first scene of the process makes; the scenes of the UI thread read and write the rest.
struct TSceneGlobals {
  bool Made = false;
  // This platform has no version to ask, and its text draws colour glyphs.
  bool Windows8 = false;
  // All properties zero: flat caps, miter join, miter limit 0, solid, offset 0.
  rtl::TRefPtr<d2d::TStrokeStyle> DefaultStrokeStyle;
  // Decide when the swap chain must be made again.
  win::HWND LastPaintedWindow{};
  rtl::TRect LastSceneRect;
};

TSceneGlobals& SceneGlobals();
// Makes the first-scene items once.
void MakeFirstSceneItems();
// Drops every item of the canvases; the next scene makes them again.
void ReleaseCanvasGlobals();

}  // namespace vexo::d2dcanvas
