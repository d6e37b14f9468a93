// XPath queries over node trees: TXPathProcessor compiles a path into a chain of steps, and the
// node walks it (THtNode::XPath, XPathValue and the callback form of XPath).
//
// The language is a small subset: steps separated by "/", "//" for a step at any depth below the
// context node, the steps "*" (any child, text and comment nodes too), "..", "text()" (text
// nodes), "@name" and "current" (the node the caller passes as Current), and bracketed conditions:
// comparisons "=", "!=", "<", "<=", ">", ">=", joined strictly left to right (no precedence) by
// "and", "or" and "not" ("and not"), an index, or "last()".
// - Indexes are 0-based and count the earlier siblings that have a tag (comments included):
//   'li[1]' is the second tagged child, when it is an "li".
// - "=" and "!=" compare texts exactly; "<", ">", "<=", ">=" compare integers only, and are false
//   when either side is not an integer.
// - An unquoted operand made of an optional sign and decimal digits only is a number literal, so
//   '[@n>5]' compares with 5.
// - A condition without an operator is a test: "@name" that the attribute exists, "text()" that
//   the text is not empty, a literal that it is not empty, any other operand that the path finds
//   a node. '[@a and @b]' holds when both attributes exist.
// - 'a[x][y]' joins the conditions of its brackets with "and".
// - Results are node sets: every step yields a node at most once, however many of its context
//   nodes lead to it, so a path costs at most about its steps times the tree's nodes. Matches are
//   listed in the order the walk first reaches them: document order, except that a step after a
//   "//" or ".." step whose context nodes nest lists an outer context's matches before those of
//   the contexts inside it. The callback walk reports a node's descendants before the node.
// - A path longer than MaxPathLength characters, or with brackets nested deeper than
//   MaxBracketDepth (a stray "]" counts no lower than zero), is malformed: it has no steps and
//   matches nothing. Malformed paths never raise; text that is no step keyword is a tag that
//   matches nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/core/tree/forward.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

enum TXPathNodeKind { xkTag, xkAttr, xkAsterisk, xkParent, xkCurrent };
enum TXConditionType { ctEQ, ctNotEQ, ctLess, ctAbove, ctLessEQ, ctAboveEQ, ctIndex };
// How a condition's result joins the result of the conditions before it; boNot is "and not".
enum TXBoolOp { boAnd, boOr, boNot };

// One test inside a step's brackets.
struct VEXO_CORE_API TXCondition {
  String left;
  String right;          // empty when the condition has no comparison
  bool leftstr = false;  // a literal: quoted, or a number
  bool rightstr = false;
  bool leftattr = false;  // "@name", stored without the "@"
  bool rightattr = false;
  TXConditionType ctype = ctEQ;
  int32_t index = 0;  // for ctIndex; -1 is the last tagged child
  TXBoolOp Op = boAnd;
};

// One step of a compiled path.
struct VEXO_CORE_API TXPathNode {
  TXPathNodeKind Kind = xkTag;
  // Written after "//": matches at any depth below the context node.
  bool All = false;
  // The tag to match; empty for "text()", the attribute name for xkAttr.
  String Tag;
  std::vector<TXCondition> Conditions;
  TXPathNode* Next = nullptr;  // null for the last step
  TXPathProcessor* Processor = nullptr;
};

using PXPathNode = TXPathNode*;

// One compiled path; lives for one query.
class VEXO_CORE_API TXPathProcessor : public rtl::TObject {
 public:
  static constexpr int32_t MaxPathLength = 4096;
  static constexpr int32_t MaxBracketDepth = 64;

  explicit TXPathProcessor(const String& xpath);
  TXPathProcessor(const TXPathProcessor&) = delete;
  TXPathProcessor& operator=(const TXPathProcessor&) = delete;

  // Reads the step at the front of p into PN and moves p past it and the "/" after it.
  void ExtractPathPart(std::u16string_view& p, TXPathNode& PN);
  // Appends the conditions of the text inside one pair of brackets to PN.
  void ParseConditions(const String& s, TXPathNode& PN);

  // The path began with "/": it starts at the tree's root.
  bool Root = false;
  // The result of a value query.
  String Value;
  // The steps in order, each linked to the next.
  std::vector<TXPathNode> Nodes;
  // What "current" stands for; not owned, may be null.
  THtNode* Current = nullptr;

 private:
  void ParseConditionGroups(std::u16string_view Brackets, TXPathNode& PN);
};

}  // namespace vexo
