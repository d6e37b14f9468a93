/*
 * Returns a text's width from a shared table, measuring it when the entry is missing or was taken
 * at another scale.
 */
#include "vexo/backends/width_cache/width_rec.h"

namespace vexo {
namespace {
constexpr size_t kMaxCachedWidths = 10000;
}  // namespace

float HtCachedWidth(THtObjectDictionary& Widths, std::mutex& Lock, const String& Text, float Scale,
                    const std::function<float()>& Measure) {
  {
    const std::lock_guard lock(Lock);
    if (const auto* known = static_cast<const TWidthRec*>(Widths.Get(Text)); known && known->scale == Scale)
      return known->width;
  }
  // Measured without the lock, so a slow measurement does not hold up other threads. One of them
  // may add the same text meanwhile, hence the second lookup below.
  const float width = Measure();
  const std::lock_guard lock(Lock);
  if (auto* known = static_cast<TWidthRec*>(Widths.Get(Text))) {
    known->width = width;
    known->scale = Scale;
  } else {
    Widths.AddObject(new TWidthRec(Text, width, Scale));
  }
  if (static_cast<size_t>(Widths.Count()) > kMaxCachedWidths) Widths.Clear(kHtWidthTableCapacity);
  return width;
}

}  // namespace vexo
