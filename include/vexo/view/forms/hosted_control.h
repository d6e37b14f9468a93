// THostedControl: the control a form element shows over the host control. The host owns it (a
// closing host frees it); the holder frees it when the element goes first, and hears of it when the
// host frees it first, so either order is safe.
#pragma once

#include <memory>

#include "vexo/vcl/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THostedControl {
 public:
  THostedControl();
  THostedControl(const THostedControl&) = delete;
  THostedControl& operator=(const THostedControl&) = delete;
  ~THostedControl();

  vcl::TWinControl* Get() const { return fControl; }
  // Watches Control, made by the element and owned by the host; once per holder.
  void Set(vcl::TWinControl* Control);

 private:
  class TWatch;

  std::unique_ptr<TWatch> fWatch;
  vcl::TWinControl* fControl = nullptr;
};

}  // namespace vexo
