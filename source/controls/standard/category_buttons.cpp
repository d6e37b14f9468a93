/*
 * Draws category buttons as HTML. At each paint the button's states and caption are put into a
 * template, a short-lived document is parsed from it with the control's style sheet, and
 * HtDrawOver blends it onto the canvas bitmap. No document is kept between paints, so a new style
 * or template needs only an Invalidate to show.
 */
#include "vexo/controls/standard/category_buttons.h"

#include <cmath>

#include "vexo/controls/standard/caption_paint.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/registration.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

constexpr const char16_t* kDefaultStyles[] = {
    u"body {width: 100%}",
    u"div.htcategory {color: navy; border: solid white 1px; border-radius: 3px; padding: 3 3; margin: 2 2;}",
    u"div.htcategory.selected {background-color: #ee9020; color: white}",
    u"div.htcategory.hot {border: solid #ee9020 1; }",
    u"div.htcategory.down {margin: 3 3; }",
};
// The first %s takes the state words, the second the caption; DrawButton and the trial in
// SetTemplate pass them in that order.
constexpr char16_t kDefaultTemplate[] = u"<div class=\"htcategory %s\">%s</div>";

// The words of the states held, in their order, each followed by a blank but the last.
String StateWords(vcl::TButtonDrawState State) {
  String words;
  if (State.Contains(vcl::bdsSelected)) words += u"selected ";
  if (State.Contains(vcl::bdsFocused)) words += u"focused ";
  if (State.Contains(vcl::bdsHot)) words += u"hot ";
  if (State.Contains(vcl::bdsDown)) words += u"down ";
  if (!words.empty()) words.pop_back();
  return words;
}

}  // namespace

VEXO_IMPLEMENT_CLASS(THtCategoryButtons, vcl::TCategoryButtons)

THtCategoryButtons::THtCategoryButtons(vcl::TComponent* AOwner)
    : vcl::TCategoryButtons(AOwner),
      fStyles(std::make_unique<rtl::TStringList>()),
      fTemplate(std::make_unique<rtl::TStringList>()) {
  for (const char16_t* line : kDefaultStyles)
    fStyles->Add(line);
  fTemplate->Add(kDefaultTemplate);
  // At 144 pixels per inch a height of 24 becomes 36. In the designer the height stays unscaled.
  if (!ComponentState().Contains(vcl::csDesigning))
    SetButtonHeight(rtl::SaturatedRound(ButtonHeight() * vcl::Screen().PixelsPerInch() / 96.0));
}

THtCategoryButtons::~THtCategoryButtons() = default;

void THtCategoryButtons::SetStyles(const rtl::TStrings& Value) {
  fStyles->Assign(Value);
  Invalidate();
}

void THtCategoryButtons::SetTemplate(const rtl::TStrings& Value) {
  // Fails here, not at every paint.
  rtl::Format(Value.Text(), {u"selected", u"caption"});
  fTemplate->Assign(Value);
  Invalidate();
}

void THtCategoryButtons::DrawButton(vcl::TButtonItem* Button, vcl::TCanvas& Canvas, const rtl::TRect& Rect,
                                    vcl::TButtonDrawState State) {
  gfx::TBitmap32* target = Canvas.Target();
  // A canvas without a bitmap behind it gives nothing to blend onto.
  if (!Button || !target) return;
  // The caption goes in as it is, so tags inside it are read as HTML.
  const String html = rtl::Format(fTemplate->Text(), {StateWords(State), Button->Caption()});
  THtDocument D(HtDefaultCanvasClass.load());
  D.DefaultFontName = Font().Name();
  const int32_t fontHeight = Canvas.Font().Height();
  // A positive height serves as the pixel size directly. Zero or a negative height falls back to
  // the point size: 9 points give 12 pixels.
  D.DefaultFontSize = fontHeight >= 1 ? static_cast<float>(fontHeight)
                                      : static_cast<float>(rtl::Round(HtFontPixels(Canvas.Font())));
  D.Styles->Parse(fStyles->Text());
  D.Parse(html, heDefault, 0);
  HtDrawOver(D, *target, Rect, Rect);
}

void RegisterCategoryButtons() {
  vcl::RegisterComponents(u"HTML Controls", {&THtCategoryButtons::StaticClass()});
}

}  // namespace vexo
