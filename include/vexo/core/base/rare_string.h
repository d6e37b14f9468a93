// TRareString, a string field that most of its owners never set: it takes one pointer until it
// holds text, where a string takes four.
#pragma once

#include <memory>
#include <utility>

#include "vexo/rtl/types.h"

namespace vexo {

class TRareString {
 public:
  // Empty until set.
  const String& Get() const {
    static const String kNone;
    return fText ? *fText : kNone;
  }
  // Empty text gives the room back.
  void Set(String Value) {
    if (Value.empty())
      fText.reset();
    else if (fText)
      *fText = std::move(Value);
    else
      fText = std::make_unique<String>(std::move(Value));
  }

 private:
  std::unique_ptr<String> fText;
};

}  // namespace vexo
