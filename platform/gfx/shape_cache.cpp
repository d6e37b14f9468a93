/*
 * Keeps recently shaped lines so that the same text in the same font, size, direction and options
 * is shaped once. One process-wide cache pairs a list in order of use with a hash index into it,
 * both guarded by one mutex.
 */
#include "vexo/gfx/shape_cache.h"

#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vexo::gfx {

namespace {

// Adding the 1025th line drops the one unused for longest.
constexpr size_t kCachedLines = 1024;

struct TShapeKey {
  const TFontFace* Face;
  double EmPixels;
  bool RightToLeft;
  TShapeOptions Options;
  std::u16string Text;
  friend bool operator==(const TShapeKey&, const TShapeKey&) = default;
};

// Equality compares every field, so a hash collision costs time but cannot return the wrong line.
// The options are packed one per bit so that they do not overlap.
struct TShapeKeyHash {
  size_t operator()(const TShapeKey& key) const {
    uint64_t em;
    std::memcpy(&em, &key.EmPixels, sizeof em);
    size_t h = std::hash<std::u16string>()(key.Text);
    const size_t flags = size_t(key.RightToLeft) | size_t(key.Options.Kerning) << 1 |
                         size_t(key.Options.GridFit) << 2 | size_t(key.Options.SmallCaps) << 3;
    for (const size_t part : {std::hash<const void*>()(key.Face), std::hash<uint64_t>()(em), flags}) {
      h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return h;
  }
};

// Least recently used first; the entry keeps its face alive, so the face's address stays unique.
class TShapeCache {
 public:
  std::shared_ptr<const TShapedText> Get(const std::shared_ptr<TFontFace>& face, double emPixels,
                                         std::u16string_view text, bool rightToLeft, TShapeOptions options) {
    TShapeKey key{face.get(), emPixels, rightToLeft, options, std::u16string(text)};
    std::lock_guard guard(fLock);
    if (const auto found = fIndex.find(key); found != fIndex.end()) {
      // Splicing moves the entry to the recent end without copying it, and the iterator held in
      // the index stays valid.
      fEntries.splice(fEntries.end(), fEntries, found->second);
      return found->second->Shaped;
    }
    // The lock is held while shaping, so two threads cannot shape the same line twice, but Shape
    // must not call back into ShapeCached.
    auto shaped = std::make_shared<const TShapedText>(Shape(face, emPixels, text, rightToLeft, options));
    fEntries.push_back({face, shaped, key});
    fIndex.emplace(std::move(key), std::prev(fEntries.end()));
    if (fEntries.size() > kCachedLines) {
      // The index row goes first, while the entry that holds its key still exists. Callers still
      // holding the shaped text keep it alive through their shared pointer.
      fIndex.erase(fEntries.front().Key);
      fEntries.pop_front();
    }
    return shaped;
  }

 private:
  struct TEntry {
    std::shared_ptr<TFontFace> Face;
    std::shared_ptr<const TShapedText> Shaped;
    TShapeKey Key;
  };
  std::mutex fLock;
  std::list<TEntry> fEntries;
  std::unordered_map<TShapeKey, std::list<TEntry>::iterator, TShapeKeyHash> fIndex;
};

}  // namespace

std::shared_ptr<const TShapedText> ShapeCached(const std::shared_ptr<TFontFace>& face, double emPixels,
                                               std::u16string_view text, bool rightToLeft,
                                               TShapeOptions options) {
  static TShapeCache cache;
  return cache.Get(face, emPixels, text, rightToLeft, options);
}

}  // namespace vexo::gfx
