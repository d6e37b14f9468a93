/*
 * Decides whether a node passes the bracketed conditions of one path step. The walk calls
 * THtNode::EvaluateCondition for a node that already fits the step's tag; it folds the parsed
 * conditions into one result, and XPathConditionHolds judges each of them. Operands that are paths
 * run nested queries from the node, which can come back here for their own brackets.
 */
#include "vexo/core/tree/node.h"
#include "vexo/core/tree/xpath.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

bool XPathIsTest(const TXCondition& Condition) {
  return !Condition.leftstr && Condition.right.empty() && !Condition.rightstr && !Condition.rightattr;
}

bool XPathHasComparison(const TXCondition& Condition) {
  return !Condition.right.empty() || Condition.rightstr || Condition.rightattr;
}

bool XPathCompareIntegers(const String& Left, const String& Right, TXConditionType Type) {
  int32_t left = 0;
  int32_t right = 0;
  // Ordering needs integers on both sides; otherwise it fails in either direction. Equality
  // compares text instead, so "5" and "05" satisfy <= but not =.
  if (!rtl::TryStrToInt(Left, left) || !rtl::TryStrToInt(Right, right)) return false;
  switch (Type) {
    case ctLess:
      return left < right;
    case ctAbove:
      return left > right;
    case ctLessEQ:
      return left <= right;
    default:
      return left >= right;
  }
}

bool XPathCompare(const String& Left, const String& Right, TXConditionType Type) {
  switch (Type) {
    case ctEQ:
      return Left == Right;
    case ctNotEQ:
      return Left != Right;
    default:
      return XPathCompareIntegers(Left, Right, Type);
  }
}

bool XPathIndexMatches(THtNode* N, int32_t Index) {
  if (!N->Parent()) return false;
  // An index of -1 stands for last(). The parser produces it for nothing else, because a written
  // index has to start with a digit.
  return Index == -1 ? N->Parent()->LastChildTag() == N : N->ChildIndex() == Index;
}

// Whether N passes one condition on its own, before it joins the others.
bool XPathConditionHolds(THtNode* N, const TXCondition& Condition, THtNode* Current) {
  if (Condition.ctype == ctIndex) return XPathIndexMatches(N, Condition.index);
  if (XPathIsTest(Condition)) {
    if (Condition.leftattr) return N->HasAttribute(Condition.left);
    if (Condition.left == u"text()") return !N->TextContent().empty();
    return N->XPath(Condition.left, true)->GetCount() > 0;
  }
  String left;
  if (Condition.leftstr) {
    left = Condition.left;
  } else if (Condition.leftattr) {
    left = N->GetAttribute(Condition.left);
  } else if (Condition.left == u"text()") {
    left = N->TextContent();
  } else {
    left = N->XPathValue(Condition.left, Current);
  }
  // Only a lone literal gets here, since other lone operands were handled as tests above. It holds
  // when it is not empty.
  if (!XPathHasComparison(Condition)) return !left.empty();
  String right;
  if (Condition.rightstr) {
    right = Condition.right;
  } else if (Condition.rightattr) {
    right = N->GetAttribute(Condition.right);
  } else {
    right = N->XPathValue(Condition.right, Current);
  }
  return XPathCompare(left, right, Condition.ctype);
}

}  // namespace

// Left to right without precedence; a condition whose result cannot change the outcome is not
// evaluated, since evaluating has no effect besides its result.
bool THtNode::EvaluateCondition(PXPathNode PN) {
  bool result = true;
  for (const TXCondition& condition : PN->Conditions) {
    // For "@a or @b and @c" with @a present, @b is skipped but @c is still evaluated and decides
    // the result.
    if (condition.Op == boOr ? result : !result) continue;
    const bool holds = XPathConditionHolds(this, condition, PN->Processor->Current);
    result = condition.Op == boNot ? !holds : holds;
  }
  return result;
}

}  // namespace vexo
