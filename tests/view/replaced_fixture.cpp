/*
 * Defines the class metadata of the image-logging canvas declared in the header.
 */
#include "replaced_fixture.h"

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TImageLogCanvas, drawtest::TLogCanvas, TImageLogCanvasClass)

}  // namespace vexo::tests
