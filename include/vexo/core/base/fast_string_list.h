// TFastStringList: a string list with an ASCII-folding comparison and a search over raw
// characters.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"

namespace vexo {

class VEXO_CORE_API TFastStringList : public rtl::TStringList {
 public:
  TFastStringList() = default;
  ~TFastStringList() override;

  // Binary search with CompareStrings; an empty list gives false and Index 0.
  bool Find(const String& s, int32_t& Index) const override;
  // Binary search for the Len units at p, always ordinal (the list must be sorted
  // case-sensitively). Index is written only when the key is found.
  bool FindPChar(const Char* p, int32_t Len, int32_t& Index) const;
  // Frees every item's object, then clears the list.
  void FreeListObjects();

  // Unlike the inherited flag, this one frees the objects on destruction only: Delete and Clear
  // leave them to the caller.
  bool OwnsObjects() const { return fOwnsObjects; }
  void SetOwnsObjects(bool Value) { fOwnsObjects = Value; }

 protected:
  // Ordinal when CaseSensitive, else ignoring the case of ASCII letters only.
  int32_t CompareStrings(const String& S1, const String& S2) const override;

 private:
  bool fOwnsObjects = false;
};

}  // namespace vexo
