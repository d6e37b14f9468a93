/*
 * Keeps style sheets under string keys in two separate process-wide caches, so that a sheet stored
 * once can be handed out again. A caller looks a key up with FindSS and gives a new sheet to
 * AddSS, which settles races between threads and enforces the limits on sheets and key bytes.
 * Nothing is evicted: a full cache refuses new sheets. FinalizeSelfStyles deletes both caches, so
 * no reference obtained earlier may be used after it.
 */
#include "vexo/view/element/self_styles.h"

#include <atomic>

#include "view/initialization.h"

namespace vexo {
namespace {

// A size handed to the dictionary, not the limit on sheets; that is fMaxSheets, tested in Fits.
constexpr int32_t kSelfStylesCapacity = 128;

size_t KeyBytes(const String& Key) {
  return Key.size() * sizeof(Char);
}

// One process-wide cache, made on first use and read without the lock once made. It is freed by
// the view's finalization only, never by a static destructor, whose order against that
// finalization is not fixed.
class TSelfStylesInstance {
 public:
  TSelfStyles& Get() {
    if (TSelfStyles* cache = fCache.load(std::memory_order_acquire)) return *cache;
    std::lock_guard lock(fLock);
    // Tested again under the lock, since another thread may have made the cache meanwhile. The
    // release store pairs with the acquire load above, so a thread that sees the pointer sees a
    // finished cache.
    if (!fCache.load(std::memory_order_relaxed)) fCache.store(new TSelfStyles, std::memory_order_release);
    return *fCache.load(std::memory_order_relaxed);
  }
  void Free() {
    std::lock_guard lock(fLock);
    delete fCache.exchange(nullptr);
  }

 private:
  std::mutex fLock;
  std::atomic<TSelfStyles*> fCache{nullptr};
};

TSelfStylesInstance gStyleElementSheets;
TSelfStylesInstance gStyleAttributeSheets;

}  // namespace

TSelfStyles::TSelfStyles(int32_t MaxSheets, size_t MaxKeyBytes)
    : THtObjectDictionary(kSelfStylesCapacity, true, HtClassFieldOffset(&TCSSStyleSheet::Key)),
      fMaxSheets(MaxSheets),
      fMaxKeyBytes(MaxKeyBytes) {}

bool TSelfStyles::FindSS(const String& Key, TCSSStyleSheet*& Sheet) const {
  std::lock_guard lock(fLock);
  Sheet = static_cast<TCSSStyleSheet*>(Get(Key));
  return Sheet != nullptr;
}

// Only a hint: another thread may take the room afterwards, so AddSS tests again under its own
// lock.
bool TSelfStyles::HasRoomFor(const String& Key) const {
  std::lock_guard lock(fLock);
  return Fits(Key);
}

// Three outcomes: the key is already cached, and the caller's sheet is freed in favour of that
// one; there is no room, and null comes back with Sheet still the caller's; or the cache takes the
// sheet and leaves Sheet empty.
TCSSStyleSheet* TSelfStyles::AddSS(const String& Key, std::unique_ptr<TCSSStyleSheet>& Sheet) {
  std::lock_guard lock(fLock);
  if (auto* cached = static_cast<TCSSStyleSheet*>(Get(Key))) {
    Sheet.reset();
    return cached;
  }
  if (!Fits(Key)) return nullptr;
  // Set before AddObject, because the dictionary was built to read keys from this field.
  Sheet->Key = Key;
  TCSSStyleSheet* stored = Sheet.release();
  AddObject(stored);
  fKeyBytes += KeyBytes(Key);
  return stored;
}

int32_t TSelfStyles::Count() const {
  std::lock_guard lock(fLock);
  return THtObjectDictionary::Count();
}

// Takes no lock, so callers must hold fLock; the qualified Count avoids locking it again.
// Subtracting cannot wrap, as fKeyBytes grows only after this test passes: with 900 of 1000 bytes
// used, a key of 100 fits and one of 102 does not.
bool TSelfStyles::Fits(const String& Key) const {
  return THtObjectDictionary::Count() < fMaxSheets && KeyBytes(Key) <= fMaxKeyBytes - fKeyBytes;
}

TSelfStyles& HtStyleElementSheets() {
  return gStyleElementSheets.Get();
}

TSelfStyles& HtStyleAttributeSheets() {
  return gStyleAttributeSheets.Get();
}

namespace detail {

void FinalizeSelfStyles() {
  gStyleElementSheets.Free();
  gStyleAttributeSheets.Free();
}

}  // namespace detail
}  // namespace vexo
