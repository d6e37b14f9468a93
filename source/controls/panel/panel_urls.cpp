// The panel's answers to its documents' requests for the text and the image bytes a URL names:
// image lists, the host's events, the web with WebLoading, else a local file the page's origin
// allows. Answers never raise. Off the UI thread (background image loads) only the origin
// snapshot is read, never the panel.
#include <algorithm>
#include <functional>
#include <thread>

#include "controls/panel/web_names.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/core/base/urls.h"
#include "vexo/core/io/inet_client.h"
#include "vexo/net/host_settings.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/picture.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/resources/global_services.h"
#include "view/resources/url_resolver.h"

namespace vexo {

bool detail::IsWebName(std::u16string_view Name) {
  return rtl::SameText(Name.substr(0, 5), u"http:") || rtl::SameText(Name.substr(0, 6), u"https:");
}

namespace {

constexpr std::u16string_view kFormPrefix = u"/form/";
constexpr int32_t kWebIdleTimeOutMs = 30'000;
constexpr int32_t kWebTotalTimeOutMs = 60'000;
constexpr int64_t kWebMaxResponseSize = int64_t{32} << 20;

using detail::IsWebName;

// A page's request never waits longer than the caps, nor longer than the host's defaults ask.
int32_t Capped(int32_t DefaultMs, int32_t CapMs) {
  return DefaultMs > 0 ? std::min(DefaultMs, CapMs) : CapMs;
}

std::unique_ptr<THtInetClient> MakeWebClient() {
  const net::TTimeouts defaults = net::DefaultTimeouts();
  auto client = std::make_unique<THtInetClient>();
  client->TimeOut = Capped(defaults.IdleMs, kWebIdleTimeOutMs);
  client->TotalTimeOut = Capped(defaults.TotalMs, kWebTotalTimeOutMs);
  client->MaxResponseSize = kWebMaxResponseSize;
  return client;
}

bool MayFetch(const THtPanelOrigin& Origin) {
  return Origin.WebLoading && !Origin.Designing;
}

// The document's CurrentFile when it has one, else the panel's.
String BaseLocation(const THtDocument* Sender, const String& PanelFile) {
  return Sender && !Sender->CurrentFile().empty() ? Sender->CurrentFile() : PanelFile;
}

// Url as the web client asks for it: U+0010 escaped, a relative name joined to a web base.
String WebUrl(const String& Base, const String& Url) {
  String url;
  for (const Char c : Url) {
    if (c == u'\x10')
      url += u"%10";
    else
      url += c;
  }
  if (rtl::SameText(std::u16string_view(Base).substr(0, 4), u"http") &&
      !rtl::SameText(std::u16string_view(url).substr(0, 4), u"http"))
    url = CombineUrl(Base, url);
  return url;
}

// A document confines its own reads when it has an origin of its own.
bool HasOwnOrigin(const THtDocument* D) {
  return D && (!D->CurrentFile().empty() || !D->LocalFileRoot().empty() || D->ParentDocument);
}

String PageFileName(const THtDocument* Sender, const THtPanelOrigin& Origin, const String& Url) {
  return HasOwnOrigin(Sender) ? HtLocalFileName(*Sender, Url)
                              : HtLocalFileName(Origin.CurrentFile, Origin.LocalFileRoot, Url);
}

// The steps an image answer may take on any thread: the web (with the origin's consent) for a
// remote name or base, else the confined local file.
rtl::TBytes WebOrLocalImage(const THtPanelOrigin& Origin, const THtDocument* Confining, const String& Base,
                            const String& Url, const std::function<THtInetClient&()>& Client) {
  if (IsWebName(Url) || IsWebName(Base))
    return MayFetch(Origin) ? Client().GetBytes(WebUrl(Base, Url)) : rtl::TBytes();
  return HtImageFileBytes(PageFileName(Confining, Origin, Url));
}

// Off the UI thread: the host's event from the snapshot, else the web or the local file, with a
// client of the call's own.
rtl::TBytes BackgroundImage(const THtPanelOrigin& Origin, THtDocument* Sender, const String& Url,
                            TElement* Element) {
  try {
    if (Origin.OnGetImage) return Origin.OnGetImage(Sender, Url, Element);
    // Image-list numbers and the owner's components are the UI thread's: they answer nothing here
    // rather than being read as file names.
    int32_t index = 0;
    if ((Origin.HasImages && rtl::TryStrToInt(Url, index)) ||
        std::u16string_view(Url).starts_with(kFormPrefix))
      return {};
    std::unique_ptr<THtInetClient> client;
    const auto make = [&client]() -> THtInetClient& {
      if (!client) client = MakeWebClient();
      return *client;
    };
    return WebOrLocalImage(Origin, nullptr, Origin.CurrentFile, Url, make);
  } catch (...) {
    return {};
  }
}

// "name/rest": the component "name" of Owner and the rest after the "/".
vcl::TComponent* NamedComponent(const vcl::TComponent* Owner, std::u16string_view Path,
                                std::u16string_view& Rest) {
  const size_t slash = Path.find(u'/');
  Rest = slash == std::u16string_view::npos ? std::u16string_view() : Path.substr(slash + 1);
  return Owner ? Owner->FindComponent(String(Path.substr(0, slash))) : nullptr;
}

}  // namespace

String THtPanel::DoGetUrl(THtDocument* Sender, const String& Url, TElement* Element) {
  String result;
  try {
    const THtDocument* doc = Sender ? Sender : FDoc.get();
    int32_t index = 0;
    if (fImageList && doc && rtl::TryStrToInt(Url, index)) return doc->ImageListItem(fImageList, index);
    if (ComponentState().Contains(vcl::csDesigning) && std::u16string_view(Url).starts_with(kFormPrefix)) {
      try {
        std::u16string_view rest;
        const vcl::TComponent* form =
            NamedComponent(&vcl::Application(), std::u16string_view(Url).substr(kFormPrefix.size()), rest);
        const auto* list = dynamic_cast<vcl::TCustomImageList*>(NamedComponent(form, rest, rest));
        return list && doc ? doc->ImageListItem(list, rtl::StrToInt(rest)) : String();
      } catch (...) {
        // Tried as any other URL below.
      }
    }
    if (OnGetURL) return OnGetURL(Sender, Url, Element);
    result = HtGlobal()->GetURL(Sender, Url, Element);
    if (!result.empty()) return result;
    const String base = BaseLocation(Sender, fCurrentFile);
    if (IsWebName(Url) || IsWebName(base))
      return MayFetch(*fOrigin->load()) ? InetClient().Get(WebUrl(base, Url)) : String();
    result = HasOwnOrigin(Sender) ? HtReadLocalUrl(*Sender, Url)
                                  : HtReadLocalUrl(fCurrentFile, fLocalFileRoot, Url);
  } catch (...) {
    // The answer stays as far as it was set.
  }
  return result;
}

rtl::TBytes THtPanel::DoGetImage(THtDocument* Sender, const String& Url, TElement* Element) {
  if (OnGetImage) return OnGetImage(Sender, Url, Element);
  return DefaultGetImage(Sender, Url, Element);
}

rtl::TBytes THtPanel::DefaultGetImage(THtDocument* Sender, const String& Url, TElement* Element) {
  try {
    const THtDocument* doc = Sender ? Sender : FDoc.get();
    int32_t index = 0;
    if (fImageList && doc && rtl::TryStrToInt(Url, index))
      return doc->ImageListItemtoBytes(fImageList, index);
    const String base = BaseLocation(Sender, fCurrentFile);
    if (!IsWebName(Url) && !IsWebName(base) && std::u16string_view(Url).starts_with(kFormPrefix)) {
      std::u16string_view rest;
      vcl::TComponent* component =
          NamedComponent(Owner(), std::u16string_view(Url).substr(kFormPrefix.size()), rest);
      if (auto* image = dynamic_cast<vcl::TImage*>(component)) {
        const vcl::TGraphic* graphic = image->Picture().Graphic();
        return graphic ? graphic->SaveToBytes() : rtl::TBytes();
      }
      const auto* list = dynamic_cast<vcl::TCustomImageList*>(component);
      return list && doc ? doc->ImageListItemtoBytes(list, rtl::StrToInt(rest)) : rtl::TBytes();
    }
    return WebOrLocalImage(*fOrigin->load(), Sender, base, Url,
                           [this]() -> THtInetClient& { return InetClient(); });
  } catch (...) {
    return {};
  }
}

TGetImageEvent THtPanel::ThreadAwareImageAnswer() {
  return [this, ui = fUIThread, alive = AliveToken(), origin = fOrigin](
             THtDocument* Sender, const String& Url, TElement* Element) -> rtl::TBytes {
    if (std::this_thread::get_id() != ui) return BackgroundImage(*origin->load(), Sender, Url, Element);
    return alive.expired() ? rtl::TBytes() : DoGetImage(Sender, Url, Element);
  };
}

void THtPanel::RefreshOrigin() {
  fOrigin->store(std::make_shared<const THtPanelOrigin>(
      THtPanelOrigin{fCurrentFile, fLocalFileRoot, fWebLoading, ComponentState().Contains(vcl::csDesigning),
                     fImageList != nullptr, OnGetImage}));
}

THtInetClient& THtPanel::InetClient() {
  if (!fInetClient) fInetClient = MakeWebClient();
  return *fInetClient;
}

void THtPanel::SetCurrentFile(const String& Value) {
  fCurrentFile = Value;
  RefreshOrigin();
}

void THtPanel::SetLocalFileRoot(const String& Value) {
  fLocalFileRoot = Value;
  RefreshOrigin();
}

void THtPanel::SetImages(vcl::TImageList* Value) {
  fImageList = Value;
  RefreshOrigin();
}

void THtPanel::SetWebLoading(bool Value) {
  fWebLoading = Value;
  RefreshOrigin();
}

}  // namespace vexo
