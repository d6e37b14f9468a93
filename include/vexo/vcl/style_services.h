// The look of the application's controls: the system style until a host installs its own.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/vcl/export.h"

namespace vexo::vcl {

// A style: how it maps colours. A host derives its style from this class and installs it with
// SetStyleServices; the style is shared by every thread that draws.
class VEXO_VCL_API TCustomStyleServices {
 public:
  virtual ~TCustomStyleServices();

  // False for the system style only: no style is active.
  virtual bool Enabled() const { return true; }
  // True for the platform's own look, which maps no colour.
  virtual bool IsSystemStyle() const { return false; }
  // The style's colour for Color, which arrives as 0x00RRGGBB; answers 0x00BBGGRR, or clNone when
  // the style does not map it.
  virtual uint32_t GetSystemColor(uint32_t Color) const = 0;
};

// The active style of the process; the caller's reference keeps it alive while another is
// installed.
VEXO_VCL_API std::shared_ptr<const TCustomStyleServices> StyleServices();
// Makes Style the active style; null returns to the system style.
VEXO_VCL_API void SetStyleServices(std::shared_ptr<const TCustomStyleServices> Style);

}  // namespace vexo::vcl
