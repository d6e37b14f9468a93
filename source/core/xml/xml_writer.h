// The XML writers of THtXMLNode, over any node of a tree (children added through THtNode too).
#pragma once

#include <cstdint>

#include "vexo/core/base/fast_raw_string.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/types.h"

namespace vexo::detail {

// Node and its subtree, compact or indented at Depth; BreakBeforeTop puts a line break and the
// indentation before Node itself when it is an element.
void XmlWriteTree(TFastString& FS, const THtNode& Node, bool Indented, int32_t Depth, bool BreakBeforeTop);
void XmlWriteTree(TFastRawString& FS, const THtNode& Node, bool Indented, int32_t Depth, bool BreakBeforeTop);
// THtXMLNode::Code for an XML node, the compact XML for any other.
String XmlNodeCode(const THtNode& Node);

}  // namespace vexo::detail
