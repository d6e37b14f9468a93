// Pixels compared with a reference image, as the paint and render tests judge them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vexo/gfx/bitmap32.h"

namespace vexo::tests {

// The PNG at Path; null when it does not read or decode.
std::unique_ptr<gfx::TBitmap32> ReadPng(const std::string& Path);
// Bitmap written as a PNG file at Path.
void WritePng(const gfx::TBitmap32& Bitmap, const std::string& Path);
// Every channel of a and b within Tolerance.
bool Near(uint32_t a, uint32_t b, int32_t Tolerance);
// The pixels that differ in any channel; -1 when the sizes differ.
int32_t DifferingPixels(const gfx::TBitmap32& a, const gfx::TBitmap32& b);
// The pixels of Ours without a reference pixel within one pixel of it that is within 32 in every
// channel.
int32_t MismatchedPixels(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Reference);
// Ours with its mismatched pixels in red and the rest faded, for looking at a failure.
std::unique_ptr<gfx::TBitmap32> MismatchImage(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Reference);

}  // namespace vexo::tests
