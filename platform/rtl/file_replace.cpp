/*
 * Writes a file by filling a temporary one beside it and renaming that over the target, so a
 * failed write leaves the old contents in place.
 */
#include "vexo/rtl/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl {

namespace {
[[noreturn]] void RaiseCannotCreate(const String& FileName, int error) {
  throw EFCreateError(u"Cannot create file \"" + FileName + u"\". " + UTF8Decode(std::strerror(error)));
}

// A fresh file beside Target that only this process knows; answers its name.
std::string CreateSiblingTemporary(const String& FileName) {
  // The same directory means the same file system, which rename needs. mkstemp overwrites the X's
  // with the name it chose.
  std::string pattern = UTF8Encode(FileName) + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) RaiseCannotCreate(FileName, errno);
  ::close(fd);
  return pattern;
}
}  // namespace

void HtWriteFileReplacing(const String& FileName, const std::function<void(TStream&)>& Write) {
  const std::string target = UTF8Encode(FileName);
  // rename asks for rights on the directory, not the file, so without this test a read-only target
  // would be replaced.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    RaiseCannotCreate(FileName, errno);
  const std::string temporary = CreateSiblingTemporary(FileName);
  try {
    {
      // The inner block closes the stream before the rename.
      TFileStream stream(UTF8Decode(temporary), fmCreate);
      Write(stream);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) RaiseCannotCreate(FileName, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

}  // namespace vexo::rtl
