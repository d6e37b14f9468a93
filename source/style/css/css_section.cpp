#include "vexo/style/css/css_section.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TCSSSelectors, THtObjectList, THtObjectListClass)

TCSSSection::TCSSSection(bool FOwnsSelectors) : Selectors(std::make_unique<TCSSSelectors>(FOwnsSelectors)) {}

TCSSSection::~TCSSSection() = default;

void TCSSSection::AddSelector(TCSSSelector* S) {
  S->Section = this;
  Selectors->AddSelector(S);
}

void TCSSSection::AddValue(const TCSSValue& V) {
  Values.push_back(V);
}

}  // namespace vexo
