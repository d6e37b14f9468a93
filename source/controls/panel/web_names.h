// Which names the panel fetches over the network rather than reading as local files.
#pragma once

#include <string_view>

namespace vexo::detail {

// Begins "http:" or "https:", ignoring ASCII case.
bool IsWebName(std::u16string_view Name);

}  // namespace vexo::detail
