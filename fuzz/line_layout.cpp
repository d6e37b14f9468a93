// Reads arbitrary bytes as a container and the chain of its flow: words, spaces, line breaks,
// inline boxes, inline elements, block children, floats and positioned boxes, with their widths,
// heights, break flags, directions and vertical alignments; the container's white-space,
// word-wrap, direction, alignment and width; floats put straight into its float map. Breaking the
// chain into lines must end with at most one line per block beyond the first, every shown block
// on a line, and the lines of the blocks never going back along the chain.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "vexo/style/node/float_map.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace {

using namespace vexo;

// The input, byte by byte; 0 once it is used up.
class TByteReader {
 public:
  TByteReader(const uint8_t* Data, size_t Size) : fData(Data), fSize(Size) {}
  uint8_t Next() {
    if (fSize == 0) return 0;
    --fSize;
    return *fData++;
  }
  bool Done() const { return fSize == 0; }

 private:
  const uint8_t* fData;
  size_t fSize;
};

// Bounds the calls to Add, not the linked blocks: an inline element links three blocks in one
// call, so a chain can reach 288.
constexpr int32_t kMaxBlocks = 96;

class TChainBuilder {
 public:
  TChainBuilder(TElement& Owner, TByteReader& Input) : fOwner(Owner), fInput(Input) {}

  // The first byte picks the kind, and each kind then reads as many bytes as it needs. Adding or
  // reordering a read therefore changes the meaning of every later byte of a stored input.
  void Add() {
    switch (fInput.Next() % 8) {
      case 0:
        AddText(u"abcdefgh", {});
        break;
      case 1:
        AddText(u" ", fInput.Next() & 1 ? THtTextRunFlags{trfSpace, trfBlank, trfCollapsible}
                                        : THtTextRunFlags{trfSpace, trfBlank});
        break;
      case 2:
        AddText(u"\n", {trfLineBreak});
        break;
      case 3:
        AddBox(Child(fInput.Next() % 2 ? dsInlineBlock : dsInlineTable), {});
        break;
      case 4: {
        TElement& child = Child(dsBlock);
        // A braced list is evaluated left to right, so the first byte read becomes the third value
        // and the second byte the fourth. Both rectangles get the same values, while the block's
        // own Width is read separately in AddBox.
        child.OuterRect =
            child.BorderRect = {0, 0, static_cast<float>(fInput.Next()), static_cast<float>(fInput.Next())};
        AddBox(child, {trfBlock});
        break;
      }
      case 5: {
        TElement& child = Child(dsBlock);
        child.Style()->Float = fInput.Next() % 2 ? fLeft : fRight;
        child.InnerWidth = fInput.Next();
        child.InnerHeight = fInput.Next();
        AddBox(child, {trfBlock, trfOutofFlow});
        break;
      }
      case 6: {
        TElement& child = Child(dsBlock);
        child.Style()->fPosition = epAbsolute;
        AddBox(child, {trfBlock, trfOutofFlow});
        break;
      }
      default:
        AddInlineElement();
    }
  }

 private:
  TElement& Child(TDisplayStyle Display) {
    TElement* child = fOwner.AddChild(&TElement::StaticClass());
    child->Style()->fDisplay = Display;
    child->Style()->VAlign = static_cast<TVAlign>(fInput.Next() % 8);
    return *child;
  }
  // The four low bits are independent, so contradictory requests can meet on one block: 5 sets
  // both trfBreakBefore and trfProhibitLeftBreak.
  THtTextRunFlags BreakFlags() {
    const uint8_t bits = fInput.Next();
    THtTextRunFlags flags;
    if (bits & 1) flags.Include(trfBreakBefore);
    if (bits & 2) flags.Include(trfBreakAfter);
    if (bits & 4) flags.Include(trfProhibitLeftBreak);
    if (bits & 8) flags.Include(trfProhibitRightBreak);
    return flags;
  }
  // Finishes a block and appends it, so the order of the Link calls is the order of the chain.
  // SelfFlow is dereferenced here, which is why the flow is obtained before the first Add.
  void Link(THtLineBlock& Block) {
    Block.Height = fInput.Next() % 40;
    // The ascent is a number of quarters of the height, from none to all of it: height 20 with a
    // second byte of 3 gives 15.
    Block.Ascent = Block.Height * static_cast<float>(fInput.Next() % 5) / 4;
    Block.Bidi = static_cast<THtTextRunBidi>(fInput.Next() % 4);
    fOwner.SelfFlow->AddBlock(&Block);
  }
  // Parent only decides where the element hangs in the tree; the block joins the owner's flow
  // either way. Text must not be empty, as its size is a divisor below.
  void AddText(const String& Text, const THtTextRunFlags& Flags, TElement* Parent = nullptr) {
    auto* text =
        static_cast<TTextElement*>((Parent ? Parent : &fOwner)->AddChild(&TTextElement::StaticClass()));
    text->SetContent(Text);
    THtLineBlock& block = *text->LineBlocks.CreateBlock(text);
    block.Flags = Flags + BreakFlags() + THtTextRunFlags{trfText};
    block.Start = 1;
    // Stays within the text, from 1 to its size: for eight characters a byte of 10 gives 3, and a
    // single character always gives 1.
    block.Count = 1 + fInput.Next() % static_cast<int32_t>(Text.size());
    block.Width = fInput.Next() % 64;
    block.VAlign = static_cast<TVAlign>(fInput.Next() % 8);
    Link(block);
  }
  void AddBox(TElement& E, const THtTextRunFlags& Flags) {
    THtLineBlock& block = *E.LineBlocks.CreateBlock(&E);
    block.Flags = Flags + BreakFlags();
    block.Width = fInput.Next();
    Link(block);
  }
  // The text element is a child of the span, and its block is linked between the span's start and
  // end blocks. Those two have fixed flags; only the text reads break flags.
  void AddInlineElement() {
    TElement& span = Child(dsInline);
    THtLineBlock& start = *span.LineBlocks.CreateBlock(&span);
    start.Flags = {trfInlineStart, trfProhibitRightBreak};
    start.Width = fInput.Next() % 16;
    Link(start);
    AddText(u"abcd", {}, &span);
    THtLineBlock& end = *span.LineBlocks.CreateBlock(&span);
    end.Flags = {trfInlineEnd};
    end.Width = fInput.Next() % 16;
    Link(end);
  }

  TElement& fOwner;
  TByteReader& fInput;
};

void SetUpOwner(TElement& Owner, TByteReader& Input) {
  TElementStyle& style = *Owner.Style();
  style.fDisplay = dsBlock;
  style.WhiteSpace = static_cast<TWhiteSpace>(Input.Next() % 5);
  style.WordWrap = Input.Next() % 2 ? wwBreakWord : wwNormal;
  style.Direction = Input.Next() % 2 ? cdRTL : cdLTR;
  constexpr THAlign kAligns[] = {thLeftJustify, thRightJustify, thCenter, thJustify};
  style.HAlign = kAligns[Input.Next() % 4];
  // An even byte leaves the line height as it was and reads no value byte.
  if (Input.Next() % 2) style.LineHeight.SetPixels(Input.Next() % 40);
  Owner.InnerWidth = Input.Next();
  // Up to three bands, which may overlap or have no height. The last two arguments are each below
  // 128, so together they can exceed the owner's width.
  for (int32_t bands = Input.Next() % 4; bands > 0; --bands) {
    const int32_t top = Input.Next();
    Owner.GetFloatMap().AddRange(top, top + Input.Next(), Input.Next() % 128, Input.Next() % 128);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TByteReader input(Data, Size);
  std::unique_ptr<TElement> owner(TElement::StaticClass().CreateElement());
  SetUpOwner(*owner, input);
  TFlow& flow = owner->CheckSelfFlow();
  flow.Reset();
  TChainBuilder builder(*owner, input);
  // The end of input is tested only between blocks, so a block cut short is completed with zeros:
  // a final lone 0 byte still adds a text block of one character with no width or height.
  for (int32_t i = 0; i < kMaxBlocks && !input.Done(); ++i)
    builder.Add();
  flow.UpdateMinMax();
  flow.FirstNonPrintedBlock = flow.FirstBlock;
  flow.CalcLines();

  int32_t blocks = 0;
  int32_t line = 0;
  for (THtLineBlock* b = flow.FirstBlock; b; b = b->NextBlock()) {
    ++blocks;
    // A hidden block counts towards the limit on lines, but its own line is not checked.
    if (b->Flags.Contains(trfHidden)) continue;
    if (b->Line < line || b->Line >= flow.LineCount()) std::abort();
    line = b->Line;
  }
  if (flow.LineCount() > blocks + 1) std::abort();
  return 0;
}
