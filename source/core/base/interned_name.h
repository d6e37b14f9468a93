// THtStringRec: a name kept once for many users (tag, attribute and selector names), with its hash
// computed once.
#pragma once

#include <cstdint>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

class THtStringRec : public rtl::TObject {
 public:
  explicit THtStringRec(const String& AValue);

  String Value;
  // RSHash of Value.
  int32_t Hash;
};

}  // namespace vexo
