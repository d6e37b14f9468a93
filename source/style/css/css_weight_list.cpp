#include "vexo/style/css/css_weight_list.h"

namespace vexo {

namespace {

bool WeightListBefore(const TIDItem& Item, uint32_t Weight, uint32_t SelectorIndex) {
  const auto itemWeight = static_cast<uint32_t>(Item.FID);
  return itemWeight < Weight || (itemWeight == Weight && Item.FTag <= SelectorIndex);
}

}  // namespace

int32_t TCSSWeightList::InsertionPoint(uint32_t Weight, uint32_t SelectorIndex) const {
  const TIDItem* items = List();
  if (Count() == 0 || WeightListBefore(items[Count() - 1], Weight, SelectorIndex)) return Count();
  if (Weight < static_cast<uint32_t>(items[0].FID)) return 0;
  int32_t index = 0;
  if (!FindCardinal(Weight, index)) return index;
  // The search lands on any item of the run of equal weights: go to its start, then past every
  // item that sorts before or with the new one.
  while (index > 0 && static_cast<uint32_t>(items[index - 1].FID) == Weight)
    --index;
  while (index < Count() && WeightListBefore(items[index], Weight, SelectorIndex))
    ++index;
  return index;
}

void TCSSWeightList::AddValue(uint32_t Weight, uint32_t SelectorIndex, const TCSSValue* PValues) {
  const int32_t index = InsertionPoint(Weight, SelectorIndex);
  InsertItem(index, static_cast<int32_t>(Weight));
  FList[index].FObject = const_cast<TCSSValue*>(PValues);
  FList[index].FTag = SelectorIndex;
}

}  // namespace vexo
