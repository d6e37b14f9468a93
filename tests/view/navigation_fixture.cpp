/*
 * Defines the class object that the fixture registers for nav-box elements.
 */
#include "navigation_fixture.h"

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TReplacedBox, TElement, TElementClass)

}  // namespace vexo::tests
