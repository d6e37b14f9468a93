// A process-wide registry of XML resources filed by code page, so that a package can register a
// resource per language and look up the one matching the user's code page.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Parses XML and files it under its root's "codepage" attribute as written ("0" when absent or
// empty). When the key is taken the earlier resource stays and this one is dropped. A text that
// does not parse raises the XML node's error and registers nothing.
VEXO_CORE_API void HtRegisterResource(const String& XML);

// The resource filed under the decimal text of CodePage, owned by the registry; null when none is.
VEXO_CORE_API THtXMLNode* HtGetResource(int32_t CodePage);

}  // namespace vexo
