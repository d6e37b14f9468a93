// Blocks for the many small objects that one build makes together, such as the nodes of a parsed
// page: while a TArenaScope lives on a thread, ArenaAllocate carves them out of large chunks owned
// by that thread, so the system allocator is called once per chunk rather than once per object.
//
// A block stays valid until ArenaFree, whatever happens to the scope or the thread that made it:
// every chunk counts its live blocks and goes back to the system with the last one, and blocks may
// be freed on any thread. The space of a freed block is reused only once its whole chunk is free,
// so objects that come and go one by one should be made outside a scope, where ArenaAllocate takes
// each block from the heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexo/rtl/export.h"

namespace vexo::rtl {

// Scopes nest; the thread's chunks serve while at least one is open.
class VEXO_RTL_API TArenaScope {
 public:
  TArenaScope();
  ~TArenaScope();
  TArenaScope(const TArenaScope&) = delete;
  TArenaScope& operator=(const TArenaScope&) = delete;
};

// A block of Size bytes aligned for any fundamental type; raises std::bad_alloc when out of memory.
VEXO_RTL_API void* ArenaAllocate(size_t Size);
// Block from ArenaAllocate, or null.
VEXO_RTL_API void ArenaFree(void* Block) noexcept;
// Free chunks are kept, a few megabytes at most, for the next build on any thread; this gives
// them back to the system.
VEXO_RTL_API void ArenaTrim();

// A class whose instances come from ArenaAllocate derives from this (its own and its
// descendants' new and delete then go through the arena).
class TArenaObject {
 public:
  static void* operator new(size_t Size) { return ArenaAllocate(Size); }
  static void operator delete(void* Block) noexcept { ArenaFree(Block); }
};

// The standard allocator interface on ArenaAllocate, for containers that belong to arena objects.
template <class T>
struct TArenaAllocator {
  using value_type = T;

  TArenaAllocator() = default;
  template <class U>
  TArenaAllocator(const TArenaAllocator<U>&) noexcept {}

  T* allocate(size_t Count) { return static_cast<T*>(ArenaAllocate(Count * sizeof(T))); }
  void deallocate(T* Block, size_t) noexcept { ArenaFree(Block); }

  template <class U>
  friend bool operator==(const TArenaAllocator&, const TArenaAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace vexo::rtl
