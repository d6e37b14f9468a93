// THtLineBlock, one placed box or text piece of an element in its container's flow, and
// THtLineBlocks, the blocks one element contributes (block 0 first; for an inline element block 1
// is its inline-end marker).
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/base/inline_vector.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/draw/text_runs.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/layout/forward.h"
#include "vexo/view/text/forward.h"

namespace vexo {

// A block is linked into at most one flow's chain at a time and remembers that flow, so that
// freeing it (its element was deleted between two layouts) never leaves the flow's ends or print
// marks pointing at it.
class VEXO_VIEW_API THtLineBlock : public THtTextRun {
  VEXO_CLASS_META(THtLineBlock, THtTextRunClass)

 public:
  THtLineBlock() = default;
  // Unlinks the block from its chain first.
  ~THtLineBlock() override;

  // The four-byte fields first: they fill the room the run leaves at its end, which keeps a
  // block, made for every word, at 120 bytes.
  // Relative to the flow owner's content box.
  float Left = 0;
  float Top = 0;
  float Height = 0;
  float Ascent = 0;
  // Width as chain building left it, before line breaking absorbs blanks or justifies: a new
  // pass over the same chain starts from it.
  float NaturalWidth = 0;
  // How far vertical-align lengths lift the block above its line's baseline; set as the block
  // joins a flow.
  float Rise = 0;
  TVAlign VAlign = vaBaseLine;
  // The bidirectional level the line layout resolved over the block's paragraph: odd right to left.
  uint8_t BidiLevel = 0;
  // The element the block stands for; not owned.
  TElement* E = nullptr;
  // The run of the split string the block was made from (text blocks); not owned.
  THtTextRun* TextRun = nullptr;

  // The chain. Each setter also links the other direction and unlinks the old partners; linking a
  // block to itself raises rtl::EAssertionFailed.
  THtLineBlock* NextBlock() const { return fNextBlock; }
  void SetNextBlock(THtLineBlock* Value);
  THtLineBlock* PreviousBlock() const { return fPreviousBlock; }
  void SetPreviousBlock(THtLineBlock* Value);
  // The flow whose chain holds the block; null when in none.
  TFlow* Flow() const { return fFlow; }
  // Takes the block out of its chain, joining its neighbours; the flow's ends and print marks that
  // named it move to its neighbour.
  void RemoveFromFlow();

  // Left, Top, Left + Width, Top + Height in the flow owner's content box.
  rtl::TRectF R() const;
  // R moved by the element's real position (document coordinates).
  rtl::TRectF RealRect() const;
  float Descent() const { return Height - Ascent; }
  int32_t LastChar() const { return Start + Count - 1; }
  bool IsLineBreak() const { return Flags.Contains(trfLineBreak); }
  bool IsText() const { return Flags.Contains(trfText); }
  // The inline-start or inline-end marker of an inline element.
  bool IsInlineMarker() const { return Flags.Contains(trfInlineStart) || Flags.Contains(trfInlineEnd); }
  bool IsRTL() const { return Bidi == bdRTL; }
  bool InFlow() const { return !Flags.Contains(trfOutofFlow); }
  // The caret positions the block holds: 1 for a replaced element, 0 when hidden, else Count.
  int32_t VisibleLength() const;
  // Characters Start..LastChar of the element's text, clamped to it.
  String Text() const;
  // The same range of the text as shown: a text element's display text, else the element's text.
  String DisplayText() const;
  // The white-space rule breaking obeys at the block.
  TWhiteSpace WhiteSpace() const;
  // Preserved white space holding a tab: its width depends on where it stands on its line.
  bool AdvancesToTabStop() const;
  bool CanBreakBefore() const;
  bool CanBreakAfter() const;
  // Collapsible white space with nothing after it on its line: it hangs past the line's end and
  // paints nothing there, not even a decoration.
  bool HangsAtLineEnd() const;
  // Shown text that stands on its line as text: glyphs, a line break, or spaces kept from
  // collapsing.
  bool ShowsText() const;
  // A block-level element's block is trfBlock (and trfOutofFlow out of flow); other blocks start
  // without flags.
  void UpdateFlags();

  // ---- Reading order across nested flows (text/line_navigation.cpp). A container's flow holds a
  // block per child box, and that child's own flow the blocks inside it; these walk the nesting as
  // one chain.
  // Into the element's own flow first, else along the chain, else out through the containers.
  THtLineBlock* Next() const;
  // The block before, entered down to its innermost last block; else out through the containers.
  THtLineBlock* Previous() const;
  // The innermost last block below this one: the chain ends of the own flows, as deep as they go.
  THtLineBlock* Last();
  // The next and previous blocks in reading order that a caret stands on.
  THtLineBlock* NextVisible() const;
  THtLineBlock* PreviousVisible() const;
  // The first and last blocks of the block's visual line.
  THtLineBlock* LineStart();
  THtLineBlock* LineEnd();
  // Whether B lies on the block's visual line, also when the two are in different flows.
  bool SameLine(const THtLineBlock& B) const;
  // Both elements have the same container.
  bool SameBlock(const THtLineBlock& B) const;
  // The block of this block's element nearest to x (document coordinates).
  THtLineBlock* Nearestto(float x);
  // Text, or a block of an element a caret can stand in.
  bool IsLineElement() const;
  // A text block whose first character is a letter.
  bool IsLetters() const;
  // The texts from LineStart through LineEnd.
  String FullLineText();

  // ---- Words (text/words.cpp, text/select_word.cpp).
  // The word around this word block, with the inline markers beside it; false for other blocks.
  bool GetWord(THtWord& W);
  // Sets the document selection's start (Left) and end (Right) at the word delimiters around
  // CharPos, a position of the element's text, continuing into the text blocks beside it on the
  // same line.
  void SelectWordAt(int32_t CharPos, bool Left, bool Right);

 private:
  friend class TFlow;

  THtLineBlock* fNextBlock = nullptr;
  THtLineBlock* fPreviousBlock = nullptr;
  TFlow* fFlow = nullptr;
  // The flow's line pass that last readied the block; 0 since it joined the chain.
  uint64_t fReadyPass = 0;
};
static_assert(sizeof(void*) != 8 || sizeof(THtLineBlock) <= 120, "a block fills the run's tail room");

// Most elements make one block, which is kept in place rather than in a heap array.
class VEXO_VIEW_API THtLineBlocks {
 public:
  THtLineBlocks() = default;
  // Frees the blocks as Clear does.
  ~THtLineBlocks() { Clear(); }
  THtLineBlocks(const THtLineBlocks&) = delete;
  THtLineBlocks& operator=(const THtLineBlocks&) = delete;

  int32_t Count() const { return static_cast<int32_t>(fBlocks.size()); }
  // A new block of E appended to the list: VAlign from E's style, flags by UpdateFlags.
  THtLineBlock* CreateBlock(TElement* E);
  // Appends Block, which the list then owns.
  void Add(std::unique_ptr<THtLineBlock> Block);
  // 0-based; rtl::EListError outside the list.
  THtLineBlock* GetBlock(int32_t Index) const;
  // The first block on Line; null when none.
  THtLineBlock* GetLineBlock(int32_t Line) const;
  // Takes block Index out of the list and hands it over; rtl::EListError outside the list.
  std::unique_ptr<THtLineBlock> Extract(int32_t Index);
  // Block CurIndex moves to NewIndex, the blocks between shifting by one.
  void Move(int32_t CurIndex, int32_t NewIndex);
  // Frees the blocks in index order, each taken out of the list before it goes, so that nothing
  // its destructor reaches finds a freed block here.
  void Clear();

 private:
  void CheckIndex(int32_t Index) const;

  THtInlineVector<std::unique_ptr<THtLineBlock>, 1> fBlocks;
};

}  // namespace vexo
