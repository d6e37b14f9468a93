// Text layout: the display text prepared and split into runs, the runs measured and sized under
// the white-space rule, and the line blocks the element adds to its container's flow.
#include <algorithm>
#include <memory>

#include "vexo/core/base/char_classes.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/text_runs.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/layout_elements.h"
#include "view/text/directed_text.h"
#include "view/text/text_spacing.h"

namespace vexo {

namespace {

bool Preserves(TWhiteSpace WhiteSpace) {
  return WhiteSpace == wsPre || WhiteSpace == wsPreWrap;
}

bool IsBlank(const THtTextRun& Run) {
  return Run.Flags.Contains(trfBlank);
}

// pre-line collapses spaces but keeps line breaks: a line feed after spaces must not collapse
// into them, nor vanish as collapsible white space in the flow.
bool KeptLineBreak(const THtTextRun& Run, TWhiteSpace WhiteSpace) {
  return WhiteSpace == wsPreLine && Run.Flags.Contains(trfLineBreak);
}

// The nearest sibling in Step's direction that is displayed.
TElement* DisplayedSibling(const TElement& E, TElement* (TElement::*Step)() const) {
  TElement* sibling = (E.*Step)();
  while (sibling && sibling->Style() && sibling->Style()->Display() == dsNone)
    sibling = (sibling->*Step)();
  return sibling;
}

// The block flags and width of a line break ("br") under the white-space it is styled with.
void SetLineBreakBlock(THtLineBlock& Block, const THtTextRun& Run, TWhiteSpace Row) {
  switch (Row) {
    case wsNowrap:
      Block.Flags = THtTextRunFlags{trfText, trfLineBreak};
      Block.Width = 1;
      break;
    case wsPre:
      Block.Flags = Run.Flags - THtTextRunFlags{trfBreakBefore, trfBreakAfter} + THtTextRunFlags{trfText};
      if (Run.Flags.Contains(trfLineBreak)) Block.Width = 0;
      break;
    case wsInherit:
      break;
    default:
      Block.Flags = Run.Flags + THtTextRunFlags{trfText, trfLineBreak};
      Block.Width = 1;
  }
}

// The block flags and width of any other run.
void SetTextBlock(THtLineBlock& Block, const THtTextRun& Run, TWhiteSpace WhiteSpace) {
  const bool lineBreak = Run.Flags.Contains(trfLineBreak);
  switch (WhiteSpace) {
    case wsNowrap:
      Block.Flags =
          Run.Flags - THtTextRunFlags{trfBreakBefore, trfBreakAfter, trfLineBreak} + THtTextRunFlags{trfText};
      break;
    case wsPre:
      Block.Flags = Run.Flags - THtTextRunFlags{trfBreakBefore, trfBreakAfter} + THtTextRunFlags{trfText};
      if (lineBreak) Block.Width = 0;
      break;
    case wsNormal:
      Block.Flags = Run.Flags - THtTextRunFlags{trfLineBreak} + THtTextRunFlags{trfText};
      break;
    case wsPreLine:
      Block.Flags = Run.Flags + THtTextRunFlags{trfText};
      break;
    case wsPreWrap:
      Block.Flags = Run.Flags + THtTextRunFlags{trfText};
      if (lineBreak) Block.Width = 1;
      break;
    case wsInherit:
      break;
  }
}

// The room spacing adds to Run: a stretch of white space that collapses shows one space.
float RunSpacing(const TTextSpacing& Spacing, std::u16string_view Text, const THtTextRun& Run,
                 TWhiteSpace WhiteSpace) {
  if (Spacing.None()) return 0;
  if (IsBlank(Run) && !Preserves(WhiteSpace)) return Spacing.Of(u" ");
  return Spacing.Of(Text.substr(static_cast<size_t>(Run.Start - 1), static_cast<size_t>(Run.Count)));
}

// The index of Block in Blocks, searched from the end: line breaking splits the last block again
// and again, and a search from the front would make a long word's pieces cost their square.
int32_t IndexFromEnd(const THtLineBlocks& Blocks, const THtLineBlock* Block) {
  int32_t i = Blocks.Count() - 1;
  while (i >= 0 && Blocks.GetBlock(i) != Block)
    --i;
  return i;
}

// Under line-height "normal" a line makes room for the faces that stand in for characters the
// font lacks, as tall as they are.
bool SpacedByTheFaces(const TElementStyle* Style) {
  if (!Style) return true;
  const TMeasure& height = Style->LineHeight;
  return height.GetAuto() || height.Flags.Contains(mfInitial) || height.Flags.Contains(mfNormal);
}

// Text of plain ASCII letters never needs a face beside the font's own.
bool MayNeedStandInFaces(std::u16string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](char16_t c) { return c > 0x7F; });
}

}  // namespace

TWhiteSpace TTextElement::WhiteSpace() const {
  if (IsLineBreak()) return wsPreLine;
  const TElementStyle* style = Style();
  return style ? style->WhiteSpace : wsNormal;
}

float TTextElement::SurfaceScale() const {
  const TElementStyle* style = Style();
  return style ? style->SurfaceScaleFactor() : 1;
}

const THtCanvasClass* TTextElement::CanvasClass() const {
  return Document ? Document->CanvasClass() : nullptr;
}

bool TTextElement::ZeroSizeFont() const {
  return !Font || Font->Size == 0;
}

void TTextElement::PrepareText() {
  String answer;
  if (AskTemplate(answer)) TElement::SetContent(answer);
  SetDisplayText(NodeText());
  TransformDisplayText();
  TextFlags.Include(tfTextPrepared);
  PrepareRuns();
  if (Font) CalcRunWidths();
}

void TTextElement::PrepareRuns() {
  if (fRuns)
    fRuns->Clear();
  else
    fRuns = std::make_unique<THtTextRuns>();
  FirstRunIndex = 0;
  LastRunIndex = -1;
  if (const THtCanvasClass* canvasClass = CanvasClass())
    canvasClass->SplitString(Text(), *fRuns, &THtTextRun::StaticClass());
  else
    HtSplitString(Text(), *fRuns, &THtTextRun::StaticClass());
  PassOverFirstLetter();
  FirstRunIndex = fFirstLetterRuns;
}

// A word the splitter cut into runs (at punctuation, say) is measured whole, so that the kerning
// between its runs counts as it does where the word is shaped at once: each run takes what it adds
// to the width of the word so far. Past this many characters a run starts a new context, which
// keeps a long chain of runs from measuring ever longer prefixes.
constexpr int32_t kWordContextChars = 64;

void TTextElement::CalcRunWidths() {
  const THtCanvasClass* canvasClass = CanvasClass();
  if (!fRuns || !Font || !canvasClass) return;
  const float scale = SurfaceScale();
  int32_t wordStart = 0;
  float wordWidth = 0;
  for (int32_t i = 0, count = fRuns->Count(); i < count; ++i) {
    THtTextRun& run = *fRuns->GetRun(i);
    if (run.Flags.Contains(trfSpace)) {
      run.Kerning = ZeroSizeFont() || Font->Fixed ? 0 : SpaceKerning(i);
      wordStart = 0;
      continue;
    }
    // Bidi controls steer the order and take no room, whatever the font measures for them; the
    // next word is measured without them.
    const std::u16string_view text(Text());
    if (ZeroSizeFont() ||
        OnlyBidiControls(text.substr(static_cast<size_t>(run.Start - 1), static_cast<size_t>(run.Count)))) {
      run.Width = 0;
      wordStart = 0;
      continue;
    }
    if (wordStart == 0 || run.Start + run.Count - wordStart > kWordContextChars) {
      wordStart = run.Start;
      wordWidth = 0;
    }
    const float through =
        canvasClass->MeasureString(Text(), *Font, scale, wordStart, run.Start + run.Count - wordStart);
    run.Width = through - wordWidth;
    wordWidth = through;
  }
}

float TTextElement::SpaceKerning(int32_t Index) const {
  const auto isSpace = [this](int32_t i) { return fRuns->GetRun(i)->Flags.Contains(trfSpace); };
  int32_t previous = Index - 1;
  while (previous >= 0 && isSpace(previous))
    --previous;
  int32_t next = Index + 1;
  while (next < fRuns->Count() && isSpace(next))
    ++next;
  if (previous < 0 || next >= fRuns->Count()) return 0;
  const THtTextRun& before = *fRuns->GetRun(previous);
  const THtTextRun& after = *fRuns->GetRun(next);
  if (before.Count <= 0 || after.Count <= 0) return 0;
  const std::u16string_view text(Text());
  size_t last = static_cast<size_t>(before.Start - 1 + before.Count - 1);
  if (last > 0 && rtl::IsLowSurrogate(text[last]) && rtl::IsHighSurrogate(text[last - 1])) --last;
  const size_t first = static_cast<size_t>(after.Start - 1);
  const size_t firstLength = rtl::IsHighSurrogate(text[first]) && after.Count > 1 ? 2 : 1;
  const String letterBefore(text.substr(last, static_cast<size_t>(before.Start - 1 + before.Count) - last));
  const String letterAfter(text.substr(first, firstLength));
  const THtCanvasClass& canvasClass = *CanvasClass();
  const float scale = SurfaceScale();
  const auto width = [&](const String& s) { return canvasClass.MeasureString(s, *Font, scale, 1, -1); };
  return width(letterBefore + u' ' + letterAfter) - width(letterBefore) - width(letterAfter) - width(u" ");
}

bool TTextElement::ApplyFont() {
  TElementStyle* style = Style();
  TSurface* surface = style ? style->GetSurface() : nullptr;
  const THtCanvasClass* canvasClass = surface ? surface->CanvasClass() : nullptr;
  if (!canvasClass) return false;
  const float scale = surface->ScaleFactor();
  bool changed = false;
  if (TextFlags.Contains(tfFontChanged) || !Font || Font->Scale != scale) {
    TextFlags.Exclude(tfFontChanged);
    // The measure converts with the style's zoom already: the document's zoom is added here.
    const auto size = rtl::SaturatedRound(style->FontSize.GetFPixels() * ContentZoom());
    const TInternedString& face = style->FontFaceName();
    const bool same = Font && Font->Height == static_cast<float>(size) && Font->Family() == face.Get() &&
                      Font->Style == style->TextStyle && Font->Scale == scale;
    if (!same) {
      THtFont* font = canvasClass->GetInternedFont(face, size, style->TextStyle, scale);
      const bool otherFont = font != Font;
      Font = font;
      if (otherFont || !canvasClass->GetFlags().Contains(hcfCacheTextWidth)) CalcRunWidths();
      changed = true;
    }
  }
  ColorFont();
  return changed;
}

void TTextElement::ApplySpacing() {
  const TElementStyle* style = Style();
  const bool none = !style || ZeroSizeFont();
  fLetterSpacing = none ? 0 : SpacingPixels(style->LetterSpacing, ContentZoom());
  fWordSpacing = none ? 0 : SpacingPixels(style->WordSpacing, ContentZoom());
}

TTextSpacing TTextElement::Spacing() const {
  return {fLetterSpacing, fWordSpacing};
}

void TTextElement::ColorFont(const THtLineBlock* LB) {
  const TElementStyle* style = Style();
  if (!Font || !style) return;
  if (Document && Document->DefaultColorOnly)
    Font->SetColor(Document->DefaultTextColor, style->Opacity(), Document->DefaultTextColor);
  else
    Font->SetColor(LB ? TextColorOn(*LB) : style->TextColor(), style->Opacity(), style->TextDecorationColor);
}

uint32_t TTextElement::TextColorOn(const THtLineBlock& LB) const {
  const uint32_t own = Style()->TextColor();
  const TFlow* flow = LB.Flow();
  const TElement* block = flow ? flow->Owner : nullptr;
  if (LB.Line != 0 || !block || !block->FirstLineStyle || own != block->Style()->TextColor()) return own;
  return block->FirstLineStyle->Style()->TextColor();
}

void TTextElement::UpdateNearBlockFlags() {
  TextFlags -= THtTextFlags{tfLeftIsBlock, tfRightIsBlock, tfNearBlock};
  // A line break's run is blank: trimmed as white space beside a block, it would vanish.
  if (IsLineBreak()) return;
  TElement* previous = DisplayedSibling(*this, &TElement::Previous);
  TElement* next = DisplayedSibling(*this, &TElement::Next);
  // A float or a positioned box stands outside the line: the white space around it collapses as
  // if it were not there, so it trims none.
  if (previous && previous->IsBlock() && previous->InFlow()) TextFlags.Include(tfLeftIsBlock);
  if (next && next->IsBlock() && next->InFlow()) TextFlags.Include(tfRightIsBlock);
  if (TextFlags.Contains(tfLeftIsBlock) || TextFlags.Contains(tfRightIsBlock)) TextFlags.Include(tfNearBlock);
}

void TTextElement::CalcBoxes(TFlow* Flow) {
  String answer;
  if (AskTemplate(answer) && answer != NodeText()) {
    const String kept = Template();
    SetContent(answer);
    SetTemplate(kept);
  }
  if (fFirstLetter) fFirstLetter->CalcBoxes(Flow);
  UpdateNearBlockFlags();
  Empty = NodeText().empty();
  if (Empty) {
    LineBlocks.Clear();
    return;
  }
  if (!TextFlags.Contains(tfTextPrepared)) PrepareText();
  Empty = Text().empty();
  const TWhiteSpace ws = WhiteSpace();
  const bool blank = BlankString(Text());
  if (TextFlags.Contains(tfNearBlock)) {
    if (ws == wsNormal && blank)
      TextFlags.Include(tfSpaceElement);
    else
      TextFlags.Exclude(tfSpaceElement);
  }
  TransformDisplayText();
  if ((ws == wsNormal || ws == wsNowrap) && TextFlags.Contains(tfNearBlock) && blank) {
    Empty = !IsLineBreak();
    LineBlocks.Clear();
    return;
  }
  ApplyFont();
  ApplySpacing();
  CalcRuns();
  CalcNormal(Flow);
  Empty = LineBlocks.Count() == 0;
}

void TTextElement::CalcRuns() {
  const int32_t count = fRuns ? fRuns->Count() : 0;
  FirstRunIndex = fFirstLetterRuns;
  LastRunIndex = count - 1;
  if (count == FirstRunIndex) return;
  const TWhiteSpace ws = WhiteSpace();
  if (CollapsesSpaces(ws)) {
    if (TextFlags.Contains(tfLeftIsBlock))
      while (FirstRunIndex <= LastRunIndex && IsBlank(*fRuns->GetRun(FirstRunIndex)))
        ++FirstRunIndex;
    if (TextFlags.Contains(tfRightIsBlock))
      while (LastRunIndex >= FirstRunIndex && IsBlank(*fRuns->GetRun(LastRunIndex)))
        --LastRunIndex;
  }
  const float space = ZeroSizeFont() ? 0 : Font->SpaceWidth;
  bool afterCollapsed = false;
  for (int32_t i = FirstRunIndex; i <= LastRunIndex; ++i) {
    THtTextRun& run = *fRuns->GetRun(i);
    run.Flags.Exclude(trfHidden);
    if (!run.Flags.Contains(trfSpace)) {
      afterCollapsed = false;
      continue;
    }
    if (IsBlank(run) && !Preserves(ws)) {
      // A stretch of white space collapses to one space.
      if (afterCollapsed && !KeptLineBreak(run, ws)) {
        run.Width = 0;
        run.Flags.Include(trfHidden);
      } else {
        run.Width = space + run.Kerning;
      }
      afterCollapsed = true;
    } else {
      run.Width = static_cast<float>(run.Count) * space;
      afterCollapsed = false;
    }
  }
}

void TTextElement::CalcNormal(TFlow* Flow) {
  const TWhiteSpace ws = WhiteSpace();
  const TElementStyle* style = Style();
  const bool lineBreak = IsLineBreak();
  // A line break follows its own style's white-space, where all else of it reads pre-line.
  const TWhiteSpace lineBreakRow = style ? style->WhiteSpace : wsNormal;
  const TVAlign vAlign = style && style->Display() == dsInline ? style->VAlign : vaBaseLine;
  const bool collapsible = ws == wsNowrap || ((ws == wsNormal || ws == wsPreLine) && !lineBreak);
  const TTextSpacing spacing = Spacing();
  int32_t used = 0;
  for (int32_t i = FirstRunIndex; i <= LastRunIndex; ++i) {
    THtTextRun& run = *fRuns->GetRun(i);
    if (run.Flags.Contains(trfHidden) && !(run.Flags.Contains(trfLineBreak) && Preserves(ws))) continue;
    THtLineBlock& block =
        used < LineBlocks.Count() ? *LineBlocks.GetBlock(used) : *LineBlocks.CreateBlock(this);
    block.Width = run.Width + RunSpacing(spacing, Text(), run, ws);
    block.Start = run.Start;
    block.Count = run.Count;
    block.Bidi = run.Bidi;
    block.TextRun = &run;
    block.VAlign = vAlign;
    if (lineBreak && lineBreakRow != wsPre)
      SetLineBreakBlock(block, run, lineBreakRow);
    else
      SetTextBlock(block, run, lineBreak ? wsPre : ws);
    if (collapsible && IsBlank(run) && !KeptLineBreak(run, ws)) {
      block.Count = 1;
      block.Flags.Include(trfCollapsible);
    }
    SetBlockExtents(block);
    if (!Flow || Flow->AddBlock(&block)) ++used;
  }
  for (int32_t i = LineBlocks.Count() - 1; i >= used; --i)
    LineBlocks.Extract(i);
}

void TTextElement::SetBlockExtents(THtLineBlock& Block) const {
  Block.Height = Font ? Font->LineHeight : 0;
  Block.Ascent = Font ? Font->BoxAscent() : 0;
  if (Font && SpacedByTheFaces(Style()) && !Block.Flags.Contains(trfSpace)) MakeRoomForStandInFaces(Block);
}

float TTextElement::SpaceKerningOf(const THtLineBlock& Block) const {
  if (!fRuns || ZeroSizeFont() || Font->Fixed) return 0;
  for (int32_t i = FirstRunIndex; i <= LastRunIndex; ++i)
    if (fRuns->GetRun(i) == Block.TextRun) return SpaceKerning(i);
  return 0;
}

void TTextElement::MeasureBlock(THtLineBlock& Block) const {
  // A line break keeps the width its white-space gives it.
  if (!Block.IsLineBreak()) {
    const TTextSpacing spacing = Spacing();
    const float space = ZeroSizeFont() ? 0 : Font->SpaceWidth;
    if (Block.Flags.Contains(trfCollapsible))
      Block.Width = space + SpaceKerningOf(Block) + spacing.Of(u" ");
    else if (Block.Flags.Contains(trfSpace))
      Block.Width = static_cast<float>(Block.Count) * space + spacing.Of(Block.DisplayText());
    else
      Block.Width = TextWidth(Text(), Block.Start, Block.Count);
  }
  SetBlockExtents(Block);
}

THtFont::TStandInExtents TTextElement::StandInExtents(const THtLineBlock& Block) const {
  const std::u16string_view text = std::u16string_view(Text()).substr(
      static_cast<size_t>(std::max(Block.Start - 1, 0)), static_cast<size_t>(std::max(Block.Count, 0)));
  if (!Font || !MayNeedStandInFaces(text)) return {};
  return Font->StandInExtents(text);
}

void TTextElement::MakeRoomForStandInFaces(THtLineBlock& Block) const {
  const THtFont::TStandInExtents faces = StandInExtents(Block);
  const float below = std::max(Block.Height - Block.Ascent, faces.Below);
  Block.Ascent = std::max(Block.Ascent, faces.Above);
  Block.Height = Block.Ascent + below;
}

THtLineBlock* TTextElement::SplitBlock(THtLineBlock* LB, float Offset) {
  const int32_t index = IndexFromEnd(LineBlocks, LB);
  if (index < 0) return LB;
  const int32_t limit = LB->Count - 1;
  const auto fits = [&](int32_t Length) { return TextWidth(Text(), LB->Start, Length) <= Offset; };
  // Prefix widths grow with length: probe 1, 2, 4, ... until one is too wide, then halve the
  // interval, so a split costs the characters that fit times their logarithm.
  int32_t good = 0;
  int32_t bad = limit + 1;
  for (int32_t length = 1; length <= limit;) {
    if (!fits(length)) {
      bad = length;
      break;
    }
    good = length;
    if (length == limit) break;
    length = length > limit / 2 ? limit : length * 2;
  }
  while (bad - good > 1) {
    const int32_t middle = good + (bad - good) / 2;
    if (fits(middle))
      good = middle;
    else
      bad = middle;
  }
  if (good == 0) return LB;

  const float prefixWidth = TextWidth(Text(), LB->Start, good);
  THtLineBlock* rest = LineBlocks.CreateBlock(this);
  LineBlocks.Move(LineBlocks.Count() - 1, index + 1);
  rest->Start = LB->Start + good;
  rest->Count = LB->Count - good;
  rest->Width = LB->Width - prefixWidth;
  rest->Flags = LB->Flags;
  rest->Bidi = LB->Bidi;
  rest->Height = LB->Height;
  rest->Ascent = LB->Ascent;
  rest->VAlign = LB->VAlign;
  rest->Rise = LB->Rise;
  rest->TextRun = LB->TextRun;
  LB->Count = good;
  LB->Width = prefixWidth;
  LB->NaturalWidth = LB->Width;
  rest->NaturalWidth = rest->Width;
  if (TFlow* flow = LB->Flow()) flow->InsertBlockAfter(LB, rest);
  return rest;
}

float TTextElement::TextWidth(const String& s, int32_t AFirstChar, int32_t ALength) const {
  const int32_t size = static_cast<int32_t>(std::min<size_t>(s.size(), INT32_MAX));
  const int32_t first = std::max(AFirstChar, 1);
  const int32_t available = std::max(size - first + 1, 0);
  const int32_t length = ALength == -1 ? available : std::min(ALength, available);
  const THtCanvasClass* canvasClass = CanvasClass();
  if (length <= 0 || ZeroSizeFont() || !canvasClass) return 0;
  const std::u16string_view text =
      std::u16string_view(s).substr(static_cast<size_t>(first - 1), static_cast<size_t>(length));
  const TTextSpacing spacing = Spacing();
  const float room = spacing.None() ? 0 : spacing.Of(text);
  if (Font->Fixed && !HasChinese(String(text)) && Font->DrawsAll(text))
    return static_cast<float>(FixedPitchCells(text)) * Font->FixedCharWidth + room;
  return canvasClass->MeasureString(s, *Font, SurfaceScale(), first, length) + room;
}

float TTextElement::LineHeight() const {
  const TElementStyle* style = Style();
  const float fontSize = style ? style->FontSize.GetFPixels() : 0;
  const float fontLine = Font ? Font->LineHeight : fontSize;
  if (!style) return fontLine;
  const TMeasure& height = style->LineHeight;
  if (height.GetAuto() || height.Flags.Contains(mfInherit) || height.Flags.Contains(mfInitial))
    return fontLine;
  const float set =
      height.MUnit() == muNone ? height.Value() * fontLine : static_cast<float>(height.GetPixels());
  return std::max(set, fontLine);
}

}  // namespace vexo
