// The list box of a select element: each item is an HTML fragment, measured and painted as a small
// document with the list's font and colours.
#include "vexo/view/forms/internal_list_box.h"

#include <cstdlib>
#include <exception>

#include "vexo/gfx/pixels.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/win/system.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TInternalListBox, vcl::TListBox)

namespace {

// Room around each item's document, in unscaled pixels.
constexpr float kItemRoom = 6;

}  // namespace

TInternalListBox::TInternalListBox(vcl::TComponent* AOwner) : vcl::TListBox(AOwner) {
  SetStyle(vcl::lbOwnerDrawVariable);
}

std::unique_ptr<THtDocument> TInternalListBox::ItemDocument(int32_t Index, bool Selected) const {
  // Nothing of the page is handed on: no file, no host events.
  auto document = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  document->DefaultFontName = Font().Name();
  document->DefaultFontSize = static_cast<float>(std::abs(Font().Height()));
  if (Selected) {
    document->DefaultBackgroundColor = win::GetSysColorArgb(win::COLOR_HIGHLIGHT);
    document->DefaultTextColor = win::GetSysColorArgb(win::COLOR_HIGHLIGHTTEXT);
    document->DefaultColorOnly = true;
  } else {
    document->DefaultBackgroundColor = ControlColortoARGB(this, Color());
    document->DefaultTextColor = ControlColortoARGB(this, Font().Color());
  }
  document->Parse(Items().Strings(Index));
  document->CalcSize(Width(), 0);
  return document;
}

void TInternalListBox::DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) {
  gfx::TBitmap32* target = Canvas() ? Canvas()->Target() : nullptr;
  if (!target) return;
  // An item that fails is left as far as it was painted; the other items go on.
  try {
    ItemDocument(Index, State.Contains(vcl::odSelected))->Draw(target, Rect);
  } catch (const std::exception&) {
  }
}

void TInternalListBox::MeasureItem(int32_t Index, int32_t& Height) {
  try {
    const std::unique_ptr<THtDocument> document = ItemDocument(Index, false);
    Height = rtl::SaturatedRound(document->OuterRect.Bottom - document->OuterRect.Top) +
             rtl::SaturatedRound(SurfaceScale * kItemRoom);
  } catch (const std::exception&) {
  }
}

bool TInternalListBox::EraseBackground(const rtl::TRect& Rect) {
  if (gfx::TBitmap32* target = Canvas() ? Canvas()->Target() : nullptr)
    gfx::Fill(*target, Rect, ControlColortoARGB(this, Color()));
  return true;
}

}  // namespace vexo
