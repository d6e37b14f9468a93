// Line positions of an element's blocks, and the text flags set through a subtree or up the
// ancestors.
#include <utility>
#include <vector>

#include "style/node/descendant_walk.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// One SetTextFlag call: each node is treated once, the walks are loops, and the ::before and
// ::after elements are walked downwards only (going up from them would treat their element's
// ancestors again).
class TTextFlagWalk {
 public:
  TTextFlagWalk(THtTextFlag Flag, bool Value, const TElement* StopElement)
      : fFlag(Flag), fValue(Value), fStop(StopElement) {}

  void Run(TElement& Start, bool RecursiveUp, bool RecursiveDown) {
    Treat(Start);
    if (&Start == fStop) return;
    if (RecursiveUp)
      for (TElement* element = Start.Parent(); element; element = element->Parent())
        Treat(*element);
    if (!RecursiveDown) return;
    std::vector<TElement*> tops{&Start};
    while (!tops.empty()) {
      TElement* top = tops.back();
      tops.pop_back();
      QueuePseudo(*top, tops);
      WalkDescendants(*top, [&](THtNode* child) {
        auto* element = AsElement(child);
        if (!element) return TWalkStep::SkipChildren;
        Treat(*element);
        if (element == fStop) return TWalkStep::SkipChildren;
        QueuePseudo(*element, tops);
        return TWalkStep::Descend;
      });
    }
  }

 private:
  void Treat(TElement& E) const {
    auto* text = dynamic_cast<TTextElement*>(&E);
    if (!text) return;
    if (fValue)
      text->TextFlags.Include(fFlag);
    else
      text->TextFlags.Exclude(fFlag);
  }

  // A pseudo-element is treated here and walked down later from the stack.
  void QueuePseudo(TElement& E, std::vector<TElement*>& Tops) const {
    for (TStyledHTMLNode* pseudo : {E.Before, E.After})
      if (auto* element = AsElement(pseudo)) {
        Treat(*element);
        if (element != fStop) Tops.push_back(element);
      }
  }

  THtTextFlag fFlag;
  bool fValue;
  const TElement* fStop;
};

}  // namespace

int32_t TElement::StartLine() {
  return LineBlocks.Count() > 0 ? LineBlocks.GetBlock(0)->Line : 0;
}

int32_t TElement::EndLine() {
  const int32_t count = LineBlocks.Count();
  if (count == 0) return StartLine();
  int32_t i = count - 1;
  while (i > 0 && LineBlocks.GetBlock(i)->Flags.Contains(trfHidden))
    --i;
  return LineBlocks.GetBlock(i)->Line;
}

void TElement::SetTextFlag(THtTextFlag TextFlag, bool Value, bool RecursiveUp, bool RecursiveDown,
                           const TElement* StopElement) {
  TTextFlagWalk(TextFlag, Value, StopElement).Run(*this, RecursiveUp, RecursiveDown);
}

THtLineBlock* TElement::LastRun() {
  TElement* last = this;
  while (last->GetCount() > 0)
    last = last->E_(last->GetCount() - 1);
  for (TElement* e = last; e && e != this; e = e->PreviousElement())
    if (e->IsText())
      if (THtLineBlock* run = e->LastRun()) return run;
  return FirstRun();
}

}  // namespace vexo
