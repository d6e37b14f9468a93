/*
 * Decodes image data and serves its frames, pixels and GIF metadata through interfaces modelled on
 * the Windows Imaging Component. CreateDecoderFromStream yields a decoder that holds either a GIF
 * or a single still picture, never both, and the other methods tell the two apart by whether fGif
 * is set. Converters and WIC bitmaps take their own copy of a source's pixels, so they don't
 * depend on the source afterwards. Metadata is a map from query path to value, built when a reader
 * is created.
 */
#include "vexo/d2d/imaging.h"

#include <cstring>

#include "fault_points.h"
#include "pixel_copy.h"

#include "vexo/gfx/gif.h"
#include "vexo/gfx/image_decoder.h"

namespace vexo::d2d {
namespace {

TPropVariant UI2(uint32_t value) {
  // Keeps the low 16 bits, as the kind promises: 65537 would come out as 1.
  return {TPropVariant::TKind::UI2, value & 0xFFFF};
}

// These are the numbers a GIF file itself uses for disposal; an unspecified one is 0.
uint32_t DisposalCode(gfx::TGifDisposal disposal) {
  switch (disposal) {
    case gfx::TGifDisposal::Keep:
      return 1;
    case gfx::TGifDisposal::RestoreBackground:
      return 2;
    case gfx::TGifDisposal::RestorePrevious:
      return 3;
    case gfx::TGifDisposal::Unspecified:
      break;
  }
  return 0;
}

std::map<String, TPropVariant> GifFrameMetadata(const gfx::TGifFrameInfo& info) {
  std::map<String, TPropVariant> values{{u"/imgdesc/Left", UI2(uint32_t(info.Left))},
                                        {u"/imgdesc/Top", UI2(uint32_t(info.Top))},
                                        {u"/imgdesc/Width", UI2(uint32_t(info.Width))},
                                        {u"/imgdesc/Height", UI2(uint32_t(info.Height))}};
  // Without a control extension these paths are absent rather than zero, so asking for them gives
  // WINCODEC_ERR_PROPERTYNOTFOUND and the caller has to supply its own defaults.
  if (info.HasControlExtension) {
    values[u"/grctlext/Delay"] = UI2(info.Delay);
    values[u"/grctlext/Disposal"] = {TPropVariant::TKind::UI1, DisposalCode(info.Disposal)};
    values[u"/grctlext/TransparencyFlag"] = {TPropVariant::TKind::BOOL, info.TransparentIndex >= 0 ? 1u : 0u};
  }
  return values;
}

}  // namespace

HRESULT TMetadataQueryReader::GetMetadataByName(const String& name, TPropVariant& value) const {
  value = {};
  const auto found = fValues.find(name);
  if (found == fValues.end()) return WINCODEC_ERR_PROPERTYNOTFOUND;
  value = found->second;
  return S_OK;
}

HRESULT TBitmapSource::GetSize(uint32_t& width, uint32_t& height) const {
  width = height = 0;
  if (!fPixels) return D2DERR_WRONG_STATE;
  width = uint32_t(fPixels->Width());
  height = uint32_t(fPixels->Height());
  return S_OK;
}

HRESULT TBitmapSource::CopyPixels(uint32_t stride, uint32_t bufferSize, uint8_t* buffer) const {
  if (!fPixels) return D2DERR_WRONG_STATE;
  const size_t rowBytes = size_t(fPixels->Width()) * sizeof(gfx::TRGBA);
  if (!buffer || stride < rowBytes) return E_INVALIDARG;
  // The last row needs only its pixels, not a full stride: 3 rows of 40 bytes at stride 64 need 64
  // * 2 + 40 = 168 bytes. Working in 64 bits keeps a large stride times height from wrapping round
  // and passing the test.
  if (fPixels->Height() > 0 && uint64_t(stride) * uint64_t(fPixels->Height() - 1) + rowBytes > bufferSize)
    return E_INVALIDARG;
  // Bytes between the end of a row's pixels and the next stride are left as the caller had them.
  for (int32_t y = 0; y < fPixels->Height(); ++y)
    std::memcpy(buffer + size_t(y) * stride, fPixels->ScanLine(y), rowBytes);
  return S_OK;
}

HRESULT TBitmapFrameDecode::GetMetadataQueryReader(rtl::TRefPtr<TMetadataQueryReader>& out) const {
  out = fMetadata;
  return S_OK;
}

TBitmapDecoder::TBitmapDecoder(std::unique_ptr<gfx::TGifImage> gif, std::shared_ptr<gfx::TBitmap32> still)
    : fGif(std::move(gif)), fStill(std::move(still)) {}

TBitmapDecoder::~TBitmapDecoder() = default;

HRESULT TBitmapDecoder::GetFrameCount(uint32_t& count) const {
  // A still picture counts as one frame, so callers can loop over frames without asking what kind
  // of image it is.
  count = fGif ? uint32_t(fGif->FrameCount()) : 1;
  return S_OK;
}

HRESULT TBitmapDecoder::GetFrame(uint32_t index, rtl::TRefPtr<TBitmapFrameDecode>& out) const {
  out = nullptr;
  if (const HRESULT fault = TakeFault(TFaultPoint::GetFrame)) return fault;
  uint32_t count = 0;
  GetFrameCount(count);
  if (index >= count) return E_INVALIDARG;
  if (!fGif) {
    // A still frame is given the decoder's own bitmap pointer and a reader with no entries, so
    // metadata lookups on it fail but getting the reader does not.
    out = new TBitmapFrameDecode(fStill, new TMetadataQueryReader({}));
    return S_OK;
  }
  const int32_t frame = int32_t(index);
  out = new TBitmapFrameDecode(std::shared_ptr<gfx::TBitmap32>(fGif->FrameBitmap(frame)),
                               new TMetadataQueryReader(GifFrameMetadata(fGif->Frame(frame))));
  return S_OK;
}

HRESULT TBitmapDecoder::GetMetadataQueryReader(rtl::TRefPtr<TMetadataQueryReader>& out) const {
  std::map<String, TPropVariant> values;
  // For a still picture the reader is returned empty; S_OK alone doesn't mean that a logical
  // screen size exists.
  if (fGif)
    values = {{u"/logscrdesc/Width", UI2(uint32_t(fGif->Width()))},
              {u"/logscrdesc/Height", UI2(uint32_t(fGif->Height()))}};
  out = new TMetadataQueryReader(std::move(values));
  return S_OK;
}

HRESULT TFormatConverter::Initialize(const TBitmapSource& source, WICBitmapDitherType, WICBitmapPaletteType) {
  if (!source.Pixels()) return E_INVALIDARG;
  // The dither and palette arguments have no effect: the pixels are copied as they are. Calling
  // Initialize again replaces the earlier copy.
  fPixels = CopyOf(*source.Pixels());
  return S_OK;
}

HRESULT TImagingFactory::CreateDecoderFromStream(std::span<const uint8_t> data, WICDecodeOptions,
                                                 rtl::TRefPtr<TBitmapDecoder>& out) {
  out = nullptr;
  if (gfx::SniffImageFormat(data) == gfx::TImageFormat::Gif) {
    if (std::unique_ptr<gfx::TGifImage> gif = gfx::TGifImage::Decode(data)) {
      out = new TBitmapDecoder(std::move(gif), nullptr);
      return S_OK;
    }
    // Data recognised as a GIF that won't decode fails here; it is not tried again as a still
    // image.
    return WINCODEC_ERR_COMPONENTNOTFOUND;
  }
  std::unique_ptr<gfx::TBitmap32> still = gfx::DecodeImage(data);
  if (!still) return WINCODEC_ERR_COMPONENTNOTFOUND;
  out = new TBitmapDecoder(nullptr, std::shared_ptr<gfx::TBitmap32>(std::move(still)));
  return S_OK;
}

HRESULT TImagingFactory::CreateFormatConverter(rtl::TRefPtr<TFormatConverter>& out) {
  out = new TFormatConverter;
  return S_OK;
}

HRESULT TImagingFactory::CreateBitmapFromSource(const TBitmapSource& source, WICBitmapCreateCacheOption,
                                                rtl::TRefPtr<TWICBitmap>& out) {
  out = nullptr;
  if (!source.Pixels()) return E_INVALIDARG;
  out = new TWICBitmap(CopyOf(*source.Pixels()));
  return S_OK;
}

HRESULT CreateImagingFactory(rtl::TRefPtr<TImagingFactory>& out) {
  out = new TImagingFactory;
  return S_OK;
}

}  // namespace vexo::d2d
