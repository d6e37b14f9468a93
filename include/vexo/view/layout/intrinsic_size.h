// The natural size a replaced element reports (HasIntrinsicSize), in its own unzoomed pixels.
#pragma once

namespace vexo {

struct TIntrinsicSize {
  float Width = 0;
  float Height = 0;
  // The element scales keeping Width / Height.
  bool Proportional = false;
};

}  // namespace vexo
