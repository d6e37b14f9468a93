// The parts of the HTML writer (THtmlNode::FastInnerHTML) that other writers and tools reuse.
#pragma once

#include <cstdint>

#include "vexo/core/base/forward.h"
#include "vexo/core/export.h"
#include "vexo/core/tree/forward.h"

namespace vexo {

// The first chunk of the builder that GetInnerHTML and GetOuterHTML write into.
inline constexpr int32_t HtmlWriterFirstChunk = 65500;

// Appends "<", the tag ("xbody" written "body") and the attributes as the writer writes them: a
// content-type meta element gets the fixed text naming FS.Charset instead of its own attributes.
// The caller closes the tag.
VEXO_CORE_API void HtmlWriteTagOpen(const THtNode& Node, TFastString& FS);

}  // namespace vexo
