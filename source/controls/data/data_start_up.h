// The data-aware controls' start-up step, run once by the controls' start-up routine.
#pragma once

namespace vexo::detail {

// Comments of every document parsed from now on are templated comments; their classes are known
// to reflection.
void RegisterDataElements();

}  // namespace vexo::detail
