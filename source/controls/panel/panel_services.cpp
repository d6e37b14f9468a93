// The services the panel offers around its document, in the forms the panel needs now: URLs and
// images answered by the host's events or the document's confined local files, and loading from a
// local file or a string. Downloads, resources, the clipboard and the markup popup menu do nothing
// yet.
#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/local_files.h"

namespace vexo {
namespace {

bool NamesWebPage(const String& Name) {
  const std::u16string_view name(Name);
  return rtl::SameText(name.substr(0, 5), u"http:") || rtl::SameText(name.substr(0, 6), u"https:");
}

}  // namespace

// A remote page reads no local file: the document's resolver confines what it reads.
String THtPanel::DoGetUrl(THtDocument* Sender, const String& Url, TElement* Element) {
  if (OnGetURL) return OnGetURL(Sender, Url, Element);
  return Sender ? HtReadLocalUrl(*Sender, Url) : String();
}

rtl::TBytes THtPanel::DoGetImage(THtDocument* Sender, const String& Url, TElement* Element) {
  if (OnGetImage) return OnGetImage(Sender, Url, Element);
  return {};
}

void THtPanel::LoadFromFile(const String& FileName) {
  if (NamesWebPage(FileName)) {
    LoadFromURL(FileName);
    return;
  }
  SetCurrentFile(FileName);
  fHTML->LoadFromFile(FileName);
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

void THtPanel::LoadFromURL(const String& AURL) {}

void THtPanel::LoadfromResource(const String& AResourceName, THtmlEncoding AEncoding) {}

void THtPanel::CopySelectiontoClipboard() {}

void THtPanel::CopytoClipboard() {}

void THtPanel::PopupMenuPopup(rtl::TObject* Sender) {}

}  // namespace vexo
