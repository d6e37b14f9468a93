// The frames of @keyframes blocks, by animation name.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vexo/core/base/id_list.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_section.h"

namespace vexo {

// The frames of one animation name: items FID = percentage 0..100, FObject = the frame's rule,
// kept ordered by percentage. A rule whose selectors name several percentages is filed under each
// and owned once.
class VEXO_CORE_API TCSSKeyFrameList : public TIDList {
 public:
  explicit TCSSKeyFrameList(const String& AKeyFrameName) : KeyFrameName(AKeyFrameName) {}

  // Files the rule under the percentage of each of its selectors: "from" 0, "to" 100, "N%" N
  // rounded; a selector outside 0..100 or unreadable is dropped, and a rule left without any is freed.
  void AddSection(std::unique_ptr<TCSSSection> ASection);
  // AddSection for each rule in turn, in time linear in the frames after one sort of the new ones:
  // frames of equal percentage keep the order they were filed in.
  void AddSections(std::vector<std::unique_ptr<TCSSSection>> Sections);
  // The frame in force at Percent: the last one at or below it, counting from the second frame,
  // so anything below the second frame gives the first. None without frames.
  const TCSSSection* FindSection(double Percent) const;
  const TCSSSection* GetSection(int32_t Index) const {
    return static_cast<const TCSSSection*>(GetObject(Index));
  }

  String KeyFrameName;

 private:
  std::vector<std::unique_ptr<TCSSSection>> fSections;
};

// Owns its lists; two blocks of one name fill one list.
class VEXO_CORE_API TCSSKeyFrameMap : public THtObjectDictionary {
 public:
  TCSSKeyFrameMap();

  void AddSection(const String& KeyFrameName, std::unique_ptr<TCSSSection> ASection);
  // AddSection for each named rule in turn, each list sorted once.
  void AddSections(std::vector<std::pair<String, std::unique_ptr<TCSSSection>>> Sections);
  // None for an unknown name.
  const TCSSKeyFrameList* GetKeyFrameList(const String& KeyFrameName) const;

 private:
  // The list of that name, made empty when missing.
  TCSSKeyFrameList& ListOf(const String& KeyFrameName);
};

}  // namespace vexo
