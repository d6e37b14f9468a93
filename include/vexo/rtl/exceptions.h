// The exception hierarchy of the run-time layer; library errors derive from Exception.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

class VEXO_RTL_API Exception : public std::exception {
 public:
  explicit Exception(String message);
  explicit Exception(const char* message);

  const String& Message() const { return fMessage; }
  void SetMessage(String message);
  const char* what() const noexcept override { return fUtf8.c_str(); }

 private:
  String fMessage;
  std::string fUtf8;
};

// Base may be qualified (rtl::Exception): the alias lets the constructors be inherited by name.
// Exceptions are caught in other libraries and programs, so every one is exported.
#define VEXO_DECLARE_EXCEPTION(Name, Base)                          \
  class __attribute__((visibility("default"))) Name : public Base { \
    using BaseException = Base;                                     \
                                                                    \
   public:                                                          \
    using BaseException::BaseException;                             \
  };

VEXO_DECLARE_EXCEPTION(EConvertError, Exception)
VEXO_DECLARE_EXCEPTION(EStringListError, Exception)
VEXO_DECLARE_EXCEPTION(EListError, Exception)
VEXO_DECLARE_EXCEPTION(EOutOfMemory, Exception)
VEXO_DECLARE_EXCEPTION(EArgumentOutOfRangeException, Exception)
VEXO_DECLARE_EXCEPTION(ERangeError, Exception)
VEXO_DECLARE_EXCEPTION(EInvalidPointer, Exception)
VEXO_DECLARE_EXCEPTION(EInvalidCast, Exception)
// An operation the object's current state does not allow (a control's property out of range).
VEXO_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VEXO_DECLARE_EXCEPTION(EStreamError, Exception)
VEXO_DECLARE_EXCEPTION(EFileStreamError, EStreamError)
VEXO_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
VEXO_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
VEXO_DECLARE_EXCEPTION(EReadError, EStreamError)
VEXO_DECLARE_EXCEPTION(EWriteError, EStreamError)
// A module resource asked for by name that the module does not hold.
VEXO_DECLARE_EXCEPTION(EResNotFound, Exception)
VEXO_DECLARE_EXCEPTION(EEncodingError, Exception)
// A call of an operation that the object's class leaves to its descendants.
VEXO_DECLARE_EXCEPTION(EAbstractError, Exception)
// A broken internal invariant: a programming error, never the answer to input.
VEXO_DECLARE_EXCEPTION(EAssertionFailed, Exception)

// A failed system call; ErrorCode is the errno (or the layer's own code).
class VEXO_RTL_API EOSError : public Exception {
 public:
  EOSError(String message, int32_t errorCode) : Exception(std::move(message)), fErrorCode(errorCode) {}
  int32_t ErrorCode() const { return fErrorCode; }

 private:
  int32_t fErrorCode;
};

// Runs a step that allocates and gives its result; a failed allocation raises EOutOfMemory, the
// error every container of the library reports.
template <class Step>
decltype(auto) AllocateOrRaise(Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
}

// The message of the exception being handled (call it inside a catch block); a fixed text for a
// thrown object that is no std::exception.
VEXO_RTL_API String CurrentExceptionMessage();

}  // namespace vexo::rtl
