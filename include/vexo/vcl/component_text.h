// The platform's textual form format, the subset components are kept in:
//
//   object Gauge1: TGauge
//     Caption = 'It''s #1'#13
//     Count = -3
//     Ratio = 1.5
//     Kind = gkFancy
//     Options = [goOne, goTwo]
//     Font.Size = 12
//     object Needle: TNeedle
//       Width = 4
//     end
//   end
//
// Values set published scalar and set properties, through class and record properties for dotted
// names; collections, binary data, "inherited" and "inline" are not read.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

inline constexpr size_t kMaxComponentText = size_t{1} << 20;  // characters
inline constexpr int32_t kMaxComponentNesting = 32;

// A new component of the class named, owned by Owner; null when the class may not be made.
using TComponentMaker = std::function<TComponent*(const String& ClassName, TComponent* Owner)>;

// Reads Text into Instance, or, when Instance is null, into a component Make gives for the outer
// object's class with Owner. Nested objects are made by Make, owned by the component they appear
// in (and parented to it when both are controls). Answers the outer component. Raises
// rtl::Exception naming the line for anything outside the subset, an unknown class or property, a
// value the property cannot take, text longer than kMaxComponentText or objects nested deeper than
// kMaxComponentNesting.
VEXO_VCL_API TComponent* ReadComponentText(const String& Text, TComponent* Instance, TComponent* Owner,
                                           const TComponentMaker& Make);

}  // namespace vexo::vcl
