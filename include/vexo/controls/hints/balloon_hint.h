// THtBalloonHint: the balloon a panel shows for an element's "title"; its text may hold HTML, whose
// URLs and images the panel answers.
#pragma once

#include <cstdint>

#include "vexo/rtl/classes.h"
#include "vexo/vcl/hints.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtBalloonHint : public vcl::TBalloonHint {
  VEXO_CLASS(THtBalloonHint)

 public:
  explicit THtBalloonHint(vcl::TComponent* AOwner);

  int32_t CurrentDPI = 96;
  TGetUrlEvent OnGetURL;
  TGetImageEvent OnGetImage;
  // Style sheet text for the hint's document.
  rtl::TStringList& Styles() { return fStyles; }

 private:
  rtl::TStringList fStyles;
};

}  // namespace vexo
