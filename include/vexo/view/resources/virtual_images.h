// Virtual image sources: URLs of the form "source/rest" whose bytes come from a registered object
// instead of a file or the host. "_resource" serves the resources the program registered at
// start-up.
#pragma once

#include <string>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtVirtualImageSource : public rtl::TObject {
 public:
  // The bytes URL (the part after the source name) names; false when the source has none.
  virtual bool GetImage(const String& URL, rtl::TBytes& ImageData) = 0;
};

// Resources by name and type. "name:type" reads the resource of that type; a name without ":" the
// bitmap resource ("2") of that whole name. Names and types compare ignoring ASCII case.
class VEXO_VIEW_API THtVirtualImageRes : public THtVirtualImageSource {
 public:
  bool GetImage(const String& URL, rtl::TBytes& ImageData) override;
};

// Adds a resource to the process-wide table (replacing one of the same name and type); thread-safe.
VEXO_VIEW_API void HtRegisterModuleResource(const String& Name, const String& Type, rtl::TBytes Bytes);
// The bytes of the resource Name of Type (compared ignoring ASCII case); false when there is none.
VEXO_VIEW_API bool HtFindModuleResource(const String& Name, const String& Type, rtl::TBytes& Bytes);

}  // namespace vexo
