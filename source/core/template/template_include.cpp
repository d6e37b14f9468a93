// Resolution and reading of the files named by the template function "include". The names come
// from rendered content, possibly from documents or web data, so they stay inside one folder.
#include "vexo/core/template/template_include.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "vexo/rtl/codepages.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/program_folder.h"
#include "vexo/rtl/unicode.h"

namespace vexo {

// Reads a file named by template content and returns its text, refusing names that lead outside
// one folder. ReadHtTemplateInclude first rejects names by their spelling, then resolves folder
// and file to real paths and compares those, and only then opens the file. Refusals throw
// EFOpenError with the name as the template gave it. An empty HtTemplateIncludeFolder means the
// program folder, looked up at each call.
String HtTemplateIncludeFolder;

namespace {

constexpr size_t kIncludeReadChunk = 64 * 1024;

[[noreturn]] void IncludeRefuse(const String& Name, std::u16string_view Reason) {
  throw rtl::EFOpenError(u"Cannot open file \"" + Name + u"\". " + String(Reason));
}

[[noreturn]] void IncludeRefuseErrno(const String& Name, int Error) {
  IncludeRefuse(Name, rtl::UTF8Decode(std::strerror(Error)));
}

// Compares whole segments, split at either slash: "a/../b" is refused while "a..b" passes. For
// "a/.." the segments are "a" (0 to 1) and ".." (2 to 4).
bool IncludeHasParentSegment(std::u16string_view Name) {
  size_t Start = 0;
  while (Start <= Name.size()) {
    const size_t End = std::min(Name.find_first_of(u"/\\", Start), Name.size());
    if (Name.substr(Start, End - Start) == u"..") return true;
    Start = End + 1;
  }
  return false;
}

// The real path (symbolic links resolved); errno set and empty on failure.
std::string IncludeRealPath(const std::string& Path) {
  // With a null buffer realpath allocates the result by malloc, so it must go back through free.
  std::unique_ptr<char, decltype(&std::free)> Resolved(realpath(Path.c_str(), nullptr), &std::free);
  return Resolved ? std::string(Resolved.get()) : std::string();
}

// Owns the descriptor, so the throws that follow a successful open still close it. Copying is
// disabled because two owners would close it twice.
struct TIncludeHandle {
  explicit TIncludeHandle(int AHandle) : Handle(AHandle) {}
  TIncludeHandle(const TIncludeHandle&) = delete;
  TIncludeHandle& operator=(const TIncludeHandle&) = delete;
  ~TIncludeHandle() { close(Handle); }
  const int Handle;
};

// Path must already be resolved: O_NOFOLLOW then fails only when the last part has become a link
// since.
std::string IncludeReadRegularFile(const String& Name, const std::string& Path) {
  // Non-blocking, so a FIFO cannot stall the open before it is refused.
  const int Handle = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (Handle < 0) IncludeRefuseErrno(Name, errno);
  const TIncludeHandle Closer(Handle);
  struct stat Info {};
  // Asks the open descriptor, not the path, so the type check and the reads concern the same file.
  if (fstat(Handle, &Info) != 0) IncludeRefuseErrno(Name, errno);
  if (!S_ISREG(Info.st_mode)) IncludeRefuse(Name, u"Not a regular file");
  std::string Bytes;
  char Buffer[kIncludeReadChunk];
  for (;;) {
    const ssize_t Read = read(Handle, Buffer, sizeof(Buffer));
    // A signal interrupted the call before it read a byte, so it is simply repeated.
    if (Read < 0 && errno == EINTR) continue;
    if (Read < 0) IncludeRefuseErrno(Name, errno);
    if (Read == 0) break;
    Bytes.append(Buffer, static_cast<size_t>(Read));
  }
  return Bytes;
}

}  // namespace

String ReadHtTemplateInclude(const String& Name) {
  if (Name.empty() || Name[0] == u'/' || Name[0] == u'\\') IncludeRefuse(Name, u"Not a relative name");
  if (IncludeHasParentSegment(Name)) IncludeRefuse(Name, u"Outside the include folder");
  const std::string Folder =
      rtl::UTF8Encode(HtTemplateIncludeFolder.empty() ? rtl::ProgramFolder() : HtTemplateIncludeFolder);
  const std::string RealFolder = IncludeRealPath(Folder);
  if (RealFolder.empty()) IncludeRefuseErrno(Name, errno);
  const std::string RealFile = IncludeRealPath(RealFolder + "/" + rtl::UTF8Encode(Name));
  if (RealFile.empty()) IncludeRefuseErrno(Name, errno);
  // The closing slash keeps "/data/inc" from matching "/data/inc2/x". The root already ends in
  // one, and a second slash would match no real path.
  const std::string Inside = RealFolder == "/" ? RealFolder : RealFolder + "/";
  if (!RealFile.starts_with(Inside)) IncludeRefuse(Name, u"Outside the include folder");
  return rtl::BytesToString(IncludeReadRegularFile(Name, RealFile), rtl::DefaultSystemCodePage());
}

}  // namespace vexo
