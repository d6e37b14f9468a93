/*
 * Fills one compound of a selector with classes and pseudo-classes, and takes down the chain of
 * compounds linked through Parent.
 */
#include "vexo/style/css/css_selector.h"

#include "core/base/string_hashes.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

TCSSSelector::TCSSSelector(std::unique_ptr<TCSSSelector> AParent)
    : Parent(std::move(AParent)), Test(&TCSSSelector::TestAll) {}

TCSSSelector::~TCSSSelector() {
  // Each compound is destroyed with its Parent already moved out, so a long chain is freed in a
  // loop instead of by nested destructor calls.
  std::unique_ptr<TCSSSelector> next = std::move(Parent);
  while (next)
    next = std::move(next->Parent);
}

void TCSSSelector::AddClass(std::u16string_view Name) {
  TCSSClassRec rec;
  rec.s = rtl::LowerCase(rtl::Trim(Name));
  rec.hash = RSHash(rec.s);
  Classes.push_back(std::move(rec));
}

bool TCSSSelector::AddPseudo(std::u16string_view Keyword, const TCSSToken* Arg) {
  TCSSPseudoClass member = pcNone;
  if (!IsEnum2(u"pc", Keyword, member) || member == pcNone) return false;
  // A repeated pseudo-class succeeds but is not counted again, and its argument is ignored.
  if (Pseudo.Contains(member)) return true;
  Pseudo.Include(member);
  if (PseudoCount++ == 0) FirstPseudo = member;
  if (Arg) {
    if (rtl::SameText(Arg->Name, u"odd")) {
      PseudoParam = kCSSNthOdd;
    } else if (rtl::SameText(Arg->Name, u"even")) {
      PseudoParam = kCSSNthEven;
    } else {
      PseudoParam = rtl::SaturatedRound(Arg->AsFloat());
    }
  }
  return true;
}

}  // namespace vexo
