#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexo/core/tree/node.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/core/tree/xpath.h"

namespace vexo {
namespace {

enum class TXPathWalkMode { Collect, Value, Callback };

// What a frame does next with its current child K.
enum class TXPathWalkPhase {
  Test,     // match K against the step and go on with the next step or report K
  Subtree,  // for a "//" step, walk K's subtree with the same step
  Advance,  // move to the next child
  Leave,    // the value walk is done with this frame's children
};

// The walk over the children of C with step PN; one frame per level in place of a native frame,
// so neither deep trees nor long step chains grow the stack.
struct TXPathWalkFrame {
  THtNode* C;
  PXPathNode PN;
  int32_t Index;
  TXPathWalkPhase Phase;
};

THtNode* XPathChild(const THtNodeList* Children, int32_t Index) {
  return static_cast<THtNode*>(static_cast<rtl::TObject*>(Children->List()[Index]));
}

// The nodes one step has met: open addressing over their addresses, grown at half load.
class TXPathNodeSet {
 public:
  // False when Node is in the set already.
  bool Insert(const THtNode* Node) {
    if ((fCount + 1) * 2 > fSlots.size()) Grow();
    return Place(Node);
  }

 private:
  bool Place(const THtNode* Node) {
    const size_t mask = fSlots.size() - 1;
    // Fibonacci hashing spreads the aligned addresses over the high bits.
    size_t slot = static_cast<size_t>((reinterpret_cast<uintptr_t>(Node) * 0x9E3779B97F4A7C15ull) >> fShift);
    while (fSlots[slot]) {
      if (fSlots[slot] == Node) return false;
      slot = (slot + 1) & mask;
    }
    fSlots[slot] = Node;
    ++fCount;
    return true;
  }

  void Grow() {
    std::vector<const THtNode*> old(std::max<size_t>(16, fSlots.size() * 2), nullptr);
    old.swap(fSlots);
    fShift = 64 - std::countr_zero(fSlots.size());
    fCount = 0;
    for (const THtNode* node : old)
      if (node) Place(node);
  }

  std::vector<const THtNode*> fSlots;
  size_t fCount = 0;
  int fShift = 64;
};

// Which nodes each step of one walk has already started from, for the steps that can be reached
// at the same node twice, so that every step yields a node at most once and a path costs at most
// about its steps times the tree's nodes. Only steps after a "..", "current" or "//" step can:
// - the first step starts once;
// - a child step from distinct nodes reaches distinct children;
// - a "//" step reaches a node twice only from nested context nodes; one that starts inside a
//   subtree the step has already walked adds nothing and is skipped, and the walk skips subtrees
//   it has walked from such a nested context;
// - ".." and "current" lead many nodes to the same one.
// The last entry stands for the matches of the last step.
class TXPathVisits {
 public:
  explicit TXPathVisits(PXPathNode First) : fFirst(First) {
    bool mayRepeat = false;
    bool mayNest = false;
    for (PXPathNode PN = First; PN; PN = PN->Next) {
      const bool descendant = PN->All && (PN->Kind == xkTag || PN->Kind == xkAsterisk);
      fSteps.push_back({mayRepeat || (descendant && mayNest), {}});
      switch (PN->Kind) {
        case xkTag:
        case xkAsterisk:
          mayRepeat = false;
          mayNest = mayNest || PN->All;
          break;
        case xkParent:
        case xkCurrent:
          mayRepeat = true;
          mayNest = PN->Kind == xkParent;
          break;
        case xkAttr:
          break;
      }
    }
    fSteps.push_back({mayRepeat, {}});
  }

  // False when step PN has started from Node before.
  bool FirstAt(PXPathNode PN, const THtNode* Node) { return Visit(static_cast<size_t>(PN - fFirst), Node); }
  // False when Node has matched the last step before.
  bool FirstMatch(const THtNode* Node) { return Visit(fSteps.size() - 1, Node); }

 private:
  struct TStep {
    bool Tracked;
    TXPathNodeSet Seen;
  };

  bool Visit(size_t Step, const THtNode* Node) {
    TStep& step = fSteps[Step];
    return !step.Tracked || step.Seen.Insert(Node);
  }

  const PXPathNode fFirst;
  std::vector<TStep> fSteps;
};

bool XPathMatches(THtNode* K, PXPathNode PN) {
  return (PN->Kind == xkAsterisk || K->fTag == PN->Tag) &&
         (PN->Conditions.empty() || K->EvaluateCondition(PN));
}

// The three walks share the order of the steps; they differ in what a match does and, for the
// callback walk, in visiting a node's descendants before the node. Each yields a node at most
// once, in the order it first reaches it.
class TXPathWalk {
 public:
  TXPathWalk(TXPathWalkMode Mode, PXPathNode First, THtNodeList* List, bool FirstOnly,
             const THtNodeProcRef* Proc)
      : fMode(Mode), fList(List), fFirstOnly(FirstOnly), fProc(Proc), fVisits(First) {
    fFrames.reserve(32);
  }

  // False when the walk was stopped early.
  bool Run(THtNode* C, PXPathNode First) {
    Enter(C, First);
    while (!fStopped && !fFrames.empty())
      StepFrame();
    return !fStopped;
  }

 private:
  TXPathWalkPhase FirstPhase() const {
    return fMode == TXPathWalkMode::Callback ? TXPathWalkPhase::Subtree : TXPathWalkPhase::Test;
  }

  TXPathWalkPhase PhaseAfter(TXPathWalkPhase Phase) const {
    const bool callback = fMode == TXPathWalkMode::Callback;
    if (Phase == TXPathWalkPhase::Test) return callback ? TXPathWalkPhase::Advance : TXPathWalkPhase::Subtree;
    return callback ? TXPathWalkPhase::Test : TXPathWalkPhase::Advance;
  }

  // Starts step PN at C: the steps that do not look at C's children are resolved at once.
  void Enter(THtNode* C, PXPathNode PN) {
    for (;;) {
      if (PN->Kind == xkTag || PN->Kind == xkAsterisk) return PushChildren(C, PN);
      if (!fVisits.FirstAt(PN, C)) return;
      THtNode* target = nullptr;
      switch (PN->Kind) {
        case xkAttr:
          if (fMode == TXPathWalkMode::Value) {
            PN->Processor->Value = C->GetAttribute(PN->Tag);
          } else if (C->HasAttribute(PN->Tag)) {
            Report(C, PN);
          }
          return;
        case xkParent:
          target = C->Parent();
          break;
        case xkCurrent:
          target = PN->Processor->Current;
          break;
        case xkTag:
        case xkAsterisk:
          return;
      }
      if (!target) return;
      if (!PN->Next) return Report(target, PN);
      C = target;
      PN = PN->Next;
    }
  }

  // The frame over C's children, when it has any and step PN (of kind xkTag or xkAsterisk) has not
  // walked them yet.
  void PushChildren(THtNode* C, PXPathNode PN) {
    if (C->ChildNodeList() && C->ChildNodeList()->Count() > 0 && fVisits.FirstAt(PN, C))
      fFrames.push_back({C, PN, 0, FirstPhase()});
  }

  // A match of the last step.
  void Report(THtNode* N, PXPathNode PN) {
    if (!fVisits.FirstMatch(N)) return;
    switch (fMode) {
      case TXPathWalkMode::Collect:
        fList->AddNode(N);
        if (fFirstOnly) fStopped = true;
        break;
      case TXPathWalkMode::Value:
        PN->Processor->Value = N->TextContent();
        break;
      case TXPathWalkMode::Callback: {
        bool continueFlag = true;
        (*fProc)(N, continueFlag);
        fStopped = !continueFlag;
        break;
      }
    }
  }

  // Goes on with the top frame until it is done or has pushed another.
  void StepFrame() {
    const size_t depth = fFrames.size();
    TXPathWalkFrame& frame = fFrames.back();
    const THtNodeList* children = frame.C->ChildNodeList();
    while (!fStopped) {
      if (frame.Phase == TXPathWalkPhase::Leave || frame.Index >= children->Count()) {
        fFrames.pop_back();
        return;
      }
      THtNode* K = XPathChild(children, frame.Index);
      const TXPathWalkPhase phase = frame.Phase;
      // The walk waits on memory more than on work: the next child loads while K is looked at.
      if (phase == FirstPhase() && frame.Index + 1 < children->Count())
        __builtin_prefetch(XPathChild(children, frame.Index + 1));
      // Set before anything is pushed: a push may move the frames.
      frame.Phase = PhaseAfter(phase);
      switch (phase) {
        case TXPathWalkPhase::Test:
          Test(frame, K, frame.PN);
          break;
        case TXPathWalkPhase::Subtree:
          if (frame.PN->All) PushChildren(K, frame.PN);
          break;
        case TXPathWalkPhase::Advance:
          ++frame.Index;
          frame.Phase = FirstPhase();
          break;
        case TXPathWalkPhase::Leave:
          break;
      }
      if (fFrames.size() != depth) return;
    }
  }

  void Test(TXPathWalkFrame& Frame, THtNode* K, PXPathNode PN) {
    if (!XPathMatches(K, PN)) return;
    if (PN->Next) return Enter(K, PN->Next);
    Report(K, PN);
    if (fMode != TXPathWalkMode::Value) return;
    // The value walk lets a deeper match overwrite K's text, then leaves K's siblings.
    Frame.Phase = TXPathWalkPhase::Leave;
    if (PN->All) PushChildren(K, PN);
  }

  const TXPathWalkMode fMode;
  THtNodeList* const fList;
  const bool fFirstOnly;
  const THtNodeProcRef* const fProc;
  TXPathVisits fVisits;
  std::vector<TXPathWalkFrame> fFrames;
  bool fStopped = false;
};

// The node a query starts at, or null when the path has no steps.
THtNode* XPathStart(THtNode* Node, const TXPathProcessor& Processor) {
  if (Processor.Nodes.empty()) return nullptr;
  return Processor.Root ? Node->Root() : Node;
}

}  // namespace

rtl::TRefPtr<IHtNodeList> THtNode::XPath(const String& path, bool FirstOnly, THtNode* Current) {
  auto* list = new THtNodeList(false, true);
  rtl::TRefPtr<IHtNodeList> result(list);
  TXPathProcessor processor(path);
  processor.Current = Current;
  if (THtNode* start = XPathStart(this, processor))
    start->InternalXPath(&processor.Nodes[0], list, FirstOnly);
  return result;
}

void THtNode::XPath(const String& path, const THtNodeProcRef& Proc) {
  TXPathProcessor processor(path);
  if (THtNode* start = XPathStart(this, processor)) start->InternalXPathRef(&processor.Nodes[0], Proc);
}

String THtNode::XPathValue(const String& path, THtNode* Current) {
  TXPathProcessor processor(path);
  processor.Current = Current ? Current : this;
  if (THtNode* start = XPathStart(this, processor)) start->InternalXPath(&processor.Nodes[0], nullptr, false);
  return processor.Value;
}

void THtNode::InternalXPath(PXPathNode PN, THtNodeList* List, bool FirstOnly) {
  TXPathWalk(List ? TXPathWalkMode::Collect : TXPathWalkMode::Value, PN, List, FirstOnly, nullptr)
      .Run(this, PN);
}

bool THtNode::InternalXPathRef(PXPathNode PN, const THtNodeProcRef& Proc) {
  return TXPathWalk(TXPathWalkMode::Callback, PN, nullptr, false, &Proc).Run(this, PN);
}

}  // namespace vexo
