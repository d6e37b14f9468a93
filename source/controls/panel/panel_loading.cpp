// The panel's page loads: from a local file, a URL, a string with a forced encoding, or a module
// resource. Errors propagate; a failed read or download leaves CurrentFile and the page as they were.
#include <sys/stat.h>

#include "controls/panel/web_names.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/core/io/inet_client.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/resources/virtual_images.h"

namespace vexo {
namespace {

constexpr char16_t kHtmlResourceType[] = u"23";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Only a regular file within the local file cap is read: a FIFO or a device never blocks the load.
void CheckPageFile(const String& FileName) {
  struct stat info {};
  if (::stat(rtl::UTF8Encode(FileName).c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > HtMaxLocalFileSize)
    throw rtl::EFOpenError(u"Cannot open file \"" + FileName + u"\"");
}

String ResourceText(const rtl::TBytes& Bytes, THtmlEncoding Encoding) {
  const std::string_view bytes(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
  switch (Encoding) {
    case heUTF8:
      return rtl::UTF8Decode(bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes);
    case heANSI:
      return rtl::BytesToString(bytes, rtl::DefaultSystemCodePage());
    default: {
      String text(Bytes.size() / 2, u'\0');
      for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<Char>(Bytes[2 * i] | (Bytes[2 * i + 1] << 8));
      return text;
    }
  }
}

}  // namespace

void THtPanel::LoadFromFile(const String& FileName) {
  if (detail::IsWebName(FileName)) {
    LoadFromURL(FileName);
    return;
  }
  CheckPageFile(FileName);
  // The list rebuilds as it takes the text: CurrentFile must name the page by then, and go back
  // when the read fails.
  const String previous = fCurrentFile;
  SetCurrentFile(FileName);
  try {
    fHTML->LoadFromFile(FileName);
  } catch (...) {
    SetCurrentFile(previous);
    throw;
  }
}

void THtPanel::LoadFromURL(const String& AURL) {
  const String text = InetClient().Get(AURL);
  SetCurrentFile(AURL);
  fHTML->SetText(text);
}

void THtPanel::LoadFromString(const String& s, THtmlEncoding AEncoding, int32_t ACodePage) {
  fForcedEncoding = AEncoding;
  fForcedCodePage = ACodePage;
  const rtl::TScopeExit reset([this] {
    fForcedEncoding = heDefault;
    fForcedCodePage = 0;
  });
  fHTML->SetText(s);
}

void THtPanel::LoadfromResource(const String& AResourceName, THtmlEncoding AEncoding) {
  rtl::TBytes bytes;
  if (!HtFindModuleResource(AResourceName, kHtmlResourceType, bytes))
    throw rtl::EResNotFound(u"Resource " + AResourceName + u" not found");
  LoadFromString(ResourceText(bytes, AEncoding), AEncoding, 0);
}

}  // namespace vexo
