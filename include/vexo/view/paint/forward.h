// The paint folder by name. Its decorations (backgrounds, borders, shadows) are TElement members and
// add no class of their own.
#pragma once

namespace vexo {}  // namespace vexo
