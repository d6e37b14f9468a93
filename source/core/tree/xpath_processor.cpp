/*
 * Turns an XPath-like string into the chain of steps that the tree walks follow. The constructor
 * rejects paths that are too long or too deeply nested, then cuts one step at a time off the
 * front. ExtractPathPart separates a step's tag from its brackets, and ParseConditions turns the
 * bracket contents into conditions appended to that step. Operand paths stay as text here and are
 * parsed by a processor of their own when a condition is evaluated.
 */
#include <algorithm>
#include <cstddef>

#include "vexo/core/base/string_parser.h"
#include "vexo/core/tree/xpath.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

constexpr size_t kXPathNone = std::u16string_view::npos;

bool XPathIsQuote(Char c) {
  return c == u'"' || c == u'\'';
}

bool XPathIsBlank(Char c) {
  // Takes in tabs, line breaks and the other control characters as well as the space.
  return c <= u' ';
}

// Nested operands are walked by nested queries, one native frame chain per bracket level, so the
// depth is bounded here. A stray "]" counts no lower than zero, so no part of the path can reach
// deeper than the whole path measures.
bool XPathIsMalformed(std::u16string_view Path) {
  if (Path.size() > static_cast<size_t>(TXPathProcessor::MaxPathLength)) return true;
  bool quoted = false;
  int32_t depth = 0;
  for (Char c : Path) {
    if (XPathIsQuote(c)) {
      quoted = !quoted;
    } else if (!quoted && c == u'[') {
      if (++depth > TXPathProcessor::MaxBracketDepth) return true;
    } else if (!quoted && c == u']') {
      depth = std::max(depth - 1, 0);
    }
  }
  return false;
}

// The position of the "]" that closes the "[" at the front of s, or kXPathNone.
size_t XPathClosingBracket(std::u16string_view s) {
  bool quoted = false;
  int32_t depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (XPathIsQuote(s[i])) {
      quoted = !quoted;
    } else if (!quoted && s[i] == u'[') {
      // For "[a[1]]" the depth goes 1, 2, 1, 0, so the result is 5 and not the inner bracket at 4.
      ++depth;
    } else if (!quoted && s[i] == u']' && --depth == 0) {
      return i;
    }
  }
  return kXPathNone;
}

void XPathClassifyStep(TXPathNode& PN) {
  if (PN.Tag == u"*") {
    PN.Kind = xkAsterisk;
  } else if (PN.Tag == u"..") {
    PN.Kind = xkParent;
  } else if (rtl::SameText(PN.Tag, u"current")) {
    PN.Kind = xkCurrent;
  } else if (PN.Tag == u"text()") {
    // The kind stays xkTag with an empty tag, which is what matches text nodes in the walk.
    PN.Tag.clear();
  } else if (!PN.Tag.empty() && PN.Tag[0] == u'@') {
    PN.Kind = xkAttr;
    PN.Tag.erase(0, 1);
  }
}

// "and", "not" or "or" in any letter case, followed by a blank.
bool XPathAtKeyword(const TStringParser& Cursor, std::u16string_view Word) {
  const std::u16string_view tail = Cursor.PTail();
  // The blank after the word is required, so a name such as "order" is not taken for "or".
  return tail.size() > Word.size() && Cursor.StartsWith(Word) && XPathIsBlank(tail[Word.size()]);
}

void XPathReadBoolOp(TStringParser& Cursor, TXCondition& Condition) {
  Cursor.SkipBlanks();
  if (XPathAtKeyword(Cursor, u"and")) {
    // Skips the word and the blank after it. Op keeps its initial value, as it does when no
    // keyword is written.
    Cursor.Skip(4);
  } else if (XPathAtKeyword(Cursor, u"not")) {
    Cursor.Skip(4);
    Condition.Op = boNot;
  } else if (XPathAtKeyword(Cursor, u"or")) {
    Cursor.Skip(3);
    Condition.Op = boOr;
  }
}

bool XPathIsNumberLiteral(std::u16string_view s) {
  // One leading sign is allowed but digits must follow: "-12" is a literal, "+" alone is not.
  if (!s.empty() && (s[0] == u'+' || s[0] == u'-')) s.remove_prefix(1);
  return !s.empty() && std::ranges::all_of(s, [](Char c) { return c >= u'0' && c <= u'9'; });
}

// Up to the first blank, "!", "<", "=" or ">" outside quotes and brackets.
void XPathReadOperand(TStringParser& Cursor, String& Text, bool& Literal, bool& Attribute) {
  bool quoted = false;
  int32_t depth = 0;
  const Char* start = Cursor.p;
  for (; Cursor.p < Cursor.pend; ++Cursor.p) {
    const Char c = *Cursor.p;
    if (XPathIsQuote(c)) {
      quoted = !quoted;
    } else if (!quoted && c == u'[') {
      ++depth;
    } else if (!quoted && c == u']') {
      // May drop below zero on a stray "]", which is why the test below accepts any depth up to
      // zero.
      --depth;
    } else if (!quoted && depth <= 0 &&
               (XPathIsBlank(c) || c == u'!' || c == u'<' || c == u'=' || c == u'>')) {
      break;
    }
  }
  Text = rtl::Trim(std::u16string_view(start, Cursor.p - start));
  if (!Text.empty() && XPathIsQuote(Text[0])) {
    // The flag tells an empty literal from a missing operand. In "@a=''" the right text is empty,
    // yet the condition still counts as a comparison.
    Literal = true;
    Text = Text.size() >= 2 ? Text.substr(1, Text.size() - 2) : String();
  } else if (!Text.empty() && Text[0] == u'@') {
    Attribute = true;
    Text.erase(0, 1);
  } else {
    Literal = XPathIsNumberLiteral(Text);
  }
}

// False, consuming nothing, when no operator stands at the cursor.
bool XPathReadOperator(TStringParser& Cursor, TXConditionType& Type) {
  const Char c = Cursor.Current();
  // The length is checked first, so an operator at the very end does not read past the text.
  const bool withEquals = Cursor.pend - Cursor.p > 1 && Cursor.p[1] == u'=';
  switch (c) {
    case u'!':
      Type = ctNotEQ;
      break;
    case u'<':
      Type = withEquals ? ctLessEQ : ctLess;
      break;
    case u'>':
      Type = withEquals ? ctAboveEQ : ctAbove;
      break;
    case u'=':
      Type = ctEQ;
      Cursor.Skip(1);
      return true;
    default:
      return false;
  }
  Cursor.Skip(withEquals ? 2 : 1);
  return true;
}

}  // namespace

TXPathProcessor::TXPathProcessor(const String& xpath) {
  // Leaves Nodes empty, which the queries treat as a path without steps: they return an empty list
  // or an empty value and raise nothing.
  if (XPathIsMalformed(xpath)) return;
  std::u16string_view p = xpath;
  if (p.starts_with(u'/')) {
    Root = true;
    // Only one slash goes. In "//b" the second one stays and marks the first step as a descendant
    // step; ".//b" gets the same from the line below, but without Root.
    p.remove_prefix(1);
  }
  if (p.starts_with(u"./")) p.remove_prefix(2);
  while (!p.empty())
    ExtractPathPart(p, Nodes.emplace_back());
  // Linked only after the last step has been added, because adding steps can move the earlier ones
  // and leave pointers to them dangling.
  for (size_t i = 1; i < Nodes.size(); ++i)
    Nodes[i - 1].Next = &Nodes[i];
}

void TXPathProcessor::ExtractPathPart(std::u16string_view& p, TXPathNode& PN) {
  PN.All = p.starts_with(u'/');
  if (PN.All) p.remove_prefix(1);
  PN.Next = nullptr;
  PN.Kind = xkTag;
  // Each step points back to this processor for Current and Value, so it has to stay in place
  // while its steps are in use.
  PN.Processor = this;
  bool quoted = false;
  int32_t depth = 0;
  size_t firstBracket = kXPathNone;
  size_t stop = 0;
  for (; stop < p.size(); ++stop) {
    const Char c = p[stop];
    if (XPathIsQuote(c)) {
      quoted = !quoted;
    } else if (!quoted && c == u'[') {
      if (firstBracket == kXPathNone) firstBracket = stop;
      ++depth;
    } else if (!quoted && c == u']') {
      --depth;
    } else if (!quoted && c == u'/' && depth <= 0) {
      // A slash inside quotes or brackets belongs to a condition. "a[x/y]/b" is cut at position 6,
      // giving the step "a[x/y]" and leaving "b".
      break;
    }
  }
  const std::u16string_view step = p.substr(0, stop);
  PN.Tag = String(step.substr(0, firstBracket));
  if (firstBracket != kXPathNone) ParseConditionGroups(step.substr(firstBracket), PN);
  XPathClassifyStep(PN);
  // Drops the separating slash too. The last step has none, hence the limit to what is left.
  p.remove_prefix(std::min(stop + 1, p.size()));
}

// Each bracket pair in turn; an unclosed one takes the rest less its last character. Text
// between the pairs is ignored.
void TXPathProcessor::ParseConditionGroups(std::u16string_view Brackets, TXPathNode& PN) {
  while (Brackets.starts_with(u'[')) {
    const size_t close = XPathClosingBracket(Brackets);
    if (close == kXPathNone) {
      std::u16string_view rest = Brackets.substr(1);
      if (!rest.empty()) rest.remove_suffix(1);
      ParseConditions(String(rest), PN);
      return;
    }
    ParseConditions(String(Brackets.substr(1, close - 1)), PN);
    Brackets.remove_prefix(close + 1);
  }
}

void TXPathProcessor::ParseConditions(const String& s, TXPathNode& PN) {
  if (s.empty()) return;
  const bool last = rtl::SameText(s, u"last()");
  int32_t index = -1;
  // An index or last() must fill the whole bracket. "[2]" becomes an index condition, while "[2
  // and @a]" fails the conversion and is read as operands below.
  if (last || (s[0] >= u'0' && s[0] <= u'9' && rtl::TryStrToInt(s, index))) {
    TXCondition& condition = PN.Conditions.emplace_back();
    condition.ctype = ctIndex;
    condition.index = last ? -1 : index;
    return;
  }
  TStringParser cursor(s);
  cursor.SkipBlanks();
  // Every pass consumes at least one character: a keyword, an operand character or an operator.
  while (!cursor.Empty()) {
    // For "@a='1' or @b" the first pass stores attribute a, ctEQ and literal 1; the second reads
    // "or" into Op and stores attribute b with no right side.
    TXCondition& condition = PN.Conditions.emplace_back();
    XPathReadBoolOp(cursor, condition);
    cursor.SkipBlanks();
    XPathReadOperand(cursor, condition.left, condition.leftstr, condition.leftattr);
    cursor.SkipBlanks();
    if (XPathReadOperator(cursor, condition.ctype)) {
      cursor.SkipBlanks();
      XPathReadOperand(cursor, condition.right, condition.rightstr, condition.rightattr);
    }
    cursor.SkipBlanks();
  }
}

}  // namespace vexo
