// Adds arbitrary bytes as private font data and shapes a fixed mixed-direction string with each face.
#include <cstddef>
#include <cstdint>
#include <span>

#include "vexo/gfx/private_fonts.h"
#include "vexo/gfx/text_shaper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexo::gfx::TPrivateFonts fonts;
  for (const vexo::String& family : fonts.AddMemory(std::span(data, size))) {
    const auto face = fonts.FindFamily(family);
    (void)vexo::gfx::Shape(face, 16, u"Hello, w\u00F6rld \u05E9\u05DC\u05D5\u05DD 123", false);
    (void)face->Metrics().HeightPixels(16);
  }
  return 0;
}
