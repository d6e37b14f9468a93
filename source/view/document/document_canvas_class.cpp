// The document's canvas class and its colour conversion.
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/images.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

// The default pen and the buffering flag follow the canvas class.
void THtDocument::TakeCanvasClassObjects() {
  fPen.reset(fCanvasClass->PenClass()->Create(0xFF000000, 1.0f));
  DoubleBuffered = fCanvasClass->GetFlags().Contains(hcfNeedBuffer);
}

// Both checks come before the first assignment, so a throw leaves the document with its old class,
// pen and images. A null class is refused unless none was set yet, when the equality test returns
// first.
void THtDocument::SetCanvasClass(const THtCanvasClass* ACanvasClass) {
  if (ACanvasClass == fCanvasClass) return;
  if (!ACanvasClass) throw rtl::Exception(u"No canvas class provided to HTML document");
  if (BackgroundImageLoading && !AllImagesLoaded())
    throw EHtmlParserException(u"Cannot change canvas class while loading images");
  fCanvasClass = ACanvasClass;
  // Reads fCanvasClass, so it must follow the assignment.
  TakeCanvasClassObjects();
  Surface->SetCanvasClass(fCanvasClass);
  // Images in the old cache may come from the old class's ImageClass; with an empty one, GetImage
  // creates them again through the new class.
  fImages = std::make_unique<THtImages>();
  CanvasClassChangedSubtree();
}

void THtDocument::SetColorConversion(THtColorConversionProc Value) {
  fColorConversion = Value;
  // Each weight list keeps its own ColorConversion, so setting the field alone would leave these
  // three on the previous procedure.
  for (TCSSWeightList* list : {fElementWeights.get(), fBeforeWeights.get(), fAfterWeights.get()})
    list->ColorConversion = Value;
}

}  // namespace vexo
