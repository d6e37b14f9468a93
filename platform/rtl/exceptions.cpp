#include "vexo/rtl/exceptions.h"

#include "vexo/rtl/unicode.h"

namespace vexo::rtl {

Exception::Exception(String message) { SetMessage(std::move(message)); }

Exception::Exception(const char* message) : Exception(UTF8Decode(message)) {}

void Exception::SetMessage(String message) {
  fMessage = std::move(message);
  fUtf8 = UTF8Encode(fMessage);
}

}  // namespace vexo::rtl
