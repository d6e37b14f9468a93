// The document's queries over its elements, each one walk in document order; caret offsets mapped
// to elements and line blocks; the document's words in reading order, and replacing one of them.
#include "vexo/view/document/document.h"

#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"
#include "view/text/word_walk.h"

namespace vexo {
namespace {

// AbsoluteLinePosition of elements asked in document order, from one walk: each answer goes on
// from the element asked before. An element before that one starts the walk again.
class TLinePositions {
 public:
  explicit TLinePositions(TElement& Root) : fRoot(Root), fAt(&Root) {}

  int32_t Of(const TElement& E) {
    if (!fAt || E.Index < fAt->Index) {
      fAt = &fRoot;
      fPosition = 0;
    }
    for (; fAt && fAt != &E; fAt = fAt->NextElement())
      fPosition += fAt->AbsolutePositionDelta();
    return fPosition;
  }

 private:
  TElement& fRoot;
  TElement* fAt;
  int32_t fPosition = 0;
};

}  // namespace

TElement* THtDocument::GetElementbyId(const String& AID) {
  for (TElement* e = NextElement(); e; e = e->NextElement())
    if (e->GetAttribute(u"id") == AID) return e;
  return nullptr;
}

void THtDocument::GetElementsbyID(const String& ID, THtNodeList& List) {
  GetElementsbyAttr(u"id", ID, List);
}

void THtDocument::GetElementsbyAttr(const String& AttrName, const String& AttrValue, THtNodeList& List) {
  for (TElement* e = NextElement(); e; e = e->NextElement())
    if (e->GetAttribute(AttrName) == AttrValue) List.AddNode(e);
}

TElement* THtDocument::ElementbyAbsoluteTagIndex(int32_t AIndex) {
  TElement* e = this;
  while (e && AIndex > 0) {
    e = e->NextElement();
    if (e && !e->fTag.empty()) --AIndex;
  }
  return e;
}

rtl::TRefPtr<IHtNodeList> THtDocument::GetStyleSheets() {
  return XPath(u"//style");
}

TElement* THtDocument::GetElementbyAbsolutePosition(int32_t Position, bool StepPast) {
  // No caret stands before the document.
  if (Position < 0) return nullptr;
  int64_t sum = 0;
  TElement* lastText = nullptr;
  int64_t lastTextSum = 0;
  TElement* stop = this;
  for (; stop; stop = stop->NextElement()) {
    sum += stop->AbsolutePositionDelta();
    const bool text = stop->IsText();
    if (text) {
      lastText = stop;
      lastTextSum = sum;
    }
    if (sum > Position || (text && sum == Position)) break;
  }
  TElement* answer = nullptr;
  int64_t answerSum = 0;
  if (!stop) {
    // Past the end: the caret after the last text.
    answer = lastText;
    answerSum = lastTextSum;
  } else if (stop->IsLineElement() || (stop->IsText() && sum > Position)) {
    answer = stop;
    answerSum = sum;
  }
  if (answer && StepPast && answerSum == Position)
    if (TElement* next = answer->NextLineElement()) return next;
  return answer;
}

THtLineBlock* THtDocument::GetLineBlockbyAbsoluteCharPosition(int32_t& CharPos) {
  TElement* E = GetElementbyAbsolutePosition(CharPos, true);
  // Text nodes are text elements: the only elements that answer IsText.
  if (!E || !E->IsText()) return nullptr;
  const auto& text = static_cast<const TTextElement&>(*E);
  CharPos = text.VisualPostoCharPos(CharPos - text.AbsoluteLinePosition() + 1);
  return text.CharBlock(CharPos);
}

bool THtDocument::GetFirstWord(THtWord& W) {
  W = THtWord{};
  return GetNextWord(W, true);
}

bool THtDocument::GetNextWord(THtWord& W, bool LettersOnly) {
  const THtLineBlock* last = W.EndBlock ? W.EndBlock : W.StartBlock;
  THtLineBlock* from = last ? last->Next() : SelfFlow ? SelfFlow->FirstBlock : nullptr;
  // The end grows along the start's own chain: markers are no line elements, which NextVisible
  // skips, and a word never runs on past the end of its flow into the text after its container.
  return WordFrom(from, LettersOnly, &THtLineBlock::NextVisible, &THtLineBlock::NextBlock, W);
}

bool THtDocument::ReplaceWord(THtWord& W, const String& NewText) {
  // Without a word the selection holds something else: nothing is replaced.
  if (!W.StartBlock || !W.EndBlock || !Selection) return false;
  const int32_t start = W.AbsoluteStart();
  W.Select();
  if (!Selection->SetText(NewText)) return false;
  TLinePositions positions(*this);
  THtWord word;
  for (bool found = GetFirstWord(word); found; found = GetNextWord(word, true))
    if (positions.Of(*word.StartBlock->E) + word.StartBlock->Start >= start) {
      W = word;
      return true;
    }
  W = THtWord{};
  return false;
}

}  // namespace vexo
