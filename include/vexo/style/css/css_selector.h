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
#include "vexo/style/node/forward.h"

namespace vexo {

class TCSSSection;
class TCSSSelector;

// A compound's test: whether the node matches this compound alone (negations aside) in the given
// pseudo-class state.
using TCSSSelectorTestProc = bool (TCSSSelector::*)(const TStyledHTMLNode& Node, TCSSPseudo State) const;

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
  // Test starts as TestAll.
  explicit TCSSSelector(std::unique_ptr<TCSSSelector> AParent = nullptr);
  // Frees the whole Parent chain in a loop: a selector may hold any number of compounds.
  ~TCSSSelector() override;
  TCSSSelector(const TCSSSelector&) = delete;
  TCSSSelector& operator=(const TCSSSelector&) = delete;

  void AddClass(std::u16string_view Name);
  // Adds the pseudo-class the keyword names (hyphens dropped, "pc" in front, case ignored), once;
  // false when the keyword names none. Arg, when given, is nth-child's argument.
  bool AddPseudo(std::u16string_view Keyword, const TCSSToken* Arg = nullptr);

  // Specificity of this compound and every compound to its left: 1 per type, 16 per class,
  // pseudo-class or compound with conditions, 256 per id; at most 0x00FFFFFF, below the weights
  // of important and inline declarations.
  uint32_t CalcWeight() const;
  // Binds Test of this compound and every compound to its left to the quickest routine that
  // answers as TestAll for its shape, and fills AncestorHashes.
  void DetermineTestProc();
  // The selector as text, from the leftmost compound; equal texts select the same elements.
  String AsString() const;

  // Test routines. TestAll checks everything; the others serve the shapes their names give.
  bool TestUniversal(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool TestTag(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool TestID(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool TestClass(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool TestTagClass(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool TestPCClass(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool TestPCCondition(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool TestAll(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  // Whether the node's attributes satisfy every condition of Condition.
  bool TestCondition(const TStyledHTMLNode& Node) const;
  // Test, then no negation may hold.
  bool Matches(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  // Whether Matches reads State: this compound or a negation names a pseudo-class.
  bool ReadsPseudoState() const { return !Pseudo.Empty() || !SNot.empty(); }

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
  // The language range of :lang(), lower-cased; empty without one.
  String Lang;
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
  TCSSSelectorTestProc Test;
  // Set on the rightmost compound by DetermineTestProc: what the ancestors of a matched element
  // must hold (TCSSAncestorFilter::RequiredHashes).
  std::vector<uint32_t> AncestorHashes;

 private:
  bool TypeMatches(const TStyledHTMLNode& Node) const;
  bool IDMatches(const TStyledHTMLNode& Node) const;
  bool ClassesMatch(const TStyledHTMLNode& Node) const;
  bool PseudoMatches(const TStyledHTMLNode& Node, TCSSPseudo State) const;
  bool ConditionsMatch(const TStyledHTMLNode& Node) const;
  bool LangMatches(const TStyledHTMLNode& Node) const;
  void AppendCompoundText(String& Text) const;
};

}  // namespace vexo
