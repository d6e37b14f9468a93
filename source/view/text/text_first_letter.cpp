// A text's first letter shown by an element of its own: the ::first-letter element, whose one
// child shows the letter, lays out just before the text, and the text leaves the letter out.
#include "vexo/style/draw/text_runs.h"
#include "vexo/view/text/text_element.h"
#include "view/text/first_letter_extent.h"

namespace vexo {

TElement* TTextElement::ShowFirstLetter() {
  const String& text = NodeText();
  const TFirstLetterExtent extent = FirstLetterExtent(text);
  if (extent.Empty()) {
    DropFirstLetter();
    return nullptr;
  }
  if (!fFirstLetter) {
    fFirstLetter.reset(TElement::StaticClass().CreateElement());
    fFirstLetter->SetParent(this);
    fFirstLetter->InsertAfter(nullptr, TTextElement::StaticClass().CreateElement());
  }
  fFirstLetter->E_(0)->SetContent(text.substr(extent.Start, extent.End - extent.Start));
  fFirstLetterEnd = static_cast<int32_t>(extent.End);
  TextFlags.Exclude(tfTextPrepared);
  return fFirstLetter.get();
}

void TTextElement::DropFirstLetter() {
  if (!fFirstLetter) return;
  fFirstLetter.reset();
  fFirstLetterEnd = 0;
  TextFlags.Exclude(tfTextPrepared);
}

void TTextElement::PassOverFirstLetter() {
  fFirstLetterRuns = 0;
  if (!fFirstLetter) return;
  for (int32_t i = 0, count = fRuns->Count(); i < count; ++i) {
    THtTextRun& run = *fRuns->GetRun(i);
    const int32_t first = run.Start - 1;
    if (first + run.Count <= fFirstLetterEnd) {
      ++fFirstLetterRuns;
      continue;
    }
    if (first < fFirstLetterEnd) {
      const int32_t cut = fFirstLetterEnd - first;
      run.Start += cut;
      run.Count -= cut;
      // The letter and the rest of its word stay together.
      run.Flags.Exclude(trfBreakBefore);
    }
    return;
  }
}

void TTextElement::BeforeCalcLayout() {
  TElement::BeforeCalcLayout();
  if (fFirstLetter) fFirstLetter->BeforeCalcLayout();
}

}  // namespace vexo
