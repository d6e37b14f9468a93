// The table that tells the tree builder which node class to create for a tag.
#pragma once

#include <atomic>
#include <cstdint>
#include <shared_mutex>

#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/export.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

class VEXO_CORE_API THtElementClassContainer : public rtl::TObject {
 public:
  THtElementClassContainer(const String& ATag, const THtmlNodeClass* C) : Tag(ATag), ElementClass(C) {}

  String Tag;
  const THtmlNodeClass* ElementClass;
};

// Tags (stored lower case) to node classes; owns its containers. Independent trees are built on
// several threads at once and all ask one table, so look-ups may run on any thread at any time:
// the entries are read under a shared lock, changed only through RegisterElementClass and
// SetDefaultClass under an exclusive one, and the one-entry cache is kept per thread. Change the
// entries through those two only.
class VEXO_CORE_API TElementClasses : public THtObjectDictionary {
 public:
  TElementClasses();

  // Empty for the empty tag; the exact tag's last answer on this thread; else the entry of the
  // ASCII-lower-cased tag, else Asterisk, else DefaultClass.
  const THtmlNodeClass* GetElementClass(const String& Tag);
  // Lower-cases Tag and stores or replaces its entry; "*" also sets Asterisk and "" sets Empty.
  // Every thread's cache is emptied.
  void RegisterElementClass(const String& Tag, const THtmlNodeClass* ElementClass);
  void SetDefaultClass(const THtmlNodeClass* Value);

  // The class of every tag that has no entry; null until "*" is registered.
  const THtmlNodeClass* Asterisk() const { return fAsterisk.load(); }
  // The class of text nodes; null until "" is registered.
  const THtmlNodeClass* Empty() const { return fEmpty.load(); }
  // Used when neither an entry nor Asterisk exists; THtmlNode from creation.
  const THtmlNodeClass* DefaultClass() const { return fDefaultClass.load(); }
  // This thread's last tag and answer; empty and null once a registration emptied the cache.
  String CachedTag() const;
  const THtmlNodeClass* CachedClass() const;

 private:
  void Changed();

  mutable std::shared_mutex fLock;
  std::atomic<const THtmlNodeClass*> fAsterisk{nullptr};
  std::atomic<const THtmlNodeClass*> fEmpty{nullptr};
  std::atomic<const THtmlNodeClass*> fDefaultClass;
  // Unique across all tables of the process and renewed by every change: a thread's cache holds
  // the generation its answer was found in and is valid while that is still current.
  std::atomic<uint64_t> fGeneration;
};

}  // namespace vexo
