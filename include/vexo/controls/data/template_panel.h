// THtTemplatePanel: a viewer panel whose documents fill their "<!--#name-->" placeholders with
// the panel's OnGetParam answers.
#pragma once

#include "vexo/controls/panel/panel.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtTemplatePanel : public THtPanel {
  VEXO_CLASS(THtTemplatePanel)

 public:
  // Its documents are TTemplatedDoc.
  explicit THtTemplatePanel(vcl::TComponent* AOwner);
};

}  // namespace vexo
