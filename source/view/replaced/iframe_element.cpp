// The "iframe" element: a nested document over the document's canvas class, read through the
// document's URL resolver, and drawn live or, on a recording canvas, as a recorded image.
#include "vexo/view/replaced/iframe_element.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "vexo/core/base/urls.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/resources/svg_drawing.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/nearest_joint.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TIFrameElement, TImageElement, TElementClass)

namespace {

constexpr uint32_t kLabelOutline = 0xFF909090;
constexpr uint32_t kLabelText = 0xFFFF0000;
constexpr int32_t kLabelFontSize = 13;

bool Records(const THtCanvasClass& CanvasClass) {
  return CanvasClass.InheritsFrom(&THtMetaCanvas::StaticClass());
}

// R through the transform E paints with (its own or an ancestor's, else the scene's), rounded
// outward to whole pixels of the target.
rtl::TRect ToTargetPixels(const TElement& E, const THtCanvas& G, const rtl::TRectF& R) {
  const THtMatrix* matrix = NearestJoint(E);
  if (!matrix) matrix = G.RootMatrix.get();
  rtl::TRectF mapped = matrix ? matrix->TransformRect(R) : R;
  // The root offset is added after the transform, so it counts in target pixels and is not scaled
  // or turned by the matrix.
  mapped = {mapped.Left + G.RootOffset.X, mapped.Top + G.RootOffset.Y, mapped.Right + G.RootOffset.X,
            mapped.Bottom + G.RootOffset.Y};
  // Floor on the near sides and ceiling on the far ones keep partly covered edge pixels: 10.2 to
  // 20.1 becomes 10 to 21.
  return {rtl::SaturatedTrunc(std::floor(mapped.Left)), rtl::SaturatedTrunc(std::floor(mapped.Top)),
          rtl::SaturatedTrunc(std::ceil(mapped.Right)), rtl::SaturatedTrunc(std::ceil(mapped.Bottom))};
}

}  // namespace

TIFrameElement::TIFrameElement() = default;
TIFrameElement::~TIFrameElement() = default;

// A page framing itself, directly or through others, would nest without end.
bool TIFrameElement::MayNest(const String& ResolvedUrl) const {
  // Climbs from this element's document to the outermost one. If a frames b and b frames a, the
  // inner a is refused because a is already among b's parents. The depth limit ends chains whose
  // addresses differ at each level, which the comparison cannot catch.
  int32_t depth = 0;
  for (const THtDocument* doc = Document; doc; doc = doc->ParentDocument, ++depth)
    if (depth >= HtMaxFrameDepth || doc->CurrentFile() == ResolvedUrl) return false;
  return true;
}

void TIFrameElement::LoadImage() {
  const String& url = Url();
  if (url.empty() || !Document || Document->EditorMode()) return;
  // The resolved address serves the nesting check and becomes the nested document's CurrentFile,
  // against which that page's own relative links are combined. GetURL is given the address as
  // written.
  const String resolved = CombineUrl(Document->CurrentFile(), url);
  if (!MayNest(resolved)) return;
  const String text = Document->GetURL(url, nullptr);
  if (text.empty()) return;
  auto nested = std::make_unique<THtDocument>(Document->CanvasClass());
  // Parent, handlers and CurrentFile are set before Parse, so they are in place for whatever the
  // page loads. Its own frames need them too: MayNest climbs ParentDocument and compares
  // CurrentFile.
  nested->ParentDocument = Document;
  nested->OnGetImage = Document->OnGetImage;
  nested->OnGetUrl = Document->OnGetUrl;
  nested->OnRepaint = Document->OnRepaint;
  nested->SetColorConversion(Document->OnColorConversion());
  nested->SetCurrentFile(resolved);
  nested->DoubleBuffered = false;
  nested->Surface->SetScale(Document->Surface->ScaleFactor());
  nested->Parse(text, heDefault, 0);
  nested->CalcStyle(nested->Styles.get());
  // Stored only once parsed and styled, so if either step raises, the element keeps the frame it
  // had.
  FrameDocument = std::move(nested);
}

// The size comes from the element's style alone; the nested page's own extent plays no part.
// Without a style the last size stays.
void TIFrameElement::CalcImageSize() {
  const TElementStyle* style = Style();
  if (!style) return;
  ContentWidth = style->Width.GetFPixels();
  ContentHeight = style->Height.GetFPixels();
}

void TIFrameElement::DrawImage(const rtl::TRectF& R) {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G || !Document->ShowImages()) return;
  // Refreshes ContentWidth and ContentHeight on each paint, as DrawLabel and DrawRecorded work
  // from them.
  CalcImageSize();
  rtl::TRectF placed;
  if (!PlaceImage(R, placed)) return;
  // Without a loaded page, or while editing, a labelled outline marks the frame's place. Paged
  // output and frames with no area get no label.
  if (!FrameDocument || Document->EditorMode()) {
    if (ContentWidth > 0 && ContentHeight > 0 && !Document->Paged) DrawLabel(*G, placed);
  } else {
    // Optional, so that canvas state is saved only when a clip is set. It ends with this branch,
    // which leaves the overlays below outside the background's clip.
    std::optional<THtCanvasStateScope> state;
    if (ClipsToBackground()) {
      state.emplace(*G);
      ClipToBackground(*G);
    }
    // The page follows the document to a new canvas class (a printout records it).
    if (FrameDocument->CanvasClass() != Document->CanvasClass())
      FrameDocument->SetCanvasClass(Document->CanvasClass());
    // Tested after the class change above, so the nested page already has the document's canvas
    // class when it is recorded.
    if (Records(*Document->CanvasClass()))
      DrawRecorded(*G, placed);
    else
      DrawNested(*G, placed);
  }
  DrawOverlays(*G, placed);
}

void TIFrameElement::DrawLabel(THtCanvas& G, const rtl::TRectF& Placed) {
  G.DrawRectangle(Document->Surface->GetPen(kLabelOutline), Placed);
  THtFont* font = Document->CanvasClass()->GetFont(u"Arial", kLabelFontSize, {}, 1);
  if (!font) return;
  font->SetColor(kLabelText, 1, kLabelText);
  // A frame of 300 by 150 is labelled IFRAME 300x150.
  const String label = u"IFRAME " + rtl::IntToStr(rtl::SaturatedRound(ContentWidth)) + u"x" +
                       rtl::IntToStr(rtl::SaturatedRound(ContentHeight));
  const float width = Document->Surface->TextWidth(label, *font, static_cast<int32_t>(label.size()));
  // Centres the label: 100 wide in a frame of 300, it starts 100 from the left. A label wider than
  // the frame would give a negative offset, so it starts at the left edge instead.
  const float left = Placed.Left + std::max((ContentWidth - width) / 2, 0.0f);
  const float top = Placed.Top + std::max(ContentHeight / 2 - 10, 0.0f);
  G.DrawString(label, {left, top, Placed.Right, Placed.Bottom}, *font, 1, -1, false, false);
}

void TIFrameElement::DrawNested(THtCanvas& G, const rtl::TRectF& Placed) {
  // The canvas may name its own target for nested scenes; otherwise the page goes to the target
  // the document's surface draws on. With neither, nothing is drawn.
  const rtl::TObject* target = G.NestedSceneTarget();
  if (!target) target = Document->Surface->Canvas();
  if (!target) return;
  const THtCanvasStateScope state(G);
  G.IntersectClip(Placed);
  // Set on every paint, because the document's scale may have changed since loading and
  // DrawRecorded leaves the nested surface at 1.
  FrameDocument->Surface->SetScale(Document->Surface->ScaleFactor());
  const rtl::TRect view = ToTargetPixels(*this, G, Placed);
  // The target lives for this paint only: the nested page lets go of it when drawn.
  const rtl::TScopeExit unbound([this] { FrameDocument->Surface->SetCanvas(nullptr); });
  FrameDocument->Draw(target, view, view, 0, 0);
}

void TIFrameElement::DrawRecorded(THtCanvas& G, const rtl::TRectF& Placed) {
  // Created from no bytes, so the image has no size of its own: width and height must be set
  // before the recording, which uses them as its area.
  const rtl::TRefPtr<THtImage> image = THtImage::StaticClass().Create(rtl::TBytes{});
  image->Width = rtl::SaturatedRound(ContentWidth);
  image->Height = rtl::SaturatedRound(ContentHeight);
  // The recording is made at the frame's unscaled size, and drawing the image into Placed fits it
  // to the page. Keeping the document's scale here would apply it to the content inside an area
  // that was not enlarged.
  FrameDocument->Surface->SetScale(1);
  HtRecordDocument(*FrameDocument, *image, {0, 0, image->Width, image->Height});
  G.DrawImage(*image, Placed, 1);
}

}  // namespace vexo
