// The document's images: the cache by URL and the steps that fill it, the hand-over of background
// loads, and the image file helpers.
#include <string>
#include <string_view>
#include <utility>

#include "vexo/core/base/base64_strings.h"
#include "vexo/core/base/crc32.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/image.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/resources/image_loader.h"
#include "vexo/view/resources/svg_drawing.h"
#include "vexo/view/surface/images.h"
#include "view/resources/url_resolver.h"

namespace vexo {
namespace {

constexpr std::u16string_view kDataScheme = u"data:";
constexpr std::u16string_view kBase64Prefix = u"base64,";
// A "data:" payload longer than this gives no image.
constexpr size_t kMaxDataPayload = size_t{32} << 20;

// The whole payload is in the key: payloads that share a long prefix are different images.
String DataKey(std::u16string_view Payload) {
  const std::string digits = std::to_string(CalcStrCRC32(Payload));
  String key;
  key.reserve(digits.size() + 1 + Payload.size());
  key.append(digits.begin(), digits.end());
  key += u'|';
  key += Payload;
  return key;
}

bool HasPicture(const THtImage& Image) {
  return Image.Width > 0 && Image.Height > 0;
}

}  // namespace

THtImage* THtDocument::CacheImage(const String& Key, rtl::TRefPtr<THtImage> Image) {
  if (Image) Image->State = hisLoaded;
  fImages->AddObject(Key, Image.Get());
  return Image.Get();
}

THtImage* THtDocument::DataImage(const String& Url) {
  const size_t comma = Url.find(u',');
  std::u16string_view payload =
      comma == String::npos ? std::u16string_view() : std::u16string_view(Url).substr(comma + 1);
  if (payload.starts_with(kBase64Prefix)) payload.remove_prefix(kBase64Prefix.size());
  const String key = DataKey(payload);
  int32_t index = 0;
  if (fImages->Find(key, index)) return dynamic_cast<THtImage*>(fImages->GetObject(index));
  if (payload.size() > kMaxDataPayload) return CacheImage(key, nullptr);
  const THtImageClass& imageClass = *fCanvasClass->ImageClass();
  if (payload.starts_with(u"<svg") || payload.starts_with(u"<?xml"))
    return CacheImage(key, imageClass.Create(String(payload)));
  // Decoders check the sizes their headers claim before allocating; a picture that did not decode
  // shows the placeholder.
  rtl::TRefPtr<THtImage> image = imageClass.Create(Base64DecodetoBytes(String(payload)));
  return CacheImage(key, HasPicture(*image) ? image : nullptr);
}

THtImage* THtDocument::GetImage(const String& Url, TElement* Element) {
  if (!fImages) fImages = std::make_unique<THtImages>();
  if (Url.starts_with(kDataScheme)) return DataImage(Url);
  int32_t index = 0;
  if (fImages->Find(Url, index)) return dynamic_cast<THtImage*>(fImages->GetObject(index));

  const rtl::TRefPtr<IHtGlobal> global = HtGlobal();
  const THtImageClass& imageClass = *fCanvasClass->ImageClass();
  rtl::TBytes bytes;
  if (global->IsVirtualImage(Url) && global->GetImage(Url, bytes) && !bytes.empty())
    return CacheImage(Url, imageClass.Create(bytes));
  if (BackgroundImageLoading) {
    const rtl::TRefPtr<THtImage> image = imageClass.Create(rtl::TBytes());
    fImages->AddObject(Url, image.Get());
    global->LoadImage(this, Url, image.Get());
    return image.Get();
  }
  if (OnGetImageObject)
    if (THtImage* image = OnGetImageObject(this, Url, Element)) return CacheImage(Url, image);
  if (OnGetImage || OnGetUrl || global->GetOnGetUrl()) return HostImage(Url, Element);
  try {
    bytes = HtResolveUrlBytes(*this, Url);
    return bytes.empty() ? nullptr : CacheImage(Url, imageClass.Create(bytes));
  } catch (...) {
    return nullptr;
  }
}

// The host's answer; an empty one is cached, so the host is asked once per cache lifetime.
THtImage* THtDocument::HostImage(const String& Url, TElement* Element) {
  const THtImageClass& imageClass = *fCanvasClass->ImageClass();
  if (OnGetImage) {
    const rtl::TBytes bytes = OnGetImage(this, Url, Element);
    if (!bytes.empty()) {
      if (rtl::LowerCase(Url).find(u".svg") == String::npos) return CacheImage(Url, imageClass.Create(bytes));
      rtl::TRefPtr<THtImage> image = imageClass.Create(rtl::TBytes());
      HtDrawSvgImage(*image, bytes);
      return CacheImage(Url, image);
    }
  }
  // Host text is one byte per code unit; local files are read as bytes, never as text.
  if (OnGetUrl || HtGlobal()->GetOnGetUrl()) {
    const String text = GetURL(Url, Element);
    return CacheImage(Url, text.empty() ? nullptr : imageClass.Create(text));
  }
  const rtl::TBytes bytes = HtResolveUrlBytes(*this, Url);
  return CacheImage(Url, bytes.empty() ? nullptr : imageClass.Create(bytes));
}

String THtDocument::GetURL(const String& Url, TElement* Element) {
  return OnGetUrl ? OnGetUrl(this, Url, Element) : HtGlobal()->GetURL(this, Url, Element);
}

bool THtDocument::AllImagesLoaded() const {
  if (!fImages || !HtExistingImageLoader()) return true;
  for (int32_t i = 0; i < fImages->Count(); ++i) {
    const auto* image = dynamic_cast<const THtImage*>(fImages->GetObject(i));
    if (image && image->State == hisLoading) return false;
  }
  return true;
}

void THtDocument::ResetImageCache() {
  if (fImages) ClearSharedImages();
}

// The old loads are cut off first, so the loader writes nothing for images about to go; later loads
// start afresh.
void THtDocument::ClearSharedImages() {
  HtGlobal()->UnsubscribeLoads(this);
  fLoads = std::make_shared<THtImageLoads>(this);
  fImages->Clear();
}

bool THtDocument::ApplyFinishedLoads() {
  THtImageLoader* loader = HtExistingImageLoader();
  if (!loader) return false;
  // A host event may free the document or drop its images: the loads it shares with the loader
  // then stop being alive, and nothing of the document is touched after that.
  const std::shared_ptr<THtImageLoads> loads = fLoads;
  std::vector<THtFinishedLoad> finished = loader->TakeFinished(*loads);
  for (THtFinishedLoad& load : finished) {
    if (!loads->Alive) return false;
    THtImage& image = *load.Image;
    if (load.Bytes && HtLooksLikeSvg(*load.Bytes))
      HtDrawSvgImage(image, *load.Bytes);
    else if (load.Bytes)
      image.OnLoaded(*load.Bytes);
    else if (load.Text)
      image.OnLoaded(*load.Text);
    const bool loaded = load.Bytes || load.Text;
    if (!loaded) image.State = hisFailed;
    if (loaded && image.State == hisLoading) image.State = hisLoaded;
    // A copy: freeing the document frees its events too.
    if (const TAfterImageLoadedEvent event = loaded ? AfterImageLoaded : OnImageLoadedFailed) event(&image);
  }
  if (finished.empty() || !loads->Alive) return false;
  SetNeedRecalc(true);
  NeedRepaint = true;
  return true;
}

void THtDocument::ProcessBackgroundWork(bool RepaintAfterLoads) {
  CheckUIThread();
  const std::shared_ptr<THtImageLoads> loads = fLoads;
  const bool applied = ApplyFinishedLoads();
  // Gone, or its images dropped by a host event: the animation step waits for the next call.
  if (!loads->Alive) return;
  if (applied && RepaintAfterLoads) Repaint();
  if (const int32_t step = fPendingAnimationTime.exchange(0); step > 0) Animate(step);
}

rtl::TBytes THtDocument::ImageFiletoBytes(const String& FileName) {
  return HtImageFileBytes(FileName);
}

String THtDocument::ImageFiletoString(const String& FileName) {
  return HtImageBytesToString(HtReadFileBytes(FileName));
}

String THtDocument::ImageListItem(const rtl::TObject* ImageList, int32_t Index) const {
  return fCanvasClass->ImageListItemtoString(ImageList, Index);
}

rtl::TBytes THtDocument::ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const {
  return fCanvasClass->ImageListItemtoBytes(ImageList, Index);
}

}  // namespace vexo
