// The pseudo-elements of a block's first line. ::first-letter: the text that holds the letter is
// found along the first line, and shows the letter through an element styled from the
// first-letter declarations of the blocks it passed, the outer block's first, so the inner
// block's win. ::first-line: the colours its declarations give the line's text and background.
#include <memory>
#include <vector>

#include "element_style_steps.h"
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

// The letter's style: inherited from the text's own, then each block's declarations. It floats
// or stays inline, whatever display it asked for.
void StyleFirstLetter(TTextElement& Text, TElement& Letter, const std::vector<TElement*>& Blocks) {
  if (Letter.Flags.Contains(efDrawn)) Letter.SaveOldStyle();
  Letter.Index = Text.Index;
  Letter.ResetStyle();
  TBaseElementStyle& S = *Letter.BaseStyle();
  S.Inherit(*Text.Parent()->BaseStyle());
  TCSSWeightList declarations(0, Letter.Document->OnColorConversion());
  for (const TElement* block : Blocks) {
    CollectDeclarations(*block, pcFirstLetter, declarations);
    if (declarations.Count() > 0) S.ApplyValue(declarations);
  }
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

// Block's text and background colours under its first-line declarations, worked out on a style of
// their own.
void StyleFirstLineColors(TElement& Block, const TCSSWeightList& Declarations) {
  const std::unique_ptr<TElement> line(TElement::StaticClass().CreateElement());
  line->SetParent(&Block);
  line->ResetStyle();
  TBaseElementStyle& S = *line->BaseStyle();
  S.Inherit(*Block.BaseStyle());
  S.ApplyValue(Declarations);
  TElementStyle& style = *line->Style();
  Block.FirstLineColor = style.TextColor();
  if (style.BackgroundPresent() && style.Background().ShowsColor())
    Block.FirstLineBackground = style.Background().Color;
}

}  // namespace

void StyleFirstLine(TElement& Block) {
  Block.FirstLineColor.reset();
  Block.FirstLineBackground.reset();
  if (!SheetStyles(Block.Document->Styles.get(), pcFirstLine) || !HasFirstLine(Block.Style()->Display()))
    return;
  TCSSWeightList declarations(0, Block.Document->OnColorConversion());
  CollectDeclarations(Block, pcFirstLine, declarations);
  if (declarations.Count() > 0) StyleFirstLineColors(Block, declarations);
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
