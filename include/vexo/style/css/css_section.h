// One rule of a style sheet: its selectors, its declarations and the at-rule context it was read in.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "vexo/core/base/object_list.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/css_value.h"

namespace vexo {

class TCSSStyleSheet;

// A list of selectors; a rule's own list owns them, index buckets do not.
class VEXO_CORE_API TCSSSelectors : public THtObjectList {
  VEXO_CLASS_META(TCSSSelectors, THtObjectListClass)

 public:
  using THtObjectList::THtObjectList;

  TCSSSelector* GetSelector(int32_t Index) const {
    return static_cast<TCSSSelector*>(static_cast<rtl::TObject*>(Get(Index)));
  }
  // Takes the selector when the list owns its items.
  void AddSelector(TCSSSelector* S) { Add(static_cast<rtl::TObject*>(S)); }
  // Merges a repeated universal rule of Owner into the rule of this bucket's first selector: when
  // both rules were read by Owner's Parse, each has that universal selector alone as its only
  // selector, both selectors weigh the same and both rules share their media and width limits,
  // SL's declarations replace those of the same property and importance or are appended, SL's
  // rule is emptied and the answer is true. Otherwise nothing changes and the caller files SL.
  bool DistinctAdd(TCSSSelector* SL, const TCSSStyleSheet* Owner);

  String Key;  // the index key the list is filed under
  // Positions of a rule's selector text.
  int32_t StartPos = 0;
  int32_t EndPos = 0;
};

class VEXO_CORE_API TCSSSection : public rtl::TObject {
 public:
  explicit TCSSSection(bool FOwnsSelectors);
  ~TCSSSection() override;
  TCSSSection(const TCSSSection&) = delete;
  TCSSSection& operator=(const TCSSSection&) = delete;

  // Sets S's Section and appends it; the section's list frees it when it owns its selectors.
  void AddSelector(TCSSSelector* S);
  void AddValue(const TCSSValue& V);
  void DeleteValue(int32_t Index);
  // The first declaration of the property, compared ignoring case; none when absent.
  const TCSSValue* ValuebyName(std::u16string_view Name) const;
  // Whether the rule applies in the medium at the viewport width; a device width of 0 counts as
  // the viewport width.
  bool CheckMedia(TCSSMedia AMedia, int32_t AWidth, int32_t ADeviceWidth) const;
  // The selectors joined by ", ", CR LF, "{", each declaration as two blanks, its text and CR LF,
  // then "}".
  String AsString() const;
  // The declarations as inline style text, separated by two blanks.
  String AsInlineString() const;
  // Whether the rule's media and width limits equal those of Other.
  bool SameMediaLimits(const TCSSSection& Other) const;

  std::unique_ptr<TCSSSelectors> Selectors;
  TCSSValues Values;
  int32_t AtIndex = 0;
  int32_t BlockStartPos = 0;
  int32_t BlockEndPos = 0;
  TCSSMedias Medias;
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  int32_t MinDeviceWidth = 0;
  int32_t MaxDeviceWidth = 0;
  bool Custom = false;
  bool FontFace = false;
  // The sheet whose Parse read the rule; rules reach other sheets only by reference (Assign).
  const TCSSStyleSheet* Sheet = nullptr;
};

}  // namespace vexo
