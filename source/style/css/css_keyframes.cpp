/*
 * Files the sections of keyframe rules by animation name and finds the one that applies at a given
 * percentage. The map finds or makes the list for a name and hands it the sections. A list owns
 * its sections and keeps one item for each percentage they name; FindSection counts on those items
 * being sorted, which AddSections sees to before it returns.
 */
#include "vexo/style/css/css_keyframes.h"

#include <algorithm>
#include <unordered_map>

#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

constexpr int32_t kKeyFrameMapCapacity = 16;

// The percentage a frame selector names, or false when it names none within 0..100.
bool KeyFramePercent(const TCSSSelector& S, int32_t& Percent) {
  if (S.Tag == u"from") {
    Percent = 0;
    return true;
  }
  if (S.Tag == u"to") {
    Percent = 100;
    return true;
  }
  double value = 0;
  // "50%" loses its last character and reads as 50. The empty test comes first, as size() - 1
  // would wrap around.
  if (S.Tag.empty() || !rtl::TryStrToFloat(std::u16string_view(S.Tag).substr(0, S.Tag.size() - 1), value) ||
      value < 0 || value > 100)
    return false;
  Percent = rtl::SaturatedRound(value);
  return true;
}

}  // namespace

void TCSSKeyFrameList::AddSection(std::unique_ptr<TCSSSection> ASection) {
  std::vector<std::unique_ptr<TCSSSection>> one;
  one.push_back(std::move(ASection));
  AddSections(std::move(one));
}

// The new frames go after the old ones, are sorted among themselves and merged in: both steps keep
// equal percentages in filing order, as inserting each after its equals would.
void TCSSKeyFrameList::AddSections(std::vector<std::unique_ptr<TCSSSection>> Sections) {
  // Marks where the sorted old items end and the new, unsorted ones begin.
  const int32_t sorted = Count();
  for (std::unique_ptr<TCSSSection>& section : Sections) {
    bool filed = false;
    for (int32_t i = 0; i < section->Selectors->Count(); ++i) {
      int32_t percent = 0;
      if (!KeyFramePercent(*section->Selectors->GetSelector(i), percent)) continue;
      InsertItem(FCount, percent);
      // A section with "0%, 50%" gets two items that point to the same object.
      FList[FCount - 1].FObject = section.get();
      filed = true;
    }
    // Moving the unique_ptr leaves the section where it is, so the items' pointers stay good. A
    // section with no usable percentage is freed with the argument.
    if (filed) fSections.push_back(std::move(section));
  }
  const auto byPercent = [](const TIDItem& a, const TIDItem& b) { return a.FID < b.FID; };
  std::stable_sort(FList.get() + sorted, FList.get() + FCount, byPercent);
  std::inplace_merge(FList.get(), FList.get() + sorted, FList.get() + FCount, byPercent);
}

const TCSSSection* TCSSKeyFrameList::FindSection(double Percent) const {
  if (Count() == 0) return nullptr;
  const int32_t p = rtl::SaturatedRound(Percent);
  int32_t index = 0;
  // Stops at the last frame not above p: with 0, 50 and 100, 70 gives 50. Before the first frame
  // the first one is taken, and among equals the one filed last.
  while (index + 1 < Count() && Get(index + 1) <= p)
    ++index;
  return GetSection(index);
}

TCSSKeyFrameMap::TCSSKeyFrameMap()
    : THtObjectDictionary(kKeyFrameMapCapacity, true, HtClassFieldOffset(&TCSSKeyFrameList::KeyFrameName)) {}

void TCSSKeyFrameMap::AddSection(const String& KeyFrameName, std::unique_ptr<TCSSSection> ASection) {
  ListOf(KeyFrameName).AddSection(std::move(ASection));
}

void TCSSKeyFrameMap::AddSections(std::vector<std::pair<String, std::unique_ptr<TCSSSection>>> Sections) {
  // Grouped by list, so that each list is sorted and merged once and not for every section.
  // batchOf holds indexes because batches may move its elements as it grows.
  std::vector<std::pair<TCSSKeyFrameList*, std::vector<std::unique_ptr<TCSSSection>>>> batches;
  std::unordered_map<const TCSSKeyFrameList*, size_t> batchOf;
  for (auto& [name, section] : Sections) {
    TCSSKeyFrameList* list = &ListOf(name);
    const auto [found, added] = batchOf.try_emplace(list, batches.size());
    if (added) batches.emplace_back(list, std::vector<std::unique_ptr<TCSSSection>>());
    batches[found->second].second.push_back(std::move(section));
  }
  for (auto& [list, batch] : batches)
    list->AddSections(std::move(batch));
}

TCSSKeyFrameList& TCSSKeyFrameMap::ListOf(const String& KeyFrameName) {
  auto* list = static_cast<TCSSKeyFrameList*>(Get(KeyFrameName));
  if (!list) {
    list = new TCSSKeyFrameList(KeyFrameName);
    AddObject(list);
  }
  return *list;
}

// Null for a name never filed; a list whose sections were all dropped is there but empty.
const TCSSKeyFrameList* TCSSKeyFrameMap::GetKeyFrameList(const String& KeyFrameName) const {
  return static_cast<const TCSSKeyFrameList*>(Get(KeyFrameName));
}

}  // namespace vexo
