#include "vexo/rtl/arena.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXO_ARENA_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEXO_ARENA_ASAN
#endif

#if defined(VEXO_ARENA_ASAN)
#include <sanitizer/asan_interface.h>
#define VEXO_ARENA_POISON(Address, Size) ASAN_POISON_MEMORY_REGION(Address, Size)
#define VEXO_ARENA_UNPOISON(Address, Size) ASAN_UNPOISON_MEMORY_REGION(Address, Size)
#else
#define VEXO_ARENA_POISON(Address, Size) ((void)(Address), (void)(Size))
#define VEXO_ARENA_UNPOISON(Address, Size) ((void)(Address), (void)(Size))
#endif

namespace vexo::rtl {

namespace {

constexpr size_t kBlockAlignment = 16;
// Below the heap's own mmap threshold, so a chunk is one plain heap block.
constexpr size_t kChunkBytes = 64 * 1024;
// Larger blocks come from the heap, so that a chunk is never mostly one block.
constexpr size_t kLargestChunkBlock = 2048;
// Blocks up to this step (size plus header, rounded) freed on their own thread while their chunk
// is still current wait there for the next block of the same step: a container that grows leaves
// its earlier storage to the next one of its kind instead of to nobody.
constexpr size_t kLargestRecycledStep = 512;
// A chunk's live count carries this while its thread still hands out blocks from it, so that
// frees on other threads never see it reach zero early.
constexpr int64_t kOwnerShare = int64_t{1} << 62;

// Before each block: where its chunk starts, as a distance back from the block (0 for a block
// of its own on the heap), and its size, for the address sanitizer's bookkeeping.
struct TArenaBlockHeader {
  uint32_t ChunkDistance;
  uint32_t Size;
};
static_assert(sizeof(TArenaBlockHeader) == 8);

struct alignas(kBlockAlignment) TArenaChunk {
  std::atomic<int64_t> Live{kOwnerShare};
  // Blocks handed out and not kept for reuse, read and written by the owning thread only.
  int64_t Handed = 0;
};

struct TArenaFreeBlock {
  TArenaFreeBlock* Next;
};
// Blocks start 16-aligned with their header just before them.
constexpr size_t kFirstBlockOffset = sizeof(TArenaChunk) + kBlockAlignment;

size_t ArenaRoundUp(size_t Size) {
  return (Size + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
}

TArenaBlockHeader& ArenaHeaderOf(void* Block) {
  return *reinterpret_cast<TArenaBlockHeader*>(static_cast<char*>(Block) - sizeof(TArenaBlockHeader));
}

// Free chunks kept for the next ones any thread takes, up to a few megabytes: a page parsed after
// another one was freed finds its memory mapped already.
class TSpareChunks {
 public:
  TSpareChunks() { fChunks.reserve(kMostSpareChunks); }

  void* Take() {
    {
      const std::lock_guard<std::mutex> guard(fLock);
      if (!fChunks.empty()) {
        void* chunk = fChunks.back();
        fChunks.pop_back();
        return chunk;
      }
    }
    return ::operator new(kChunkBytes);
  }

  void Trim() {
    std::vector<void*> chunks;
    {
      const std::lock_guard<std::mutex> guard(fLock);
      chunks.swap(fChunks);
      fChunks.reserve(kMostSpareChunks);
    }
    for (void* chunk : chunks)
      ::operator delete(chunk);
  }

  void Give(void* Chunk) {
    {
      const std::lock_guard<std::mutex> guard(fLock);
      if (fChunks.size() < kMostSpareChunks) {
        fChunks.push_back(Chunk);
        return;
      }
    }
    ::operator delete(Chunk);
  }

 private:
  static constexpr size_t kMostSpareChunks = 64;
  std::mutex fLock;
  std::vector<void*> fChunks;
};

// Chunks may go back after static destruction began (a tree freed by another static's destructor):
// the spares are never destroyed.
TSpareChunks& SpareChunks() {
  static auto* spares = new TSpareChunks;
  return *spares;
}

void ArenaDropChunk(TArenaChunk* Chunk) {
  Chunk->~TArenaChunk();
  VEXO_ARENA_UNPOISON(Chunk, kChunkBytes);
  SpareChunks().Give(Chunk);
}

// The owner gives up its share: the chunk goes when no block of it is live any more.
void ArenaRetireChunk(TArenaChunk* Chunk) {
  const int64_t share = kOwnerShare - Chunk->Handed;
  if (Chunk->Live.fetch_sub(share, std::memory_order_acq_rel) == share) ArenaDropChunk(Chunk);
}

void RegisterThreadRelease();

// The chunk a thread hands blocks out from, and the scopes open on it. Trivially destructible, so
// that reaching it costs no initialization check: TThreadArenaRelease gives its chunk up.
class TThreadArena {
 public:
  int32_t Scopes = 0;

  void Release() {
    if (fChunk) ArenaRetireChunk(fChunk);
    fChunk = nullptr;
    fNext = fEnd = nullptr;
    fFree.fill(nullptr);
  }

  void* Allocate(size_t Size) {
    const size_t step = ArenaRoundUp(Size + sizeof(TArenaBlockHeader));
    char* block;
    if (step <= kLargestRecycledStep && fFree[step / kBlockAlignment]) {
      TArenaFreeBlock* kept = fFree[step / kBlockAlignment];
      block = reinterpret_cast<char*>(kept);
      VEXO_ARENA_UNPOISON(block, sizeof(TArenaFreeBlock));
      fFree[step / kBlockAlignment] = kept->Next;
    } else {
      if (static_cast<size_t>(fEnd - fNext) < step) NextChunk();
      block = fNext;
      fNext += step;
    }
    ++fChunk->Handed;
    VEXO_ARENA_POISON(block, step - sizeof(TArenaBlockHeader));
    VEXO_ARENA_UNPOISON(block - sizeof(TArenaBlockHeader), Size + sizeof(TArenaBlockHeader));
    ArenaHeaderOf(block) = {static_cast<uint32_t>(block - reinterpret_cast<char*>(fChunk)),
                            static_cast<uint32_t>(Size)};
    return block;
  }

  // Keeps a freed block of the current chunk for reuse; false for any other block.
  bool Recycle(char* Block, const TArenaChunk* Chunk, const TArenaBlockHeader& Header) {
    const size_t step = ArenaRoundUp(Header.Size + sizeof(TArenaBlockHeader));
    if (Chunk != fChunk || step > kLargestRecycledStep) return false;
    VEXO_ARENA_UNPOISON(Block, sizeof(TArenaFreeBlock));
    auto* kept = reinterpret_cast<TArenaFreeBlock*>(Block);
    kept->Next = fFree[step / kBlockAlignment];
    fFree[step / kBlockAlignment] = kept;
    --fChunk->Handed;
    VEXO_ARENA_POISON(Block - sizeof(TArenaBlockHeader), step);
    return true;
  }

 private:
  // Starts over in the current chunk when every block of it has been freed, else takes a new one.
  void NextChunk() {
    if (fChunk && fChunk->Live.load(std::memory_order_acquire) == kOwnerShare - fChunk->Handed) {
      fChunk->Live.store(kOwnerShare, std::memory_order_relaxed);
      fChunk->Handed = 0;
    } else {
      RegisterThreadRelease();
      auto* chunk = new (SpareChunks().Take()) TArenaChunk;
      if (fChunk) ArenaRetireChunk(fChunk);
      fChunk = chunk;
      VEXO_ARENA_POISON(reinterpret_cast<char*>(chunk) + sizeof(TArenaChunk),
                        kChunkBytes - sizeof(TArenaChunk));
    }
    fFree.fill(nullptr);
    fNext = reinterpret_cast<char*>(fChunk) + kFirstBlockOffset;
    fEnd = reinterpret_cast<char*>(fChunk) + kChunkBytes + sizeof(TArenaBlockHeader);
  }

  TArenaChunk* fChunk = nullptr;
  // Kept blocks of the current chunk by step, in units of the alignment.
  std::array<TArenaFreeBlock*, kLargestRecycledStep / kBlockAlignment + 1> fFree{};
  char* fNext = nullptr;  // where the next block starts
  char* fEnd = nullptr;   // the end of the chunk, plus the header room a block start always needs
};

// Every allocation reads it: the initial-exec model spares the call that a library's thread
// variables otherwise cost.
__attribute__((tls_model("initial-exec"))) constinit thread_local TThreadArena ThreadArena;

// Gives the thread's chunk up when the thread ends.
struct TThreadArenaRelease {
  ~TThreadArenaRelease() { ThreadArena.Release(); }
};

thread_local TThreadArenaRelease ThreadArenaRelease;

// Reaching the release object once on a thread registers its destructor there.
void RegisterThreadRelease() {
  TThreadArenaRelease* volatile reached = &ThreadArenaRelease;
  (void)reached;
}

void* ArenaAllocateOnHeap(size_t Size) {
  if (Size > SIZE_MAX - kBlockAlignment) throw std::bad_alloc();
  char* block = static_cast<char*>(::operator new(Size + kBlockAlignment)) + kBlockAlignment;
  ArenaHeaderOf(block) = {0, 0};
  return block;
}

}  // namespace

TArenaScope::TArenaScope() {
  ++ThreadArena.Scopes;
}

TArenaScope::~TArenaScope() {
  --ThreadArena.Scopes;
}

void* ArenaAllocate(size_t Size) {
  TThreadArena& arena = ThreadArena;
  if (arena.Scopes == 0 || Size > kLargestChunkBlock) return ArenaAllocateOnHeap(Size);
  return arena.Allocate(Size);
}

void ArenaFree(void* Block) noexcept {
  if (!Block) return;
  const TArenaBlockHeader header = ArenaHeaderOf(Block);
  if (header.ChunkDistance == 0) {
    ::operator delete(static_cast<char*>(Block) - kBlockAlignment);
    return;
  }
  auto* chunk = reinterpret_cast<TArenaChunk*>(static_cast<char*>(Block) - header.ChunkDistance);
  if (ThreadArena.Recycle(static_cast<char*>(Block), chunk, header)) return;
  VEXO_ARENA_POISON(static_cast<char*>(Block) - sizeof(TArenaBlockHeader),
                    header.Size + sizeof(TArenaBlockHeader));
  if (chunk->Live.fetch_sub(1, std::memory_order_acq_rel) == 1) ArenaDropChunk(chunk);
}

void ArenaTrim() {
  SpareChunks().Trim();
}

}  // namespace vexo::rtl
