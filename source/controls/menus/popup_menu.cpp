/*
 * Draws popup menu items as HTML: a caption becomes one document to measure the item and another
 * to paint it. BindItems hooks the measure and draw events throughout the item tree, and
 * MenuChanged repeats this for the part that changed. NewItemDoc builds the temporary document for
 * both events and tags it with its item, which is how DefaultGetImage later finds that item's
 * glyph.
 */
#include "vexo/controls/menus/popup_menu.h"

#include "vexo/controls/standard/caption_images.h"
#include "vexo/controls/standard/caption_paint.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/bitmap_helpers.h"
#include "vexo/view/surface/color_helpers.h"

namespace vexo {
namespace {

// Item captions are set in this face at 11 pixels at 96 pixels per inch.
constexpr char16_t kItemFontName[] = u"Tahoma";
constexpr double kItemFontPixels = 11;

bool HasDocument(const vcl::TMenuItem& Item) {
  return !Item.Caption().empty() && !Item.IsLine();
}

}  // namespace

VEXO_IMPLEMENT_CLASS(THtPopupMenu, vcl::TPopupMenu)

THtPopupMenu::THtPopupMenu(vcl::TComponent* AOwner) : vcl::TPopupMenu(AOwner) {}

// Binds every depth below Parent, but not Parent itself. Binding an item twice only assigns the
// same handlers again.
void THtPopupMenu::BindItems(vcl::TMenuItem& Parent) {
  for (int32_t i = 0; i < Parent.Count(); ++i) {
    vcl::TMenuItem& item = *Parent.Items(i);
    item.OnMeasureItem = [this](rtl::TObject* Sender, vcl::TCanvas& ACanvas, int32_t& Width,
                                int32_t& Height) { MeasureItem(Sender, ACanvas, Width, Height); };
    item.OnDrawItem = [this](rtl::TObject* Sender, vcl::TCanvas& ACanvas, const rtl::TRect& ARect,
                             bool Selected) { DrawItem(Sender, ACanvas, ARect, Selected); };
    BindItems(item);
  }
}

void THtPopupMenu::MenuChanged(rtl::TObject* Sender, vcl::TMenuItem* Source, bool Rebuild) {
  vcl::TPopupMenu::MenuChanged(Sender, Source, Rebuild);
  // The tree tells the menu which item's list changed; a submenu built before it was added is
  // bound with it.
  auto* changed = dynamic_cast<vcl::TMenuItem*>(Sender);
  if (!changed) changed = Source;
  if (changed) BindItems(*changed);
}

// Built afresh on each call, so a changed caption leaves no stale layout behind. The image handler
// captures the menu, so the document must not outlive it.
std::unique_ptr<THtDocument> THtPopupMenu::NewItemDoc(vcl::TMenuItem& Item) {
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *doc;
  D.SetTagObject(&Item);
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  D.Styles->Parse(u"body {white-space: nowrap; margin: 2px 2px}");
  // At 96 pixels per inch this gives 11, at 192 it gives 22.
  D.DefaultFontSize = static_cast<float>(rtl::Round(vcl::Screen().PixelsPerInch() * kItemFontPixels / 96));
  D.DefaultFontName = kItemFontName;
  D.Parse(Item.Caption(), heDefault, 0);
  return doc;
}

void THtPopupMenu::MeasureItem(rtl::TObject* Sender, vcl::TCanvas&, int32_t& Width, int32_t& Height) {
  auto* item = dynamic_cast<vcl::TMenuItem*>(Sender);
  // Separators and empty captions keep the size passed in.
  if (!item || !HasDocument(*item)) return;
  const std::unique_ptr<THtDocument> doc = NewItemDoc(*item);
  doc->CalcSize(fDefaultWidth, 0);
  Width = rtl::SaturatedRound(doc->CalcWidth());
  Height = rtl::SaturatedRound(doc->CalcHeight());
}

void THtPopupMenu::DrawItem(rtl::TObject* Sender, vcl::TCanvas& ACanvas, const rtl::TRect& ARect,
                            bool Selected) {
  auto* item = dynamic_cast<vcl::TMenuItem*>(Sender);
  gfx::TBitmap32* target = ACanvas.Target();
  if (!item || !target) return;
  if (item->IsLine()) {
    // The line is one pixel high: Top 0 and Bottom 9 give middle 4, which fills row 4 only.
    const int32_t middle = (ARect.Top + ARect.Bottom) / 2;
    ACanvas.Brush().SetColor(vcl::clBtnShadow);
    ACanvas.FillRect({ARect.Left + 1, middle, ARect.Right - 1, middle + 1});
    return;
  }
  if (!HasDocument(*item)) return;
  const std::unique_ptr<THtDocument> doc = NewItemDoc(*item);
  THtDocument& D = *doc;
  if (fThemed) {
    // Under a theme no background colour is set, and the text takes the colour the canvas font
    // already has.
    D.DefaultTextColor = ControlColortoARGB(this, ACanvas.Font().Color());
    D.DefaultColorOnly = Selected;
  } else {
    D.DefaultBackgroundColor = ControlColortoARGB(this, Selected ? vcl::clMenuHighlight : vcl::clWindow);
    D.DefaultTextColor = ControlColortoARGB(this, Selected ? vcl::clHighlightText : vcl::clMenuText);
    D.DefaultColorOnly = Selected;
  }
  // The colours were assigned after NewItemDoc parsed the caption, so the styles are worked out
  // again before drawing.
  D.RecalcStyles();
  HtDrawOver(D, *target, ARect, ARect);
}

rtl::TBytes THtPopupMenu::DoGetImage(THtDocument* Sender, const String& Url, TElement* Element) {
  if (OnGetImage) return OnGetImage(Sender, Url, Element);
  return DefaultGetImage(Sender, Url, Element);
}

rtl::TBytes THtPopupMenu::DefaultGetImage(THtDocument* Sender, const String& Url, TElement*) {
  if (!Sender) return {};
  try {
    auto* item = dynamic_cast<vcl::TMenuItem*>(Sender->TagObject());
    // The name is matched without regard to case, and an item without a bitmap answers with empty
    // bytes instead of falling through to the image list.
    if (rtl::SameText(Url, u"glyph")) {
      const std::unique_ptr<gfx::TBitmap32> glyph =
          item && item->HasBitmap() ? HtTransparentGlyph(item->Bitmap()) : nullptr;
      return glyph ? BitmaptoBytes(*glyph) : rtl::TBytes();
    }
    return HtListItemImage(*Sender, Owner(), Images(), Url);
  } catch (...) {
    // A failed lookup yields empty bytes, so no exception leaves through the document's image
    // callback.
    return {};
  }
}

}  // namespace vexo
