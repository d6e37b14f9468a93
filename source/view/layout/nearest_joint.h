// The joint matrix an element paints and is hit under: its own, else its nearest ancestor's.
#pragma once

#include "vexo/style/draw/forward.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// The joint matrix of E or of its nearest ancestor that has one; null when none has. While an
// origin memo is in use, ancestors found to hold none up to the root are remembered, so that a walk
// down a deep tree without transforms asks one step each.
const THtMatrix* NearestJoint(const TElement& E);
// Every change of whether an element holds a joint matrix goes through here, so that the memos in
// use forget what they knew of joints.
void JointChanged();

}  // namespace vexo
