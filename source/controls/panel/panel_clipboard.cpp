// Copying the page, or its selection, to the clipboard as HTML and as text. Clipboard errors (another
// program holds it) reach the caller.
#include "vexo/controls/panel/panel.h"
#include "vexo/core/io/clipboard.h"
#include "vexo/view/text/selection.h"

namespace vexo {

void THtPanel::CopySelectiontoClipboard() {
  THtDocument* doc = Doc();
  if (!doc || doc->Selection->Empty()) return;
  THtClipboard::SetHTML(doc->GetSelectedHTML(), doc->GetSelectedText());
}

void THtPanel::CopytoClipboard() {
  THtDocument* doc = Doc();
  if (!doc) return;
  THtClipboard::SetHTML(doc->GetOuterHTML(), doc->GetInnerText());
}

}  // namespace vexo
