// libvips' Gaussian blur of a bitmap, as the blur benchmarks measure it: one thread, no operation
// cache, integer precision, the result written out to memory.
#pragma once

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cstddef>

#include "vexo/gfx/bitmap32.h"

namespace vexo::bench {

// Starts libvips once for the program; false when it does not start.
inline bool VipsReady(const char* Program) {
  static const bool ready = [Program] {
    if (VIPS_INIT(Program) != 0) return false;
    vips_cache_set_max(0);
    vips_concurrency_set(1);
    return true;
  }();
  return ready;
}

inline void VipsGaussianBlur(gfx::TBitmap32& Pixels, double Sigma) {
  VipsImage* in = vips_image_new_from_memory(Pixels.ScanLine(0), size_t(Pixels.Stride()) * Pixels.Height(),
                                             Pixels.Width(), Pixels.Height(), 4, VIPS_FORMAT_UCHAR);
  VipsImage* out = nullptr;
  if (vips_gaussblur(in, &out, Sigma, "precision", VIPS_PRECISION_INTEGER, nullptr) == 0) {
    size_t size = 0;
    void* written = vips_image_write_to_memory(out, &size);
    benchmark::DoNotOptimize(written);
    g_free(written);
    g_object_unref(out);
  }
  g_object_unref(in);
}

}  // namespace vexo::bench
