#include "vexo/style/css/css_keyframes.h"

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
  if (S.Tag.empty() || !rtl::TryStrToFloat(std::u16string_view(S.Tag).substr(0, S.Tag.size() - 1), value) ||
      value < 0 || value > 100)
    return false;
  Percent = rtl::SaturatedRound(value);
  return true;
}

}  // namespace

void TCSSKeyFrameList::AddSection(std::unique_ptr<TCSSSection> ASection) {
  bool filed = false;
  for (int32_t i = 0; i < ASection->Selectors->Count(); ++i) {
    int32_t percent = 0;
    if (!KeyFramePercent(*ASection->Selectors->GetSelector(i), percent)) continue;
    AddObject(percent, ASection.get());
    filed = true;
  }
  if (filed) fSections.push_back(std::move(ASection));
}

const TCSSSection* TCSSKeyFrameList::FindSection(double Percent) const {
  if (Count() == 0) return nullptr;
  const int32_t p = rtl::SaturatedRound(Percent);
  int32_t index = 0;
  while (index + 1 < Count() && Get(index + 1) <= p)
    ++index;
  return GetSection(index);
}

TCSSKeyFrameMap::TCSSKeyFrameMap()
    : THtObjectDictionary(kKeyFrameMapCapacity, true, HtClassFieldOffset(&TCSSKeyFrameList::KeyFrameName)) {}

void TCSSKeyFrameMap::AddSection(const String& KeyFrameName, std::unique_ptr<TCSSSection> ASection) {
  auto* list = static_cast<TCSSKeyFrameList*>(Get(KeyFrameName));
  if (!list) {
    list = new TCSSKeyFrameList(KeyFrameName);
    AddObject(list);
  }
  list->AddSection(std::move(ASection));
}

const TCSSKeyFrameList* TCSSKeyFrameMap::GetKeyFrameList(const String& KeyFrameName) const {
  return static_cast<const TCSSKeyFrameList*>(Get(KeyFrameName));
}

}  // namespace vexo
