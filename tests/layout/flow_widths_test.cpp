// Chain building and the intrinsic widths: one row per rule, with hand-computed widths.
#include <string>
#include <vector>

#include "flow_fixture.h"

namespace vexo::tests {
namespace {

// Builds chains of line blocks by hand, feeds them to a flow one at a time, and checks which
// blocks the flow accepts, hides and keeps linked, and what minimum and maximum widths come out. A
// table row describes an owner's style and a list of items; the fixture applies the style, turns
// each item into an element with a line block, and passes it to AddBlock. UpdateMinMax runs only
// after the last block, and the widths and hidden flags are read after it. A second test follows
// the stored widths of single blocks through the same two stages.
enum class Kind {
  Word,         // text without break opportunities of its own
  Space,        // collapsible blank that allows a break after it
  Glue,         // collapsible blank without break opportunities
  SpaceBefore,  // collapsible blank that allows a break before it
  Br,           // a forced break
  BlockChild,   // block-level, in flow
  InlineBlock,  // an atomic inline box
  Float,        // a left float
  Absolute,     // block-level, positioned absolute
  Start,        // an inline element's opening marker
  End,          // its closing marker
};

struct Item {
  Kind kind;
  // Width given to the line block itself. Boxes have it too, but their expected widths come from
  // min, max and delta: the inline-block row sets 99 here and still expects 38 and 78.
  float width = 0;
  // Boxes: intrinsic widths and the left padding (inline boxes, floats) or margin (block children).
  float min = 0;
  float max = 0;
  // Unused for absolute boxes, text and inline markers.
  int32_t delta = 0;
};

struct OwnerSetting {
  TWhiteSpace whiteSpace = wsNormal;
  bool breakWord = false;
  // Seeds the first line: an indent of 20 before a word of 10 gives 30 for both widths.
  int32_t textIndent = 0;
  // Floats with this fixed width when positive.
  int32_t floatWidth = 0;
};

struct Row {
  const char* name;
  OwnerSetting owner;
  std::vector<Item> items;
  // The widest run that cannot be broken. Widths 10, 4, 20 with a break after the space make runs
  // of 14 and 20, so 20; under nowrap they are one run of 34.
  float minWidth;
  // The widest line when only forced breaks and block children end one; the same 10, 4, 20 gives
  // 34.
  float maxContentWidth;
  // Per item: AddBlock's answer ('1'/'0'), and whether the block ends hidden ('h'/'.').
  std::string answers;
  // Taken after UpdateMinMax, so it covers trailing blanks hidden at the end as well as blocks
  // AddBlock refused.
  std::string hidden;
  // Blocks left in the chain at the end. It can be lower than the number of '1' answers, because
  // an accepted blank before a block child is later taken out again.
  size_t linked;
};

const THtTextRunFlags kWordFlags{trfText};
// No break flag here; Make adds one where the kind needs it, and a bare Glue keeps none.
const THtTextRunFlags kBlankFlags{trfText, trfBlank, trfCollapsible};

class FlowWidthsTest : public FlowTest {
 protected:
  void ApplyOwner(const OwnerSetting& Owner) {
    OwnerStyle().WhiteSpace = Owner.whiteSpace;
    if (Owner.breakWord) OwnerStyle().WordWrap = wwBreakWord;
    if (Owner.textIndent) OwnerStyle().TextIndent.SetPixels(Owner.textIndent);
    // Sets float and width together, since the cap is tested on a floated owner: 80 + 4 + 60 is
    // 144, capped to 100, while the minimum stays 84.
    if (Owner.floatWidth) {
      OwnerStyle().Float = fLeft;
      OwnerStyle().Width.SetPixels(Owner.floatWidth);
    }
  }

  // Creates a new element for the item on every call and returns its line block, not yet added to
  // any flow.
  THtLineBlock* Make(const Item& It) {
    switch (It.kind) {
      case Kind::Word:
        return Block(AddText(u"w"), It.width, kWordFlags);
      case Kind::Space:
        return Block(AddText(u" "), It.width, kBlankFlags + THtTextRunFlags{trfSpace, trfBreakAfter});
      case Kind::Glue:
        return Block(AddText(u" "), It.width, kBlankFlags);
      case Kind::SpaceBefore:
        return Block(AddText(u" "), It.width, kBlankFlags + THtTextRunFlags{trfBreakBefore});
      case Kind::Br: {
        TTextElement* br = AddText(u"\n");
        // The break is marked on the element as well as on its line block.
        br->Flags.Include(efLineBreak);
        return Block(br, It.width, {trfLineBreak, trfBreakAfter});
      }
      case Kind::BlockChild: {
        TElement* e = AddElement(dsBlock);
        e->Style()->Margin[3].SetPixels(It.delta);
        return Box(e, It);
      }
      case Kind::InlineBlock: {
        TElement* e = AddElement(dsInlineBlock);
        e->Style()->Padding[3].SetPixels(It.delta);
        return Box(e, It);
      }
      case Kind::Float: {
        TElement* e = AddElement(dsBlock);
        e->Style()->Float = fLeft;
        e->Style()->Padding[3].SetPixels(It.delta);
        return Box(e, It);
      }
      case Kind::Absolute: {
        TElement* e = AddElement(dsBlock);
        e->Style()->fPosition = epAbsolute;
        return Box(e, It);
      }
      case Kind::Start:
        // Start and End each create an element of their own, so a pair in a row does not share
        // one. Markers take no width, whatever the item says.
        return Block(AddElement(dsInline), 0, {trfInlineStart});
      case Kind::End:
        return Block(AddElement(dsInline), 0, {trfInlineEnd});
    }
    return nullptr;
  }

  // Writes the intrinsic widths straight onto the element, so the child needs no content or layout
  // of its own.
  static THtLineBlock* Box(TElement* E, const Item& It) {
    E->MinContentWidth = It.min;
    E->MaxContentWidth = It.max;
    return Block(E, It.width);
  }
};

// Float row, traced: the words 10 and 15 stay one run across the float, so the minimum is 25; the
// float's 70 plus padding 10 gives 80, which beats the line's 25 as maximum.
const Row kRows[] = {
    {"collapsible at the start is hidden", {}, {{Kind::Space, 4}, {Kind::Word, 10}}, 10, 10, "01", "h.", 1},
    {"a second collapsible after a break is hidden",
     {},
     {{Kind::Word, 10}, {Kind::Space, 4}, {Kind::Space, 4}, {Kind::Word, 6}},
     14,
     20,
     "1101",
     "..h.",
     3},
    {"a collapsible bringing a break the one before lacks stays with no width; trailing ones hide",
     {},
     {{Kind::Word, 10}, {Kind::Glue, 4}, {Kind::SpaceBefore, 4}},
     14,
     10,
     "111",
     ".hh",
     3},
    {"after a block without break flags",
     {},
     {{Kind::BlockChild, 0, 50, 80}, {Kind::Glue, 4}},
     50,
     80,
     "10",
     ".h",
     1},
    {"after a block with a break flag",
     {},
     {{Kind::BlockChild, 0, 50, 80}, {Kind::Space, 4}, {Kind::Word, 10}},
     50,
     80,
     "111",
     "...",
     3},
    {"trailing collapsible before a block child leaves both accumulators",
     {},
     {{Kind::Word, 50}, {Kind::Space, 4}, {Kind::BlockChild, 0, 10, 20}},
     50,
     50,
     "111",
     ".h.",
     2},
    {"before a block child the walk back stops at an inline end",
     {},
     {{Kind::Word, 10},
      {Kind::Glue, 4},
      {Kind::End},
      {Kind::Space, 4},
      {Kind::Start},
      {Kind::BlockChild, 0, 30, 40}},
     30,
     40,
     "111111",
     "...h..",
     5},
    {"a br closes the line", {}, {{Kind::Word, 30}, {Kind::Br}, {Kind::Word, 20}}, 30, 30, "111", "...", 3},
    {"a br's own width counts on neither line",
     {},
     {{Kind::Word, 20}, {Kind::Br, 1}, {Kind::Word, 30}},
     30,
     30,
     "111",
     "...",
     3},
    {"a break after a space ends the unbreakable run",
     {},
     {{Kind::Word, 10}, {Kind::Space, 4}, {Kind::Word, 20}},
     20,
     34,
     "111",
     "...",
     3},
    {"a nowrap owner never breaks",
     {wsNowrap},
     {{Kind::Word, 10}, {Kind::Space, 4}, {Kind::Word, 20}},
     34,
     34,
     "111",
     "...",
     3},
    {"a pre owner never breaks",
     {wsPre},
     {{Kind::Word, 10}, {Kind::Space, 4}, {Kind::Word, 20}},
     34,
     34,
     "111",
     "...",
     3},
    {"break-word text adds nothing to the minimum",
     {wsNormal, true},
     {{Kind::Word, 30}, {Kind::Space, 4}, {Kind::Word, 20}},
     0,
     54,
     "111",
     "...",
     3},
    {"break-word under nowrap keeps the minimum",
     {wsNowrap, true},
     {{Kind::Word, 30}, {Kind::Space, 4}, {Kind::Word, 20}},
     54,
     54,
     "111",
     "...",
     3},
    {"an inline-block brings padding plus its intrinsic widths",
     {},
     {{Kind::Word, 10}, {Kind::InlineBlock, 99, 20, 60, 8}},
     38,
     78,
     "11",
     "..",
     2},
    {"a float's widths gather apart and win over the line",
     {},
     {{Kind::Word, 10}, {Kind::Float, 50, 0, 70, 10}, {Kind::Word, 15}},
     25,
     80,
     "111",
     "...",
     3},
    {"a block child with a margin closes and clears the line",
     {},
     {{Kind::Word, 30}, {Kind::BlockChild, 0, 40, 60, 10}, {Kind::Word, 50}},
     50,
     70,
     "111",
     "...",
     3},
    {"an absolutely positioned block adds nothing",
     {},
     {{Kind::Word, 10}, {Kind::Absolute, 0, 500, 500}, {Kind::Word, 5}},
     15,
     15,
     "111",
     "...",
     3},
    {"text-indent seeds the widths", {wsNormal, false, 20}, {{Kind::Word, 10}}, 30, 30, "1", ".", 1},
    {"a floated owner with a fixed width caps the maximum",
     {wsNormal, false, 0, 100},
     {{Kind::Word, 80}, {Kind::Space, 4}, {Kind::Word, 60}},
     84,
     100,
     "111",
     "...",
     3},
};

TEST_F(FlowWidthsTest, AddBlockAndUpdateMinMaxFollowEachRule) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    // A fresh owner for each row keeps one row's style and children out of the next.
    Owner = std::unique_ptr<TElement>(TElement::StaticClass().CreateElement());
    Owner->Style()->fDisplay = dsBlock;
    ApplyOwner(row.owner);
    TFlow& flow = Flow();
    flow.Reset();
    std::vector<THtLineBlock*> blocks;
    std::string answers;
    for (const Item& item : row.items) {
      blocks.push_back(Make(item));
      // Refused blocks stay in the list too, so answers and hidden have one character per item.
      answers += flow.AddBlock(blocks.back()) ? '1' : '0';
    }
    flow.UpdateMinMax();
    std::string hidden;
    for (const THtLineBlock* b : blocks)
      hidden += b->Flags.Contains(trfHidden) ? 'h' : '.';
    EXPECT_EQ(answers, row.answers);
    EXPECT_EQ(hidden, row.hidden);
    EXPECT_EQ(Chain(flow).size(), row.linked);
    EXPECT_FLOAT_EQ(flow.MinWidth, row.minWidth);
    EXPECT_FLOAT_EQ(flow.MaxContentWidth, row.maxContentWidth);
  }
}

// Collapsed blocks keep no width, and the natural width records what chain building left, so a
// second line breaking over the same chain can start again from it.
TEST_F(FlowWidthsTest, NaturalWidthRecordsTheWidthAfterCollapsing) {
  TFlow& flow = Flow();
  flow.Reset();
  THtLineBlock* word = Make({Kind::Word, 10});
  THtLineBlock* glue = Make({Kind::Glue, 4});
  THtLineBlock* kept = Make({Kind::SpaceBefore, 4});
  // Brings no break that the blank before it lacks, so it is refused, unlike kept.
  THtLineBlock* trailing = Make({Kind::Glue, 3});
  EXPECT_TRUE(flow.AddBlock(word));
  EXPECT_TRUE(flow.AddBlock(glue));
  EXPECT_TRUE(flow.AddBlock(kept));
  EXPECT_FALSE(flow.AddBlock(trailing));
  EXPECT_FLOAT_EQ(word->NaturalWidth, 10);
  EXPECT_FLOAT_EQ(glue->NaturalWidth, 4);
  // Accepted for its break opportunity alone, so it is linked but already has no width.
  EXPECT_FLOAT_EQ(kept->Width, 0);
  EXPECT_FLOAT_EQ(kept->NaturalWidth, 0);
  EXPECT_FLOAT_EQ(trailing->Width, 0);
  // Nothing but blanks follows the word, so this call collapses glue too, which still had its 4
  // until now.
  flow.UpdateMinMax();
  EXPECT_FLOAT_EQ(glue->Width, 0);
  // The natural width must drop along with the width, or restoring from it would bring the
  // collapsed blank back.
  EXPECT_FLOAT_EQ(glue->NaturalWidth, 0);
  EXPECT_FLOAT_EQ(word->NaturalWidth, 10);
}

}  // namespace
}  // namespace vexo::tests
