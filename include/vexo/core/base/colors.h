// Colour conversions. Colours are 0xAARRGGBB; system colours are 0x00BBGGRR.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/gfx/rgba.h"

namespace vexo {

// The pixel record is the graphics layer's; the colour routines and their callers name it here.
using gfx::TRGBA;
using TRGBTriple = TRGBA;

struct VEXO_CORE_API THSBColor {
  double Hue = 0;          // degrees, 0 to below 360
  double Saturnation = 0;  // 0..100
  double Brightness = 0;   // 0..100
};

// Red and blue exchanged, alpha dropped.
VEXO_CORE_API uint32_t Color2Win(uint32_t c);
// A negative value names a system colour by its low byte; the result is opaque.
VEXO_CORE_API uint32_t Win2Color(int32_t c);
// Moves R, G and B `percent` of the way to white or black; alpha kept.
VEXO_CORE_API uint32_t Lighter(uint32_t c, int32_t percent);
VEXO_CORE_API uint32_t Darker(uint32_t c, int32_t percent);
// alpha := alpha * x, rounded halves to even; `c` unchanged when x is 1.
VEXO_CORE_API uint32_t AddOpacity(uint32_t c, float x);

// A grey has hue 300.
VEXO_CORE_API THSBColor RGBToHSB(uint32_t c);
// The result's alpha byte is 0.
VEXO_CORE_API uint32_t HSVToRGB(const THSBColor& color);
VEXO_CORE_API uint32_t HSBtoRGBColor(double hue, double saturnation, double brightness);

// True when one of the `n` 32-bit words at `p` differs from `c`; false for a null `p`.
VEXO_CORE_API bool OneColor(const void* p, uint32_t c, int32_t n);

}  // namespace vexo
