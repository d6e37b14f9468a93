// The base of every fill: solid colour, gradients and textures.
#pragma once

#include "vexo/gdiplus/export.h"

namespace vexo::gdip {

// Drawing state handed to a brush by TGraphics; private to the layer.
struct TPaintTarget;

// Gradients and textures repeat beyond their line or tile.
enum class TWrapMode { Tile };

class VEXO_GDIPLUS_API TBrush {
 public:
  TBrush() = default;
  TBrush(const TBrush&) = default;
  TBrush& operator=(const TBrush&) = default;
  virtual ~TBrush() = default;

  // Fills the target's current path (in device space) and clears it.
  virtual void Fill(TPaintTarget& target) const = 0;
};

}  // namespace vexo::gdip
