// Locale-aware comparison of sysutils.h: one ICU collator for ICU's default locale at tertiary
// strength, made on first use and cloned per thread (a collator is not safe to share while
// comparing).
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>
#include <string>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

namespace {

std::unique_ptr<icu::Collator> MakeDefaultCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status) || !collator) throw Exception(u"No collator for the default locale");
  collator->setStrength(icu::Collator::TERTIARY);
  return collator;
}

const icu::Collator& PrototypeCollator() {
  static const std::unique_ptr<icu::Collator> prototype = MakeDefaultCollator();
  return *prototype;
}

icu::Collator& ThreadCollator() {
  thread_local const std::unique_ptr<icu::Collator> collator(PrototypeCollator().clone());
  if (!collator) throw Exception(u"No collator for the default locale");
  return *collator;
}

int32_t Length(std::u16string_view s) {
  return static_cast<int32_t>(std::min<size_t>(s.size(), INT32_MAX));
}

}  // namespace

int32_t AnsiCompareStr(std::u16string_view a, std::u16string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = ThreadCollator().compare(a.data(), Length(a), b.data(), Length(b), status);
  return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

std::string AnsiSortKey(std::u16string_view s) {
  const icu::Collator& collator = ThreadCollator();
  // Most keys fit the buffer on the stack; a longer one is written again at its length.
  uint8_t buffer[256];
  const int32_t needed = collator.getSortKey(s.data(), Length(s), buffer, sizeof buffer);
  // The key ends with a zero byte, the only one it holds: without it, byte order is key order.
  const size_t length = needed > 0 ? static_cast<size_t>(needed - 1) : 0;
  if (needed <= static_cast<int32_t>(sizeof buffer))
    return std::string(reinterpret_cast<char*>(buffer), length);
  std::string key(static_cast<size_t>(needed), '\0');
  collator.getSortKey(s.data(), Length(s), reinterpret_cast<uint8_t*>(key.data()), needed);
  key.resize(length);
  return key;
}

}  // namespace vexo::rtl
