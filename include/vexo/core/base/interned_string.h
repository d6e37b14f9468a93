// TInternedString, an immutable string kept once per distinct text for all its holders: thousands
// of styles that name the same font family share one copy, and a holder takes one pointer.
#pragma once

#include <cstddef>
#include <utility>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

class VEXO_CORE_API TInternedString {
 public:
  TInternedString() = default;
  // Implicit, so that assigning text interns it.
  TInternedString(const String& Value);
  TInternedString(const Char* Value) : TInternedString(String(Value)) {}
  TInternedString(const TInternedString& S);
  TInternedString(TInternedString&& S) noexcept : fEntry(std::exchange(S.fEntry, nullptr)) {}
  TInternedString& operator=(TInternedString S) noexcept {
    std::swap(fEntry, S.fEntry);
    return *this;
  }
  ~TInternedString();

  // The empty string when none was set.
  const String& Get() const;
  operator const String&() const { return Get(); }
  bool empty() const { return !fEntry; }

  // One entry per distinct text: equal texts hold the same entry.
  friend bool operator==(const TInternedString& A, const TInternedString& B) { return A.fEntry == B.fEntry; }
  friend bool operator==(const TInternedString& A, const String& B) { return A.Get() == B; }
  friend bool operator==(const TInternedString& A, const Char* B) { return A.Get() == B; }
  // Equal texts share one entry: its address tells them apart while a holder keeps it.
  const void* Id() const { return fEntry; }

 private:
  // The text and its count of holders, in the process-wide table.
  using TEntry = std::pair<const String, size_t>;
  TEntry* fEntry = nullptr;
};

}  // namespace vexo
