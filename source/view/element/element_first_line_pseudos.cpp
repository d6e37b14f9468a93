// The pseudo-elements of a block's first line. ::first-letter: the text that holds the letter is
// found along the first line, and shows the letter through an element styled from the
// first-letter declarations of the blocks it passed, the outer block's first, so the inner
// block's win. ::first-line: a style of the line's own, from the declarations of the blocks whose
// first line it is.
#include <memory>
#include <vector>

#include "element_style_steps.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// The blocks whose first line the pseudo-elements style.
bool HasFirstLine(TDisplayStyle Display) {
  switch (Display) {
    case dsBlock:
    case dsListItem:
    case dsTableCell:
    case dsTableCaption:
    case dsInlineBlock:
      return true;
    default:
      return false;
  }
}

bool SheetStyles(const TCSSStyleSheet* Sheet, TCSSPseudoClass Pseudo) {
  return Sheet && Sheet->Pseudo && Sheet->Pseudo->PseudoSet.Contains(Pseudo);
}

// The search for the text holding the first letter, in layout order. Out-of-flow boxes are passed
// over; a replaced element, a line break or a box laid out apart (inline-block, table, flex)
// ends the first line's letters.
class TFirstLetterSearch {
 public:
  enum TStep { Continue, Found, Stop };

  TStep Search(TElement& E) {
    if (TElement* before = AsElement(E.Before)) {
      const TStep step = Child(*before);
      if (step != Continue) return step;
    }
    for (int32_t i = 0, count = E.Count(); i < count; ++i) {
      const TStep step = Child(*E.E_(i));
      if (step != Continue) return step;
    }
    return Continue;
  }

  TTextElement* Text = nullptr;
  // The blocks entered, the outermost first.
  std::vector<TElement*> Blocks;

 private:
  TStep Child(TElement& E) {
    if (auto* text = dynamic_cast<TTextElement*>(&E)) return Letters(*text);
    const TElementStyle* style = E.Style();
    if (!style || style->Display() == dsNone || E.OutofFlow()) return Continue;
    if (E.IsReplacedElement()) return Stop;
    switch (style->Display()) {
      case dsInline:
        return Search(E);
      case dsBlock:
      case dsListItem:
        Blocks.push_back(&E);
        if (const TStep step = Search(E); step != Continue) return step;
        Blocks.pop_back();
        return Continue;
      default:
        return Stop;
    }
  }

  TStep Letters(TTextElement& T) {
    if (T.IsLineBreak()) return Stop;
    for (const Char c : T.Content())
      if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f') {
        Text = &T;
        return Found;
      }
    return Continue;
  }
};

// The declarations of Block's pseudo-element, from the default sheet and the document's.
void CollectDeclarations(const TElement& Block, TCSSPseudoClass Pseudo, TCSSWeightList& List) {
  List.Clear();
  CollectMatching(*HTML4StyleSheet(), Block, List, {Pseudo});
  if (const TCSSStyleSheet* sheet = Block.Document->Styles.get())
    CollectMatching(*sheet, Block, List, {Pseudo});
}

// The style the letter inherits: its text's parent's, or the first line's where that parent is
// the block whose first line holds the letter.
const TBaseElementStyle& LetterParentStyle(const TTextElement& Text, const std::vector<TElement*>& Blocks) {
  const TElement* parent = Text.Parent();
  if (parent == Blocks.back() && parent->FirstLineStyle) return *parent->FirstLineStyle->BaseStyle();
  return *parent->BaseStyle();
}

// The letter's style: inherited as above, then each block's declarations. It floats or stays
// inline, whatever display it asked for.
void StyleFirstLetter(TTextElement& Text, TElement& Letter, const std::vector<TElement*>& Blocks) {
  if (Letter.Flags.Contains(efDrawn)) Letter.SaveOldStyle();
  Letter.Index = Text.Index;
  Letter.ResetStyle();
  TBaseElementStyle& S = *Letter.BaseStyle();
  const TBaseElementStyle& inherited = LetterParentStyle(Text, Blocks);
  S.Inherit(inherited);
  const bool fromLine = &inherited != Text.Parent()->BaseStyle();
  if (fromLine) S.SetPercentBase(S.FontSize, &inherited.IntFontSize);
  TCSSWeightList declarations(0, Letter.Document->OnColorConversion());
  for (const TElement* block : Blocks) {
    CollectDeclarations(*block, pcFirstLetter, declarations);
    if (declarations.Count() > 0) S.ApplyValue(declarations);
  }
  // The first line's style is built anew at each style pass: a size relative to it is kept in
  // pixels.
  if (fromLine) S.FontSize.SetFPixels(S.FontSize.GetFPixels());
  S.ScaleFontSizeForMonospace();
  S.fPosition = epStatic;
  S.fDisplay = S.Float != fNone ? dsBlock : dsInline;
  Letter.FindContainer();
  Letter.SetContainer(Letter.Container);
  MarkBackgroundAndBorder(Letter);
  if (S.Visibility == cvVisible && Text.Parent()->Flags.Contains(efVisible))
    Letter.Flags.Include(efVisible);
  else
    Letter.Flags.Exclude(efVisible);
  auto* shown = static_cast<TTextElement*>(Letter.E_(0));
  shown->TextFlags.Include(tfFontChanged);
  shown->PrepareText();
}

bool AnyFirstLetterDeclarations(const std::vector<TElement*>& Blocks) {
  TCSSWeightList declarations(0, nullptr);
  for (const TElement* block : Blocks) {
    CollectDeclarations(*block, pcFirstLetter, declarations);
    if (declarations.Count() > 0) return true;
  }
  return false;
}

// Whether E opens its parent's first line: an in-flow block with nothing ahead of it but boxes
// that are not displayed or out of flow, and white space that collapses.
bool OpensParentsFirstLine(const TElement& E) {
  const TElementStyle* style = E.Style();
  if (!style || E.OutofFlow() || (style->Display() != dsBlock && style->Display() != dsListItem))
    return false;
  const TElement* parent = E.Parent();
  if (!parent || !parent->Style() || !HasFirstLine(parent->Style()->Display()) || AsElement(parent->Before))
    return false;
  for (const TElement* e = E.Previous(); e; e = e->Previous()) {
    if (const TTextElement* text = AsTextElement(e)) {
      const TWhiteSpace ws = text->WhiteSpace();
      if (text->IsLineBreak() || ws == wsPre || ws == wsPreWrap || !BlankString(text->Content()))
        return false;
      continue;
    }
    const TElementStyle* s = e->Style();
    if (!s || (s->Display() != dsNone && !e->OutofFlow())) return false;
  }
  return true;
}

// The blocks whose ::first-line rules style Block's first line, the outermost first.
std::vector<const TElement*> FirstLineBlocks(const TElement& Block) {
  std::vector<const TElement*> blocks{&Block};
  for (const TElement* e = &Block; OpensParentsFirstLine(*e); e = e->Parent())
    blocks.insert(blocks.begin(), e->Parent());
  return blocks;
}

// The style of Block's first line: inherited from Block's, then the first-line declarations of
// each block, the outermost first, so that the inner block's win. Null without declarations.
std::unique_ptr<TElement> FirstLineStyleOf(TElement& Block) {
  std::unique_ptr<TElement> line;
  TCSSWeightList declarations(0, Block.Document->OnColorConversion());
  for (const TElement* block : FirstLineBlocks(Block)) {
    CollectDeclarations(*block, pcFirstLine, declarations);
    if (declarations.Count() == 0) continue;
    if (!line) {
      line.reset(TElement::StaticClass().CreateElement());
      line->SetParent(&Block);
      line->ResetStyle();
      line->BaseStyle()->Inherit(*Block.BaseStyle());
    }
    line->BaseStyle()->ApplyValue(declarations);
  }
  return line;
}

}  // namespace

void StyleFirstLine(TElement& Block) {
  Block.FirstLineStyle.reset();
  if (!SheetStyles(Block.Document->Styles.get(), pcFirstLine) || !HasFirstLine(Block.Style()->Display()))
    return;
  Block.FirstLineStyle = FirstLineStyleOf(Block);
}

bool StylesFirstLine(const TElement& Block) {
  const TCSSStyleSheet* sheet = Block.Document->Styles.get();
  const TElementStyle* style = Block.Style();
  if (!style || !HasFirstLine(style->Display())) return false;
  TCSSWeightList declarations(0, nullptr);
  for (const TCSSPseudoClass pseudo : {pcFirstLetter, pcFirstLine}) {
    if (!SheetStyles(sheet, pseudo)) continue;
    CollectDeclarations(Block, pseudo, declarations);
    if (declarations.Count() > 0) return true;
  }
  return false;
}

TElement* BuildFirstLetter(TElement& Block) {
  THtDocument& doc = *Block.Document;
  const bool ruled = SheetStyles(doc.Styles.get(), pcFirstLetter);
  if (!(ruled || doc.ShowsFirstLetters) || !HasFirstLine(Block.Style()->Display())) return nullptr;
  TFirstLetterSearch search;
  search.Blocks.push_back(&Block);
  if (search.Search(Block) != TFirstLetterSearch::Found) return nullptr;
  TTextElement& text = *search.Text;
  const bool had = text.FirstLetter() != nullptr;
  TElement* letter = ruled && AnyFirstLetterDeclarations(search.Blocks) ? text.ShowFirstLetter() : nullptr;
  if (!letter) {
    text.DropFirstLetter();
  } else {
    StyleFirstLetter(text, *letter, search.Blocks);
    doc.ShowsFirstLetters = true;
  }
  if (had != (letter != nullptr)) doc.SetNeedRecalc(true);
  return letter;
}

}  // namespace vexo
