// TFlow, the line layout of one container: the chain of its line blocks broken into lines, and the
// container's intrinsic widths gathered while the chain is built. The flow does not own the
// blocks; each element owns its blocks in LineBlocks.
#pragma once

#include <cstdint>

#include "vexo/core/base/inline_vector.h"

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// One line of a flow.
struct TLineInfo {
  float Y = 0;
  float Height = 0;
  // The content's width: exact for inline content, so that alignment places it to the pixel the
  // text is drawn on; rounded up for a block child.
  float Width = 0;
  // Room taken by left floats; after placement the rounded x where the content starts.
  int32_t LeftOffset = 0;
  int32_t RightOffset = 0;
  int32_t BottomMargin = 0;
  // Text ascent and descent around the baseline.
  float Ascent = 0;
  float Descent = 0;
  // The largest extents of any box above and below the baseline.
  float Leading = 0;
  float Trailing = 0;
  // The block-level element the line holds; null for a line of inline content.
  TElement* Block = nullptr;
  THAlign Align = thInherit;
  // The metrics of the container's own font and line-height are in: the line holds content.
  bool Strut = false;
};

class VEXO_VIEW_API TFlow : public rtl::TObject {
  VEXO_CLASS(TFlow)

 public:
  // A flow of AContainer (not owned) with one zeroed line.
  explicit TFlow(TElement* AContainer);
  // The blocks of the chain forget the flow; their links to one another stay, so that freeing
  // them later still unlinks them among themselves.
  ~TFlow() override;
  TFlow(const TFlow&) = delete;
  TFlow& operator=(const TFlow&) = delete;

  // A new pass: one line sized by the owner's line-height, floats and text-indent; the chain
  // emptied (its blocks unlinked); the intrinsic widths seeded with the text-indent.
  void Reset();
  // Appends Block to the chain and gathers its share of the intrinsic widths. False when the block
  // is collapsed white space: it is then flagged trfHidden and not linked.
  bool AddBlock(THtLineBlock* Block);
  // Links Block into the chain right after Previous, which is in this flow's chain.
  void InsertBlockAfter(THtLineBlock* Previous, THtLineBlock* Block);
  // Closes the intrinsic widths after the last block, hiding trailing collapsible blocks.
  void UpdateMinMax();
  // Grows ContentRect by R: left and top truncated, right and bottom rounded up.
  void UpdateContentRect(const rtl::TRectF& R);

  // Breaks the chain from FirstNonPrintedBlock into lines and places every block: floats,
  // inline-blocks and block children are laid out on the way, and when the document is paged the
  // flow stops where the page ends (LastBlocktoPrint). True when a layout on the way reported a
  // change, and whenever a line of inline content was placed.
  bool CalcLines();
  // Closes the current line and opens the next one below it.
  void NextLine();
  // Where the current line ends: a line of text on a whole pixel, a block with the fraction of its
  // declared height.
  float LineBottom() const;
  // Places the blocks FirstBox..LastBox as the current line: alignment, justification,
  // right-to-left runs and vertical alignment, and measures the line. True as CalcLines.
  bool CalcCurrentLine(THtLineBlock* FirstBox, THtLineBlock* LastBox, int32_t StartX, bool IsLastLine);
  // Merges B's vertical metrics into Line and gives B a provisional top.
  void UpdateLineHeight(PLineInfo Line, THtLineBlock* B);
  // The blocks from FirstNonPrintedBlock on lose the marks of the floats and boxes laid out so far,
  // as each is reached by the next pass: a page starts with its out-of-flow boxes unplaced.
  void ForgetPlacedBoxes() { fMarksKeptFrom = fPass + 1; }
  // Every text block First..Last gets the direction of its level, the white space that ends the
  // line the paragraph's level.
  void ProcessBiDi(THtLineBlock* First, THtLineBlock* Last);
  // The top of B placed on Line by its vertical alignment; boxes other than text on whole pixels.
  float PlacedTop(const TLineInfo& Line, const THtLineBlock& B) const;
  // The owner's visible in-flow child on Line nearest to x; null when none is on the line.
  TElement* GetLineElement(int32_t Line, float x);

  // The element that holds the style of the owner's first line while that line is laid out;
  // null on other lines and where the first line has no style of its own.
  const TElement* StyledFirstLine() const;

  bool IsLineStart() const { return FirstBlock == nullptr; }
  int32_t LineCount() const { return static_cast<int32_t>(fLines.size()); }
  // Valid until the next Reset or until the line array grows. Outside 0..LineCount-1 raises
  // rtl::Exception.
  PLineInfo GetLine(int32_t Index);
  PLineInfo CurrentLine() { return GetLine(Line); }
  // The bottom of the lowest line that counts.
  float ContentHeight() const { return fContentHeight; }
  // What of the last block's bottom margin passes through the owner's bottom and lies below the
  // owner's box, beyond the owner's own bottom margin; 0 when the margin stays inside.
  int32_t MarginBelowBox() const { return fMarginBelowBox; }
  // The last block's margin ends at the owner's bottom after all, as the owner's height is not that
  // of its content.
  void DropMarginBelow() { fMarginBelowBox = 0; }

  // The index of the current line.
  int32_t Line = 0;
  // The container whose content the flow lays out; not owned.
  TElement* Owner;
  float MaxContentWidth = 0;
  float MinWidth = 0;
  // The widest line, block children included.
  int32_t ContentWidth = 0;
  // Where the first line starts.
  int32_t StartY = 0;
  // The chain, and the blocks of the page being laid out when paged; none owned.
  THtLineBlock* FirstBlock = nullptr;
  THtLineBlock* LastBlock = nullptr;
  THtLineBlock* FirstBlocktoPrint = nullptr;
  THtLineBlock* LastBlocktoPrint = nullptr;
  THtLineBlock* FirstNonPrintedBlock = nullptr;
  // The union of the placed inline blocks' rectangles.
  rtl::TRectF ContentRect{};
  // The pen on the current line; the painter sets them as its drawing origin.
  float CurX = 0;
  float CurY = 0;

 private:
  friend class THtLineBlock;

  // The state of one CalcLines pass (flow_lines.cpp).
  struct TLinePass;
  enum class TScanEnd : uint8_t;

  // The available width at the current line and the float offsets beside it.
  void MeasureRoom(TLinePass& Pass);
  // The current line record zeroed, its marks cleared and its room measured.
  void StartLine(TLinePass& Pass);
  // The steps of CalcLines (flow_lines.cpp).
  TScanEnd ScanLine(TLinePass& Pass);
  TScanEnd ScanBlock(TLinePass& Pass);
  TScanEnd ScanInlineBlock(TLinePass& Pass);
  TScanEnd ScanFloat(TLinePass& Pass);
  bool MoveBesideFloats(TLinePass& Pass);
  void SplitOrBreak(TLinePass& Pass);
  // Block, on the owner's first line, measured in the look the owner's first-line style gives
  // its text, which keeps that look until EndFirstLine.
  void MeasureOnFirstLine(TLinePass& Pass, THtLineBlock& Block);
  // The first line, ending at LineEnd, is placed: its texts take their own look again.
  void EndFirstLine(TLinePass& Pass, THtLineBlock& LineEnd);
  void AbsorbLineEnd(TLinePass& Pass);
  // The line just placed ends at a "br" that clears floats: Y, where the next line or the content
  // would end, moves below those floats, and the content reaches there.
  void ClearFloatsAfterBreak(const TLinePass& Pass, float& Y);
  void PlaceMarkerLine(TLinePass& Pass);
  bool EndsPageBefore(TLinePass& Pass);
  bool EndsPageAfter(TLinePass& Pass);
  void CollapseLastMargin();
  // The steps of CalcCurrentLine (flow_current_line.cpp).
  // What a line holds, noted as its blocks are positioned.
  struct TLineMarks {
    // The line counts towards ContentHeight.
    bool Counts = false;
    bool HasText = false;
    bool HasBoxes = false;
    // A box laid out on the way reported a change.
    bool LaidOut = false;
  };
  TLineMarks PositionBlocks(THtLineBlock* FirstBox, THtLineBlock* LastBox, bool RTL);
  void OrderVisually(THtLineBlock* First, THtLineBlock* Last, float X, bool RTL);
  void MeasureInlineLine();
  void Justify(THtLineBlock* FirstBox, THtLineBlock* LastBox, int32_t StartX);
  bool PlaceBlockLine(TElement& Q, THtLineBlock* FirstBox, THtLineBlock* LastBox);
  void AlignBlockLine(TElement& Q);
  void PlaceBesideFloats(TElement& Q, TLineInfo& Line);
  void PlaceInlineLine(THtLineBlock* FirstBox, THtLineBlock* LastBox, float StartX, bool RTL);
  // Line height finalisation (flow_line_height.cpp).
  // Merges the container's own font and line-height into L, once L holds content; its baseline on
  // a whole pixel when WholePixels.
  void AddStrut(TLineInfo& L, bool WholePixels);
  void FinishLineHeight(THtLineBlock* FirstBox, THtLineBlock* LastBox, bool HasText, bool HasBoxes);

  // The marks that name Block move to its neighbour; called as Block leaves the chain.
  void Forget(const THtLineBlock& Block);
  // Every block of the chain leaves it, and the ends and print marks name none.
  void UnlinkChain();
  // The document's layer index names this chain's blocks: it goes with any change of the chain.
  void ChainChanged() const;
  // The last block of the chain that is in flow and no inline marker: what an added block follows.
  THtLineBlock* LastContentBlock();
  // Each pass starts its blocks afresh as it reaches them, so that a page costs the blocks it holds
  // rather than the rest of the chain: the natural width back, the placed mark cleared after
  // ForgetPlacedBoxes, and on a block child the levels of the paragraph after it resolved.
  void StartPass();
  void ReadyBlock(THtLineBlock& Block);
  // Every block of From's paragraph, and the block child that ends it, gets its bidirectional
  // level, resolved over the paragraph's whole inline content with the owner's direction as its base.
  void ResolveParagraphBidi(THtLineBlock* From);
  // After a block child, the paragraph that follows it (flow_bidi.cpp).
  void ResolveBidiAfter(const THtLineBlock& Block);
  // A block joining the chain takes level 0 while no block of the chain may need the algorithm.
  void NoteBidiOf(THtLineBlock& Block);
  // Takes a collapsible block off the line accumulators and hides it.
  void HideCollapsible(THtLineBlock& Block);
  // Adds a block's minimum width to the unbreakable run, or starts a new run after a break.
  void AccumulateMinWidth(const THtLineBlock* Previous, const THtLineBlock& Block, float Min);

  // A flow most often holds one line (a table cell's): that one is kept in place.
  THtInlineVector<TLineInfo, 1> fLines;
  // The unbreakable run and the line gathered so far for the intrinsic widths.
  float fLineMinWidth = 0;
  float fLineMaxWidth = 0;
  // The floats met on the current line.
  float fFloatWidth = 0;
  float fContentHeight = 0;
  int32_t fMarginBelowBox = 0;
  // LastContentBlock, kept as blocks are appended so that runs of markers and out-of-flow boxes are
  // not walked again for each block; any other change to the chain forgets it.
  bool fLastContentKnown = false;
  // Set once a block of the chain holds right-to-left text or opens an embedding, override or
  // isolate, or the owner reads right to left; until then every block of the chain is at level 0.
  bool fMayNeedBidi = false;
  THtLineBlock* fLastContentBlock = nullptr;
  // The current line pass, and the first pass whose placed marks stand (ReadyBlock).
  uint64_t fPass = 0;
  uint64_t fMarksKeptFrom = 0;
};

}  // namespace vexo
