// The element's inline sheet, built by the style pass from the virtual style and the "style"
// attribute. Elements whose only inline declarations are an equal "style" text share one sheet
// through the process-wide style-attribute cache, which owns it.
#include <atomic>
#include <memory>
#include <utility>

#include "vexo/style/css/css_style_sheet.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/self_styles.h"

namespace vexo {

void TElement::BuildSelfStyleSheet() {
  SelfStyleSheet.Drop();
  if (!VirtualSelfStyle().empty())
    SelfStyleSheet.Own(BuildInlineSheet());
  else if (const String text = GetAttribute(u"style"); !text.empty())
    ShareStyleAttributeSheet(text);
  Flags.Include(efSelfStyleProcessed);
}

void TElement::ShareStyleAttributeSheet(const String& Text) {
  TSelfStyles& cache = HtStyleAttributeSheets();
  TCSSStyleSheet* shared = nullptr;
  if (!cache.FindSS(Text, shared)) {
    std::unique_ptr<TCSSStyleSheet> built = BuildInlineSheet();
    shared = cache.AddSS(Text, built);
    // Past the cache's bounds the sheet stays this element's own.
    if (!shared) {
      SelfStyleSheet.Own(std::move(built));
      return;
    }
  }
  // Counted before the element holds it: a cached sheet held with a count of 0 would be freed by
  // the element's Drop.
  shared->RefCounter.fetch_add(1, std::memory_order_acq_rel);
  SelfStyleSheet.Share(shared);
}

}  // namespace vexo
