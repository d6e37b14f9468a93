// TTemplatedDoc: a document whose comments, at every depth, are templated comments.
#pragma once

#include "vexo/style/draw/forward.h"
#include "vexo/view/document/document.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TTemplatedDoc : public THtDocument {
  VEXO_CLASS_META(TTemplatedDoc, TElementClass)

 public:
  // Null: the process's default canvas class.
  explicit TTemplatedDoc(const THtCanvasClass* ACanvasClass = nullptr);

  // TTemplatedComment's class for "!", the inherited answer for every other tag.
  const THtmlNodeClass* GetElementClass(const String& Tag, THtmlNode* ARoot) override;
};

}  // namespace vexo
