/*
 * Keeps the table of template functions, which the first registration creates and
 * FinalizeTemplates deletes.
 */
#include "vexo/core/template/template_functions.h"

#include <memory>
#include <utility>

#include "core/unit_init.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

// Null before the first registration and again after FinalizeTemplates.
THtObjectDictionary* HtTemplateFunctions = nullptr;

namespace {

constexpr int32_t kTemplateFunctionsCapacity = 16;

}  // namespace

// The lowercased name is the dictionary key, found through NameOffset; Caption keeps the spelling
// given.
THtTemplateFunctionContainer::THtTemplateFunctionContainer(const String& AName, THtTemplateFunction AFunction)
    : Name(rtl::AnsiLowerCase(AName)), F(std::move(AFunction)), Caption(AName) {}

void RegisterHtTemplateFunction(const String& AName, THtTemplateFunction AFunction) {
  if (!HtTemplateFunctions)
    HtTemplateFunctions =
        new THtObjectDictionary(kTemplateFunctionsCapacity, true, THtTemplateFunctionContainer::NameOffset());
  auto Container = std::make_unique<THtTemplateFunctionContainer>(AName, std::move(AFunction));
  // The container is let go only once the table has taken it, so an exception here still frees it.
  HtTemplateFunctions->AddObject(Container.get());
  Container.release();
}

namespace detail {

void InitializeTemplates() {
  RegisterHtTemplateBuiltins();
}

void FinalizeTemplates() {
  delete HtTemplateFunctions;
  // With the pointer null, a later registration builds a new table instead of using the deleted
  // one.
  HtTemplateFunctions = nullptr;
}

}  // namespace detail
}  // namespace vexo
