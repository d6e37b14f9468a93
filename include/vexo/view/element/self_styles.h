// TSelfStyles, a process-wide cache of parsed style sheets keyed by their CSS text, so that equal
// style texts are parsed once. Documents are parsed on several threads at once: every operation
// takes the cache's own lock, and the sheets, immutable once cached, are read outside it. A cache
// never shrinks and is bounded: past its bounds a text is not cached, and its reader keeps the
// sheet it parsed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "vexo/core/base/string_dictionaries.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/view/export.h"

namespace vexo {

// Owns its sheets, each filed under its Key. The dictionary itself is reached only through the
// locked operations below.
class VEXO_VIEW_API TSelfStyles : private THtObjectDictionary {
 public:
  static constexpr int32_t kDefaultMaxSheets = 4096;
  static constexpr size_t kDefaultMaxKeyBytes = size_t{8} << 20;

  explicit TSelfStyles(int32_t MaxSheets = kDefaultMaxSheets, size_t MaxKeyBytes = kDefaultMaxKeyBytes);

  // True with the sheet cached for Key, or false with null.
  bool FindSS(const String& Key, TCSSStyleSheet*& Sheet) const;
  // Whether a sheet for Key would still fit.
  bool HasRoomFor(const String& Key) const;
  // The sheet cached for Key. When Key is cached already, Sheet is freed and the cached one is
  // answered; else Sheet is stored (its Key becomes Key) when it fits; else it stays the caller's
  // and the answer is null.
  TCSSStyleSheet* AddSS(const String& Key, std::unique_ptr<TCSSStyleSheet>& Sheet);
  int32_t Count() const;

 private:
  bool Fits(const String& Key) const;

  mutable std::mutex fLock;
  const int32_t fMaxSheets;
  const size_t fMaxKeyBytes;
  size_t fKeyBytes = 0;
};

// The sheets of style elements' texts; made on first use, freed when the view library finalizes.
VEXO_VIEW_API TSelfStyles& HtStyleElementSheets();
// The sheets of style attributes' texts, shared between elements (the style pass's).
VEXO_VIEW_API TSelfStyles& HtStyleAttributeSheets();

}  // namespace vexo
