// A CSS-selector query parsed once: the selectors of its first rule.
#pragma once

#include <memory>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_section.h"

namespace vexo {

class VEXO_CORE_API TJQueryProcessor : public rtl::TObject {
 public:
  // Parses Query as the selector of an empty rule; text that gives no rule leaves Section empty.
  // Never raises: a query the parser rejects is one without a rule.
  explicit TJQueryProcessor(const String& Query);
  ~TJQueryProcessor() override;

  // From the document root; never set by a query.
  bool Root = false;
  String Value;
  std::unique_ptr<TCSSSection> Section;
};

}  // namespace vexo
