/*
 * Finds an element by id below a scope and remembers the answer until the scope, the id or the
 * document's count of deleted elements changes.
 */
#include "vexo/view/svg/svg_reference.h"

#include "style/node/descendant_walk.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo {

TElement* HtFindElementBelow(TElement& Scope, const String& Id) {
  TElement* found = nullptr;
  if (Id.empty()) return found;
  WalkDescendants(Scope, [&](THtNode* Node) {
    TElement* element = AsElement(Node);
    if (!element) return TWalkStep::SkipChildren;
    if (element->GetId() != Id) return TWalkStep::Descend;
    found = element;
    return TWalkStep::Stop;
  });
  return found;
}

TElement* TSVGReference::Resolve(TElement& Scope, const String& Id, TTarget Target) {
  const uint64_t deletions = Scope.Document ? Scope.Document->DeletedElements() : 0;
  // The deletion count guards fElement against pointing at a deleted element. A failed search is
  // remembered too, as null. Target is not part of the key.
  if (fValid && fScope == &Scope && fId == Id && fDeletions == deletions) return fElement;
  TElement* found = HtFindElementBelow(Scope, Id);
  fElement = found ? Target(*found) : nullptr;
  fScope = &Scope;
  fId = Id;
  fDeletions = deletions;
  fValid = true;
  return fElement;
}

}  // namespace vexo
