// Element flags set through a subtree or up the ancestors, and the debugging dump of a subtree.
#include <unordered_set>
#include <utility>
#include <vector>

#include "style/node/descendant_walk.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// One SetFlag call: every node is treated once, the walks are loops, and the ::before and ::after
// nodes are treated after the others without going up again (their parent is the element). The
// nodes below a treated node are its children's subtrees, met once each: only the start, its
// ancestors and the ::before and ::after nodes, which no child list holds, are recorded.
class TFlagWalk {
 public:
  TFlagWalk(TElementFlag Flag, bool Value, const TStyledHTMLNode* StopElement)
      : fFlag(Flag), fValue(Value), fStop(StopElement) {}

  void Run(TStyledHTMLNode& Start, bool RecursiveUp, bool RecursiveDown) {
    if (!Treat(Start, RecursiveDown)) return;
    if (RecursiveUp)
      for (THtNode* node = Start.Parent(); node; node = node->Parent()) {
        TStyledHTMLNode* styled = AsStyledNode(node);
        if (styled && !Treat(*styled, false)) break;
      }
    if (RecursiveDown) Down(Start);
    while (!fPseudo.empty()) {
      const auto [node, down] = fPseudo.back();
      fPseudo.pop_back();
      if (Treat(*node, down) && down) Down(*node);
    }
  }

 private:
  // Sets the flag; false when the walk ends at this node.
  bool Treat(TStyledHTMLNode& Node, bool Down) {
    if (!fTreated.insert(&Node).second) return false;
    return TreatOnce(Node, Down);
  }

  // Treat for a node the walk cannot meet again.
  bool TreatOnce(TStyledHTMLNode& Node, bool Down) {
    if (fValue)
      Node.Flags.Include(fFlag);
    else
      Node.Flags.Exclude(fFlag);
    if (&Node == fStop) return false;
    for (TStyledHTMLNode* pseudo : {Node.Before, Node.After})
      if (pseudo) fPseudo.emplace_back(pseudo, Down);
    return true;
  }

  void Down(THtNode& Top) {
    WalkDescendants(Top, [this](THtNode* child) {
      TStyledHTMLNode* styled = AsStyledNode(child);
      return !styled || TreatOnce(*styled, true) ? TWalkStep::Descend : TWalkStep::SkipChildren;
    });
  }

  TElementFlag fFlag;
  bool fValue;
  const TStyledHTMLNode* fStop;
  std::unordered_set<const TStyledHTMLNode*> fTreated;
  std::vector<std::pair<TStyledHTMLNode*, bool>> fPseudo;
};

String DebugLine(const String& Offset, TStyledHTMLNode& Node) {
  String line;
  for (char16_t c : Offset)
    line += c == u' ' ? String(u"&nbsp;") : String(1, c);
  line += u"<b>" + Node.Tag() + u"</b>";
  const String cls = Node.GetAttribute(u"class");
  if (!cls.empty()) line += u"." + cls;
  const String id = Node.GetAttribute(u"id");
  if (!id.empty()) line += u"#" + id;
  line += u"<span color=\"green\">" + Node.Content() + u"</span>";
  auto whole = [](float x) { return rtl::IntToStr(rtl::SaturatedRound(x)); };
  line += u" [" + whole(Node.GetRealLeft()) + u", " + whole(Node.GetRealTop()) + u"]";
  const rtl::TRectF& r = Node.OuterRect;
  line +=
      u" (" + whole(r.Left) + u", " + whole(r.Top) + u", " + whole(r.Right) + u", " + whole(r.Bottom) + u")";
  return line + u"<br>";
}

}  // namespace

void TStyledHTMLNode::SetFlag(TElementFlag Flag, bool Value, bool RecursiveUp, bool RecursiveDown,
                              const TStyledHTMLNode* StopElement) {
  TFlagWalk(Flag, Value, StopElement).Run(*this, RecursiveUp, RecursiveDown);
}

void TStyledHTMLNode::DebugPrint(const String& Offset, rtl::TStrings& L) {
  // (node, its offset, next child index): one entry per open level, no native frame per level.
  struct Level {
    THtNode* Node;
    String Offset;
    int32_t Next;
  };
  L.Add(DebugLine(Offset, *this));
  std::vector<Level> stack{{this, Offset, 0}};
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.Next >= level.Node->GetCount()) {
      stack.pop_back();
      continue;
    }
    THtNode* child = level.Node->GetNode(level.Next++);
    String offset = level.Offset + u"  ";
    if (TStyledHTMLNode* styled = AsStyledNode(child)) L.Add(DebugLine(offset, *styled));
    stack.push_back({child, std::move(offset), 0});
  }
}

}  // namespace vexo
