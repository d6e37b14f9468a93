/*
 * Supplies the out-of-line half of the class metadata that TStyledTestNode declares.
 */
#include "value_test_node.h"

namespace vexo::csstest {

VEXO_IMPLEMENT_CLASS_OF(TStyledTestNode, TStyledHTMLNode, THtmlNodeClass)

}  // namespace vexo::csstest
