/*
 * Maps tag names to node classes for look-ups from several threads. GetElementClass asks a
 * one-entry cache of its own thread, then the dictionary under a shared lock, then the class
 * registered for "*" and last the default class. Each registration or change of default gives the
 * table a new generation number, which outdates the cached answers taken from it.
 */
#include "vexo/core/tree/element_classes.h"

#include <memory>
#include <mutex>

#include "core/base/lower_case.h"

namespace vexo {
namespace {

constexpr int32_t kElementClassesCapacity = 32;

// The last look-up on this thread, of whichever table it asked.
struct TElementClassesCache {
  uint64_t Generation = 0;  // never issued
  String Tag;
  const THtmlNodeClass* Class = nullptr;
};

thread_local TElementClassesCache tElementClassesCache;

// Numbers are shared by all tables and start at 1. An entry from another table therefore can't
// match, nor can a fresh cache with its 0.
uint64_t ElementClassesNewGeneration() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

TElementClasses::TElementClasses()
    : THtObjectDictionary(kElementClassesCapacity, true, HtClassFieldOffset(&THtElementClassContainer::Tag)),
      fDefaultClass(&THtmlNode::StaticClass()),
      fGeneration(ElementClassesNewGeneration()) {}

const THtmlNodeClass* TElementClasses::GetElementClass(const String& Tag) {
  if (Tag.empty()) return fEmpty.load();
  TElementClassesCache& cache = tElementClassesCache;
  // Compares the tag as spelled, which saves lowering it on a hit.
  if (cache.Class && cache.Generation == fGeneration.load() && cache.Tag == Tag) return cache.Class;
  String key = Tag;
  vLower(key);
  std::shared_lock lock(fLock);
  // Read under the same lock as the class. If the table changes after the unlock, the entry
  // carries the old number and the next call looks again.
  const uint64_t generation = fGeneration.load();
  const THtmlNodeClass* result = nullptr;
  if (rtl::TObject* entry = Get(key)) {
    result = static_cast<THtElementClassContainer*>(entry)->ElementClass;
  } else {
    result = fAsterisk.load();
    if (!result) result = fDefaultClass.load();
  }
  lock.unlock();
  cache.Generation = generation;
  cache.Tag = Tag;
  cache.Class = result;
  return result;
}

void TElementClasses::RegisterElementClass(const String& Tag, const THtmlNodeClass* ElementClass) {
  String key = Tag;
  vLower(key);
  auto container = std::make_unique<THtElementClassContainer>(key, ElementClass);
  std::unique_lock lock(fLock);
  AddObject(container.get());
  // Given up only after AddObject has succeeded; if that throws, the container is still freed
  // here.
  container.release();
  if (key == u"*") fAsterisk.store(ElementClass);
  if (key.empty()) fEmpty.store(ElementClass);
  Changed();
}

void TElementClasses::SetDefaultClass(const THtmlNodeClass* Value) {
  std::unique_lock lock(fLock);
  fDefaultClass.store(Value);
  Changed();
}

String TElementClasses::CachedTag() const {
  const TElementClassesCache& cache = tElementClassesCache;
  return cache.Generation == fGeneration.load() ? cache.Tag : String();
}

const THtmlNodeClass* TElementClasses::CachedClass() const {
  const TElementClassesCache& cache = tElementClassesCache;
  return cache.Generation == fGeneration.load() ? cache.Class : nullptr;
}

// Both callers hold the exclusive lock, so a look-up under the shared lock can't pair an old class
// with the new number.
void TElementClasses::Changed() {
  fGeneration.store(ElementClassesNewGeneration());
}

}  // namespace vexo
