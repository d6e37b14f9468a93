// A container element with a flow, and children whose styles the tests set directly: the blocks
// they contribute are made by hand, as box building will make them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() : Owner(TElement::StaticClass().CreateElement()) { Owner->Style()->fDisplay = dsBlock; }

  TFlow& Flow() { return Owner->CheckSelfFlow(); }
  TElementStyle& OwnerStyle() { return *Owner->Style(); }

  // A child element of Parent (the owner by default) with the given display.
  TElement* AddElement(TDisplayStyle Display, TElement* Parent = nullptr) {
    TElement* element = (Parent ? Parent : Owner.get())->AddChild(&TElement::StaticClass());
    element->Style()->fDisplay = Display;
    return element;
  }
  // A text child; it shows its parent's style.
  TTextElement* AddText(const String& Text, TElement* Parent = nullptr) {
    auto* text =
        static_cast<TTextElement*>((Parent ? Parent : Owner.get())->AddChild(&TTextElement::StaticClass()));
    text->SetContent(Text);
    return text;
  }
  // A new block of E with Width and extra Flags, as box building makes one.
  static THtLineBlock* Block(TElement* E, float Width, const THtTextRunFlags& Flags = {}) {
    THtLineBlock* block = E->LineBlocks.CreateBlock(E);
    block->Width = Width;
    block->Flags += Flags;
    return block;
  }
  // The chain from FirstBlock, checking the links back on the way.
  static std::vector<THtLineBlock*> Chain(const TFlow& F) {
    std::vector<THtLineBlock*> blocks;
    THtLineBlock* previous = nullptr;
    for (THtLineBlock* b = F.FirstBlock; b; b = b->NextBlock()) {
      EXPECT_EQ(b->PreviousBlock(), previous);
      EXPECT_EQ(b->Flow(), &F);
      blocks.push_back(b);
      previous = b;
    }
    EXPECT_EQ(F.LastBlock, previous);
    return blocks;
  }

  std::unique_ptr<TElement> Owner;
};

}  // namespace vexo::tests
