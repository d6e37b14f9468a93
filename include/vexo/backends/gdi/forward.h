// The GDI-shaped back-end's classes by name only, for headers that hold pointers or references to
// them.
#pragma once

namespace vexo {

class THtBitmapGDI;
class THtFontGDI;
class THtImageGDI;
class THtMatrixGDI;
class THtPathGDI;
class THtPenGDI;

}  // namespace vexo
