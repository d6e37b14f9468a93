// The "img" element's attributes, image binding and sizing.
#include "vexo/view/replaced/image_element.h"

#include <algorithm>

#include "vexo/core/base/urls.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/image.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TImageElement, TElement, TElementClass)

namespace {

// A "src" this long stays out of the content, which is copied with the element.
constexpr size_t kMaxContentUrl = 1000;

}  // namespace

TImageElement::TImageElement() = default;
TImageElement::~TImageElement() = default;

void TImageElement::SetUrl(const String& Value) {
  fUrl = Value;
  SetAttr(u"src", Value);
}

bool TImageElement::Embedded() const {
  return fUrl.starts_with(u"data:");
}

void TImageElement::ParseAttribute(const String& Param, const String& Value) {
  const String previous = fUrl;
  if (Param == u"src") {
    fUrl = HTTPDecode(Value);
    if (fUrl.size() < kMaxContentUrl) SetContent(fUrl);
  } else if (Param == u"xlink:href") {
    fUrl = HTTPDecode(Value);
  } else if (Param == u"hspace") {
    AddPresentational(u"margin-left", Value + u"px");
    AddPresentational(u"margin-right", Value + u"px");
  } else if (Param == u"vspace") {
    AddPresentational(u"margin-top", Value + u"px");
    AddPresentational(u"margin-bottom", Value + u"px");
  }
  if (fUrl != previous && HI) {
    HI = nullptr;
    if (Document) Document->SetNeedRecalc(true);
  }
  TElement::ParseAttribute(Param, Value);
}

// An image that cannot be had clears the field only: "src" keeps the reference, so saving the
// document does not lose it.
void TImageElement::LoadImage() {
  if (fUrl.empty()) fUrl = Content();
  if (fUrl.empty() || !Document) return;
  HI = Document->GetImage(fUrl, this);
  if (!HI) {
    fUrl.clear();
    return;
  }
  // Met while the document is laid out, the image is sized in this very pass: its own box is the
  // only one to lay out again, and the layout is doing that.
  if (Document->Calculating)
    Flags.Include(efNeedRecalc);
  else
    Document->SetNeedRecalc(true);
}

bool TImageElement::ImageLoaded() const {
  return HI && HI->Loaded();
}

bool TImageElement::Loaded() {
  return ImageLoaded();
}

bool TImageElement::NextFrame(int32_t StepTime) {
  return ImageLoaded() && HI->NextFrame(StepTime);
}

bool TImageElement::HasIntrinsicSize(float& Width, float& Height, bool& Proportional) {
  const TElementStyle* style = Style();
  if (!style || style->Display() == dsNone) return false;
  // A frame's page, once read, is not read again on the next layout.
  if (!HI && !Loaded() && Document && !Document->LazyImageLoading) LoadImage();
  if (!ImageLoaded()) return false;
  Width = static_cast<float>(HI->Width);
  Height = static_cast<float>(HI->Height);
  Proportional = true;
  return true;
}

// A maximum that cuts one side takes the other along by the image's ratio, also where CSS set the
// other: the box is the size the image is drawn at.
void TImageElement::FitIntrinsicSize(float& Width, float& Height) {
  const TElementStyle* style = Style();
  if (!style || !ImageLoaded() || (style->MaxWidth.GetAuto() && style->MaxHeight.GetAuto())) return;
  CalcImageSize();
  Width = ContentWidth;
  Height = ContentHeight;
}

void TImageElement::CalcImageSize() {
  const TElementStyle* style = Style();
  if (!style) return;
  const bool loaded = ImageLoaded();
  const bool widthSet = !style->Width.GetAuto(), heightSet = !style->Height.GetAuto();
  const bool sized = loaded || (widthSet && heightSet);
  float ratio = 1;
  if (loaded) {
    const float zoom = style->Zoom * ContentZoom();
    ContentWidth = static_cast<float>(HI->Width) * zoom;
    ContentHeight = static_cast<float>(HI->Height) * zoom;
    if (ContentHeight > 0.01f) ratio = ContentWidth / ContentHeight;
  } else if (sized && style->Height.GetFPixels() > 0.01f) {
    // Without an image both CSS sizes give the ratio the maximum sizes keep.
    ratio = style->Width.GetFPixels() / style->Height.GetFPixels();
  }
  if (widthSet) {
    ContentWidth = style->Width.GetFPixels();
    if (!heightSet && loaded) ContentHeight = ContentWidth / ratio;
  }
  if (heightSet) {
    ContentHeight = style->Height.GetFPixels();
    if (!widthSet && loaded) ContentWidth = ratio * ContentHeight;
  }
  if (sized && !style->MaxHeight.GetAuto()) {
    ContentHeight = std::min(style->MaxHeight.GetFPixels(), ContentHeight);
    ContentWidth = ratio * ContentHeight;
  }
  if (sized && !style->MaxWidth.GetAuto()) {
    ContentWidth = std::min(style->MaxWidth.GetFPixels(), ContentWidth);
    if (ratio != 0) ContentHeight = ContentWidth / ratio;
  }
}

void TImageElement::ApplyUserSize() {
  const TElementStyle* style = Style();
  const auto chosen = [](float User, bool Auto, float Content) -> int32_t {
    if (User > 0) return rtl::SaturatedRound(User);
    if (Auto && Content != 0) return rtl::SaturatedRound(Content);
    return 0;
  };
  const int32_t w = chosen(UserWidth(), style && style->Width.GetAuto(), ContentWidth);
  const int32_t h = chosen(UserHeight(), style && style->Height.GetAuto(), ContentHeight);
  if (w > 0) {
    AddCSS(u"width:" + rtl::IntToStr(w) + u"px;", true, 0);
    SetAttr(u"width", rtl::IntToStr(w));
  }
  if (h > 0) {
    AddCSS(u"height:" + rtl::IntToStr(h) + u"px;", true, 0);
    SetAttr(u"height", rtl::IntToStr(h));
  }
  SetUserWidth(0);
  SetUserHeight(0);
}

void TImageElement::CanvasClassChanged() {
  TElement::CanvasClassChanged();
  HI = nullptr;
}

}  // namespace vexo
