/*
 * Keeps an exception's message in UTF-16 and UTF-8, and gets the text of whichever exception is
 * being handled.
 */
#include "vexo/rtl/exceptions.h"

#include "vexo/rtl/unicode.h"

namespace vexo::rtl {

Exception::Exception(String message) {
  SetMessage(std::move(message));
}

Exception::Exception(const char* message) : Exception(UTF8Decode(message)) {}

void Exception::SetMessage(String message) {
  fMessage = std::move(message);
  fUtf8 = UTF8Encode(fMessage);
}

// Call only inside a handler: rethrowing with no current exception ends in std::terminate.
String CurrentExceptionMessage() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return UTF8Decode(e.what());
  } catch (...) {
    return u"Unknown exception";
  }
}

}  // namespace vexo::rtl
