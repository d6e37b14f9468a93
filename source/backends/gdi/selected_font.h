// A font selected on a context for a scope, the previous one put back after.
#pragma once

#include <memory>
#include <utility>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/fonts.h"

namespace vexo::gdicanvas {

class TSelectedFont {
 public:
  TSelectedFont(gdi::TDC& DC, std::shared_ptr<const gdi::TFont> Font)
      : fDC(DC), fPrevious(fDC.SelectFont(std::move(Font))) {}
  ~TSelectedFont() { fDC.SelectFont(std::move(fPrevious)); }
  TSelectedFont(const TSelectedFont&) = delete;
  TSelectedFont& operator=(const TSelectedFont&) = delete;

  gdi::TDC& DC() const { return fDC; }

 private:
  gdi::TDC& fDC;
  std::shared_ptr<const gdi::TFont> fPrevious;
};

}  // namespace vexo::gdicanvas
