// The node tree's classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo {

class THtNode;
class THtNodeList;
class IHtNodeList;
class TXPathProcessor;
struct TXPathNode;
using PXPathNode = TXPathNode*;
class TElementClasses;

}  // namespace vexo
