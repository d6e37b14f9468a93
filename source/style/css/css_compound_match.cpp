// Matching one compound selector against one node, and the choice of the routine that does it.
#include <algorithm>
#include <array>

#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_ancestor_filter.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// A bare "*" counts as no type, so "*.a" gets the same routine as ".a".
bool CompoundHasType(const TCSSSelector& S) {
  return !S.Tag.empty() && S.Tag != u"*";
}

// Attributes() can be null, so it is tested before Count().
bool NodeHasAttributes(const TStyledHTMLNode& Node) {
  return Node.Attributes() && Node.Attributes()->Count() > 0;
}

// HTML attributes whose values selectors compare ignoring ASCII case. "type" stays exact: the
// default sheet tells list numbering "a" from "A" by it.
bool ValueIgnoresCase(std::u16string_view Name) {
  // Must stay sorted and in lower case: the binary search looks up the lowercased name. The array
  // size has to equal the number of names too, since spare entries would be empty views after
  // "valuetype" and break the order.
  static constexpr std::array<std::u16string_view, 44> kNames{
      u"accept",     u"accept-charset", u"align",     u"alink",    u"axis",     u"bgcolor", u"charset",
      u"checked",    u"clear",          u"codetype",  u"color",    u"compact",  u"declare", u"defer",
      u"dir",        u"direction",      u"disabled",  u"enctype",  u"face",     u"frame",   u"hreflang",
      u"http-equiv", u"lang",           u"language",  u"link",     u"media",    u"method",  u"multiple",
      u"nohref",     u"noresize",       u"noshade",   u"nowrap",   u"readonly", u"rel",     u"rev",
      u"rules",      u"scope",          u"scrolling", u"selected", u"shape",    u"target",  u"text",
      u"valign",     u"valuetype"};
  return std::binary_search(kNames.begin(), kNames.end(), rtl::LowerCase(Name));
}

// The value a condition compares with: a quoted one as it stands, blanks included; a trailing "i"
// or "s" flag asks for case to be ignored or kept.
struct TConditionValue {
  String Text;
  Char Flag = 0;
};

// For "\"a b\" i" the last quote is at 4, so the text is the three characters "a b" and the rest,
// trimmed, gives the flag "i".
TConditionValue ReadConditionValue(std::u16string_view Raw) {
  const String value = rtl::Trim(Raw);
  const size_t close = value.rfind(u'"');
  // A lone quote has its last quote at 0 and is read as an unquoted value.
  if (value.starts_with(u'"') && close > 0) {
    const String flag = rtl::Trim(std::u16string_view(value).substr(close + 1));
    // A tail that is empty or longer than one character counts as no flag.
    return {value.substr(1, close - 1), flag.size() == 1 ? flag[0] : Char{0}};
  }
  const size_t n = value.size();
  // Unquoted, "a i" gives "a" with the flag "i". A blank has to stand before the letter, so the
  // values "i" and "xi" stay whole.
  if (n > 2 && value[n - 2] == u' ' &&
      std::u16string_view(u"iIsS").find(value.back()) != std::u16string_view::npos)
    return {rtl::Trim(std::u16string_view(value).substr(0, n - 2)), value.back()};
  return {value};
}

// One attribute condition: "name", or "name" + an optional operator + "=" + "value".
bool ConditionPartHolds(const TStyledHTMLNode& Node, std::u16string_view Part) {
  // The first "=" splits the part, so any later one belongs to the value.
  const size_t eq = Part.find(u'=');
  if (eq == std::u16string_view::npos) return Node.HasAttribute(rtl::Trim(Part));
  String name = rtl::Trim(Part.substr(0, eq));
  TConditionValue condition = ReadConditionValue(Part.substr(eq + 1));
  char16_t op = u'=';
  // The operator is the character just before the "=": "lang|=en" leaves "lang|" here, which
  // becomes the operator "|" and the name "lang".
  if (!name.empty() && std::u16string_view(u"^$*~|").find(name.back()) != std::u16string_view::npos) {
    op = name.back();
    name.pop_back();
  }
  // Trimmed again for blanks between the name and its operator, as in "href ^=".
  name = rtl::Trim(name);
  // An absent attribute reads as "".
  String attr = Node.GetAttribute(name);
  // Setting this bit turns "I" and "S" into lower case; no flag becomes a blank, which equals
  // neither letter.
  const Char flag = condition.Flag | 0x20;
  // A written flag wins over the table: "s" keeps case even for a listed name. Both sides have to
  // be lowered together.
  if (flag == u'i' || (flag != u's' && ValueIgnoresCase(name))) {
    attr = rtl::LowerCase(attr);
    condition.Text = rtl::LowerCase(condition.Text);
  }
  const String& value = condition.Text;
  switch (op) {
    case u'^':
      // Every text starts with the empty one, so an empty value is turned away first.
      return !value.empty() && attr.starts_with(value);
    case u'$':
      return attr.ends_with(value);
    case u'*':
      return !value.empty() && attr.find(value) != String::npos;
    case u'~':
      // Blanks around both sides make only whole words match: " foo bar " holds " bar " but not "
      // ba ".
      return (u" " + attr + u" ").find(u" " + value + u" ") != String::npos;
    case u'|':
      // "en" takes "en" and "en-US" but not "english". The size is compared before the character
      // after the prefix is read.
      return attr == value ||
             (attr.starts_with(value) && attr.size() > value.size() && attr[value.size()] == u'-');
    default:
      return attr == value;
  }
}

// Positions count from 1 here, and Param is either one of the two parity constants or the exact
// position wanted.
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
  // On each node "lang" is asked before "xml:lang". The walk stops at the first node that has
  // either, even when its value is empty.
  for (const THtNode* n = &Node; n; n = n->Parent())
    for (const String name : {u"lang", u"xml:lang"})
      if (n->HasAttribute(name)) return rtl::LowerCase(n->GetAttribute(name));
  return {};
}

// The hash settles most comparisons cheaply; the text is still compared because two names can
// share a hash.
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
  // With efMultiClass each class of the selector is looked up in the node's list, in any order;
  // without it one comparison is enough.
  const TClassesArray& own = Node.ClassHashes();
  if (Node.Flags.Contains(efMultiClass))
    return std::all_of(Classes.begin(), Classes.end(),
                       [&](const TCSSClassRec& Class) { return ClassListHas(own, Class); });
  // A node without efMultiClass has at most one class.
  return own.size() >= Classes.size() && own.front().hash == Classes.front().hash &&
         own.front().s == Classes.front().s;
}

// Every pseudo-class of the selector has to be in State. pcNthChild is taken out first, because it
// is answered from the node's position and not from State.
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
  // "en" takes "en" and "en-us" but not "eng"; the size test keeps the index within the text.
  return language.starts_with(Lang) && (language.size() == Lang.size() || language[Lang.size()] == u'-');
}

bool TCSSSelector::ConditionsMatch(const TStyledHTMLNode& Node) const {
  return Condition.empty() || (NodeHasAttributes(Node) && TestCondition(Node));
}

// Splits Condition at the separators and stops at the first part that fails. When no separator is
// left, end is the text's size, so start moves past it and the loop ends.
bool TCSSSelector::TestCondition(const TStyledHTMLNode& Node) const {
  const std::u16string_view text(Condition);
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(kCSSConditionSeparator, start), text.size());
    if (!ConditionPartHolds(Node, text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// This and the routines below share one signature so that Test can point to any of them, which is
// why some leave State or the node unused. Each checks only the parts it is chosen for.
bool TCSSSelector::TestUniversal(const TStyledHTMLNode&, TCSSPseudo) const {
  return true;
}

// Compares without a look at "*", so it suits only compounds for which CompoundHasType holds.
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

// The state is tested first, as it costs less than splitting the condition text.
bool TCSSSelector::TestPCCondition(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  return PseudoMatches(Node, State) && ConditionsMatch(Node);
}

// Right for any mix of parts, since a part the selector lacks holds by itself.
bool TCSSSelector::TestAll(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  return TypeMatches(Node) && IDMatches(Node) && ClassesMatch(Node) && PseudoMatches(Node, State) &&
         ConditionsMatch(Node) && LangMatches(Node);
}

// Looks at this compound alone, not at Parent. Negations go straight to TestAll because
// DetermineTestProc walks only the Parent chain and chooses no routine for them.
bool TCSSSelector::Matches(const TStyledHTMLNode& Node, TCSSPseudo State) const {
  if (!(this->*Test)(Node, State)) return false;
  return std::none_of(SNot.begin(), SNot.end(), [&](const std::unique_ptr<TCSSSelector>& Negation) {
    return Negation->TestAll(Node, State);
  });
}

// Has to run again after a part of the selector or of its parents changes, or Test may skip the
// new part.
void TCSSSelector::DetermineTestProc() {
  for (TCSSSelector* S = this; S; S = S->Parent.get()) {
    const bool type = CompoundHasType(*S), id = !S->ID.empty(), classes = !S->Classes.empty();
    const bool condition = !S->Condition.empty(), pseudo = !S->Pseudo.Empty();
    // Comes first because none of the narrower routines looks at Lang.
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
  // Set only on the selector the call starts from, not on its parents.
  AncestorHashes = TCSSAncestorFilter::RequiredHashes(*this);
}

}  // namespace vexo
