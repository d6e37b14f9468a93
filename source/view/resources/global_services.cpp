// The process-wide services object and the unit lock that guards making and replacing it.
#include "vexo/view/resources/global_services.h"

#include <utility>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/resources/image_loader.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/win/system.h"
#include "view/resources/global_services_unit.h"
#include "view/resources/url_resolver.h"

namespace vexo {
namespace {

struct TServicesUnit {
  // Re-entrant: THtGlobal's constructor installs itself while HtGlobal holds it.
  rtl::TCriticalSection Lock;
  bool Ready = false;
  rtl::TRefPtr<IHtGlobal> Global;
};

// Never destroyed by a static destructor: the view's finalization, which may run after those,
// still reaches it.
TServicesUnit& ServicesUnit() {
  static TServicesUnit& unit = *new TServicesUnit;
  return unit;
}

// Callers hold the unit lock, as Ready is a plain bool.
void AssertReady() {
  if (!ServicesUnit().Ready) throw rtl::Exception(u"Assertion failure");
}

// Joins the lines from index From on: for a, b, c and From 1 the result is b and c with one line
// break between them. From equal to the count gives an empty text.
String JoinedLines(const rtl::TStrings& Lines, int32_t From) {
  String text;
  for (int32_t i = From; i < Lines.Count(); ++i) {
    if (i > From) text += u'\n';
    text += Lines.Get(i);
  }
  return text;
}

}  // namespace

THtGlobal::THtGlobal() : fScriptAdapterClass(&THtScriptAdapter::StaticClass()) {
  const std::lock_guard lock(ServicesUnit().Lock);
  if (ServicesUnit().Global) throw rtl::Exception(u"Only single instance of THtGlobal is allowed");
  // The unit's reference keeps the object alive, which is why HtGlobal can create one without
  // storing the pointer.
  ServicesUnit().Global = rtl::TRefPtr<IHtGlobal>(this);
}

THtGlobal::~THtGlobal() = default;

CHtScriptAdapter THtGlobal::GetScriptAdapterClass() {
  const std::lock_guard lock(fLock);
  return fScriptAdapterClass;
}

void THtGlobal::SetScriptAdapterClass(CHtScriptAdapter Value) {
  const std::lock_guard lock(fLock);
  fScriptAdapterClass = Value;
}

// Hands out a copy, so that GetURL can run the host's handler without holding fLock.
TGetUrlEvent THtGlobal::GetOnGetUrl() {
  const std::lock_guard lock(fLock);
  return fOnGetUrl;
}

void THtGlobal::SetOnGetUrl(TGetUrlEvent Value) {
  const std::lock_guard lock(fLock);
  fOnGetUrl = std::move(Value);
}

void THtGlobal::SetStyles(const rtl::TStrings& Value) {
  const std::lock_guard lock(fLock);
  fStyles.Assign(Value);
  // Documents that hold the old sheet keep it; only this object lets go, and the next StyleSheet
  // call parses all lines afresh.
  fStyleSheet.reset();
  fParsedLines = 0;
}

String THtGlobal::GetURL(THtDocument* Sender, const String& Url, TElement* Element) {
  // A handler that is set has the last word: even its empty answer is returned, without trying
  // HtResolveUrlText.
  if (const TGetUrlEvent reader = GetOnGetUrl()) return reader(Sender, Url, Element);
  return HtResolveUrlText(Sender, Url);
}

void THtGlobal::LoadImage(THtDocument* Doc, const String& Url, THtImage* Image) {
  HtImageLoader().LoadImage(Url, Doc, Image);
}

void THtGlobal::UnsubscribeLoads(THtDocument* Doc) {
  // Asks for an existing loader only, so that a document going away does not start the thread just
  // to leave it.
  if (THtImageLoader* loader = HtExistingImageLoader()) loader->Unsubscribe(Doc);
}

// A sheet some document holds is never parsed into again: new lines then make a new sheet.
std::shared_ptr<const TCSSStyleSheet> THtGlobal::StyleSheet() {
  const std::lock_guard lock(fLock);
  const int32_t count = fStyles.Count();
  if (!fStyleSheet || count < fParsedLines || (count > fParsedLines && fStyleSheet.use_count() > 1)) {
    fStyleSheet = std::make_shared<TCSSStyleSheet>();
    fParsedLines = 0;
  }
  if (count > fParsedLines) fStyleSheet->Parse(JoinedLines(fStyles, fParsedLines));
  fParsedLines = count;
  return fStyleSheet;
}

// Needs fLock held and Name in lower case, as names are stored. The pointer belongs to fSources
// and is good only while the lock is held.
THtVirtualImageSource* THtGlobal::FindSource(const String& Name) {
  for (const TSource& source : fSources)
    if (source.Name == Name) return source.Source.get();
  return nullptr;
}

bool THtGlobal::IsVirtualImage(const String& Url) {
  const std::lock_guard lock(fLock);
  return FindSource(rtl::LowerCase(Url.substr(0, Url.find(u'/')))) != nullptr;
}

bool THtGlobal::GetImage(const String& URL, rtl::TBytes& ImageData) {
  const size_t slash = URL.find(u'/');
  // Only the first slash divides: "_resource/icons/a.png" asks the source "_resource" for
  // "icons/a.png". Without a slash the whole URL is the name and the rest is empty.
  const String rest = slash == String::npos ? String() : URL.substr(slash + 1);
  const std::lock_guard lock(fLock);
  THtVirtualImageSource* source = FindSource(rtl::LowerCase(URL.substr(0, slash)));
  // The source is called under fLock, so RegisterVirtualImageSource cannot destroy it in the
  // middle of a read.
  return source && source->GetImage(rest, ImageData);
}

void THtGlobal::RegisterVirtualImageSource(const String& SourceName,
                                           std::unique_ptr<THtVirtualImageSource> Source) {
  const String name = rtl::LowerCase(SourceName);
  const std::lock_guard lock(fLock);
  // A later registration replaces an earlier one of the same name, whatever the case of its
  // letters.
  std::erase_if(fSources, [&name](const TSource& source) { return source.Name == name; });
  fSources.push_back({name, std::move(Source)});
}

rtl::TRefPtr<IHtGlobal> HtGlobal() {
  const std::lock_guard lock(ServicesUnit().Lock);
  AssertReady();
  if (!ServicesUnit().Global) new THtGlobal();
  return ServicesUnit().Global;
}

// Installing a null reference is allowed: the next HtGlobal call then makes a default THtGlobal.
void InstallHtGlobal(rtl::TRefPtr<IHtGlobal> Global) {
  {
    const std::lock_guard lock(ServicesUnit().Lock);
    AssertReady();
    std::swap(ServicesUnit().Global, Global);
  }
  // The replaced object goes outside the lock: its sources may call anything.
}

uint32_t RealColor(int32_t Color) {
  // A negative value carries a system colour index in its low byte: 0xFF00000F, negative as an
  // int32_t, asks for index 15. Other values are taken as the colour itself.
  return ColorRefToARGB(Color < 0 ? win::GetSysColor(Color & 0xFF) : static_cast<uint32_t>(Color));
}

namespace detail {

void InitializeGlobalServices() {
  {
    const std::lock_guard lock(ServicesUnit().Lock);
    // Must be set before the HtGlobal call below, which throws while the unit is not ready.
    ServicesUnit().Ready = true;
  }
  HtGlobal()->RegisterVirtualImageSource(u"_resource", std::make_unique<THtVirtualImageRes>());
}

void FinalizeGlobalServices() {
  // Declared before the lock, so the services object is released after the lock is.
  rtl::TRefPtr<IHtGlobal> global;
  const std::lock_guard lock(ServicesUnit().Lock);
  std::swap(ServicesUnit().Global, global);
  ServicesUnit().Ready = false;
}

}  // namespace detail
}  // namespace vexo
