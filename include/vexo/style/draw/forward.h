// The drawing classes by name, for headers that only pass them on.
#pragma once

namespace vexo {

class TBaseSurface;
class THtCanvas;
class THtCanvasClass;
class THtPen;
class THtBrush;
class THtFont;
class THtFontCache;
class THtImage;
class THtMatrix;
class THtMatrixClass;
class THtCustomMatrix;
class THtCustomMatrixStack;
class THtPage;
class THtPageMeta;
class THtBitmap;
class THtTextObject;
class THtPath;
class THtPathClass;
class THtCustomPath;
class THtMetaCanvasRec;
class THtMetaList;
class THtMetaCanvas;
class THtMetaCanvasClass;
class THtMetaTextRec;
class THtPagedExporter;
class THtPagedExporterClass;
class THtSVGWriter;
class THtTextRun;
class THtTextRuns;
class THtCache;
class THtStripeCache;

}  // namespace vexo
