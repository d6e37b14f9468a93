/*
 * Shows a hint's description as an HTML document inside a balloon or plain hint window. CreateDoc
 * builds the document and keeps it until the description or the styles change; SetHintSize
 * measures it to size the window, and PaintHint draws it. Painting first fills the window with the
 * colour key, then draws either the themed frame or the classic outline, and puts the document and
 * the optional image on top. Sizing and painting share ImageAllowance and the stem strip, so a
 * change to either must suit both.
 */
#include "vexo/controls/hints/balloon_hint.h"

#include <algorithm>
#include <memory>

#include "vexo/core/base/colors.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

// The strip beside the content that the balloon's stem points out of.
constexpr int32_t kStemStrip = 10;
// The classic stem: a triangle this wide at its base and this high.
constexpr float kStemSide = 10;
// The classic shape's corner radius.
constexpr float kCornerRadius = 2;
// The colour key of the hint window: what is drawn lime is not shown.
constexpr uint32_t kColorKey = 0xFF00FF00;
// The classic look, as Windows colour values (0x00BBGGRR).
constexpr int32_t kClassicBorder = 0x767676;
constexpr int32_t kClassicGradientTop = 0xFFFFFF;
// The bytes run blue, green, red: this is red E3, green E4 and blue EF, a pale blue.
constexpr int32_t kClassicGradientBottom = 0xEFE4E3;
constexpr int32_t kClassicText = 0x575757;
// Lines round the hint's own description: the stray ":" is harmless, the selector reads ".hint".
constexpr char16_t kHintRule[] = u".hint: {margin: 8 8; white-space: nowrap}";

struct TClassicColors {
  uint32_t Border;
  uint32_t GradientTop;
  uint32_t GradientBottom;
  uint32_t Text;
};

// The classic colours, each replaced by the active style's own when it has one.
TClassicColors ClassicColors(const vcl::TCustomStyleServices& Style) {
  TClassicColors colors{Win2Color(kClassicBorder), Win2Color(kClassicGradientTop),
                        Win2Color(kClassicGradientBottom), Win2Color(kClassicText)};
  // The system style keeps the classic colours. Under another style each colour is replaced on its
  // own, and clNone leaves the classic one in place.
  if (Style.IsSystemStyle()) return colors;
  const auto replace = [&](uint32_t& Color, vcl::TStyleHintColor Part) {
    const vcl::TColor styled = Style.GetStyleHintColor(Part);
    if (styled != vcl::clNone) Color = Win2Color(int32_t(styled));
  };
  replace(colors.Border, vcl::shcBorder);
  replace(colors.GradientTop, vcl::shcGradientFirst);
  replace(colors.GradientBottom, vcl::shcGradientSecond);
  replace(colors.Text, vcl::shcText);
  return colors;
}

// The rounded content rectangle with the stem's triangle cut out of its top or bottom edge, as one
// outline on pixel centres, so that one stroke frames both.
std::unique_ptr<THtPath> BalloonOutline(const THtCanvasClass& Class, const rtl::TRect& Content, bool Balloon,
                                        bool StemOnTop) {
  std::unique_ptr<THtPath> path(Class.PathClass()->Create(false));
  const float l = Content.Left + 0.5f, t = Content.Top + 0.5f;
  const float r = Content.Right - 0.5f, b = Content.Bottom - 0.5f;
  // For a content rectangle from 0 to 100 across, l is 0.5 and r is 99.5, so c is 50 and the
  // stem's base runs from 45 to 55. With the content's top at 10, t is 10.5 and the tip lies at
  // 0.5, still inside the window because the strip is as high as the stem.
  const float c = (l + r) / 2, d = 2 * kCornerRadius, half = kStemSide / 2;
  path->MoveTo(l + kCornerRadius, t);
  if (Balloon && StemOnTop) {
    path->LineTo(c - half, t);
    path->LineTo(c, t - kStemSide);
    path->LineTo(c + half, t);
  }
  path->LineTo(r - kCornerRadius, t);
  // The outline runs clockwise, and each corner is a quarter circle in a box of side d. Angles
  // start at the right and grow clockwise, so the top right corner starts at 270, where the top
  // edge ends.
  path->AddArc(r - d, t, d, d, 270, 90, 1);
  path->LineTo(r, b - kCornerRadius);
  path->AddArc(r - d, b - d, d, d, 0, 90, 1);
  if (Balloon && !StemOnTop) {
    path->LineTo(c + half, b);
    path->LineTo(c, b + kStemSide);
    path->LineTo(c - half, b);
  }
  path->LineTo(l + kCornerRadius, b);
  path->AddArc(l, b - d, d, d, 90, 90, 1);
  path->LineTo(l, t + kCornerRadius);
  path->AddArc(l, t, d, d, 180, 90, 1);
  path->CloseFigure();
  return path;
}

// The answer 0 means no background. Opaque black is 0xFF000000 and so is not mistaken for it.
uint32_t OwnBackground(const TElement* E) {
  if (!E) return 0;
  const TElementStyle* style = E->Style();
  if (!style || !style->BackgroundPresent()) return 0;
  const uint32_t color = style->fBackground->Color;
  // A colour whose alpha byte is 0 would show nothing, so it counts as none, whatever its other
  // bytes hold.
  return (color >> 24) == 0 ? 0 : color;
}

}  // namespace

VEXO_IMPLEMENT_CLASS(THtBalloonHint, vcl::TBalloonHint)

THtBalloonHint::THtBalloonHint(vcl::TComponent* AOwner) : vcl::TBalloonHint(AOwner) {
  // New styles take effect at the next show, not with the next description.
  fStyles.OnChange = [this](rtl::TObject*) { fDoc.reset(); };
}

THtBalloonHint::~THtBalloonHint() {
  // The window is hidden here because the members, the document among them, are destroyed only
  // after this body has run.
  if (Showing()) HideHint();
}

void THtBalloonHint::CreateDoc() {
  // The document is reused while the description stays the same. The URL and image handlers are
  // copied only when it is built, so a handler changed later takes effect with the next new
  // document.
  if (Description() != fLastDescription) fDoc.reset();
  if (!fDoc) {
    fDoc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
    // The top byte is alpha: the text is black at two thirds opacity, and the background is fully
    // transparent, so the frame or gradient shows through.
    fDoc->DefaultTextColor = 0xAA000000;
    fDoc->DefaultBackgroundColor = 0x00FFFFFF;
    // The built-in rule is parsed before the host's styles, so a host rule of equal weight
    // overrides it.
    fDoc->Styles->Parse(kHintRule);
    fDoc->Styles->Parse(fStyles.Text());
    fDoc->Parse(u"<div class=\"hint\">" + Description() + u"</div>");
    // Repaint requests from the document are dropped; it is drawn from PaintHint alone.
    fDoc->OnRepaint = [](rtl::TObject*) {};
    if (OnGetURL) fDoc->OnGetUrl = OnGetURL;
    if (OnGetImage) fDoc->OnGetImage = OnGetImage;
    fLastDescription = Description();
  }
  // Set on every call, not just for a new document, so a kept one follows a change of DPI. At 96
  // the scale is 1, at 144 it is 1.5.
  fDoc->Surface->DPI = CurrentDPI;
  fDoc->Surface->SetScale(float(CurrentDPI) / 96);
}

// The image's size plus 4 pixels each way, or nothing without an image: a 16 by 16 image takes 20
// by 20.
rtl::TPoint THtBalloonHint::ImageAllowance() const {
  if (!Images() || ImageIndex() == -1) return {0, 0};
  return {Images()->Width() + 4, Images()->Height() + 4};
}

void THtBalloonHint::SetHintSize(vcl::TCustomHintWindow& HintWindow) {
  const rtl::TPoint allowance = ImageAllowance();
  CreateDoc();
  fDoc->CalcSize(0, 0);
  const float scale = fDoc->Surface->ScaleFactor();
  // The document measures in its own pixels and the window in device pixels. Content of 100 by 30
  // at scale 1.5 gives a width of 155 and a height of 47. With a 16 by 16 image the window is 20 +
  // 155 + 4 = 179 wide and max(20, 51) = 51 high, or 61 with the stem's strip.
  const int32_t width = rtl::Round(std::max(fDoc->ContentWidth * 1.0f, fDoc->CalcWidth()) * scale) + 5;
  const int32_t height = rtl::Round(std::max(fDoc->ContentHeight, fDoc->CalcHeight()) * scale) + 2;
  // The second layout is in document pixels, as the first measured them.
  fDoc->CalcSize(rtl::Round(width / scale), 0);
  const int32_t windowHeight =
      std::max(allowance.Y, height + 4) + (Style() == vcl::bhsBalloon ? kStemStrip : 0);
  HintWindow.SetBounds(HintWindow.Left(), HintWindow.Top(), allowance.X + width + 4, windowHeight);
}

rtl::TRect THtBalloonHint::ContentRect(const vcl::TCustomHintWindow& HintWindow) const {
  rtl::TRect content = HintWindow.ClientRect();
  if (Style() != vcl::bhsBalloon) return content;
  // A window that pops up above its target has the stem at the bottom, so the strip is taken off
  // there; otherwise it comes off the top.
  if (HintWindow.PopAbove())
    content.Bottom -= kStemStrip;
  else
    content.Top += kStemStrip;
  return content;
}

uint32_t THtBalloonHint::DocumentBackground() const {
  TElement* body = fDoc->Body();
  // The body's background wins over that of its parent element; the result is 0 when neither has a
  // visible one.
  if (const uint32_t color = OwnBackground(body)) return color;
  return OwnBackground(body ? body->Parent() : nullptr);
}

void THtBalloonHint::PaintHint(vcl::TCustomHintWindow& HintWindow) {
  CreateDoc();
  fDoc->NeedRepaint = true;
  // A window that starts left of zero is moved to the edge before its rectangles are read, keeping
  // its size.
  if (HintWindow.Left() < 0)
    HintWindow.SetBounds(0, HintWindow.Top(), HintWindow.Width(), HintWindow.Height());
  gfx::TBitmap32* target = HintWindow.Canvas().Target();
  if (!target) return;
  const rtl::TRect content = ContentRect(HintWindow);
  // The whole window gets the colour key first, so whatever the shape leaves uncovered, such as
  // the strip beside the stem, stays invisible.
  gfx::Fill(*target, HintWindow.ClientRect(), kColorKey);
  if (vcl::StyleServices()->Enabled())
    PaintThemed(*target, HintWindow, content);
  else
    PaintClassic(*target, HintWindow, content);
}

void THtBalloonHint::PaintThemed(gfx::TBitmap32& Target, const vcl::TCustomHintWindow& HintWindow,
                                 const rtl::TRect& Content) {
  const std::shared_ptr<const vcl::TCustomStyleServices> style = vcl::StyleServices();
  const uint32_t background = DocumentBackground();
  // The alpha is forced to full, since a half transparent background would mix with the key
  // colour; without a background the content is white.
  gfx::Fill(Target, Content, background ? background | 0xFF000000 : 0xFFFFFFFF);
  style->DrawElement(Target, vcl::tttFrame, Content);
  if (Style() == vcl::bhsBalloon) {
    const rtl::TRect client = HintWindow.ClientRect();
    // The stem is drawn after the frame. At the top it is 11 pixels high in a strip of 10, so its
    // last row covers the frame's edge and joins the two.
    if (!HintWindow.PopAbove() || AlwaysBottom) {
      const int32_t top = HintWindow.PopAbove() ? client.Top - kStemStrip : client.Top;
      style->DrawElement(Target, vcl::tttBalloonStemUp, {client.Left, top, client.Right, top + 11});
    } else {
      // The stem's height grows with the DPI while the strip stays at 10: 21 pixels at 96 DPI, 32
      // at 192.
      const int32_t height = rtl::Round(CurrentDPI * 11.0 / 96) + kStemStrip;
      style->DrawElement(Target, vcl::tttBalloonStemDown,
                         {client.Left, client.Bottom - height, client.Right, client.Bottom});
    }
  }
  DrawDocument(Target, Content);
  DrawImage(Target, Content, ImageAllowance().X);
}

void THtBalloonHint::PaintClassic(gfx::TBitmap32& Target, const vcl::TCustomHintWindow& HintWindow,
                                  const rtl::TRect& Content) {
  TClassicColors colors = ClassicColors(*vcl::StyleServices());
  // A background set in the document replaces both ends of the gradient, which makes the fill a
  // single colour.
  if (const uint32_t background = DocumentBackground())
    colors.GradientTop = colors.GradientBottom = background | 0xFF000000;
  const THtCanvasClass& canvasClass = *fDoc->CanvasClass();
  {
    // The canvas lives in a block of its own, so its scene is ended and it is destroyed before the
    // image and the document are drawn into the same bitmap.
    const std::unique_ptr<THtCanvas> canvas(canvasClass.CreateFromCanvas(&Target));
    const rtl::TRect client = HintWindow.ClientRect();
    canvas->BeginScene(client, client, 0, 0, 1);
    const bool stemOnTop = !HintWindow.PopAbove() || AlwaysBottom;
    const std::unique_ptr<THtPath> outline =
        BalloonOutline(canvasClass, Content, Style() == vcl::bhsBalloon, stemOnTop);
    // The gradient spans the whole window, not just the content, so the shading runs on through
    // the stem.
    const std::unique_ptr<THtBrush> gradient(canvasClass.BrushClass()->CreateGradient(
        rtl::TRectF{float(client.Left), float(client.Top), float(client.Right), float(client.Bottom)},
        colors.GradientTop, colors.GradientBottom, 180));
    // The fill comes before the border, which would otherwise lose its inner half.
    canvas->FillPath(*gradient, *outline);
    const std::unique_ptr<THtPen> border(canvasClass.PenClass()->Create(colors.Border, 1));
    canvas->DrawPath(*border, *outline);
    canvas->EndScene();
  }
  DrawImage(Target, Content, ImageAllowance().X + 4);
  // The document was parsed with the default text colour from CreateDoc, so its styles must be
  // computed again before the drawing for the new one to show.
  fDoc->DefaultTextColor = colors.Text;
  fDoc->RecalcStyles();
  DrawDocument(Target, Content);
}

void THtBalloonHint::DrawImage(gfx::TBitmap32& Target, const rtl::TRect& Content, int32_t StripWidth) const {
  if (!Images() || ImageIndex() == -1) return;
  // Centres the image in the strip. A 16 pixel image in the themed strip of 20 starts 2 pixels in;
  // the classic strip of 24 makes that 4.
  const int32_t x = Content.Left + (StripWidth - Images()->Width()) / 2;
  const int32_t y = Content.Top + (Content.Bottom - Content.Top - Images()->Height()) / 2;
  Images()->Draw(ImageIndex(), Target, x, y);
}

void THtBalloonHint::DrawDocument(gfx::TBitmap32& Target, const rtl::TRect& Content) {
  // The left edge skips the same image allowance that SetHintSize added to the width, so text and
  // image do not overlap.
  const rtl::TRect inset{Content.Left + ImageAllowance().X + 2, Content.Top + 2, Content.Right - 4,
                         Content.Bottom - 4};
  fDoc->Draw(&Target, inset);
}

}  // namespace vexo
