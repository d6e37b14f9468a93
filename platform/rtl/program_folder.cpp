/*
 * Derives the running program's folder from the /proc/self/exe link, or "." when that link cannot
 * be read.
 */
#include "vexo/rtl/program_folder.h"

#include <unistd.h>

#include <climits>
#include <string>

#include "vexo/rtl/unicode.h"

namespace vexo::rtl {

String ProgramFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so length alone bounds the text.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return u".";
  const std::string program(buffer, static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos || slash == 0 ? String(u"/") : UTF8Decode(program.substr(0, slash));
}

}  // namespace vexo::rtl
