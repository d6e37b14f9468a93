#include "vexo/view/element/element_registry.h"

#include <mutex>

#include "vexo/core/tree/element_classes.h"
#include "vexo/view/element/element.h"
#include "vexo/view/replaced/control_element.h"
#include "vexo/view/replaced/iframe_element.h"
#include "vexo/view/replaced/image_element.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "vexo/view/text/text_element.h"
#include "view/initialization.h"

namespace vexo {
namespace {

struct TBuiltinElementClass {
  const char16_t* Tag;
  const TElementClass& (*Class)();
};

// In registration order; later element kinds add their rows where they belong.
constexpr TBuiltinElementClass kBuiltinElementClasses[] = {
    {u"", &TTextElement::StaticClass},
    {u"br", &TTextElement::StaticClass},
    {u"img", &TImageElement::StaticClass},
    {u"iframe", &TIFrameElement::StaticClass},
    {u"control", &TControlElement::StaticClass},
    {u"table", &TTableElement::StaticClass},
    {u"tr", &TTableRow::StaticClass},
    {u"td", &TTableCell::StaticClass},
    {u"th", &TTableCell::StaticClass},
    {u"*", &TElement::StaticClass},
};

std::once_flag gRegistryMade;
// Lives for the process: look-ups may come from any thread until the very end.
TElementClasses* gRegistry = nullptr;

// Every entry is an element class, so its answers are element classes too.
TElementClasses& ElementRegistry() {
  std::call_once(gRegistryMade, [] {
    auto* registry = new TElementClasses;
    registry->SetDefaultClass(&TElement::StaticClass());
    for (const TBuiltinElementClass& builtin : kBuiltinElementClasses)
      registry->RegisterElementClass(builtin.Tag, &builtin.Class());
    gRegistry = registry;
  });
  return *gRegistry;
}

}  // namespace

void HtRegisterElementClass(const String& Tag, const TElementClass* ElementClass) {
  ElementRegistry().RegisterElementClass(Tag, ElementClass);
}

const TElementClass* HtGetElementClass(const String& Tag) {
  return static_cast<const TElementClass*>(ElementRegistry().GetElementClass(Tag));
}

namespace detail {

void InitializeElementRegistry() {
  ElementRegistry();
}

}  // namespace detail
}  // namespace vexo
