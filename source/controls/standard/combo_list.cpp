/*
 * A combo box whose items are drawn as HTML. Measuring and drawing each build a fresh document for
 * the item through GetDoc, so changes to text, font or styles need no cache to be cleared. Sizes
 * are remembered as they were at 96 DPI and scaled from there. Exceptions stop at the measure and
 * draw handlers, so one bad item does not disturb the others.
 */
#include "vexo/controls/standard/combo_list.h"

#include <algorithm>

#include "vexo/controls/standard/caption_images.h"
#include "vexo/controls/standard/caption_paint.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

constexpr char16_t kSelectedItemClass[] = u"selected";

}  // namespace

VEXO_IMPLEMENT_CLASS(THtComboList, vcl::TComboBox)

THtComboList::THtComboList(vcl::TComponent* AOwner)
    : vcl::TComboBox(AOwner), fStyles(std::make_unique<rtl::TStringList>()) {
  // Only this style makes Windows ask for each item's height as well as its drawing.
  SetStyle(vcl::csOwnerDrawVariable);
}

THtComboList::~THtComboList() = default;

// Null for an index outside the list; both callers test for it. The caller owns the document,
// whose image handler points back to this combo, so it must not outlive it.
std::unique_ptr<THtDocument> THtComboList::GetDoc(int32_t Index) {
  if (Index < 0 || Index >= Items().Count()) return nullptr;
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *doc;
  D.SetControl(this);
  if (fStyles->Count() > 0) D.Styles->Parse(fStyles->Text());
  D.DefaultBackgroundColor = ControlColortoARGB(this, Color());
  D.DefaultTextColor = ControlColortoARGB(this, Font().Color());
  if (!fDefaultFontName.empty()) D.DefaultFontName = fDefaultFontName;
  D.DefaultFontSize = HtFontPixels(Font());
  D.Parse(Items()[Index], heDefault, 0);
  if (Index == ItemIndex()) D.AddClass(kSelectedItemClass);
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  return doc;
}

void THtComboList::DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) {
  try {
    // A negative index stands for the current item. With nothing selected ItemIndex is negative
    // too, GetDoc gives null and nothing is drawn.
    const std::unique_ptr<THtDocument> doc = GetDoc(Index < 0 ? ItemIndex() : Index);
    gfx::TBitmap32* target = Canvas().Target();
    if (!doc || !target) return;
    THtDocument& D = *doc;
    if (State.Contains(vcl::odSelected)) {
      if (fSelectedBGColor != vcl::clDefault)
        D.DefaultBackgroundColor = ControlColortoARGB(this, fSelectedBGColor);
      if (fSelectedTextColor != vcl::clDefault) {
        D.DefaultTextColor = ControlColortoARGB(this, fSelectedTextColor);
        D.DefaultColorOnly = true;
      }
      // GetDoc has already parsed the item with the normal colours, so the styles must be worked
      // out again to pick up the selection's.
      D.RecalcStyles();
    }
    const int32_t height = Rect.Bottom - Rect.Top;
    D.CalcSize(Rect.Right - Rect.Left, 0);
    const int32_t docHeight = rtl::SaturatedRound(D.CalcHeight());
    rtl::TRect place = Rect;
    // A short document leaves strips above and below it, so the whole row is filled first. In a
    // row of 30, a document of 20 starts 5 down; a taller one starts at the top and is clipped to
    // the row.
    if (docHeight < height) {
      gfx::Fill(*target, Rect, D.DefaultBackgroundColor);
      place.Top += (height - docHeight) / 2;
    }
    HtDrawOver(D, *target, place, Rect);
  } catch (...) {
    // A failing item ends its own drawing only.
  }
}

void THtComboList::MeasureItem(int32_t Index, int32_t& Height) {
  if (ComponentState().Contains(vcl::csLoading)) return;
  try {
    const std::unique_ptr<THtDocument> doc = GetDoc(Index < 0 ? ItemIndex() : Index);
    if (!doc) return;
    doc->CalcSize(ClientWidth(), 0);
    // The height only grows: with 16 proposed, content of 20 gives 21, and content of 12 leaves
    // 16.
    Height = std::max(rtl::SaturatedRound(doc->ContentHeight) + 1, Height);
  } catch (...) {
    // An item that does not lay out keeps the proposed height.
  }
}

// Takes the current widths as the 96 DPI base, so this has to happen before UpdateDPI changes
// them.
void THtComboList::Loaded() {
  vcl::TComboBox::Loaded();
  InitialWidth = Width();
  InitialDropDownWidth = fDropDownWidth;
  if (!ComponentState().Contains(vcl::csDesigning)) UpdateDPI();
  // For other fonts the name stays empty and GetDoc keeps the document's own default.
  if (vcl::IsTrueTypeFont(Font().Name())) fDefaultFontName = Font().Name();
}

void THtComboList::SetParent(vcl::TWinControl* Value) {
  vcl::TComboBox::SetParent(Value);
  // Only the first parenting of a combo made in code reads the sizes at 96: later ones would read
  // a width UpdateDPI already scaled.
  if (Value && !ComponentState().Contains(vcl::csLoading) && InitialWidth == 0) Loaded();
}

void THtComboList::SetDropDownWidth(int32_t Value) {
  fDropDownWidth = Value;
  if (InitialDropDownWidth == 0) InitialDropDownWidth = Value;
  UpdateDPI();
}

void THtComboList::UpdateDPI() {
  // Scales from the remembered widths, not the current ones, so repeated calls do not add up: 200
  // at 144 DPI is 300 every time.
  const auto scaled = [this](int32_t Value) { return rtl::SaturatedRound(Value * CurrentDPI / 96.0); };
  SetBounds(Left(), Top(), scaled(InitialWidth), Height());
  fDropDownWidth = scaled(InitialDropDownWidth);
  Perform(vcl::CB_SETDROPPEDWIDTH, fDropDownWidth, 0);
}

void THtComboList::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  // The tests keep a zero divisor out of MulDiv and skip a repaint when nothing changes.
  if (isDpiChange && M != D && M > 0 && D > 0) {
    CurrentDPI = win::MulDiv(CurrentDPI, M, D);
    Invalidate();
  }
  vcl::TComboBox::ChangeScale(M, D, isDpiChange);
}

rtl::TBytes THtComboList::DoGetImage(THtDocument* Sender, const String& Url, TElement*) {
  // Raising here would blank the whole item: only its image goes missing.
  return HtNumberedOrFileImage(Sender, fImageList, Url);
}

void THtComboList::SetImages(vcl::TCustomImageList* Value) {
  if (!vcl::ReplaceWatched(*this, fImageList, Value)) return;
  Invalidate();
}

void THtComboList::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComboBox::Notification(AComponent, Operation);
  // Without this, fImageList could still point to a destroyed list when DoGetImage next uses it.
  vcl::ForgetRemoved(fImageList, AComponent, Operation);
}

}  // namespace vexo
