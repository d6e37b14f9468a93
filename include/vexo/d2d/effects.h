// Effects: images whose premultiplied pixels are computed from their inputs when drawn. The output
// has input 0's size and origin.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/d2d/bitmap.h"
#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2d {

class VEXO_D2D_API TEffect : public TImage {
 public:
  // An index beyond the effect's inputs is ignored.
  void SetInput(uint32_t index, TImage* input);
  uint32_t GetInputCount() const { return uint32_t(fInputs.size()); }
  // The output computed now, as a bitmap any render target draws; D2DERR_WRONG_STATE while an
  // input is missing or is neither a bitmap nor an effect.
  HRESULT GetOutput(rtl::TRefPtr<TBitmap>& out) const;

 protected:
  explicit TEffect(uint32_t inputCount) : fInputs(inputCount) {}
  // Turns `pixels`, a copy of input 0 of the effect's own, into the output.
  virtual HRESULT Apply(gfx::TBitmap32& pixels) const = 0;
  // Input `index`'s pixels as they stand (an effect's computed now); null when there are none.
  std::shared_ptr<const gfx::TBitmap32> InputPixels(uint32_t index) const;

 private:
  // The output in fresh pixels of its own.
  HRESULT Compute(std::shared_ptr<gfx::TBitmap32>& out) const;

  std::vector<rtl::TRefPtr<TImage>> fInputs;
};

// Accepted and of no consequence: every blur is computed the same way.
enum class TBlurOptimization { Speed, Balanced, Quality };

// A Gaussian blur of every channel, rows first, with the shadows' fixed-point kernel; neighbours
// beyond the image repeat its edge pixels. The kernel reaches 30 pixels at most, so deviations
// above 10 are cut there, as the shadows of the other back-ends are.
class VEXO_D2D_API TGaussianBlurEffect : public TEffect {
 public:
  TGaussianBlurEffect() : TEffect(1) {}
  // E_INVALIDARG, and the deviation kept, for a negative or non-finite one; 0 leaves the image as it is.
  HRESULT SetStandardDeviation(float deviation);
  HRESULT SetOptimization(TBlurOptimization optimization);

 protected:
  HRESULT Apply(gfx::TBitmap32& pixels) const override;

 private:
  float fDeviation = 3;
};

// The colour (its alpha included) times the blurred alpha of the input; the input's colour
// channels are not read.
class VEXO_D2D_API TShadowEffect : public TEffect {
 public:
  TShadowEffect() : TEffect(1) {}
  HRESULT SetBlurStandardDeviation(float deviation);
  HRESULT SetColor(const TD3DCOLORVALUE& color);

 protected:
  HRESULT Apply(gfx::TBitmap32& pixels) const override;

 private:
  float fDeviation = 3;
  TD3DCOLORVALUE fColor{0, 0, 0, 1};
};

// Input 0 the destination, input 1 the source, both with their origin at the output's. Where the
// source has no pixels its alpha is 0. Each channel rounds as (x * a + 127) / 255.
class VEXO_D2D_API TCompositeEffect : public TEffect {
 public:
  TCompositeEffect() : TEffect(2) {}
  HRESULT SetMode(TCompositeMode mode);

 protected:
  HRESULT Apply(gfx::TBitmap32& pixels) const override;

 private:
  TCompositeMode fMode = TCompositeMode::SourceOver;
};

}  // namespace vexo::d2d
