/*
 * Maps class names to the factories that make controls, in one list for the whole process.
 * Registering, removing and finding all take the same lock, and a look-up returns a copy, so the
 * caller can run the factory after the lock is released. Entries hold the class by address, so a
 * class must outlive its entry.
 */
#include "vexo/view/replaced/control_classes.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

struct TControlClassList {
  std::mutex Lock;
  std::vector<THtControlClass> Classes;
};

// Lives for the process: look-ups may come from any thread until the very end.
TControlClassList& List() {
  static auto* list = new TControlClassList;
  return *list;
}

}  // namespace

void HtRegisterControlClass(const rtl::TMetaClass& Class, THtControlFactory Factory) {
  TControlClassList& list = List();
  const std::lock_guard lock(list.Lock);
  // Registering a class again replaces its factory in place, so a class has one entry at most.
  for (THtControlClass& entry : list.Classes)
    if (entry.Class == &Class) {
      entry.Factory = Factory;
      return;
    }
  list.Classes.push_back({&Class, Factory});
}

void HtUnregisterControlClass(const rtl::TMetaClass& Class) {
  TControlClassList& list = List();
  const std::lock_guard lock(list.Lock);
  std::erase_if(list.Classes, [&Class](const THtControlClass& entry) { return entry.Class == &Class; });
}

std::optional<THtControlClass> HtFindControlClass(const String& Name) {
  TControlClassList& list = List();
  const std::lock_guard lock(list.Lock);
  // When two registered classes share a name, the one registered first is found.
  for (const THtControlClass& entry : list.Classes)
    if (rtl::SameText(entry.Class->ClassName(), Name)) return entry;
  return std::nullopt;
}

}  // namespace vexo
