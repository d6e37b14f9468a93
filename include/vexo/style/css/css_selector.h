// A compound selector and the chain of compounds to its left, as the parser builds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_token.h"

namespace vexo {

class TCSSSection;

struct TCSSClassRec {
  String s;        // trimmed, lower-cased
  int32_t hash{};  // RSHash of s
};
using TClassesArray = std::vector<TCSSClassRec>;

inline constexpr Char kCSSConditionSeparator = u'\x01';
// PseudoParam of nth-child(odd) and nth-child(even).
inline constexpr int32_t kCSSNthOdd = -1;
inline constexpr int32_t kCSSNthEven = -2;

class VEXO_CORE_API TCSSSelector : public rtl::TObject {
 public:
  explicit TCSSSelector(std::unique_ptr<TCSSSelector> AParent = nullptr);
  // Frees the whole Parent chain in a loop: a selector may hold any number of compounds.
  ~TCSSSelector() override;
  TCSSSelector(const TCSSSelector&) = delete;
  TCSSSelector& operator=(const TCSSSelector&) = delete;

  void AddClass(std::u16string_view Name);
  // Adds the pseudo-class the keyword names (hyphens dropped, "pc" in front, case ignored), once;
  // false when the keyword names none. Arg, when given, is nth-child's argument.
  bool AddPseudo(std::u16string_view Keyword, const TCSSToken* Arg = nullptr);

  String Tag;  // lower-cased; "*" for the universal selector; empty without a type
  bool Universal = false;
  String ID;
  TClassesArray Classes;
  // Attribute conditions, separated by kCSSConditionSeparator.
  String Condition;
  TCSSPseudo Pseudo;
  int32_t PseudoCount = 0;
  TCSSPseudoClass FirstPseudo = pcNone;
  int32_t PseudoParam = 0;
  std::vector<std::unique_ptr<TCSSSelector>> SNot;
  // The compound on the left and the combinator between the two.
  std::unique_ptr<TCSSSelector> Parent;
  TSelectorPosition Position = spDescendant;
  // Set on the rightmost compound.
  TCSSSection* Section = nullptr;
  uint32_t Weight = 0;
  int32_t CreationIndex = 0;
  int32_t StartPos = 0;
  int32_t EndPos = 0;
};

}  // namespace vexo
