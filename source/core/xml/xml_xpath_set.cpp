// Setting values along a path in THtXMLNode trees, creating the elements the path names.
#include <vector>

#include "vexo/core/tree/xpath.h"
#include "vexo/core/xml/xml_node.h"

namespace vexo {
namespace {

// The walk of one step over the children of a node. Frames replace native frames, so neither deep
// trees under a "//" step nor long paths grow the stack.
struct TXmlSetFrame {
  THtXMLNode* Node;
  PXPathNode PN;
  int32_t Index;
  // The children present when the step began: elements the walk adds are not visited again.
  int32_t Count;
  bool Matched;
  // For a "//" step: the current child's subtree was walked, its own test comes next.
  bool SubtreeDone;
  // The walk of a "//" step inside a child: its matches count for the frame below, and it creates
  // nothing itself.
  bool Inner;
};

class TXmlSetWalk {
 public:
  explicit TXmlSetWalk(const String& Value) : fValue(Value) {}

  void Run(THtXMLNode* Start, PXPathNode PN) {
    Continue(Start, PN);
    while (!fFrames.empty())
      StepFrame();
  }

 private:
  // Goes on at Node with step PN; past the last step Node takes the value. The steps that do not
  // look at Node's children are resolved at once.
  void Continue(THtXMLNode* Node, PXPathNode PN) {
    while (Node != nullptr) {
      if (PN == nullptr) {
        Node->SetValue(fValue);
        return;
      }
      switch (PN->Kind) {
        case xkAttr:
          Node->SetAttribute(PN->Tag, fValue);
          return;
        case xkParent:
          Node = Node->Parent();
          break;
        case xkCurrent:
          Node = dynamic_cast<THtXMLNode*>(PN->Processor->Current);
          break;
        case xkTag:
        case xkAsterisk:
          fFrames.push_back({Node, PN, 0, Node->GetCount(), false, false, false});
          return;
      }
      PN = PN->Next;
    }
  }

  void StepFrame() {
    TXmlSetFrame& Frame = fFrames.back();
    if (Frame.Index >= Frame.Count) {
      const TXmlSetFrame Done = Frame;
      fFrames.pop_back();
      if (Done.Inner) {
        if (Done.Matched) fFrames.back().Matched = true;
        return;
      }
      // Only a plain named step creates what it did not find.
      if (!Done.Matched && Done.PN->Conditions.empty() && Done.PN->Kind == xkTag)
        Continue(Done.Node->Add(Done.PN->Tag), Done.PN->Next);
      return;
    }
    auto* Child = dynamic_cast<THtXMLNode*>(Frame.Node->THtNode::GetNode(Frame.Index));
    if (Child == nullptr) {
      ++Frame.Index;
      return;
    }
    const PXPathNode PN = Frame.PN;
    if (PN->All && !Frame.SubtreeDone) {
      Frame.SubtreeDone = true;
      fFrames.push_back({Child, PN, 0, Child->GetCount(), false, false, true});
      return;
    }
    Frame.SubtreeDone = false;
    ++Frame.Index;
    if (!Matches(Child, PN)) return;
    Frame.Matched = true;
    // Without "//" the first assignment ends the step.
    if (!PN->All) fFrames.pop_back();
    Continue(Child, PN->Next);
  }

  static bool Matches(THtXMLNode* Child, PXPathNode PN) {
    return (PN->Kind == xkAsterisk || Child->fTag == PN->Tag) &&
           (PN->Conditions.empty() || Child->EvaluateCondition(PN));
  }

  const String& fValue;
  std::vector<TXmlSetFrame> fFrames;
};

}  // namespace

// As for XPathValue, a path that begins with "/" starts at the tree's root, and "current" stands
// for this node.
void THtXMLNode::XPathSet(const String& APath, const String& AValue) {
  TXPathProcessor Processor(APath);
  if (Processor.Nodes.empty()) return;
  Processor.Current = this;
  THtXMLNode* Start = Processor.Root ? dynamic_cast<THtXMLNode*>(Root()) : this;
  if (Start != nullptr) TXmlSetWalk(AValue).Run(Start, &Processor.Nodes.front());
}

String THtXMLNode::GetNode1(const String& Path) {
  return XPathValue(Path);
}

}  // namespace vexo
