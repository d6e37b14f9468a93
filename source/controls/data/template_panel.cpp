/*
 * Gives an HTML panel the templated document class, so its documents can fill placeholder
 * comments.
 */
#include "vexo/controls/data/template_panel.h"

#include "vexo/controls/data/templated_doc.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtTemplatePanel, THtPanel)

THtTemplatePanel::THtTemplatePanel(vcl::TComponent* AOwner) : THtPanel(AOwner) {
  SetDocumentClass(&TTemplatedDoc::StaticClass());
}

}  // namespace vexo
