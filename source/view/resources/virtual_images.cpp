// The "_resource" image source over the process-wide table of module resources.
#include "vexo/view/resources/virtual_images.h"

#include <mutex>
#include <utility>
#include <vector>

#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// The type a name without ":" reads: bitmaps.
constexpr std::u16string_view kBitmapType = u"2";

struct TModuleResource {
  String Name;
  String Type;
  rtl::TBytes Bytes;
};

// Lock guards Entries. Find does not take it, so the caller must hold it for the search and for as
// long as it uses the returned pointer, which a later push_back may invalidate.
struct TModuleResources {
  std::mutex Lock;
  std::vector<TModuleResource> Entries;

  TModuleResource* Find(std::u16string_view Name, std::u16string_view Type) {
    for (TModuleResource& entry : Entries)
      if (rtl::SameText(entry.Name, Name) && rtl::SameText(entry.Type, Type)) return &entry;
    return nullptr;
  }
};

TModuleResources& ModuleResources() {
  // Built on first use, so registering from another file's static initializer works whatever the
  // initialization order.
  static TModuleResources resources;
  return resources;
}

}  // namespace

bool THtVirtualImageRes::GetImage(const String& URL, rtl::TBytes& ImageData) {
  const size_t colon = URL.find(u':');
  const std::u16string_view url(URL);
  // Split at the first colon: "LOGO:PNG" gives LOGO and PNG, "A:B:C" gives A and B:C. Without a
  // colon the count is npos and the whole text is the name.
  const std::u16string_view name = url.substr(0, colon);
  const std::u16string_view type = colon == String::npos ? kBitmapType : url.substr(colon + 1);
  return HtFindModuleResource(String(name), String(type), ImageData);
}

bool HtFindModuleResource(const String& Name, const String& Type, rtl::TBytes& Bytes) {
  TModuleResources& resources = ModuleResources();
  const std::lock_guard lock(resources.Lock);
  const TModuleResource* entry = resources.Find(Name, Type);
  if (!entry) return false;
  // Copied under the lock, so a later registration cannot change what the caller got.
  Bytes = entry->Bytes;
  return true;
}

void HtRegisterModuleResource(const String& Name, const String& Type, rtl::TBytes Bytes) {
  TModuleResources& resources = ModuleResources();
  const std::lock_guard lock(resources.Lock);
  // Replacing a match keeps each name and type pair unique, ignoring case; the last registration
  // wins.
  if (TModuleResource* entry = resources.Find(Name, Type))
    entry->Bytes = std::move(Bytes);
  else
    resources.Entries.push_back({Name, Type, std::move(Bytes)});
}

}  // namespace vexo
