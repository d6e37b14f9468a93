/*
 * A document class that answers the "!" tag with templated comments itself, without asking the
 * base class, and passes other tags on to it.
 */
#include "vexo/controls/data/templated_doc.h"

#include "vexo/controls/data/templated_comment.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTemplatedDoc, THtDocument, TElementClass)

TTemplatedDoc::TTemplatedDoc(const THtCanvasClass* ACanvasClass) : THtDocument(ACanvasClass) {}

const THtmlNodeClass* TTemplatedDoc::GetElementClass(const String& Tag, THtmlNode* ARoot) {
  if (Tag == u"!") return &TTemplatedComment::StaticClass();
  return THtDocument::GetElementClass(Tag, ARoot);
}

}  // namespace vexo
