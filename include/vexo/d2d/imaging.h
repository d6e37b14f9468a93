// The imaging layer: decoders for image bytes with their frames and metadata, and the sources a
// render target makes bitmaps from. Pixels are premultiplied B8G8R8A8 throughout.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "vexo/d2d/export.h"
#include "vexo/d2d/results.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {
class TGifImage;
}

namespace vexo::d2d {

enum class WICDecodeOptions : uint32_t { MetadataCacheOnDemand, MetadataCacheOnLoad };
enum class WICBitmapCreateCacheOption : uint32_t { NoCache, CacheOnDemand, CacheOnLoad };
enum class WICBitmapDitherType : uint32_t { None };
enum class WICBitmapPaletteType : uint32_t { Custom, MedianCut };

// A metadata value: the three kinds the image metadata here uses.
struct TPropVariant {
  enum class TKind { Empty, UI1, UI2, BOOL };
  TKind Kind = TKind::Empty;
  uint32_t Value = 0;  // the number, or 0 / 1 for a BOOL
  friend bool operator==(const TPropVariant&, const TPropVariant&) = default;
};

class VEXO_D2D_API TMetadataQueryReader : public rtl::TInterfacedObject {
 public:
  explicit TMetadataQueryReader(std::map<String, TPropVariant> values) : fValues(std::move(values)) {}
  // WINCODEC_ERR_PROPERTYNOTFOUND for a name the image does not carry.
  HRESULT GetMetadataByName(const String& name, TPropVariant& value) const;

 private:
  std::map<String, TPropVariant> fValues;
};

// Pixels that can be read or made into a bitmap.
class VEXO_D2D_API TBitmapSource : public rtl::TInterfacedObject {
 public:
  explicit TBitmapSource(std::shared_ptr<gfx::TBitmap32> pixels) : fPixels(std::move(pixels)) {}
  HRESULT GetSize(uint32_t& width, uint32_t& height) const;
  // Copies rows of the whole image (no rectangle is taken here) into `buffer`, `stride` bytes a
  // row; E_INVALIDARG when the buffer is too small.
  HRESULT CopyPixels(uint32_t stride, uint32_t bufferSize, uint8_t* buffer) const;
  const std::shared_ptr<gfx::TBitmap32>& Pixels() const { return fPixels; }

 protected:
  std::shared_ptr<gfx::TBitmap32> fPixels;
};

// A decoded frame: a GIF frame is its own raster, not the composed screen.
class VEXO_D2D_API TBitmapFrameDecode : public TBitmapSource {
 public:
  TBitmapFrameDecode(std::shared_ptr<gfx::TBitmap32> pixels, rtl::TRefPtr<TMetadataQueryReader> metadata)
      : TBitmapSource(std::move(pixels)), fMetadata(std::move(metadata)) {}
  HRESULT GetMetadataQueryReader(rtl::TRefPtr<TMetadataQueryReader>& out) const;

 private:
  rtl::TRefPtr<TMetadataQueryReader> fMetadata;
};

// The bytes decoded at creation, so frame calls cannot fail on the input.
class VEXO_D2D_API TBitmapDecoder : public rtl::TInterfacedObject {
 public:
  TBitmapDecoder(std::unique_ptr<gfx::TGifImage> gif, std::shared_ptr<gfx::TBitmap32> still);
  ~TBitmapDecoder() override;
  HRESULT GetFrameCount(uint32_t& count) const;
  HRESULT GetFrame(uint32_t index, rtl::TRefPtr<TBitmapFrameDecode>& out) const;
  // The container's metadata: "/logscrdesc/Width" and "/logscrdesc/Height" of a GIF.
  HRESULT GetMetadataQueryReader(rtl::TRefPtr<TMetadataQueryReader>& out) const;

 private:
  std::unique_ptr<gfx::TGifImage> fGif;
  std::shared_ptr<gfx::TBitmap32> fStill;
};

// The pixels are premultiplied B8G8R8A8 already: conversion copies them.
class VEXO_D2D_API TFormatConverter : public TBitmapSource {
 public:
  TFormatConverter() : TBitmapSource(nullptr) {}
  HRESULT Initialize(const TBitmapSource& source, WICBitmapDitherType dither = WICBitmapDitherType::None,
                     WICBitmapPaletteType palette = WICBitmapPaletteType::Custom);
};

class VEXO_D2D_API TWICBitmap : public TBitmapSource {
 public:
  using TBitmapSource::TBitmapSource;
};

class VEXO_D2D_API TImagingFactory : public rtl::TInterfacedObject {
 public:
  // Sniffs and decodes the bytes (within the image caps); WINCODEC_ERR_COMPONENTNOTFOUND for data
  // no codec takes.
  HRESULT CreateDecoderFromStream(std::span<const uint8_t> data, WICDecodeOptions options,
                                  rtl::TRefPtr<TBitmapDecoder>& out);
  HRESULT CreateFormatConverter(rtl::TRefPtr<TFormatConverter>& out);
  // A bitmap of its own copy of the source's pixels.
  HRESULT CreateBitmapFromSource(const TBitmapSource& source, WICBitmapCreateCacheOption option,
                                 rtl::TRefPtr<TWICBitmap>& out);
};

VEXO_D2D_API HRESULT CreateImagingFactory(rtl::TRefPtr<TImagingFactory>& out);

}  // namespace vexo::d2d
