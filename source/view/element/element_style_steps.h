// The steps of an element's own style computation that live in files of their own, called by the
// pass in element_style_pass.cpp at their places. Each works on an element that has a document
// and a style of its own.
#pragma once

#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/forward.h"
#include "vexo/view/element/element.h"

namespace vexo {

// The declarations of Sheet that match E (for the pseudo-element APseudo when given), added to WL
// for the document's medium and viewport. Filter, when given, stands at E.
void CollectMatching(const TCSSStyleSheet& Sheet, const TElement& E, TCSSWeightList& WL, TCSSPseudo APseudo,
                     const TCSSAncestorFilter* Filter = nullptr);
// The declarations that apply to E, in cascade order: the default sheet's, the document sheet's,
// then the inline sheet's (the default sheet's alone for a document below a kept "html" element).
// The step's filter, when given, is moved to E.
void CollectOwnDeclarations(TElement& E, const TStyleStep& Step, TCSSWeightList& WL);
// efHasBackground and efHasBorder as E's style says.
void MarkBackgroundAndBorder(TElement& E);

// The ::before and ::after declarations into the document's lists; each list is empty when
// Styles holds no rule for its pseudo-element. Filter, when given, stands at E.
void CollectPseudoElementDeclarations(TElement& E, const TCSSStyleSheet* Styles,
                                      const TCSSAncestorFilter* Filter);
// Makes, restyles or frees E's ::before and ::after elements from the document's lists.
void BuildPseudoElements(TElement& E);

// Shows the first letter of E's first line through a ::first-letter element when the document's
// rules style one, or shows it plainly again. The ::first-letter element; null when none.
TElement* BuildFirstLetter(TElement& E);
// E's first-line style from the ::first-line rules of E and of the blocks whose first line E
// opens; none without them.
void StyleFirstLine(TElement& E);
// Whether the document's rules give E a ::first-letter or ::first-line style, which text along its
// first line decides.
bool StylesFirstLine(const TElement& E);

// Reads the frames of the style's keyframe animation once, and applies the frame it is at.
void ApplyKeyframeAnimation(TElement& E, TCSSStyleSheet* Styles);

// The combinations of display, float and position that the engine lays out differently; finds
// the container (InFlowContainer as FindContainerWith takes it).
void FixDisplayFloatAndPosition(TElement& E, TStyledHTMLNode* InFlowContainer);
// The children of a flex container, its ::before and ::after among them, are its items: blocks
// that never float.
void BlockifyFlexItem(TElement& E);
// The display of a floating or absolutely positioned box: block-level, keeping what makes it a
// table, a list item or a flex container.
TDisplayStyle OutOfFlowDisplay(TDisplayStyle D);
// Floating and absolutely positioned elements take their OutOfFlowDisplay.
void BlockifyOutOfFlow(TElement& E);

// Whether E set an opacity below 1 of its own: it paints with everything inside it as one group.
bool HasOwnOpacity(const TElement& E);
// The stacking context that holds the boxes inside E, named by its layer.
int32_t ContextInside(const TElement& E);
// The painting layer of an element, within the stacking context that holds it; that of an element
// that declared no z-index follows from its container's and its parent's.
void AssignLayer(TElement& E);
// The layer of a ::before or ::after box: that of a z-index of its own within its host's context;
// its host's when it inherited HostLayer; the root's content layer for "auto".
void AssignGeneratedLayer(TElement& Generated, int32_t HostLayer);
// Paged documents paint in one layer; any other layer goes into the document's list.
void RegisterLayer(TElement& E);
// The document's layer index files each box by its layer: a box that left LayerBefore makes it
// stale.
void NoteLayerChange(const TElement& E, int32_t LayerBefore);

}  // namespace vexo
