// The document's answer for an image a URL names.
#include "vexo/view/document/document.h"
#include "vexo/view/surface/images.h"

namespace vexo {

THtImage* THtDocument::GetImage(const String& Url, TElement* /*Element*/) {
  return fImages->FindImage(Url);
}

}  // namespace vexo
