// The document-order walk that turns quote markers of generated content into quote marks.
#include "view/element/generated_quotes.h"

#include <vector>

#include "vexo/style/values/content_quotes.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// An element without a base style counts as displaying nothing, which also lets ShowQuotes use
// BaseStyle() without a null test after this check.
bool DisplaysNone(const TStyledHTMLNode& E) {
  const TBaseElementStyle* S = E.BaseStyle();
  return !S || S->fDisplay == dsNone;
}

// The text child of a pseudo-element shows its content with the markers resolved.
void ShowQuotes(TStyledHTMLNode* Pseudo, int32_t& Depth) {
  auto* pseudo = AsElement(Pseudo);
  if (!pseudo || DisplaysNone(*pseudo) || !HasQuoteMarkers(pseudo->Content())) return;
  // Resolved before looking for the text child, so Depth takes in this content's quotes even when
  // there is no text to update.
  const String text = ResolveQuoteMarkers(pseudo->Content(), pseudo->BaseStyle()->Quotes.get(), Depth);
  auto* shown = pseudo->GetCount() > 0 ? dynamic_cast<TTextElement*>(pseudo->E_(0)) : nullptr;
  // Unchanged text ends here and costs no new layout.
  if (!shown || shown->Content() == text) return;
  shown->SetContent(text);
  shown->PrepareText();
  if (pseudo->Document) pseudo->Document->SetNeedRecalc(true);
}

}  // namespace

// The depth is shared by the whole walk, so a quote left open in a host's ::before still counts
// for its children and its ::after. The stack is explicit, so deep trees cost no native frames.
// Root itself is entered without a display test.
void ResolveGeneratedQuotes(TElement& Root) {
  struct TFrame {
    TElement* Element;
    int32_t NextChild;
  };
  int32_t depth = 0;
  std::vector<TFrame> stack;
  const auto enter = [&](TElement& E) {
    ShowQuotes(E.Before, depth);
    stack.push_back({&E, 0});
  };
  enter(Root);
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    if (frame.NextChild >= frame.Element->GetCount()) {
      ShowQuotes(frame.Element->After, depth);
      stack.pop_back();
      continue;
    }
    // NextChild advances before enter, whose push_back may move the frames and leave the frame
    // reference dangling.
    TElement* child = frame.Element->E_(frame.NextChild++);
    if (child && !child->IsText() && !DisplaysNone(*child)) enter(*child);
  }
}

}  // namespace vexo
