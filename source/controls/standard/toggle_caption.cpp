/*
 * Keeps an HTML document for a button control's caption and paints it next to a glyph that the
 * caller draws. Painting goes through CreateDoc, which reuses the document while the caption is
 * unchanged, then lays it out at the current scale, centres it vertically and copies one finished
 * bitmap to the item's canvas. The checked state reaches the document as a pseudo-class. The
 * pointer drives the hover flag and the hint balloon, which is created on first use and then kept.
 */
#include "controls/standard/toggle_caption.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/owner_draw.h"
#include "vexo/vcl/style_services.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/view/surface/surface.h"

namespace vexo::detail {
namespace {

// Where a pointer that left the control is reported, off every element.
constexpr int32_t kToggleAwayPoint = -100;
constexpr float kGlyphRoom = 15;
constexpr float kCaptionLeft = 16;

}  // namespace

int32_t ScaledPixels(float X, float Scale) {
  // Widening to double lets the product be compared exactly with the 32-bit limits, as float
  // cannot hold the upper one. NaN and infinity are refused too, since converting them to an
  // integer is undefined. For example, 16 at scale 1.25 gives 20.
  const double product = static_cast<double>(X * Scale);
  if (!std::isfinite(product) || product < std::numeric_limits<int32_t>::min() ||
      product > std::numeric_limits<int32_t>::max())
    throw rtl::ERangeError(u"Range check error");
  return static_cast<int32_t>(rtl::Round(product));
}

TToggleCaption::TToggleCaption(vcl::TButtonControl& Control, THtToggleKind Kind)
    : fControl(Control), fKind(Kind) {}

TToggleCaption::~TToggleCaption() {
  if (fBHint && fBHint->Showing()) fBHint->HideHint();
}

void TToggleCaption::CreateDoc() {
  const String& caption = fControl.Caption();
  if (Doc && caption == LastCaption) return;
  // The old document goes first and the new one is stored only when complete, so an exception on
  // the way leaves Doc null and the next call builds again.
  Doc.reset();
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *doc;
  const vcl::TFont& font = fControl.Font();
  D.SetControl(&fControl);
  // Points become pixels at 96 per inch, so size 9 gives 12. A VCL font size can be negative,
  // hence the absolute value.
  D.DefaultFontSize = static_cast<float>(std::fabs(font.Size() * 96.0 / 72.0));
  D.DefaultFontName = font.Name();
  const String body = String(u"<div class=\"") + fKind.ClassName + u"\">" + caption + u"</div>";
  // A rule, not the root's style: the caption stays on one line through every restyle.
  D.Styles->Parse(Styles.Text() + u"\n." + fKind.ClassName + u" {white-space: nowrap}");
  if (vcl::IsTrueTypeFont(font.Name())) D.BaseStyle()->FontName = font.Name();
  D.BaseStyle()->FontSize.SetValue(static_cast<float>(std::abs(font.Height())));
  D.BaseStyle()->FontSize.SetMUnit(muPX);
  if (!Transparent) D.DefaultBackgroundColor = ControlColortoARGB(&fControl, fControl.Color());
  D.Parse(body, heDefault, 0);
  if (fKind.FontTextColor) D.DefaultTextColor = ControlColortoARGB(&fControl, font.Color());
  // The handler captures this, so the document must not outlive this object.
  D.OnRepaint = [this](rtl::TObject*) { fControl.Invalidate(); };
  if (OnGetURL) D.OnGetUrl = OnGetURL;
  LastCaption = caption;
  Doc = std::move(doc);
  // A new document does not know the checked state yet. Doc must be set before this call, or
  // ApplyChecked returns without doing anything.
  ApplyChecked(fControl.Checked());
}

void TToggleCaption::ApplyChecked(bool Checked) {
  if (!Doc || !Doc->Body()) return;
  auto* first = dynamic_cast<TElement*>(Doc->Body()->FirstChildTag());
  if (!first) return;
  first->SetPseudoClass(pcChecked, Checked, false);
  Doc->RecalcStyles();
  fControl.Invalidate();
}

void TToggleCaption::ShowHTMLHint() {
  if (HTMLHint.Count() == 0) return;
  if (!fBHint) {
    fBHint = std::make_unique<THtBalloonHint>(nullptr);
    fBHint->Styles().Assign(Styles);
  }
  fBHint->SetDescription(HTMLHint.Text());
  if (OnGetURL) fBHint->OnGetURL = OnGetURL;
  fBHint->ShowHint(&fControl);
}

void TToggleCaption::MouseEnter() {
  fHover = true;
  ShowHTMLHint();
}

void TToggleCaption::MouseLeave() {
  fHover = false;
  if (Doc) Doc->OnMouseMove(kToggleAwayPoint, kToggleAwayPoint, {});
  if (fBHint && fBHint->Showing()) fBHint->HideHint();
}

void TToggleCaption::FillBackground(vcl::TBitmap& Bitmap) {
  // With a custom style active, the parent's colour is used so that the control blends into it;
  // without such a style or a parent, the control's own colour fills the bitmap.
  const auto style = vcl::StyleServices();
  const bool styled = style->Enabled() && !style->IsSystemStyle();
  const vcl::TControl* under =
      styled && fControl.Parent() ? static_cast<vcl::TControl*>(fControl.Parent()) : &fControl;
  vcl::TCanvas& canvas = Bitmap.Canvas();
  canvas.Brush().SetColor(under->Color());
  canvas.FillRect({0, 0, fControl.Width(), fControl.Height()});
}

void TToggleCaption::DrawCaption(vcl::TBitmap& Bitmap, float Scale) {
  CreateDoc();
  THtDocument& D = *Doc;
  D.Surface->DPI = static_cast<int32_t>(rtl::Round(Scale * 96));
  D.Surface->SetScale(Scale);
  // At scale 2, a control 200 pixels wide leaves 170 for the layout. The height is asked for after
  // it: a caption 40 high in a control 100 high starts at 30, and one taller than the control gets
  // a negative top.
  D.CalcSize(fControl.Width() - ScaledPixels(kGlyphRoom, Scale), 0);
  const int32_t height = ScaledPixels(D.CalcHeight(), Scale);
  fCaptionTop = static_cast<int32_t>(rtl::Round((fControl.Height() - height) / 2.0));
  D.Draw(&Bitmap.Bitmap32(),
         {ScaledPixels(kCaptionLeft, Scale), fCaptionTop, fControl.Width(), fCaptionTop + height});
}

void TToggleCaption::Paint(const vcl::TDrawItemStruct& Item, float Scale, bool GlyphFirst,
                           const std::function<void(vcl::TBitmap& Bitmap)>& DrawGlyph) {
  vcl::TBitmap bitmap(fControl.Width(), fControl.Height());
  FillBackground(bitmap);
  // With GlyphFirst, DrawGlyph runs before fCaptionTop is updated, so CaptionTop still gives it
  // the previous paint's value.
  if (GlyphFirst) DrawGlyph(bitmap);
  DrawCaption(bitmap, Scale);
  if (!GlyphFirst) DrawGlyph(bitmap);
  if (Item.itemState & vcl::ODS_FOCUS)
    bitmap.Canvas().DrawFocusRect({ScaledPixels(kGlyphRoom, Scale), 0, fControl.Width(), fControl.Height()});
  Item.Canvas->Draw(Item.rcItem.Left, Item.rcItem.Top, bitmap);
}

}  // namespace vexo::detail
