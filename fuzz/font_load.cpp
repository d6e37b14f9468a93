// Adds arbitrary bytes as private font data and shapes a fixed mixed-direction string with each face.
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "vexo/gfx/font_match.h"
#include "vexo/gfx/private_fonts.h"
#include "vexo/gfx/text_shaper.h"

// The leak checker cannot follow a pattern that fontconfig's configuration holds (it keeps a
// pattern's elements by offset), and the fonts layer loads that configuration once, on the first
// match, for the life of the process. That one load happens here with the leak checker looking
// away; any leak of the runs after it, fontconfig's included, fails.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __lsan_disable();
  (void)vexo::gfx::MatchFace(u"sans-serif", false, false);
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexo::gfx::TPrivateFonts fonts;
  for (const vexo::String& family : fonts.AddMemory(std::span(data, size))) {
    const auto face = fonts.FindFamily(family);
    (void)vexo::gfx::Shape(face, 16, u"Hello, w\u00F6rld \u05E9\u05DC\u05D5\u05DD 123", false);
    (void)face->Metrics().HeightPixels(16);
  }
  return 0;
}
