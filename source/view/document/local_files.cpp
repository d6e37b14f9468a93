#include "vexo/view/document/local_files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "vexo/core/base/text_files.h"
#include "vexo/core/base/urls.h"
#include "vexo/core/html/html_charset.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kFileScheme = u"file:";

bool IsAsciiLetter(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool StartsWithFileScheme(std::u16string_view s) {
  return s.size() >= kFileScheme.size() && rtl::SameText(s.substr(0, kFileScheme.size()), kFileScheme);
}

// A scheme is a letter, then letters, digits, "+", "-" or ".", then ":" ("c:" counts).
bool HasScheme(std::u16string_view s) {
  const size_t colon = s.find(u':');
  if (colon == std::u16string_view::npos || colon == 0 || !IsAsciiLetter(s[0])) return false;
  return std::all_of(s.begin() + 1, s.begin() + colon, [](Char c) {
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
  });
}

// The path a local name stands for: a "file:" URL's path (its host empty or "localhost"), else the
// name itself. None for other schemes, "//" names and empty ones.
std::optional<String> LocalPath(std::u16string_view Name) {
  if (StartsWithFileScheme(Name)) {
    Name.remove_prefix(kFileScheme.size());
    if (Name.starts_with(u"//")) {
      Name.remove_prefix(2);
      const size_t slash = Name.find(u'/');
      const std::u16string_view host = Name.substr(0, slash);
      if (!host.empty() && !rtl::SameText(host, u"localhost")) return std::nullopt;
      Name = slash == std::u16string_view::npos ? std::u16string_view() : Name.substr(slash);
    }
  } else if (HasScheme(Name)) {
    return std::nullopt;
  }
  if (Name.empty() || Name.starts_with(u"//")) return std::nullopt;
  return String(Name);
}

// Percent-decoded, backslashes turned into "/".
String DecodedName(std::u16string_view Url) {
  String name = HTTPDecode(Url);
  std::replace(name.begin(), name.end(), u'\\', u'/');
  return name;
}

fs::path ToPath(const String& s) {
  return fs::path(rtl::UTF8Encode(s));
}

// The folder of CurrentFile when that is a local path or a "file:" URL.
std::optional<fs::path> CurrentFileFolder(const String& CurrentFile) {
  const std::optional<String> path =
      LocalPath(StartsWithFileScheme(CurrentFile) ? DecodedName(CurrentFile) : CurrentFile);
  if (!path) return std::nullopt;
  std::error_code error;
  const fs::path absolute = fs::absolute(ToPath(*path), error);
  if (error) return std::nullopt;
  return absolute.parent_path();
}

// The canonical root every name must lie in: LocalFileRoot when set, else Folder; none without either.
std::optional<fs::path> CanonicalRoot(const String& LocalFileRoot, const std::optional<fs::path>& Folder) {
  std::optional<fs::path> root = Folder;
  if (!LocalFileRoot.empty()) root = ToPath(LocalFileRoot);
  if (!root) return std::nullopt;
  std::error_code error;
  fs::path canonical = fs::canonical(*root, error);
  if (error) return std::nullopt;
  return canonical;
}

// A framed document reads only what the document framing it may read: a page from a string or a
// remote URL frames no local file.
std::optional<fs::path> DocumentRoot(const THtDocument& Document) {
  if (const THtDocument* parent = Document.ParentDocument) return DocumentRoot(*parent);
  return CanonicalRoot(Document.LocalFileRoot(), CurrentFileFolder(Document.CurrentFile()));
}

// Component by component, so "/srv/site" does not hold "/srv/site2/x".
bool IsInside(const fs::path& Root, const fs::path& Path) {
  return std::mismatch(Root.begin(), Root.end(), Path.begin(), Path.end()).first == Root.end();
}

bool IsSmallRegularFile(const fs::path& Path) {
  std::error_code error;
  if (!fs::is_regular_file(Path, error)) return false;
  const uintmax_t size = fs::file_size(Path, error);
  return !error && size <= static_cast<uintmax_t>(HtMaxLocalFileSize);
}

// The whole file, or nothing when it is no regular file within the cap by the time it is opened.
// The open never waits: a FIFO put in the file's place answers at once.
std::optional<std::string> ReadSmallRegularFile(const String& FileName) {
  const int fd = ::open(rtl::UTF8Encode(FileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= HtMaxLocalFileSize) {
    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    ssize_t got = 1;
    while (done < bytes.size() && got > 0) {
      got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got > 0) done += static_cast<size_t>(got);
      if (got < 0 && errno == EINTR) got = 1;
    }
    // A file that shrank meanwhile gives what it still held.
    if (got >= 0) {
      bytes.resize(done);
      content = std::move(bytes);
    }
  }
  ::close(fd);
  return content;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kCharsetRule = "@charset \"";
constexpr size_t kLongestCharsetName = 40;

// The code page that a sheet's leading @charset rule names, written exactly as CSS asks
// ('@charset "name";' at the very start); 0 without one or for a name not known.
uint32_t CharsetRulePage(std::string_view Bytes) {
  if (!Bytes.starts_with(kCharsetRule)) return 0;
  const std::string_view rest = Bytes.substr(kCharsetRule.size());
  const size_t end = rest.find("\";");
  if (end == std::string_view::npos || end > kLongestCharsetName) return 0;
  const String name = rtl::LowerCase(rtl::UTF8Decode(rest.substr(0, end)));
  const uint32_t page = name.find(u"utf-8") != String::npos ? rtl::CP_UTF8 : MetaCharsetCodePage(name);
  return page != 0 && rtl::IsCodePageSupported(page) ? page : 0;
}

// A mark names the encoding; then a sheet's @charset rule; then the single-byte page the referring
// document was read in; then bytes that are UTF-8 throughout are read as UTF-8, as a loaded page is;
// any other text as text files are.
String LocalFileText(std::string_view Bytes, uint32_t DocumentPage) {
  if (Bytes.starts_with(kUtf8Mark)) return TextFromBytes(Bytes);
  if (const uint32_t page = CharsetRulePage(Bytes)) return rtl::BytesToString(Bytes, page);
  if (DocumentPage != 0) return rtl::BytesToString(Bytes, DocumentPage);
  return IsUTF8Bytes(Bytes) ? rtl::UTF8Decode(Bytes) : TextFromBytes(Bytes);
}

// Url as a file inside Root, relative names joined to Folder (else Root).
String ConfinedFileName(const std::optional<fs::path>& Folder, const std::optional<fs::path>& Root,
                        const String& Url) {
  const std::optional<String> path = LocalPath(DecodedName(Url));
  if (!path || !Root) return String();
  fs::path name = ToPath(*path);
  if (name.is_relative()) name = (Folder ? *Folder : *Root) / name;
  std::error_code error;
  const fs::path canonical = fs::canonical(name, error);
  if (error || !IsInside(*Root, canonical) || !IsSmallRegularFile(canonical)) return String();
  return rtl::UTF8Decode(canonical.string());
}

String TextOfFile(const String& FileName, uint32_t DocumentPage = 0) {
  if (FileName.empty()) return String();
  const std::optional<std::string> bytes = ReadSmallRegularFile(FileName);
  return bytes ? LocalFileText(*bytes, DocumentPage) : String();
}

// The single-byte page a document was read in, when its charset named one.
uint32_t DocumentCodePage(const THtDocument& Document) {
  const uint32_t page = static_cast<uint32_t>(Document.Codepage);
  return Document.Encoding == heANSI && rtl::IsCodePageSupported(page) ? page : 0;
}

}  // namespace

String HtLocalPath(const String& Url) {
  return LocalPath(DecodedName(Url)).value_or(String());
}

String HtLocalFileName(const THtDocument& Document, const String& Url) {
  if (!Document.ParentDocument) return HtLocalFileName(Document.CurrentFile(), Document.LocalFileRoot(), Url);
  return ConfinedFileName(CurrentFileFolder(Document.CurrentFile()), DocumentRoot(Document), Url);
}

String HtLocalFileName(const String& CurrentFile, const String& LocalFileRoot, const String& Url) {
  const std::optional<fs::path> folder = CurrentFileFolder(CurrentFile);
  return ConfinedFileName(folder, CanonicalRoot(LocalFileRoot, folder), Url);
}

String HtReadLocalUrl(const String& CurrentFile, const String& LocalFileRoot, const String& Url) {
  return TextOfFile(HtLocalFileName(CurrentFile, LocalFileRoot, Url));
}

String HtReadLocalUrl(const THtDocument& Document, const String& Url) {
  return TextOfFile(HtLocalFileName(Document, Url), DocumentCodePage(Document));
}

rtl::TBytes HtReadLocalBytes(const THtDocument& Document, const String& Url) {
  const String fileName = HtLocalFileName(Document, Url);
  return fileName.empty() ? rtl::TBytes() : HtReadFileBytes(fileName);
}

rtl::TBytes HtReadFileBytes(const String& FileName) {
  const std::optional<std::string> bytes = FileName.empty() ? std::nullopt : ReadSmallRegularFile(FileName);
  return bytes ? rtl::TBytes(bytes->begin(), bytes->end()) : rtl::TBytes();
}

}  // namespace vexo
