// Matching one compound selector against one node, and the choice of the routine that does it.
#include <algorithm>

#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_ancestor_filter.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

bool CompoundHasType(const TCSSSelector& S) {
  return !S.Tag.empty() && S.Tag != u"*";
}

bool NodeHasAttributes(const TStyledHTMLNode& Node) {
  return Node.Attributes() && Node.Attributes()->Count() > 0;
}

// One attribute condition: "name", or "name" + an optional operator + "=" + "value".
bool ConditionPartHolds(const TStyledHTMLNode& Node, std::u16string_view Part) {
  const size_t eq = Part.find(u'=');
  if (eq == std::u16string_view::npos) return Node.HasAttribute(rtl::Trim(Part));
  String name = rtl::Trim(Part.substr(0, eq));
  const String value = rtl::Trim(Part.substr(eq + 1));
  char16_t op = u'=';
  if (!name.empty() && std::u16string_view(u"^$*~|").find(name.back()) != std::u16string_view::npos) {
    op = name.back();
    name.pop_back();
  }
  // An absent attribute reads as "".
  const String attr = Node.GetAttribute(rtl::Trim(name));
  switch (op) {
    case u'^':
      return !value.empty() && attr.starts_with(value);
    case u'$':
      return attr.ends_with(value);
    case u'*':
      return !value.empty() && attr.find(value) != String::npos;
    case u'~':
      return (u" " + attr + u" ").find(u" " + value + u" ") != String::npos;
    case u'|':
      return attr == value ||
             (attr.starts_with(value) && attr.size() > value.size() && attr[value.size()] == u'-');
    default:
      return attr == value;
  }
}

bool NthChildHolds(const TStyledHTMLNode& Node, int32_t Param) {
  const int32_t n = Node.ChildIndex() + 1;
  switch (Param) {
    case kCSSNthOdd:
      return n % 2 == 1;
    case kCSSNthEven:
      return n % 2 == 0;
    default:
      return n == Param;
  }
}

// The language of the node: the lang (or xml:lang) attribute of the nearest node, itself included,
// that has one; empty when none says.
String NodeLanguage(const THtNode& Node) {
  for (const THtNode* n = &Node; n; n = n->Parent())
    for (const String name : {u"lang", u"xml:lang"})
      if (n->HasAttribute(name)) return rtl::LowerCase(n->GetAttribute(name));
  return {};
}

bool ClassListHas(const TClassesArray& List, const TCSSClassRec& Class) {
  return std::any_of(List.begin(), List.end(),
                     [&](const TCSSClassRec& Own) { return Own.hash == Class.hash && Own.s == Class.s; });
}

}  // namespace

bool TCSSSelector::TypeMatches(const TStyledHTMLNode& Node) const {
  return !CompoundHasType(*this) || Tag == Node.Tag();
}

bool TCSSSelector::IDMatches(const TStyledHTMLNode& Node) const {
  return ID.empty() || Node.GetAttribute(u"id") == ID;
}

bool TCSSSelector::ClassesMatch(const TStyledHTMLNode& Node) const {
  if (Classes.empty()) return true;
  const TClassesArray& own = Node.ClassHashes();
  if (Node.Flags.Contains(efMultiClass))
    return std::all_of(Classes.begin(), Classes.end(),
                       [&](const TCSSClassRec& Class) { return ClassListHas(own, Class); });
  // A node without efMultiClass has at most one class.
  return own.size() >= Classes.size() && own.front().hash == Classes.front().hash &&
         own.front().s == Classes.front().s;
}

bool TCSSSelector::PseudoMatches(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  if (!Pseudo.Contains(pcNthChild)) return (Pseudo - State).Empty();
  TCSSPseudo rest = Pseudo;
  rest.Exclude(pcNthChild);
  return (rest - State).Empty() && NthChildHolds(Node, PseudoParam);
}

// The language is the range or one of its sub-tags, compared ignoring ASCII case only.
bool TCSSSelector::LangMatches(const TStyledHTMLNode& Node) const {
  if (Lang.empty()) return true;
  const String language = NodeLanguage(Node);
  return language.starts_with(Lang) && (language.size() == Lang.size() || language[Lang.size()] == u'-');
}

bool TCSSSelector::ConditionsMatch(const TStyledHTMLNode& Node) const {
  return Condition.empty() || (NodeHasAttributes(Node) && TestCondition(Node));
}

bool TCSSSelector::TestCondition(const TStyledHTMLNode& Node) const {
  const std::u16string_view text(Condition);
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(kCSSConditionSeparator, start), text.size());
    if (!ConditionPartHolds(Node, text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

bool TCSSSelector::TestUniversal(const TStyledHTMLNode&, TCSSPseudo) const {
  return true;
}

bool TCSSSelector::TestTag(const TStyledHTMLNode& Node, TCSSPseudo) const {
  return Tag == Node.Tag();
}

bool TCSSSelector::TestID(const TStyledHTMLNode& Node, TCSSPseudo) const {
  return IDMatches(Node);
}

bool TCSSSelector::TestClass(const TStyledHTMLNode& Node, TCSSPseudo) const {
  return ClassesMatch(Node);
}

bool TCSSSelector::TestTagClass(const TStyledHTMLNode& Node, TCSSPseudo) const {
  return Tag == Node.Tag() && ClassesMatch(Node);
}

bool TCSSSelector::TestPCClass(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  return ClassesMatch(Node) && PseudoMatches(Node, State);
}

bool TCSSSelector::TestPCCondition(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  return PseudoMatches(Node, State) && ConditionsMatch(Node);
}

bool TCSSSelector::TestAll(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  return TypeMatches(Node) && IDMatches(Node) && ClassesMatch(Node) && PseudoMatches(Node, State) &&
         ConditionsMatch(Node) && LangMatches(Node);
}

bool TCSSSelector::Matches(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  if (!(this->*Test)(Node, State)) return false;
  return std::none_of(SNot.begin(), SNot.end(), [&](const std::unique_ptr<TCSSSelector>& Negation) {
    return Negation->TestAll(Node, State);
  });
}

void TCSSSelector::DetermineTestProc() {
  for (TCSSSelector* S = this; S; S = S->Parent.get()) {
    const bool type = CompoundHasType(*S), id = !S->ID.empty(), classes = !S->Classes.empty();
    const bool condition = !S->Condition.empty(), pseudo = !S->Pseudo.Empty();
    if (!S->Lang.empty())
      S->Test = &TCSSSelector::TestAll;
    else if (!type && !id && !condition && !classes && !pseudo)
      S->Test = &TCSSSelector::TestUniversal;
    else if (type && !id && !condition && !classes && !pseudo)
      S->Test = &TCSSSelector::TestTag;
    else if (!type && id && !condition && !classes && !pseudo)
      S->Test = &TCSSSelector::TestID;
    else if (!type && !id && !condition && classes && !pseudo)
      S->Test = &TCSSSelector::TestClass;
    else if (type && !id && !condition && classes && !pseudo)
      S->Test = &TCSSSelector::TestTagClass;
    else if (!type && !id && !condition && classes && pseudo)
      S->Test = &TCSSSelector::TestPCClass;
    else if (!type && !id && condition && !classes && pseudo)
      S->Test = &TCSSSelector::TestPCCondition;
    else
      S->Test = &TCSSSelector::TestAll;
  }
  AncestorHashes = TCSSAncestorFilter::RequiredHashes(*this);
}

}  // namespace vexo
