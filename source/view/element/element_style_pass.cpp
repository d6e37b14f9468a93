// The style pass: each element's style computed from the default sheet, the document's sheet and
// its inline sheet, in document order, with an explicit stack so that no tree is too deep for it.
// The child-position pseudo-classes are found once per parent, in one walk over its children.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "element_style_steps.h"
#include "vexo/style/css/css_ancestor_filter.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/node/counter_scope_cache.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/overflow_data.h"
#include "view/element/text_decorations.h"
#include "view/table/table_parts_by_display.h"

namespace vexo {
namespace {

// The pseudo-classes the pass derives from the tree; the others (hover, focus, checked, valid, ...)
// belong to input and forms and are left alone.
const TCSSPseudo kTreeState{pcLink, pcFirstChild, pcLastChild, pcOnlyChild, pcFirstOfType, pcEmpty, pcRoot};

// Nodes that show nothing: script, style, comment and directive.
bool ShowsNothing(THTMLTokenType Type) {
  return Type == htScript || Type == htStyle || Type == htComment || Type == htDirective;
}

bool HasNoContent(const TElement& E) {
  return E.Content().empty() && E.GetCount() == 0;
}

// The "html" element, or the document itself where it has none.
bool IsRootElement(const TElement& E) {
  if (!E.Document) return false;
  const TElement* root = E.Document->RootElementChild();
  return &E == (root ? root : E.Document);
}

// The tree-derived pseudo-classes that hold for E now, its child positions being Structural.
TCSSPseudo TreeState(const TElement& E, TCSSPseudo Structural) {
  TCSSPseudo state = E.Parent() ? Structural : TCSSPseudo();
  if (E.fTag == u"a" && E.HasAttribute(u"href")) state.Include(pcLink);
  if (HasNoContent(E)) state.Include(pcEmpty);
  if (IsRootElement(E)) state.Include(pcRoot);
  return state;
}

void SetFlagTo(TElement& E, TElementFlag Flag, bool Value) {
  if (Value)
    E.Flags.Include(Flag);
  else
    E.Flags.Exclude(Flag);
}

// Below a kept "html" element the document is the canvas: the page's rules for the root style
// that element alone, as on both its margins, borders and relative sizes would count twice.
bool IsCanvasBelowRoot(const TElement& E) {
  return &E == E.Document && E.Document->RootElementChild();
}

// The declarations that apply to E and to its ::before and ::after.
void CollectDeclarations(TElement& E, const TStyleStep& Step, TCSSWeightList& WL) {
  CollectOwnDeclarations(E, Step, WL);
  if (!IsCanvasBelowRoot(E) && !E.AnonymousBox) CollectPseudoElementDeclarations(E, Step.Styles, Step.Filter);
}

// Whether the new style needs at least a repaint; a change that needs new layout marks the
// document, one that needs only a repaint, or moves a relative box alone, is noted with it. An element that
// is its own container (the document) reports nothing.
bool StyleResult(TElement& E, TElementStyle& S, TDisplayStyle DisplayBefore) {
  if (E.Container == &E) return false;
  THtDocument& doc = *E.Document;
  bool changed;
  if (E.Flags.Contains(efDrawn) && S.Old) {
    changed = !S.Same(*S.Old, true);
    if (changed) {
      const bool movedAlone = S.Position() == epRelative && S.Old->Position() == epRelative &&
                              S.DiffersInOffsetsAlone(*S.Old) && doc.MoveRelativeBox(E, S.Old->PaintReach());
      if (!movedAlone) doc.SetNeedRecalc(true);
    } else {
      changed = !S.Same(*S.Old, false);
      if (changed) doc.NotePaintRestyle(E, S.Old->PaintReach());
    }
  } else {
    changed = S.fDisplay != DisplayBefore;
  }
  if (S.Old) {
    if (S.Old->StyleCounter != S.StyleCounter) {
      changed = true;
      S.Old->StyleCounter = S.StyleCounter;
    }
    if (S.fDisplay != S.Old->fDisplay) doc.SetNeedRecalc(true);
  }
  if (S.fDisplay != DisplayBefore) doc.SetNeedRecalc(true);
  return changed;
}

bool DeclaresTransitions(const TBaseElementStyle& S) {
  return S.Transitions && S.Transitions->Count() > 0;
}

// A drawn element whose style or state changed, or that declares transitions, moves from its old
// values to the new ones.
void StartTransitions(TElement& E, TCSSPseudo PreviousPC, bool Changed) {
  TElementStyle& S = *E.GetStyle();
  if (!E.Flags.Contains(efDrawn)) return;
  if (Changed || S.CurrentPC != PreviousPC || DeclaresTransitions(S)) S.ApplyTransitions();
}

bool SwapsPaddingsRightToLeft(const String& Tag) {
  return Tag == u"ul" || Tag == u"ol" || Tag == u"blockquote" || Tag == u"dl" || Tag == u"dir";
}

void SwapHorizontalPaddings(TBaseElementStyle& S) {
  TMeasure right = S.Padding[1];
  S.Padding[1].Assign(S.Padding[3]);
  S.Padding[3].Assign(right);
}

// Lengths given in fixed units shrink with the content zoom of a page fitted into one page.
void ZoomFixedLengths(TElement& E, TBaseElementStyle& S, float Zoom) {
  const auto zoom = [Zoom](TMeasure& M) {
    if (!M.Relative()) M.SetValue(M.fValue * Zoom);
  };
  for (int32_t side = 0; side < 4; ++side) {
    zoom(S.Padding[side]);
    zoom(S.Margin[side]);
  }
  if (E.Tag() != u"img") zoom(S.Height);
}

bool PseudoOutOfFlow(const TElement& E) {
  return (E.Before && E.Before->OutofFlow()) || (E.After && E.After->OutofFlow());
}

// E and its ancestors hold out-of-flow content; an ancestor that already says so was marked with
// all of its own ancestors.
void MarkOutOfFlow(TElement& E) {
  E.Flags.Include(efHasOutOfFlowElements);
  for (TElement* up = E.Parent(); up && !up->Flags.Contains(efHasOutOfFlowElements); up = up->Parent())
    up->Flags.Include(efHasOutOfFlowElements);
}

// Whether a child takes a place among its siblings: an element, not text, a comment or a directive.
bool IsElementChild(const String& Tag) {
  return !Tag.empty() && Tag != u"!" && Tag != u"?";
}

// The child-position pseudo-classes of each child of Parent, appended to States in child order:
// first and last of the element children, only child, and first of its tag. Anonymous boxes are
// looked through: their children take their places among the children of the element above them.
class TChildPositions {
 public:
  void Append(const TElement& Parent, std::vector<TCSSPseudo>& States) {
    const size_t at = States.size();
    const int32_t count = Parent.GetCount();
    States.resize(at + static_cast<size_t>(count));
    if (!Parent.AnonymousBox) {
      Find(Parent);
      for (const TPlace& place : fPlaces)
        if (place.Parent == &Parent) States[at + static_cast<size_t>(place.Index)] = place.State;
      return;
    }
    // The element above found the places of everything in its anonymous boxes, unless the pass
    // started inside one.
    if (!fBoxesFound.contains(&Parent)) Find(ElementAbove(Parent));
    for (int32_t i = 0; i < count; ++i)
      if (const auto found = fInBoxes.find(Parent.GetNode(i)); found != fInBoxes.end())
        States[at + static_cast<size_t>(i)] = found->second;
  }

 private:
  struct TPlace {
    std::u16string_view Tag;
    const THtNode* Node;
    const THtNode* Parent;
    int32_t Index;  // among Parent's children
    TCSSPseudo State;
  };

  static const TElement& ElementAbove(const TElement& Box) {
    const TElement* above = &Box;
    while (above->AnonymousBox && above->Parent())
      above = above->Parent();
    return *above;
  }

  // The places of Owner's element children, seen through anonymous boxes, in order; those inside
  // the boxes are kept for the boxes' own turn.
  void Find(const TElement& Owner) {
    fPlaces.clear();
    Collect(Owner);
    if (fPlaces.empty()) return;
    fPlaces.front().State.Include(pcFirstChild);
    fPlaces.back().State.Include(pcLastChild);
    if (fPlaces.size() == 1) fPlaces.front().State.Include(pcOnlyChild);
    // Sorted by tag, then position: the first of each run of one tag is the first of its type.
    fByTag.clear();
    for (size_t i = 0; i < fPlaces.size(); ++i)
      fByTag.emplace_back(fPlaces[i].Tag, i);
    std::sort(fByTag.begin(), fByTag.end());
    for (size_t i = 0; i < fByTag.size(); ++i)
      if (i == 0 || fByTag[i].first != fByTag[i - 1].first)
        fPlaces[fByTag[i].second].State.Include(pcFirstOfType);
    for (const TPlace& place : fPlaces)
      if (place.Parent != &Owner) fInBoxes[place.Node] = place.State;
  }

  // Anonymous boxes nest no deeper than a table's parts.
  void Collect(const THtNode& Parent) {
    for (int32_t i = 0; i < Parent.GetCount(); ++i) {
      const THtNode* child = Parent.GetNode(i);
      if (IsAnonymousBox(*child)) {
        fBoxesFound.insert(child);
        Collect(*child);
      } else if (IsElementChild(child->Tag())) {
        fPlaces.push_back({child->Tag(), child, &Parent, i, {}});
      }
    }
  }

  std::vector<TPlace> fPlaces;
  std::vector<std::pair<std::u16string_view, size_t>> fByTag;
  std::unordered_map<const THtNode*, TCSSPseudo> fInBoxes;
  std::unordered_set<const THtNode*> fBoxesFound;
};

// One run of the pass over a subtree. Each open element has a frame; its children's positions
// lie in fStates from the frame's StatesAt on, and are dropped with the frame.
class TStylePass {
 public:
  explicit TStylePass(TCSSStyleSheet* Styles) : fStyles(Styles) {}

  bool Run(TElement& Top) {
    const TOwnStyleResult own = Top.CalcOwnStyle(Step(PositionAmongSiblings(Top)));
    if (own.Next == TOwnStyleResult::Done) return own.Changed;
    Enter(Top, own, nullptr);
    while (true) {
      TFrame& frame = fStack.back();
      if (frame.NextChild < frame.Element->GetCount()) {
        const int32_t i = frame.NextChild++;
        auto* child = AsElement(frame.Element->GetNode(i));
        if (!child) continue;
        const size_t at = frame.StatesAt + static_cast<size_t>(i);
        const TCSSPseudo position = at < frame.StatesEnd ? fStates[at] : TCSSPseudo();
        TStyledHTMLNode* container = frame.ChildrenContainer;
        const TOwnStyleResult childOwn = child->CalcOwnStyle(Step(position, container));
        if (childOwn.Next == TOwnStyleResult::Done)
          frame.Changed |= childOwn.Changed;
        else
          Enter(*child, childOwn, container);
        continue;
      }
      if (frame.Finish) frame.Element->FinishStyle();
      const bool changed = frame.Changed;
      fStates.resize(frame.StatesAt);
      fStack.pop_back();
      if (fStack.empty()) return changed;
      fStack.back().Changed |= changed;
    }
  }

 private:
  struct TFrame {
    TElement* Element;
    int32_t NextChild;
    size_t StatesAt;
    size_t StatesEnd;
    bool Changed;
    bool Finish;
    // The container of the element's in-flow children.
    TStyledHTMLNode* ChildrenContainer;
  };

  TStyleStep Step(TCSSPseudo Structural, TStyledHTMLNode* InFlowContainer = nullptr) {
    return {fStyles, Structural, &fFilter, InFlowContainer};
  }

  // InFlowContainer: the one E was handed, null when E searched for its own.
  void Enter(TElement& E, TOwnStyleResult Own, TStyledHTMLNode* InFlowContainer) {
    const size_t at = fStates.size();
    fPositions.Append(E, fStates);
    const bool finish = Own.Next == TOwnStyleResult::ChildrenFinish;
    fStack.push_back({&E, 0, at, fStates.size(), Own.Changed, finish, ChildrenContainer(E, InFlowContainer)});
  }

  // An inline element's in-flow children share its own in-flow container: one search per run of
  // inline ancestors, however long.
  static TStyledHTMLNode* ChildrenContainer(TElement& E, TStyledHTMLNode* InFlowContainer) {
    if (E.ContainsInFlowChildren()) return &E;
    return InFlowContainer ? InFlowContainer : E.InFlowContainer();
  }

  // The top element's positions, from one walk over its parent's children.
  TCSSPseudo PositionAmongSiblings(const TElement& E) {
    const TElement* parent = E.Parent();
    const int32_t index = parent ? E.IndexInParent() : -1;
    if (index < 0) return {};
    fPositions.Append(*parent, fStates);
    const TCSSPseudo position = fStates[static_cast<size_t>(index)];
    fStates.clear();
    return position;
  }

  TCSSStyleSheet* fStyles;
  std::vector<TFrame> fStack;
  std::vector<TCSSPseudo> fStates;
  TChildPositions fPositions;
  TCSSAncestorFilter fFilter;
  // Counter increments and counter() content find their holders through it while the pass runs.
  TCounterScopeCache fCounterScopes;
};

}  // namespace

void CollectMatching(const TCSSStyleSheet& Sheet, const TElement& E, TCSSWeightList& WL, TCSSPseudo APseudo,
                     const TCSSAncestorFilter* Filter) {
  const THtDocument& doc = *E.Document;
  Sheet.GetElementSelectors(E, WL, APseudo, doc.Media(), doc.ClientWidth, doc.DeviceWidth, Filter);
}

void CollectOwnDeclarations(TElement& E, const TStyleStep& Step, TCSSWeightList& WL) {
  if (Step.Filter) Step.Filter->MoveTo(E);
  // An anonymous box matches no selector: it has its display and inherits the rest.
  if (E.AnonymousBox) {
    if (E.SelfStyleSheet) CollectMatching(*E.SelfStyleSheet.get(), E, WL, {}, Step.Filter);
    return;
  }
  CollectMatching(*HTML4StyleSheet(), E, WL, {}, Step.Filter);
  if (IsCanvasBelowRoot(E)) return;
  if (Step.Styles) CollectMatching(*Step.Styles, E, WL, {}, Step.Filter);
  if (E.SelfStyleSheet) CollectMatching(*E.SelfStyleSheet.get(), E, WL, {}, Step.Filter);
}

void MarkBackgroundAndBorder(TElement& E) {
  const TBaseElementStyle& S = *E.BaseStyle();
  SetFlagTo(E, efHasBackground, S.BackgroundPresent());
  SetFlagTo(E, efHasBorder,
            S.BorderPresent() || S.PageBreakBefore == pbAlways || S.PageBreakAfter == pbAlways);
}

bool TElement::CalcStyle(TCSSStyleSheet* Styles) {
  if (!Document) return false;
  // The layer index stays unless a box changes its layer (noted as each is styled) or the table
  // fix-ups below move boxes.
  Document->NoteStylesChanged();
  bool changed = TStylePass(Styles).Run(*this);
  bool moved = false;
  // Boxes missing around table parts are made a level a round (table, row, cell), each round
  // styled before the next sees the new boxes' displays.
  for (int32_t round = 0; round < 3 && WrapMisparentedTableParts(*this); ++round) {
    moved = true;
    changed |= TStylePass(Styles).Run(*this);
  }
  // Table parts known only by their display are made again as parts, then styled as such.
  if (GiveTablePartsTheirClass(*this)) {
    moved = true;
    changed |= TStylePass(Styles).Run(*this);
  }
  if (moved) Document->NoteTreeOrStylesChanged();
  return changed;
}

TOwnStyleResult TElement::CalcOwnStyle(const TStyleStep& Step) {
  TElementStyle* S = fStyle.Borrowed() ? nullptr : GetStyle();
  if (ShowsNothing(TagType)) {
    if (S) S->fDisplay = dsNone;
    Flags.Include(efStyleCalculated);
    return {false, TOwnStyleResult::Done};
  }
  if (!S || !Document) return {false, TOwnStyleResult::ChildrenOnly};
  const TCSSPseudo previousPC = S->Old ? S->Old->CurrentPC : S->CurrentPC;
  if (Flags.Contains(efHasCounters)) SetFlag(efStyleCalculated, false, false, true);

  TElement* parent = Parent();
  const TCSSPseudo treeState = TreeState(*this, Step.Structural);
  if (Flags.Contains(efStyleCalculated)) {
    const bool parentRestyled = parent && !parent->Flags.Contains(efStyleCalculated);
    // An edit that moved or filled the element without restyling it.
    const bool treeMoved = S->CurrentPC * kTreeState != treeState;
    if (!parentRestyled && !treeMoved) return {false, TOwnStyleResult::ChildrenOnly};
    Flags.Exclude(efStyleCalculated);
  }
  S->CurrentPC = S->CurrentPC - kTreeState + treeState;

  if (fTag == u"body" && Document->BodyElement != this && !(parent && parent->Tag() == u"foreignobject"))
    SetTag(u"xbody");
  SetContainer(Container);
  const TDisplayStyle displayBefore = S->fDisplay;
  const int32_t layerBefore = S->ZIndex;
  if (Flags.Contains(efDrawn)) SaveOldStyle();

  ResetStyle();
  if (const TBaseElementStyle* parentStyle = parent ? parent->BaseStyle() : nullptr) S->Inherit(*parentStyle);
  if (!Flags.Contains(efSelfStyleProcessed)) BuildSelfStyleSheet();
  Flags.Exclude(efHasOutOfFlowElements);
  S->ZIndex = 0;

  TCSSWeightList& weights = Document->ElementWeights();
  weights.Clear();
  CollectDeclarations(*this, Step, weights);
  if (weights.Count() > 0) S->ApplyValue(weights);

  ApplyKeyframeAnimation(*this, Step.Styles);
  S->ScaleFontSizeForMonospace();
  FixDisplayFloatAndPosition(*this, Step.InFlowContainer);
  SettleTextDecorations(*this, weights);
  AssignLayer(*this);
  BuildPseudoElements(*this);
  RegisterLayer(*this);
  NoteLayerChange(*this, layerBefore);
  BlockifyOutOfFlow(*this);
  if (S->fDisplay == dsInline && LaysOutInlineAsBlock()) S->fDisplay = dsInlineBlock;
  CorrectOwnStyle();
  const bool changed = StyleResult(*this, *S, displayBefore);
  StartTransitions(*this, previousPC, changed);

  if (S->Float != fNone && parent)
    if (TStyledHTMLNode* block = BlockContainer()) block->Flags.Include(efHasFloatElements);
  const bool parentVisible = !parent || parent->Flags.Contains(efVisible);
  SetFlagTo(*this, efVisible, S->fDisplay != dsNone && S->Visibility == cvVisible && parentVisible);
  if (S->BGTransitionProgress == 1 && !DeclaresTransitions(*S)) S->Old.reset();
  return {changed, TOwnStyleResult::ChildrenFinish};
}

void TElement::FinishStyle() {
  TElementStyle* S = fStyle.Borrowed() ? nullptr : GetStyle();
  if (!S || !Document) return;
  // Element scroll bars are hidden while their element is invisible.
  if (HasOverflowData() && !Visible()) fOverflowData->Updatepos();
  if (S->fPosition == epRunning) Document->AddRunningElement(this);
  if (S->fPosition == epFixed) Document->HasFixedElements = true;
  MarkBackgroundAndBorder(*this);
  StyleFirstLine(*this);
  TElement* letter = BuildFirstLetter(*this);
  const bool floatingLetter = letter && letter->OutofFlow();
  if (floatingLetter) {
    if (TStyledHTMLNode* block = letter->BlockContainer()) block->Flags.Include(efHasFloatElements);
    MarkOutOfFlow(*letter->Parent());
  }
  if (S->Direction == cdRTL && SwapsPaddingsRightToLeft(fTag)) SwapHorizontalPaddings(*S);
  if (Document->Paged && Document->ContentZoom != 1) ZoomFixedLengths(*this, *S, Document->ContentZoom);
  Flags.Include(efStyleCalculated);
  if (OutofFlow() || S->fPosition == epRelative || PseudoOutOfFlow(*this)) MarkOutOfFlow(*this);
}

}  // namespace vexo
