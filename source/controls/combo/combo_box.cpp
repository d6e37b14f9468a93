/*
 * A combo box whose list and edit part each show an HTML document. The list's items are just rows
 * for the document to be drawn in: CreateDoc lays it out, takes the item height from it and sets
 * one or two items. When a text or the DPI changes, the document concerned is thrown away and
 * built again, and with the list's document goes fSelected, which points into it. The size fields
 * taken in Loaded stay unscaled, so that UpdateDPI has a fixed base to scale from.
 */
#include "vexo/controls/combo/combo_box.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/combo/combo_pixels.h"
#include "vexo/controls/standard/caption_images.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/system.h"

namespace vexo {
namespace detail {
namespace {

constexpr double kDefaultDPI = 96;

// Converting a double outside the range of int32_t is undefined behaviour, so such values, NaN and
// infinity included, throw before the cast.
int32_t RangeChecked(double Value) {
  if (!std::isfinite(Value) || Value < std::numeric_limits<int32_t>::min() ||
      Value > std::numeric_limits<int32_t>::max())
    throw rtl::ERangeError(u"Range check error");
  return static_cast<int32_t>(Value);
}

}  // namespace

// Scales from 96 DPI: 60 at 144 DPI gives 90.
int32_t RoundAtDPI(double Value, int32_t DPI) {
  const double scaled = Value * DPI / kDefaultDPI;
  // The unrounded value is checked too, so that Round is not given something it cannot represent.
  RangeChecked(scaled);
  return RangeChecked(static_cast<double>(rtl::Round(scaled)));
}

// Rounds up, so that a fractional height does not lose its last part: 10.1 at 96 DPI gives 11.
int32_t CeilAtDPI(double Value, int32_t DPI) {
  return RangeChecked(std::ceil(Value * DPI / kDefaultDPI));
}

// The sign selects the allowance: -13 gives 17 and 13 gives 15. In Windows a negative font height
// leaves out the internal leading, a positive one includes it. The value is widened first because
// negating the lowest int32_t would overflow.
int32_t EditPartHeight(int32_t FontHeight) {
  return FontHeight < 0 ? RangeChecked(-static_cast<double>(FontHeight) + 4)
                        : RangeChecked(static_cast<double>(FontHeight) + 2);
}

}  // namespace detail

namespace {

constexpr int32_t kListRows = 30;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
// Laid out this wide first, so that the document's natural width is known.
constexpr int32_t kFirstLayoutWidth = 1000;
// The tallest single owner-drawn item the list allows; a taller document spreads over two items.
constexpr int32_t kTallestItem = 210;
// The frame above and below an owner-drawn edit part.
constexpr int32_t kEditRoom = 6;

}  // namespace

VEXO_IMPLEMENT_CLASS(THtComboBox, vcl::TComboBox)

THtComboBox::THtComboBox(vcl::TComponent* AOwner)
    : vcl::TComboBox(AOwner),
      fHTML(std::make_unique<rtl::TStringList>()),
      fComboHTML(std::make_unique<rtl::TStringList>()) {
  SetDropDownCount(kListRows);
  SetStyle(vcl::csOwnerDrawVariable);
}

THtComboBox::~THtComboBox() {
  RemoveHook();
}

void THtComboBox::Loaded() {
  vcl::TComboBox::Loaded();
  // Both sizes are taken before UpdateDPI overwrites them with scaled ones.
  InitialWidth = Width();
  InitialDropDownWidth = fDropDownWidth;
  if (!ComponentState().Contains(vcl::csDesigning)) UpdateDPI();
  CreateDoc();
  CreateComboDoc();
  // Bound last, so that texts filled in during loading do not each build a document; later changes
  // do.
  BindChangeEvents();
}

// At design time each parenting rebuilds both documents. Otherwise InitialWidth, still 0, marks a
// combo that has not been loaded, so being moved to another parent later does not load it twice.
void THtComboBox::SetParent(vcl::TWinControl* AParent) {
  vcl::TComboBox::SetParent(AParent);
  if (!AParent) return;
  const vcl::TComponentState state = ComponentState();
  if (state.Contains(vcl::csDesigning)) {
    CreateDoc();
    CreateComboDoc();
    BindChangeEvents();
    if (!fImageList) FirstImageListAsImages();
  } else if (!state.Contains(vcl::csLoading) && InitialWidth == 0) {
    // A combo made in code: the first parenting is its loading.
    Loaded();
  }
}

void THtComboBox::BindChangeEvents() {
  fHTML->OnChange = [this](rtl::TObject* Sender) { HTMLChange(Sender); };
  fComboHTML->OnChange = [this](rtl::TObject* Sender) { ComboHTMLChange(Sender); };
}

// Takes the first image list among the owner's components, so that numbered images can show at
// design time without one being assigned.
void THtComboBox::FirstImageListAsImages() {
  const vcl::TComponent* owner = Owner();
  if (!owner) return;
  for (int32_t i = 0; i < owner->ComponentCount(); ++i)
    if (auto* list = dynamic_cast<vcl::TCustomImageList*>(owner->Components(i))) {
      SetImages(list);
      return;
    }
}

void THtComboBox::HTMLChange(rtl::TObject*) {
  CreateDoc();
}

void THtComboBox::ComboHTMLChange(rtl::TObject*) {
  CreateComboDoc();
  Invalidate();
}

void THtComboBox::CreateDoc() {
  // The old document's elements go with it, the selected one too.
  fSelected = nullptr;
  fDoc.reset();
  fDoc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *fDoc;
  D.OnClick = [this](rtl::TObject* Sender) { ElementClick(Sender); };
  D.OnElementEnter = [this](TElement* Sender) { ElementEnter(Sender); };
  // Elements can go while the document stays, and a deleted one must not remain selected.
  D.OnElementDeleted = [this](TElement* E) {
    if (E == fSelected) fSelected = nullptr;
  };
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  D.DefaultBackgroundColor = kOpaqueWhite;
  D.SetControl(this);
  D.Parse(fHTML->Text(), heDefault, 0);
  // Set after Parse, so that repaint requests raised during parsing do not reach the control.
  D.OnRepaint = [this](rtl::TObject* Sender) { OnDocPaint(Sender); };
  D.Surface->SetScale(static_cast<float>(CurrentDPI) / 96);
  D.Surface->DPI = CurrentDPI;
  D.CalcSize(kFirstLayoutWidth, 0);
  // The list is at least as wide as the control. The layout is then repeated at the final width,
  // as the height read below depends on it.
  fDropDownWidth = std::max(Width(), fDropDownWidth);
  D.CalcSize(detail::RoundAtDPI(fDropDownWidth, CurrentDPI), 0);
  const int32_t height = detail::CeilAtDPI(D.CalcHeight(), CurrentDPI);
  const bool spread = height > kTallestItem;
  // An odd height is rounded up, so that two items cover all of it: 301 gives two of 151. A height
  // of 210 still fits one item.
  fItemHeight = spread ? height / 2 + height % 2 : height;
  SetItemCount(spread ? 2 : 1);
  SendDroppedWidth();
}

// Unlike the list's document, this one is not measured here; the edit part's size comes from the
// font, in UpdateDPI.
void THtComboBox::CreateComboDoc() {
  fComboDoc.reset();
  fComboDoc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *fComboDoc;
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  D.DefaultBackgroundColor = kOpaqueWhite;
  D.SetControl(this);
  D.Parse(fComboHTML->Text(), heDefault, 0);
  D.OnRepaint = [this](rtl::TObject*) { Invalidate(); };
  D.Surface->SetScale(static_cast<float>(CurrentDPI) / 96);
  D.Surface->DPI = CurrentDPI;
}

// Adds or deletes just the difference, so a list that already has the right length is not touched.
// Going down to one item deletes from index 1, which keeps item 0, the one that draws the
// document.
void THtComboBox::SetItemCount(int32_t Count) {
  rtl::TStringList& items = Items();
  while (items.Count() > Count)
    items.Delete(Count == 1 ? 1 : 0);
  while (items.Count() < Count)
    items.Add(u"z");
}

void THtComboBox::SetDPI(int32_t Value) {
  CurrentDPI = Value;
  CreateDoc();
  CreateComboDoc();
}

void THtComboBox::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  // With M 144 and D 96, a DPI of 96 becomes 144. Both documents are rebuilt for it before the
  // inherited step scales the control.
  if (isDpiChange) SetDPI(win::MulDiv(CurrentDPI, M, D));
  vcl::TComboBox::ChangeScale(M, D, isDpiChange);
}

// Starts from the sizes taken at loading, not from the present ones, so that calling it again does
// not scale twice. At 96 DPI a font height of -13 gives an edit part of 17 and a control height of
// 23.
void THtComboBox::UpdateDPI() {
  const int32_t width = detail::RoundAtDPI(InitialWidth, CurrentDPI);
  fDropDownWidth = detail::RoundAtDPI(InitialDropDownWidth, CurrentDPI);
  SendDroppedWidth();
  const int32_t edit = detail::EditPartHeight(detail::RoundAtDPI(Font().Height(), CurrentDPI));
  SetBounds(Left(), Top(), width, edit + kEditRoom);
}

void THtComboBox::SetDropDownWidth(int32_t Value) {
  fDropDownWidth = Value;
  SendDroppedWidth();
}

void THtComboBox::SendDroppedWidth() {
  Perform(vcl::CB_SETDROPPEDWIDTH, fDropDownWidth, 0);
}

void THtComboBox::CreateWnd() {
  vcl::TComboBox::CreateWnd();
  // The dropped width is kept by the window, so a newly created one has to be told again.
  SendDroppedWidth();
}

void THtComboBox::SetImages(vcl::TCustomImageList* Value) {
  vcl::ReplaceWatched(*this, fImageList, Value);
}

void THtComboBox::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComboBox::Notification(AComponent, Operation);
  vcl::ForgetRemoved(fImageList, AComponent, Operation);
}

// An element without an id is not a choice: clicking it leaves the selection as it was.
// DoCloseOnClick makes the same test, so such a click does not ask for the list to close either.
void THtComboBox::ElementClick(rtl::TObject* Sender) {
  if (auto* element = dynamic_cast<TElement*>(Sender); element && !element->GetId().empty())
    fSelected = element;
}

void THtComboBox::ElementEnter(TElement*) {}

bool THtComboBox::DoCloseOnClick(TElement* E) {
  return !E->GetId().empty();
}

void THtComboBox::DropDown() {
  vcl::TComboBox::DropDown();
  // The choice from the last time is dropped, so that closing the list without a click does not
  // leave it standing as a new one.
  fSelected = nullptr;
  // Only the first item draws the document: a list opened on another one would show blank.
  if (Items().Count() > 0) SetItemIndex(0);
}

void THtComboBox::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TComboBox::MouseMove(Shift, X, Y);
  // The edit part's document does not exist before loading, yet pointer moves and resizes may
  // already arrive.
  if (!fComboDoc) return;
  fComboDoc->OnMouseMove(X, Y, Shift);
  if (fComboDoc->NeedRepaint) Invalidate();
}

void THtComboBox::Resize() {
  vcl::TComboBox::Resize();
  // The document was laid out for the old size, so it is marked for a new layout before the
  // repaint.
  if (fComboDoc) fComboDoc->SetNeedRecalc(true);
  Invalidate();
}

rtl::TBytes THtComboBox::DoGetImage(THtDocument* Sender, const String& Url, TElement*) {
  return HtNumberedOrFileImage(Sender, fImageList, Url);
}

}  // namespace vexo
