// TCSSWeightList: the declarations that apply to one element, in cascade order.
#pragma once

#include <cstdint>

#include "vexo/core/base/id_list.h"
#include "vexo/core/export.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/css/css_value.h"

namespace vexo {

// Items: FID = weight, FTag = creation index of the declaration's selector, FObject = the
// declaration (owned by its rule). Ordered by weight, then by creation index, both unsigned, with
// equal items in the order they were added; applying the list from first to last leaves the
// winning value of each property.
class VEXO_CORE_API TCSSWeightList : public TIDList {
 public:
  TCSSWeightList(int32_t ACapacity, THtColorConversionProc AColorConversion)
      : TIDList(ACapacity), ColorConversion(AColorConversion) {}

  void AddValue(uint32_t Weight, uint32_t SelectorIndex, const TCSSValue* PValues);
  const TCSSValue* GetValue(int32_t Index) const { return static_cast<const TCSSValue*>(GetObject(Index)); }
  uint32_t GetWeight(int32_t Index) const { return static_cast<uint32_t>(Get(Index)); }
  uint32_t GetSelectorIndex(int32_t Index) const { return List()[Index].FTag; }

  // Handed to every value cursor made while the list is applied.
  THtColorConversionProc ColorConversion;

 private:
  int32_t InsertionPoint(uint32_t Weight, uint32_t SelectorIndex) const;
};

}  // namespace vexo
