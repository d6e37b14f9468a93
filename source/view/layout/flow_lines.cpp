// Breaking a flow's chain into lines: the scan of each line, where it ends, floats beside it and
// the page ends of a paged document.
#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/layout_elements.h"
#include "view/layout/list_marker_box.h"
#include "view/layout/whole_pixels.h"
#include "view/text/first_line_look.h"

namespace vexo {

void MarkUnfinished(TElement* E) {
  for (; E && E->Flags.Contains(efCompletelyDrawn); E = E->Parent()) {
    E->Flags.Exclude(efCompletelyDrawn);
    if (E->Document) E->Document->NoteUnfinished(*E);
  }
}

// What the scan of a line ended with.
enum class TFlow::TScanEnd : uint8_t {
  Continue,  // the scan goes on after Cur
  Stopped,   // the line ends at Cur
  Return,    // CalcLines returns: the page is full
};

struct TFlow::TLinePass {
  bool Result = false;
  // The lowest top of a float placed so far.
  float FloatBottom = 0;
  bool Paged = false;
  bool PageHadContent = false;

  // The current line.
  THtLineBlock* First = nullptr;
  THtLineBlock* Cur = nullptr;
  THtLineBlock* BreakCandidate = nullptr;
  THtLineBlock* SplitCandidate = nullptr;
  THtLineBlock* Prev = nullptr;
  // The line break the line ends at; null when it ends otherwise.
  THtLineBlock* LineBreak = nullptr;
  bool LineEnd = false;
  TCSSWordWrap WordWrap = wwNormal;
  bool InlinePlaced = false;
  bool OwnFlowBlock = false;
  int32_t Width = 0;
  int32_t LeftFloats = 0;
  int32_t RightFloats = 0;
  // The texts of the owner's first line in the look its first-line style gives them, until that
  // line is placed, and the last block measured in such a look.
  std::deque<TFirstLineLook> FirstLineLooks;
  THtLineBlock* FirstLineReach = nullptr;

  bool HasCandidate() const { return BreakCandidate || SplitCandidate; }
};

namespace {

bool BreaksPageBefore(const THtLineBlock& B) {
  return !B.IsText() && StyleOf(*B.E).PageBreakBefore == pbAlways &&
         !B.E->Flags.Contains(efPBBeforeProcessed);
}

bool BreaksPageAfter(const THtLineBlock& B) {
  return !B.IsText() && StyleOf(*B.E).PageBreakAfter == pbAlways && !B.E->Flags.Contains(efPBAfterProcessed);
}

// Whether the chain from B opens with a block child, boxes out of the flow and collapsing blanks
// aside.
bool OpensWithBlock(const THtLineBlock* B) {
  for (; B; B = B->NextBlock()) {
    if (!B->InFlow() || (B->Flags.Contains(trfBlank) && CollapsesSpaces(B->WhiteSpace()))) continue;
    return B->Flags.Contains(trfBlock);
  }
  return false;
}

// A break-word text block cut at the longest prefix that fits in Room: the new block holding the
// rest, linked after it in the chain; the block itself when nothing fits.
THtLineBlock* SplitText(THtLineBlock& Block, float Room) {
  auto* text = AsTextElement(Block.E);
  return text ? text->SplitBlock(&Block, Room) : &Block;
}

}  // namespace

void TFlow::MeasureRoom(TLinePass& Pass) {
  const TLineInfo& line = fLines[static_cast<uint32_t>(Line)];
  Pass.LeftFloats = Pass.RightFloats = 0;
  if (TBlockFloats* floats = Owner->FloatMapOrNull()) {
    const float height = line.Height + static_cast<float>(line.BottomMargin);
    Pass.Width = floats->MaxWidth(RoundPixels(CurY), RoundPixels(height), Pass.LeftFloats, Pass.RightFloats);
  } else {
    Pass.Width = RoundPixels(Owner->InnerWidth);
  }
  Pass.Width = std::max(Pass.Width, 0);
}

void TFlow::StartLine(TLinePass& Pass) {
  fLines[static_cast<uint32_t>(Line)] = TLineInfo{};
  Pass.InlinePlaced = Pass.OwnFlowBlock = false;
  MeasureRoom(Pass);
}

bool TFlow::CalcLines() {
  TLinePass pass;
  const TBaseElementStyle& ownerStyle = StyleOf(*Owner);
  ContentRect = {400000, 400000, -400000, -400000};
  CurX = static_cast<float>(FirstLineIndent(*Owner));
  if (!ownerStyle.TextIndent.GetAuto()) ContentRect.Left = std::min(CurX, ContentRect.Left);
  CurY = static_cast<float>(StartY);

  StartPass();
  THtLineBlock* first = FirstNonPrintedBlock;
  while (first && first->Flags.Contains(trfHidden)) {
    ReadyBlock(*first);
    first = first->NextBlock();
  }
  FirstBlocktoPrint = first;
  fContentHeight = 0;
  fMarginBelowBox = 0;
  if (THtDocument* document = Owner->Document) {
    pass.Paged = document->Paged;
    pass.PageHadContent = document->PageHasContent;
  }

  Line = 0;
  fLines.resize(1);
  StartLine(pass);
  // An inside marker before a block child, or in an item with nothing to lay out, stands on its
  // own line.
  if (FirstNonPrintedBlock == FirstBlock && InsideMarkerAdvance(*Owner) > 0 &&
      (!first || OpensWithBlock(first)))
    PlaceMarkerLine(pass);
  if (!first) return pass.Result;
  pass.First = pass.Cur = first;
  for (;;) {
    if (ScanLine(pass) == TScanEnd::Return) return pass.Result;
    AbsorbLineEnd(pass);
    if (pass.Paged && EndsPageBefore(pass)) return pass.Result;
    THtLineBlock* const cur = pass.Cur;
    if (CalcCurrentLine(pass.First, cur, 0, cur == LastBlock || pass.LineEnd)) pass.Result = true;
    if (pass.FirstLineReach) EndFirstLine(pass, *cur);
    LastBlocktoPrint = cur->NextBlock();
    if (pass.Paged && EndsPageAfter(pass)) break;
    if (cur == LastBlock || !cur->NextBlock()) {
      float bottom = LineBottom();
      ClearFloatsAfterBreak(pass, bottom);
      break;
    }
    pass.First = pass.Cur = cur->NextBlock();
    CurX = 0;
    pass.BreakCandidate = pass.SplitCandidate = pass.Prev = nullptr;
    NextLine();
    ClearFloatsAfterBreak(pass, CurY);
    StartLine(pass);
  }
  // Margins that meet through empty blocks end the content only where the last of them ends.
  if (const TLineInfo& last = *CurrentLine(); HoldsOnlyMargins(last))
    fContentHeight = std::max(fContentHeight, last.Y + last.Height);
  CollapseLastMargin();
  return pass.Result;
}

void TFlow::StartPass() {
  ++fPass;
  ResolveParagraphBidi(FirstNonPrintedBlock);
  // The reference the lazy start is held to: the whole rest of the chain readied up front.
  if (Owner->Document && !Owner->Document->FastWalks)
    for (THtLineBlock* b = FirstNonPrintedBlock; b; b = b->NextBlock())
      ReadyBlock(*b);
}

void TFlow::ReadyBlock(THtLineBlock& Block) {
  if (Block.fReadyPass == fPass) return;
  if (Block.fReadyPass < fMarksKeptFrom) Block.Flags.Exclude(trfProcessed);
  // Justification and absorbed blanks changed widths in place on an earlier pass.
  if (Block.IsText()) {
    Block.Width = Block.NaturalWidth;
    // A block that stood on the first line in the first line's look may stand on another now.
    if (Owner->FirstLineStyle) AsTextElement(Block.E)->SetBlockExtents(Block);
  }
  Block.fReadyPass = fPass;
  ResolveBidiAfter(Block);
}

TFlow::TScanEnd TFlow::ScanLine(TLinePass& Pass) {
  Pass.LineEnd = false;
  Pass.LineBreak = nullptr;
  for (;;) {
    TScanEnd end = TScanEnd::Continue;
    while (Pass.Cur && end == TScanEnd::Continue) {
      end = ScanBlock(Pass);
      if (end == TScanEnd::Return) return end;
      if (end == TScanEnd::Continue) Pass.Cur = Pass.Cur->NextBlock();
    }
    if (!Pass.Cur) {
      Pass.Cur = LastBlock;
      Pass.LineEnd = true;
    }
    // A line that ends where its content ends moves down as a line cut short does, but has
    // nothing more to take in there.
    if (!MoveBesideFloats(Pass) || Pass.LineEnd) break;
    Pass.Cur = Pass.Cur->NextBlock();
  }
  SplitOrBreak(Pass);
  return TScanEnd::Stopped;
}

TFlow::TScanEnd TFlow::ScanBlock(TLinePass& Pass) {
  THtLineBlock& cur = *Pass.Cur;
  ReadyBlock(cur);
  const TBaseElementStyle& style = StyleOf(*cur.E);
  Pass.WordWrap = style.WordWrap;
  if (Pass.Paged && BreaksPageBefore(cur)) {
    cur.E->Flags.Include(efPBBeforeProcessed);
    cur.E->CheckOrientation();
    if (Owner->Document && Owner->Document->PageHasContent) {
      Pass.LineEnd = true;
      MarkUnfinished(Owner);
      if (&cur == Pass.First) {
        LastBlocktoPrint = &cur;
        return TScanEnd::Return;
      }
      Pass.Cur = LastBlocktoPrint = cur.PreviousBlock();
      return TScanEnd::Stopped;
    }
  }
  if (cur.InFlow() && !cur.Flags.Contains(trfBlock)) {
    if (ScanInlineBlock(Pass) != TScanEnd::Continue) return TScanEnd::Stopped;
  } else if (cur.InFlow()) {
    // A block child has a line of its own.
    if (&cur != Pass.First && Pass.InlinePlaced) {
      Pass.Cur = cur.PreviousBlock();
    } else {
      CurrentLine()->Block = cur.E;
      Pass.OwnFlowBlock = cur.E->SelfFlow != nullptr;
    }
    Pass.LineEnd = true;
    return TScanEnd::Stopped;
  } else if (style.Float == fLeft || style.Float == fRight) {
    if (!cur.Flags.Contains(trfProcessed)) {
      if (const TScanEnd end = ScanFloat(Pass); end != TScanEnd::Continue) return end;
    }
  } else {
    // A positioned box takes its static position.
    cur.Top = CurY;
    cur.Left = CurX;
  }
  if (Pass.Paged && BreaksPageAfter(cur)) return TScanEnd::Stopped;
  return TScanEnd::Continue;
}

// Scans one in-flow inline block at Cur; Stopped when the line ends there.
TFlow::TScanEnd TFlow::ScanInlineBlock(TLinePass& Pass) {
  THtLineBlock& cur = *Pass.Cur;
  TElement& element = *cur.E;
  if (cur.IsLineBreak()) {
    Pass.LineEnd = true;
    Pass.LineBreak = &cur;
    // An empty line takes the break's height.
    if (!Pass.InlinePlaced) UpdateLineHeight(CurrentLine(), &cur);
    return TScanEnd::Stopped;
  }
  if (THtLineBlock* prev = Pass.Prev; prev && (prev->CanBreakAfter() || cur.CanBreakBefore()) &&
                                      !prev->Flags.Contains(trfProhibitRightBreak) &&
                                      !cur.Flags.Contains(trfProhibitLeftBreak))
    Pass.BreakCandidate = cur.PreviousBlock();
  if (Pass.WordWrap == wwBreakWord && cur.IsText() && WrapsAround(cur.WhiteSpace()))
    Pass.SplitCandidate = &cur;
  if (cur.IsText() && StyledFirstLine()) MeasureOnFirstLine(Pass, cur);
  if (cur.AdvancesToTabStop()) cur.Width = AsTextElement(cur.E)->TabbedWidth(cur, cur.Count, CurX, *Owner);

  if (!cur.IsText() && IsInlineLevelBox(StyleOf(element).Display()) && !cur.Flags.Contains(trfProcessed)) {
    cur.Left = CurX;
    cur.Top = CurY;
    element.OffsetRects(CurX - element.OuterRect.Left, CurY - element.OuterRect.Top);
    if (element.CalcLayout()) Pass.Result = true;
    cur.Flags.Include(trfProcessed);
    if (TruncPixels(CurX + cur.Width) > Pass.Width && Pass.HasCandidate()) {
      Pass.Cur = cur.PreviousBlock();
      return TScanEnd::Stopped;
    }
    if (element.SelfFlow) Pass.OwnFlowBlock = true;
  }
  if (TruncPixels(CurX + cur.Width) > Pass.Width && Pass.HasCandidate()) {
    // Without a break opportunity a break-word block is split; else the line ends before it.
    if (Pass.WordWrap == wwBreakWord && !Pass.BreakCandidate)
      UpdateLineHeight(CurrentLine(), &cur);
    else
      Pass.Cur = cur.PreviousBlock();
    return TScanEnd::Stopped;
  }
  CurX += cur.Width;
  if (!cur.IsInlineMarker()) Pass.InlinePlaced = true;

  const TLineInfo saved = *CurrentLine();
  UpdateLineHeight(CurrentLine(), &cur);
  if (CurrentLine()->Height != saved.Height) {
    MeasureRoom(Pass);
    if (TruncPixels(CurX) > Pass.Width && Pass.BreakCandidate) {
      // The taller line no longer fits beside the floats: the block goes to the next line, and
      // none of its metrics stay on this one (its box extents included, or the line would keep
      // the height it was just refused).
      CurX -= cur.Width;
      *CurrentLine() = saved;
      MeasureRoom(Pass);
      Pass.Cur = cur.PreviousBlock();
      return TScanEnd::Stopped;
    }
  }
  Pass.Prev = &cur;
  return TScanEnd::Continue;
}

const TElement* TFlow::StyledFirstLine() const {
  return Line == 0 && FirstNonPrintedBlock == FirstBlock ? Owner->FirstLineStyle.get() : nullptr;
}

void TFlow::MeasureOnFirstLine(TLinePass& Pass, THtLineBlock& Block) {
  auto& text = *AsTextElement(Block.E);
  std::deque<TFirstLineLook>& looks = Pass.FirstLineLooks;
  if (looks.empty() || &looks.back().Text() != &text) looks.emplace_back(text, *Owner);
  if (!looks.back().Traded()) return;
  text.MeasureBlock(Block);
  Pass.FirstLineReach = &Block;
}

void TFlow::EndFirstLine(TLinePass& Pass, THtLineBlock& LineEnd) {
  Pass.FirstLineLooks.clear();
  const THtLineBlock* reach = std::exchange(Pass.FirstLineReach, nullptr);
  for (const THtLineBlock* b = Pass.First; b != LineEnd.NextBlock(); b = b->NextBlock())
    if (b == reach) return;
  // The blocks measured past the line's end are measured as their text's own again.
  for (THtLineBlock* b = LineEnd.NextBlock(); b; b = b->NextBlock()) {
    if (b->IsText()) {
      b->Width = b->NaturalWidth;
      AsTextElement(b->E)->SetBlockExtents(*b);
    }
    if (b == reach) break;
  }
}

// Lays out and places the unprocessed float at Cur. Stopped when the line ends: at the float when
// the room left shrank below the line's content, before it when it moves to the next page; Return
// when it moves there and CalcLines ends.
TFlow::TScanEnd TFlow::ScanFloat(TLinePass& Pass) {
  THtLineBlock& cur = *Pass.Cur;
  TElement& element = *cur.E;
  cur.Top = std::max(Pass.FloatBottom, CurY);
  if (element.CalcLayout()) Pass.Result = true;
  cur.Flags.Include(trfProcessed);
  if (cur.Width > static_cast<float>(Pass.Width) - CurX) {
    const TLineInfo& line = *CurrentLine();
    cur.Top = std::max(CurY + line.Height + static_cast<float>(line.BottomMargin), cur.Top);
  }
  element.CalcPosition(this);

  THtDocument* document = Owner->Document;
  if (Pass.Paged && document && element.GetSurfaceTop() + element.OuterRect.Bottom > document->PageBottom() &&
      element.CalcHeight() < document->PageHeightPixels / 3 && !Owner->IsRunning()) {
    // A float of less than a third of a page that crosses the page end moves to the next page.
    cur.Flags.Exclude(trfProcessed);
    element.BeforeCalcLayout();
    MarkUnfinished(Owner);
    if (&cur == Pass.First || !cur.PreviousBlock()) {
      // Nothing of the flow is on this page.
      LastBlocktoPrint = FirstNonPrintedBlock;
      Pass.Result = false;
      return TScanEnd::Return;
    }
    Pass.Cur = cur.PreviousBlock();
    return TScanEnd::Stopped;
  }

  Pass.FloatBottom = std::max(cur.Top, Pass.FloatBottom);
  if (TElement* container = AsElement(element.BlockContainer())) {
    container->ContentWidth = std::max(container->ContentWidth, element.OuterRect.Right);
    container->ContentHeight = std::max(container->ContentHeight, element.OuterRect.Bottom);
    if (container->SelfFlow) {
      const float least = static_cast<float>(element.InnerDeltaX()) + element.MinWidth() +
                          static_cast<float>(element.OuterDeltaX());
      container->SelfFlow->MinWidth =
          std::max(container->SelfFlow->MinWidth, static_cast<float>(CeilPixels(least)));
    }
  }
  MeasureRoom(Pass);
  return TruncPixels(CurX) > Pass.Width && Pass.HasCandidate() ? TScanEnd::Stopped : TScanEnd::Continue;
}

// A line nothing could break that is wider than the room beside floats, over its whole height,
// moves down to where it fits. False when it stays.
bool TFlow::MoveBesideFloats(TLinePass& Pass) {
  TBlockFloats* floats = Owner->FloatMapOrNull();
  if (!floats || TruncPixels(CurX) <= Pass.Width || Pass.LeftFloats + Pass.RightFloats <= 0) return false;
  const TLineInfo& line = *CurrentLine();
  int32_t left = 0, right = 0;
  const int32_t y =
      floats->Y(RoundPixels(CurX), RoundPixels(CurY),
                RoundPixels(line.Height + static_cast<float>(line.BottomMargin)), left, right, false, false);
  if (static_cast<float>(y) <= CurY) return false;
  CurY = static_cast<float>(y);
  MeasureRoom(Pass);
  return true;
}

// Where a line that ran out of room ends: at the last break opportunity, or inside a break-word
// block split to the room left. The line never ends before its first block.
void TFlow::SplitOrBreak(TLinePass& Pass) {
  if (Pass.LineEnd) return;
  if (Pass.WordWrap != wwBreakWord) {
    if (Pass.Cur != LastBlock && Pass.BreakCandidate) Pass.Cur = Pass.BreakCandidate;
    return;
  }
  if (Pass.BreakCandidate) {
    Pass.Cur = Pass.BreakCandidate;
    return;
  }
  THtLineBlock* const split = Pass.SplitCandidate;
  if (!split) return;
  Pass.Cur = split;
  THtLineBlock* const before = split == Pass.First ? nullptr : split->PreviousBlock();
  if (split->Count >= 2 && split->IsText()) {
    // The rest block, when one is cut off, is linked after the split one (and becomes the
    // chain's last block when that one was).
    if (SplitText(*split, static_cast<float>(Pass.Width) - CurX) == split && before) Pass.Cur = before;
  } else if (before) {
    Pass.Cur = before;
  }
}

// Closing markers after the line's end stay on it, and so do the blanks that follow where their
// own white space collapses, with no width: spaces an inline "pre" keeps start the next line.
void TFlow::AbsorbLineEnd(TLinePass& Pass) {
  while (Pass.Cur != LastBlock) {
    THtLineBlock* next = Pass.Cur->NextBlock();
    if (!next) break;
    ReadyBlock(*next);
    if (next->Flags.Contains(trfInlineEnd)) {
      Pass.Cur = next;
    } else if (next->Flags.Contains(trfBlank) && !next->IsLineBreak() &&
               CollapsesSpaces(next->WhiteSpace())) {
      next->Width = 0;
      Pass.Cur = next;
    } else {
      break;
    }
  }
}

// The page ends above the line about to be placed. True when CalcLines returns.
bool TFlow::EndsPageBefore(TLinePass& Pass) {
  THtDocument* document = Owner->Document;
  if (!document) return false;
  const float bottom = Owner->InnerRect().Top + Owner->GetSurfaceTop() + CurY + CurrentLine()->Height;
  // A flow avoiding breaks inside moves whole to the next page; on a page that held nothing before
  // it, moving cannot help, and it is broken like any other flow.
  const bool movesWhole = AvoidsPageBreakInside(*Owner) && Pass.PageHadContent;
  if (!(bottom > document->PageBottom()) || (Pass.OwnFlowBlock && !movesWhole) || Owner->OutofFlow() ||
      Owner->IsRunning() || Owner->IsTransformed())
    return false;
  MarkUnfinished(Owner);
  if (movesWhole) {
    LastBlocktoPrint = FirstNonPrintedBlock;
    return true;
  }
  // A line that starts an empty page is laid out there, even one taller than the page.
  if (!Pass.PageHadContent && !document->PageHasContent) return false;
  LastBlocktoPrint = Pass.First;
  return true;
}

// The page ends after the line just placed. True when the page is full and CalcLines finishes.
bool TFlow::EndsPageAfter(TLinePass& Pass) {
  THtLineBlock& cur = *Pass.Cur;
  if (BreaksPageAfter(cur)) {
    if (Owner->Flags.Contains(efCompletelyDrawn)) cur.E->Flags.Include(efPBAfterProcessed);
    cur.E->CheckOrientation();
    if (Owner->Document && Owner->Document->PageHasContent) {
      LastBlocktoPrint = cur.NextBlock();
      MarkUnfinished(Owner);
    }
  }
  if (Owner->Flags.Contains(efCompletelyDrawn) || Owner->IsRunning()) return false;
  if (AvoidsPageBreakInside(*Owner) && Pass.PageHadContent) {
    LastBlocktoPrint = FirstNonPrintedBlock;
  } else if (cur.Flags.Contains(trfBlock) && &cur == Pass.First && cur.E->SelfFlow &&
             cur.E->SelfFlow->FirstBlocktoPrint == cur.E->SelfFlow->LastBlocktoPrint) {
    LastBlocktoPrint = &cur;
  }
  return true;
}

// The margin the last block child collapses through the owner's bottom comes off the last line, as
// far as the owner's own bottom margin reaches. The rest lies below the owner's box when the box
// ends with its last line: the owner's height is its content's and no float or other box reaches
// lower.
void TFlow::CollapseLastMargin() {
  TLineInfo& line = *CurrentLine();
  if (!line.Block) return;
  const int32_t margin = line.Block->CollapseBottomMargin(this);
  const int32_t ownMargin = StyleOf(*Owner).Margin[bsBottom].GetPixels();
  const int32_t collapsed = std::min(margin, ownMargin);
  line.Height -= static_cast<float>(collapsed);
  fContentHeight -= static_cast<float>(collapsed);
  const bool endsWithLastLine = fContentHeight <= line.Y + line.Height;
  const bool heightOfContent =
      !Owner->SizeFlags.Contains(sfDefiniteHeight) && (!Owner->IsBlockContainer() || IsDocumentBody(*Owner));
  if (margin > collapsed && ownMargin >= 0 && endsWithLastLine && heightOfContent) {
    fMarginBelowBox = margin - collapsed;
    fContentHeight -= static_cast<float>(fMarginBelowBox);
  }
}

// An inside marker without text to stand beside has a line of its own, as tall as a line of text.
void TFlow::PlaceMarkerLine(TLinePass& Pass) {
  TLineInfo& line = *CurrentLine();
  line.Y = CurY;
  AddStrut(line, true);
  line.Ascent = line.Leading;
  line.Descent = line.Trailing;
  line.Height = std::ceil(line.Height);
  MeasureInlineLine();
  fContentHeight = std::max(fContentHeight, line.Y + line.Height);
  NextLine();
  StartLine(Pass);
}

float TFlow::LineBottom() const {
  const TLineInfo& current = fLines[static_cast<uint32_t>(Line)];
  // A line of text ends on a whole pixel; a block keeps the fraction of its declared height.
  const float bottom = CurY + current.Height + static_cast<float>(current.BottomMargin);
  return current.Block ? bottom : static_cast<float>(RoundPixels(bottom));
}

void TFlow::ClearFloatsAfterBreak(const TLinePass& Pass, float& Y) {
  const TTextElement* text = Pass.LineBreak ? AsTextElement(Pass.LineBreak->E) : nullptr;
  TBlockFloats* floats = Owner->FloatMapOrNull();
  if (!text || text->BreakClear().Empty() || !floats) return;
  const TElementClear clear = text->BreakClear();
  int32_t left = 0, right = 0;
  const auto below = static_cast<float>(
      floats->Y(0, RoundPixels(Y), 0, left, right, clear.Contains(ecLeft), clear.Contains(ecRight)));
  if (below <= Y) return;
  Y = below;
  fContentHeight = std::max(fContentHeight, Y);
}

void TFlow::NextLine() {
  const TLineInfo& current = fLines[static_cast<uint32_t>(Line)];
  CurY = LineBottom();
  if (!HoldsOnlyMargins(current)) fContentHeight = std::max(fContentHeight, CurY);
  const THAlign align = current.Align;
  ++Line;
  if (static_cast<uint32_t>(Line) >= fLines.size()) fLines.push_back({});
  TLineInfo& next = fLines[static_cast<uint32_t>(Line)];
  next.Y = CurY;
  next.Align = align;
  const TMeasure& lineHeight = StyleOf(*Owner).LineHeight;
  next.Height = lineHeight.GetAuto() || lineHeight.Flags.Contains(mfInitial)
                    ? 0
                    : static_cast<float>(lineHeight.GetPixels());
  CurX = 0;
}

}  // namespace vexo
