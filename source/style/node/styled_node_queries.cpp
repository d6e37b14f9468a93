// CSS-selector queries over an element's descendants.
#include <utility>
#include <vector>

#include "style/node/descendant_walk.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/node/jquery_processor.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// The selectors of one query tried on the elements of a walk.
class TQueryMatcher {
 public:
  explicit TQueryMatcher(const TCSSSelectors& Selectors) : fSelectors(Selectors) {}

  // Selectors match elements: text, comment and directive nodes are none, styled or not.
  bool Matches(const THtNode& Node) {
    const String& tag = Node.Tag();
    if (tag.empty() || tag == u"!" || tag == u"?") return false;
    const TStyledHTMLNode* styled = AsStyledNode(&Node);
    if (!styled) return false;
    for (int32_t i = 0; i < fSelectors.Count(); ++i)
      if (TCSSStyleSheet::TestElement(*styled, *fSelectors.GetSelector(i))) return true;
    return false;
  }

 private:
  const TCSSSelectors& fSelectors;
};

// Calls Found for each descendant of Top that matches Query, in document order, until it answers
// false.
template <class FoundProc>
void ForEachMatch(THtNode& Top, const String& Query, FoundProc&& Found) {
  const TJQueryProcessor query(Query);
  if (!query.Section || !query.Section->Selectors) return;
  TQueryMatcher matcher(*query.Section->Selectors);
  WalkDescendants(Top, [&](THtNode* child) {
    return matcher.Matches(*child) && !Found(child) ? TWalkStep::Stop : TWalkStep::Descend;
  });
}

}  // namespace

std::unique_ptr<THtNodeList> TStyledHTMLNode::GetJQueryList(const String& Query, bool FirstOnly) {
  auto list = std::make_unique<THtNodeList>(false);
  ForEachMatch(*this, Query, [&](THtNode* node) {
    list->AddNode(node);
    return !FirstOnly;
  });
  return list;
}

rtl::TRefPtr<IHtNodeList> TStyledHTMLNode::JQuery(const String& Query, bool FirstOnly) {
  auto* list = new THtNodeList(false, true);
  rtl::TRefPtr<IHtNodeList> result(list);
  ForEachMatch(*this, Query, [&](THtNode* node) {
    list->AddNode(node);
    return !FirstOnly;
  });
  return result;
}

void TStyledHTMLNode::JQuery(const String& Query, const THtNodeProcRef& Proc) {
  ForEachMatch(*this, Query, [&](THtNode* node) {
    bool continueFlag = true;
    Proc(node, continueFlag);
    return continueFlag;
  });
}

}  // namespace vexo
