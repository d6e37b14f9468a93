// The document's fields and life cycle: construction, teardown, the deletion notice, the layout
// lock, the layer and running lists, order keys.
#include "vexo/view/document/document.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_map.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/form_values.h"
#include "vexo/view/document/layout_lock.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/resources/image_loader.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/surface/images.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"
#include "view/document/stacking_layers.h"
#include "view/initialization.h"
#include "view/input/hit_bounds.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtDocument, TElement, TElementClass)

namespace {

// The tag registry is made first, then the canvas class is found.
const THtCanvasClass* RequireCanvasClass(const THtCanvasClass* ACanvasClass) {
  detail::InitializeElementRegistry();
  const THtCanvasClass* canvasClass = ACanvasClass ? ACanvasClass : HtDefaultCanvasClass.load();
  // Thrown from the first member initializer, before the constructor's body has run.
  if (!canvasClass) throw rtl::Exception(u"No canvas class provided to HTML document");
  return canvasClass;
}

// The document's sheet starts with the default sheet's pseudo-classes, so that the style pass
// watches them from the start.
std::unique_ptr<TCSSStyleSheet> NewDocumentSheet() {
  auto sheet = std::make_unique<TCSSStyleSheet>();
  sheet->Pseudo = std::make_unique<TCSSStyleMap>(true);
  if (const TCSSStyleMap* defaults = HTML4StyleSheet()->Pseudo.get())
    sheet->Pseudo->PseudoSet = defaults->PseudoSet;
  return sheet;
}

}  // namespace

// The canvas class is checked before anything else, and before Document is set, so a failed
// construction tells nobody.
THtDocument::THtDocument(const THtCanvasClass* ACanvasClass)
    : fCanvasClass(RequireCanvasClass(ACanvasClass)) {
  Document = this;
  CreateStyle();
  fElementWeights = std::make_unique<TCSSWeightList>(16, fColorConversion);
  fBeforeWeights = std::make_unique<TCSSWeightList>(0, fColorConversion);
  fAfterWeights = std::make_unique<TCSSWeightList>(0, fColorConversion);
  Selection = std::make_unique<TDocSelection>(this);
  TakeCanvasClassObjects();
  Event = std::make_unique<THtMouseEvent>();
  TBaseElementStyle& root = *BaseStyle();
  root.fDisplay = dsBlock;
  // 13pt at zoom 1 is 13 * 96 / 72 = 17.33, so whole-pixel readers get 17.
  root.FontSize.SetValue(13);
  root.FontSize.SetMUnit(muPt);
  root.FontName = u"Times New Roman";
  Styles = NewDocumentSheet();
  Surface.reset(TSurface::StaticClass().Create(fCanvasClass));
  Surface->SetScale(1.0f);
  Surface->DPI = 96;
  // The document stands in as its own body until another element takes the part, and does so again
  // when that element is deleted.
  BodyElement = this;
  fImages = std::make_unique<THtImages>();
  fLoads = std::make_shared<THtImageLoads>(this);
  // Assigns into Styles, so it must come after the sheet is made.
  TakeGlobalStyles();
  fLayers = std::make_unique<TIDList>();
  fLayers->Add(0);
  fStackingLayers = std::make_unique<TStackingLayers>();
  FindContainer();
}

// The children go first, while every service they might reach is whole; then the document's
// objects in the order they depend on each other.
THtDocument::~THtDocument() {
  // Set before anything is freed: each deletion below still reports to NotifyElementDeleted, which
  // must then keep away from members already gone.
  fTearingDown = true;
  // The image loader and the animation clock must let go of the document before its parts are
  // freed.
  DetachFromBackgroundWork();
  fFlow.reset();
  FreeDescendants();
  // The document's own ::before and ::after go while it is still a document: they tell it of their
  // deletion.
  delete std::exchange(Before, nullptr);
  delete std::exchange(After, nullptr);
  Styles.reset();
  if (Surface) Surface->SetCanvas(nullptr);
  Surface.reset();
  fAnimations.clear();
  fImages.reset();
  fRunningElements.clear();
  Event.reset();
  fOwnScriptAdapter.reset();
  fLayers.reset();
  fPen.reset();
  Selection.reset();
  fProcessingInstructins.reset();
  fElementWeights.reset();
  fBeforeWeights.reset();
  fAfterWeights.reset();
  // The base class destructor still runs after this and finds no document.
  Document = nullptr;
}

void THtDocument::TakeGlobalStyles() {
  const rtl::TRefPtr<IHtGlobal> global = HtGlobal();
  // Without global styles the sheet made by NewDocumentSheet stays as it is.
  if (global->GetStyles().Count() == 0) return;
  fGlobalSheet = global->StyleSheet();
  Styles->Assign(*fGlobalSheet);
}

vcl::TControl* THtDocument::Control() const {
  // The lock guards the pointer, not the control: the caller must make sure the control lives
  // while it is used.
  const std::lock_guard lock(fControlLock);
  return fControl;
}

void THtDocument::SetControl(vcl::TControl* Value) {
  const std::lock_guard lock(fControlLock);
  fControl = Value;
}

void THtDocument::DetachFromBackgroundWork() {
  // Asks for a loader and a clock that already exist, so that closing a document does not start
  // either one.
  if (THtImageLoader* loader = HtExistingImageLoader()) loader->Unsubscribe(this);
  if (TAnimationThread* clock = HtExistingAnimationThread()) clock->UnregisterDoc(this);
}

// Drops the document's pointers to an element that is going away. A new member that remembers
// elements needs its own line here, or it will dangle.
void THtDocument::NotifyElementDeleted(TElement* E) {
  NoteTreeOrStylesChanged();
  ++fDeletedElements;
  // The change note and the count above are wanted even in teardown; the rest would touch members
  // that may already be freed.
  if (fTearingDown) return;
  if (Selection && (Selection->StartElement() == E || Selection->EndElement() == E)) Selection->Clear();
  if (SizingElement == E) SizingElement = nullptr;
  if (DragElement == E) DragElement = nullptr;
  if (fLastHovered == E) fLastHovered = nullptr;
  for (THtElementEvent& event : fElementEvents)
    if (event.E == E) event.E = nullptr;
  if (fRunningElement == E) fRunningElement = nullptr;
  if (Event && Event->Target == E) Event->Target = nullptr;
  std::erase(fUnderDrag, E);
  if (fPaintRestyles) std::erase_if(*fPaintRestyles, [E](const TPaintRestyle& R) { return R.Element == E; });
  // While input is being handled the address is kept, so that the deletion can still be noticed.
  // It may be compared, not followed.
  if (fInputDepth > 0) fDeletedDuringInput.insert(E);
  // Entries are nulled, not removed, so the list keeps its length and the others their positions.
  std::replace(fWatchedElements.begin(), fWatchedElements.end(), E, static_cast<TElement*>(nullptr));
  for (TDeferredAction& deferred : fDeferredActions)
    if (deferred.Owner == E) deferred.Action = nullptr;
  DeleteElementAnimations(E);
  if (BodyElement == E) BodyElement = this;
  std::erase(fRunningElements, E);
  // The second list is searched only if E was waiting, so a box in fBoxesBelowPage must also be in
  // fBoxesWaiting.
  if (fBoxesWaiting.erase(E) > 0)
    std::erase_if(fBoxesBelowPage, [E](const TBoxBelowPage& B) { return B.Box == E; });
  if (ActiveTable == E) ActiveTable = nullptr;
  // The host hears last, when the document's own pointers to E are gone.
  if (OnElementDeleted) OnElementDeleted(E);
}

void THtDocument::FindContainer() {
  Container = this;
  SetContainer(this);
}

void THtDocument::AddLayer(int32_t Z) {
  int32_t at;
  // The search comes first so that a layer is listed once however many elements use it.
  if (!fLayers->Find(Z, at)) fLayers->Add(Z);
}

int32_t THtDocument::StackedLayer(int32_t Context, int32_t Local) {
  return fStackingLayers->Inside(Context, Local);
}

bool THtDocument::LayerInContext(int32_t Layer, int32_t Context) const {
  return fStackingLayers->Holds(Context, Layer);
}

bool THtDocument::LayerPaintsBefore(int32_t A, int32_t B) const {
  return fStackingLayers->PaintsBefore(A, B);
}

std::vector<int32_t> THtDocument::LayersInPaintOrder() const {
  return fStackingLayers->InPaintOrder(*fLayers);
}

int32_t THtDocument::DocOffsetX() const {
  return rtl::SaturatedRound(FDocOffsetX);
}

int32_t THtDocument::DocOffsetY() const {
  return rtl::SaturatedRound(FDocOffsetY);
}

void THtDocument::LockLayout() {
  fLayoutLock.Enter();
  // The depth is changed only while the lock is held. The outermost entry alone records the owning
  // thread; nested ones just count.
  if (fLayoutDepth++ == 0) fLayoutLockOwner.store(std::this_thread::get_id());
}

void THtDocument::UnlockLayout() {
  bool subscribe = false;
  if (--fLayoutDepth == 0) {
    // The owner is cleared before the lock is left; afterwards it could wipe out the id of the
    // next thread to enter.
    fLayoutLockOwner.store(std::thread::id());
    // Taken under the lock but acted on after leaving it, since subscribing must not happen
    // inside. After two nested locks the first unlock does nothing here and the second subscribes.
    subscribe = std::exchange(fSubscriptionPending, false);
  }
  fLayoutLock.Leave();
  if (subscribe) SubscribetoAnimation();
}

TLayoutLockGuard::TLayoutLockGuard(THtDocument& Document) : fDocument(Document) {
  fDocument.LockLayout();
}

TLayoutLockGuard::~TLayoutLockGuard() {
  fDocument.UnlockLayout();
}

void THtDocument::RecalcIndexes() {
  fIndexCounter = 0;
  fLargestKey = 0;
  SetIndex();
}

void THtDocument::KeyAssigned(int64_t Key, bool AtEnd) {
  // With a largest key of 40, a key of 25 leaves it at 40, but 25 assigned at the end makes it 25,
  // even though that is lower.
  fLargestKey = AtEnd ? Key : std::max(fLargestKey, Key);
}

THtScriptAdapter* THtDocument::GetScriptAdapter() {
  if (fScriptAdapter) return fScriptAdapter;
  // Made on first use from the global class and owned by the document. With no class registered
  // the result is null and the next call tries again.
  if (const CHtScriptAdapter adapterClass = HtGlobal()->GetScriptAdapterClass()) {
    fOwnScriptAdapter.reset(adapterClass->Create());
    fScriptAdapter = fOwnScriptAdapter.get();
  }
  return fScriptAdapter;
}

void THtDocument::SetScriptAdapter(THtScriptAdapter* Value) {
  // An adapter the document made itself is freed here, while one passed in is never owned. After
  // setting null, the next GetScriptAdapter makes a new one if a class is registered.
  fOwnScriptAdapter.reset();
  fScriptAdapter = Value;
}

const THtmlNodeClass* THtDocument::GetElementClass(const String& Tag, THtmlNode* ARoot) {
  return HtGetElementClass(Tag);
}

}  // namespace vexo
