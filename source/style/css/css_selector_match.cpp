// Whole-selector matching: from the element and the rightmost compound leftwards through the
// combinators. Each pending combinator is a frame on an explicit stack, and a failure reports how
// far it reaches, so that no candidate is tried whose answer is already known: a left part that
// failed up to the root fails for every higher candidate, one that ran out of earlier siblings
// fails for every earlier sibling.
#include <vector>

#include "vexo/core/tree/node_list.h"
#include "vexo/style/css/css_ancestor_filter.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

enum class TMatchStatus : uint8_t {
  Matches,
  Pending,           // a frame was pushed; its first candidate is to be tried
  FailsLocally,      // try the next candidate
  FailsAllSiblings,  // no earlier sibling of the candidate can match either
  FailsCompletely,   // no ancestor of the candidate, nor any sibling of one, can match either
};

struct TNodeAt {
  const THtNode* Node = nullptr;
  int32_t Index = -1;  // of Node among its parent's children; -1 until a sibling walk needs it
};

// An element: neither text nor CDATA (no tag), a comment ("!") or a directive ("?").
bool IsElement(const THtNode& Node) {
  const String& tag = Node.Tag();
  return !tag.empty() && tag != u"!" && tag != u"?";
}

// The parent selectors see: anonymous boxes in between are looked through.
const THtNode* ElementParent(const THtNode& Node) {
  const THtNode* parent = Node.Parent();
  while (parent && IsAnonymousBox(*parent))
    parent = parent->Parent();
  return parent;
}

// The last element among the first Count children of Box, the children of anonymous boxes
// counting as Box's own. Anonymous boxes nest no deeper than a table's parts.
TNodeAt LastElementAmong(const THtNode& Box, int32_t Count) {
  for (int32_t i = Count - 1; i >= 0; --i) {
    const THtNode* child = Box.GetNode(i);
    if (IsAnonymousBox(*child)) {
      if (const TNodeAt inner = LastElementAmong(*child, child->GetCount()); inner.Node) return inner;
    } else if (IsElement(*child)) {
      return {child, i};
    }
  }
  return {};
}

// The nearest earlier sibling that is an element: text, comments and directives stand between
// siblings without counting, and anonymous boxes are looked through.
TNodeAt PreviousElementSibling(TNodeAt At) {
  const THtNode* node = At.Node;
  int32_t index = At.Index >= 0 ? At.Index : node->NodeIndex();
  while (const THtNode* parent = node->Parent()) {
    if (const TNodeAt sibling = LastElementAmong(*parent, index); sibling.Node) return sibling;
    if (!IsAnonymousBox(*parent)) break;
    node = parent;
    index = parent->NodeIndex();
  }
  return {};
}

// The state compound C is matched in at E. The element's own state only when C reads it: that
// read touches the element's style, which a query over many elements would otherwise load for each.
TCSSPseudo MatchState(const TCSSSelector& C, const TStyledHTMLNode& E, TCSSPseudo Requested) {
  return C.ReadsPseudoState() ? Requested + E.CurrentPC() : Requested;
}

// A compound that matched, and the candidate its left neighbour is being tried at.
struct TMatchFrame {
  const TCSSSelector* Compound;
  TNodeAt Candidate;
};

class TSelectorSearch {
 public:
  explicit TSelectorSearch(TCSSPseudo ARequested) : Requested(ARequested) {}

  // Whether the compounds left of S match, S having matched at E.
  bool Run(const TCSSSelector& S, const TStyledHTMLNode& E) {
    TMatchStatus status = PushLeftOf(S, {&E, -1});
    while (!Frames.empty()) {
      if (status == TMatchStatus::Pending) {
        const TMatchFrame& top = Frames.back();
        status = Enter(*top.Compound->Parent, top.Candidate);
      } else {
        status = Resume(status);
      }
    }
    return status == TMatchStatus::Matches;
  }

 private:
  // A node without a tag (the document node above the root element) is no element: it matches
  // no compound, even "*".
  TMatchStatus Enter(const TCSSSelector& C, TNodeAt At) {
    if (At.Node->Tag().empty()) return TMatchStatus::FailsLocally;
    const TStyledHTMLNode* styled = AsStyledNode(At.Node);
    if (!styled || !C.Matches(*styled, MatchState(C, *styled, Requested))) return TMatchStatus::FailsLocally;
    return PushLeftOf(C, At);
  }

  // C matched at At: its left neighbour's first candidate, or why there is none.
  TMatchStatus PushLeftOf(const TCSSSelector& C, TNodeAt At) {
    if (!C.Parent) return TMatchStatus::Matches;
    TNodeAt first;
    if (C.Position == spDescendant || C.Position == spChild) {
      first.Node = ElementParent(*At.Node);
      if (!first.Node) return TMatchStatus::FailsCompletely;
    } else {
      first = PreviousElementSibling(At);
      if (!first.Node) return TMatchStatus::FailsAllSiblings;
    }
    Frames.push_back({&C, first});
    return TMatchStatus::Pending;
  }

  // The top frame's candidate answered Status: the next candidate, or the frame's own answer.
  TMatchStatus Resume(TMatchStatus Status) {
    TMatchFrame& top = Frames.back();
    switch (top.Compound->Position) {
      case spDescendant:
        if (Status == TMatchStatus::FailsLocally || Status == TMatchStatus::FailsAllSiblings) {
          if (const THtNode* parent = ElementParent(*top.Candidate.Node)) {
            top.Candidate = {parent, -1};
            return TMatchStatus::Pending;
          }
          Status = TMatchStatus::FailsCompletely;
        }
        break;
      case spAllSiblings:
        if (Status == TMatchStatus::FailsLocally) {
          if (const TNodeAt sibling = PreviousElementSibling(top.Candidate); sibling.Node) {
            top.Candidate = sibling;
            return TMatchStatus::Pending;
          }
          Status = TMatchStatus::FailsAllSiblings;
        }
        break;
      case spChild:
      case spSibling:
        break;
    }
    Frames.pop_back();
    return Status;
  }

  const TCSSPseudo Requested;
  std::vector<TMatchFrame> Frames;
};

}  // namespace

bool TCSSStyleSheet::TestElement(const TStyledHTMLNode& E, const TCSSSelector& S, TCSSPseudo Requested,
                                 const TCSSAncestorFilter* Filter) {
  if (!(Requested - S.Pseudo).Empty()) return false;
  if (Filter && !Filter->MayMatch(E, S)) return false;
  if (!S.Matches(E, MatchState(S, E, Requested))) return false;
  return TSelectorSearch(Requested).Run(S, E);
}

}  // namespace vexo
