// The text element and its content: the node text, the template, the display text's case,
// inner text and HTML, selected text and text typed in the editors.
#include "vexo/view/text/text_element.h"

#include <algorithm>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/text_runs.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/word.h"
#include "view/text/text_case.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTextElement, TElement, TElementClass)

namespace {

constexpr Char kNoBreakSpace = 0x00A0;

bool IsLineFeedOrReturn(Char c) {
  return c == u'\r' || c == u'\n';
}

// No-break spaces become spaces; under normal white-space line feeds and returns too.
String PlainSelected(String s, TWhiteSpace WhiteSpace) {
  for (Char& c : s)
    if (c == kNoBreakSpace || (WhiteSpace == wsNormal && IsLineFeedOrReturn(c))) c = u' ';
  return s;
}

bool IsSpaceOrNoBreak(Char c) {
  return c == u' ' || c == kNoBreakSpace;
}

// The nearest block of the flow in Step's direction that is no inline marker, hidden or blank.
THtLineBlock* InlineNeighbour(THtLineBlock* Block, THtLineBlock* (THtLineBlock::*Step)() const) {
  // Step is the member function to walk with, so one loop serves both directions; a null Block
  // gives null.
  const THtTextRunFlags skipped{trfInlineStart, trfInlineEnd, trfHidden, trfBlank};
  THtLineBlock* b = Block ? (Block->*Step)() : nullptr;
  while (b && !(b->Flags * skipped).Empty())
    b = (b->*Step)();
  return b;
}

bool HasInlineNeighbour(THtLineBlock* Block, THtLineBlock* (THtLineBlock::*Step)() const) {
  THtLineBlock* neighbour = InlineNeighbour(Block, Step);
  // A block-level neighbour does not share the line, so text beside it counts as having none.
  return neighbour && !neighbour->Flags.Contains(trfBlock);
}

// Typed white space kept visible: no-break spaces where a space would collapse, spaces where a
// no-break space stands between two other characters.
String KeepTypedSpaces(String s, bool NbspFirst, bool NbspLast) {
  if (s.empty()) return s;
  if (NbspFirst && s.front() == u' ') s.front() = kNoBreakSpace;
  if (NbspLast && s.back() == u' ') s.back() = kNoBreakSpace;
  // The first and last characters are left out, so the no-break spaces just put at the edges stay.
  for (size_t i = 1; i + 1 < s.size(); ++i)
    if (s[i] == kNoBreakSpace && !IsSpaceOrNoBreak(s[i - 1]) && !IsSpaceOrNoBreak(s[i + 1])) s[i] = u' ';
  // As a replace-all of every pair of spaces, repeated until no pair is left.
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i + 1 < s.size(); ++i)
      if (s[i] == u' ' && s[i + 1] == u' ') {
        // Three spaces between letters take two passes: the first changes the first space, the
        // second changes the middle one, leaving two no-break spaces and a space.
        s[i] = kNoBreakSpace;
        ++i;
        again = true;
      }
  }
  return s;
}

}  // namespace

TTextElement::TTextElement() {
  fClassMarks |= cmTextElement;
}

TTextElement::~TTextElement() {
  // Cleared here, the mark is already gone while the base class destructors run.
  fClassMarks &= ~cmTextElement;
}

void TTextElement::SetParent(THtNode* Value) {
  fStyle.BorrowParent();
  TElement::SetParent(Value);
}

bool TTextElement::InTemplate() const {
  const TElement* parent = Parent();
  return parent && parent->Tag() == u"xtemplate";
}

void TTextElement::SetContent(const String& Value) {
  // The display text stays as it was until the text is prepared again.
  if (fShowsNodeText && Value != NodeText()) {
    // While fShowsNodeText is set, Text() returns the node text itself, so the old text has to be
    // copied before the base call replaces it.
    fOwnDisplayText = std::make_unique<String>(NodeText());
    fShowsNodeText = false;
  }
  TElement::SetContent(Value);
  TextFlags.Exclude(tfTextPrepared);
  if (InTemplate()) SetTemplate(Value);
}

// A "br" is a line break from its parse on: HTML written before the first style pass keeps it, as
// a select's options read when the select is parsed.
THtmlNode* TTextElement::InternalParse(THtmlParser& HP) {
  THtmlNode* result = TElement::InternalParse(HP);
  MarkLineBreak();
  return result;
}

void TTextElement::MarkLineBreak() {
  if (fTag != u"br") return;
  Flags.Include(efLineBreak);
  SetContent(u"\n");
  Empty = false;
}

TOwnStyleResult TTextElement::CalcOwnStyle(const TStyleStep& Step) {
  FindContainerWith(Step.InFlowContainer);
  // A br that was not parsed gets its mark here, ahead of the IsLineBreak test below.
  MarkLineBreak();
  if (IsLineBreak()) CascadeBreakClear(Step);
  TextFlags.Include(tfFontChanged);
  // Catches text whose content was set before it stood under an xtemplate, when SetContent could
  // not take it as the template.
  if (Template().empty() && InTemplate()) SetTemplate(NodeText());
  return {false, TOwnStyleResult::Done};
}

bool TTextElement::AskTemplate(String& Answer) const {
  // On false nothing was asked and Answer is untouched.
  if (Template().empty() || !Document || !Document->OnGetParam) return false;
  Answer = Document->OnGetParam(const_cast<TTextElement*>(this), Template());
  return true;
}

void TTextElement::TransformDisplayText() {
  const TElementStyle* style = Style();
  // The mapping keeps the length, so character positions in the line blocks and the selection
  // still fit the new text. CharBefore tells capitalizing whether the text continues a word.
  if (style && style->TextTransform != cttNone)
    SetDisplayText(CaseTransformed(Text(), style->TextTransform, CharBefore()));
}

const String& TTextElement::Text() const {
  static const String kNone;
  // The display text has three states: a string of its own, the node text shared without a copy,
  // or neither, which reads as empty. The static string keeps the returned reference valid in the
  // last case.
  if (fOwnDisplayText) return *fOwnDisplayText;
  return fShowsNodeText ? NodeText() : kNone;
}

void TTextElement::SetDisplayText(String Value) {
  // Text equal to the node text is not stored a second time; the flag alone says so.
  fShowsNodeText = Value == NodeText();
  if (fShowsNodeText)
    fOwnDisplayText.reset();
  else if (fOwnDisplayText)
    *fOwnDisplayText = std::move(Value);
  else
    fOwnDisplayText = std::make_unique<String>(std::move(Value));
}

void TTextElement::CanvasClassChanged() {
  Font = nullptr;
  TElement::CanvasClassChanged();
}

void TTextElement::BeforeDocumentPaint() {
  // Painting then finds SelStart and SelEnd matching the selection as it is now.
  if (Document && Document->EnableSelection) GetSelectionRange();
  TElement::BeforeDocumentPaint();
}

String TTextElement::GetInnerText() const {
  if (IsLineBreak()) return u"\r\n";
  String text = Template().empty() ? NodeText() : Template();
  // Each line feed or return becomes one space, so a pair of them gives two and the length stays
  // the same.
  if (WhiteSpace() == wsNormal)
    for (Char& c : text)
      if (IsLineFeedOrReturn(c)) c = u' ';
  return text;
}

String TTextElement::GetRawInnerText() const {
  return VisibleText();
}

void TTextElement::FastInnerHTML(TFastString& FS) const {
  // While the selection is being written, an element outside it adds nothing and a text adds only
  // its selected part. A template goes out whole in both modes, as the template and not as its
  // answer.
  if (Document && Document->WritingSelection()) {
    auto& self = const_cast<TTextElement&>(*this);
    if (!Document->Selection->PartiallyInSelection(&self)) return;
    if (IsLineBreak())
      FS.Add(u"<br/>");
    else
      FS.Add(HtmlEncode(Template().empty() ? self.SelectedHTMLText() : Template()));
    return;
  }
  if (!Template().empty())
    HtmlEncodeTo(FS, Template());
  else if (IsLineBreak())
    FS.Add(u"<br/>");
  else
    HtmlEncodeTo(FS, NodeText());
}

String TTextElement::GetWordAt(int32_t CharPos) {
  THtLineBlock* block = CharBlock(CharPos);
  THtWord word;
  return block && block->GetWord(word) ? word.Text() : String{};
}

void TTextElement::SelectWordAt(int32_t CharPos) {
  // The position is held to the laid-out characters: with characters 3 to 10, 0 becomes 3 and 40
  // becomes 10. Without line blocks both bounds are 0 and nothing is selected.
  const int32_t held = std::max(FirstChar(), std::min(CharPos, LastChar()));
  if (held <= 0) return;
  if (THtLineBlock* block = CharBlock(CharPos)) block->SelectWordAt(held, true, true);
}

void TTextElement::ReplaceWordAt(int32_t CharPos, const String& NewWord) {
  TDocSelection* selection = Document ? Document->Selection.get() : nullptr;
  if (!selection) return;
  // The replacement goes through the document's selection, so what was selected before is not
  // kept.
  SelectWordAt(CharPos);
  selection->SetText(NewWord);
  selection->Clear();
}

void TTextElement::SelectPara() {
  auto* paragraph = static_cast<TElement*>(UpTo(
      {u"td", u"th", u"p", u"li", u"h1", u"h2", u"h3", u"h4", u"h5", u"pre", u"dd", u"dt", u"blockquote"}));
  TDocSelection* selection = Document ? Document->Selection.get() : nullptr;
  if (!paragraph || !selection) return;
  // Index keys follow document order, so an element after the paragraph belongs to it as long as
  // its key is not past that of the last descendant.
  const int64_t lastKey = static_cast<TElement*>(paragraph->Last())->Index;
  TElement* first = paragraph->NextLineElement();
  if (!first || first->Index > lastKey) return;
  TElement* last = first;
  for (TElement* E = first->NextLineElement(); E && E->Index <= lastKey; E = E->NextLineElement())
    last = E;
  selection->SetStartElement(first);
  selection->StartPos = 1;
  selection->SetEndElement(last);
  // The end position is exclusive, one past the last character; GetSelectionRange takes the 1 off
  // again.
  selection->EndPos = last->IsText() ? last->LastChar() + 1 : 1;
}

void TTextElement::GetSelectionRange() {
  const TDocSelection* selection = Document ? Document->Selection.get() : nullptr;
  if (!selection || !selection->InSelection(this)) {
    TextFlags.Exclude(tfInSelection);
    return;
  }
  TextFlags.Include(tfInSelection);
  // The whole text is assumed first; below, each end that lies in this element narrows it.
  // SelStart and SelEnd are 1-based and both inclusive.
  SelStart = 1;
  SelEnd = static_cast<int32_t>(Text().size());
  const bool inverted = selection->Inverted();
  // An inverted selection has its start later in the document, so the start then bounds the end of
  // the range. Positions 3 and 6 in one text give characters 3 to 5 in either direction.
  if (selection->StartElement() == this) {
    if (inverted)
      SelEnd = selection->StartPos - 1;
    else
      SelStart = selection->StartPos;
  }
  if (selection->EndElement() == this) {
    if (inverted)
      SelStart = selection->EndPos;
    else
      SelEnd = selection->EndPos - 1;
  }
}

bool TTextElement::WhollySelected() const {
  // Empty text counts as wholly selected, since its SelEnd of 0 reaches its size of 0.
  return SelStart <= 1 && SelEnd >= static_cast<int32_t>(Text().size());
}

String TTextElement::SelectedText() {
  if (Document && Document->EnableSelection) GetSelectionRange();
  if (!TextFlags.Contains(tfInSelection)) return {};
  // Whole text is taken from the line blocks that are not hidden; a part is cut from the display
  // text, which SelStart and SelEnd index.
  if (WhollySelected()) return PlainSelected(VisibleText(), WhiteSpace());
  return PlainSelected(rtl::Copy(Text(), SelStart, SelEnd - SelStart + 1), WhiteSpace());
}

String TTextElement::SelectedHTMLText() {
  if (Document && Document->EnableSelection) GetSelectionRange();
  if (!TextFlags.Contains(tfInSelection)) return {};
  if (WhollySelected()) return NodeText();
  // The range was measured on the display text; it fits the node text because the case mapping
  // keeps the length.
  return PlainSelected(rtl::Copy(NodeText(), SelStart, SelEnd - SelStart + 1), WhiteSpace());
}

void TTextElement::SetAndPrepareContent(const String& s) {
  const TWhiteSpace ws = WhiteSpace();
  if (ws == wsPre || ws == wsPreWrap) {
    SetContent(s);
  } else {
    // Both answers come from the present layout, so they are taken before SetContent changes the
    // text.
    const bool startsLine = !HasInlineNeighbour(FirstRun(), &THtLineBlock::PreviousBlock) || IsLineStart();
    const bool endsLine = !HasInlineNeighbour(LastRun(), &THtLineBlock::NextBlock);
    SetContent(KeepTypedSpaces(s, startsLine, endsLine));
  }
  ChangeNotification(this, hcoContent, 0);
}

}  // namespace vexo
