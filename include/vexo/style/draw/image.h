// Images handed to the canvas: encoded bytes with a recognised format, or a recorded display list.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"
#include "vexo/style/values/background.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

enum THtImageState : uint8_t { hisNone, hisLoading, hisLoaded, hisFailed };
enum THtImageFormat : uint8_t { hifUnknown, hifMeta, hifBitmap, hifJPEG, hifPNG, hifGIF, hifSVG, hifIcon };

// Image data kept in a string holds one byte per code unit: byte n is U+00nn. These two are the
// only conversions between the forms, so all 256 byte values survive a round trip.
VEXO_CORE_API rtl::TBytes HtStringToImageBytes(std::u16string_view Data);
VEXO_CORE_API String HtImageBytesToString(const rtl::TBytes& Data);

// Virtual constructors from encoded bytes or from a string of bytes; both call the matching
// OnLoaded once the image is complete, when the data is not empty.
class VEXO_CORE_API THtImageClass : public THtClassOf<THtImage> {
 public:
  using THtClassOf::THtClassOf;

  rtl::TRefPtr<THtImage> Create(const rtl::TBytes& s) const;
  rtl::TRefPtr<THtImage> Create(const String& s) const;
};

// Reference counted: held through rtl::TRefPtr by caches, records and pages. Width and Height come
// from the background image base.
class VEXO_CORE_API THtImage : public TBaseHtImage {
  VEXO_CLASS_META(THtImage, THtImageClass)

 public:
  THtImage() = default;
  THtImage(const THtImage&) = delete;
  THtImage& operator=(const THtImage&) = delete;

  virtual void AfterConstruction() {}

  // The encoded data as a stream; the base has none.
  virtual rtl::TStream* GetData() const { return nullptr; }
  virtual void OnLoaded(const String& Data);
  // Recognises the format from the first bytes; an unknown signature leaves Format as it was.
  virtual void OnLoaded(const rtl::TBytes& Data);
  virtual bool NextFrame(int32_t /*StepTime*/) { return false; }
  virtual void CheckFrame() {}

  // JPEG, PNG, GIF, BMP or TIFF (SVG and icons are not).
  static bool IsImage(const rtl::TBytes& Data);
  static THtImageFormat GetFormat(const rtl::TBytes& Data);
  static bool IsJPEG(const rtl::TBytes& Data);
  static bool IsPNG(const rtl::TBytes& Data);
  static bool IsGIF(const rtl::TBytes& Data);
  static bool IsBMP(const rtl::TBytes& Data);
  static bool IsSVG(const rtl::TBytes& Data);
  static bool IsIcon(const rtl::TBytes& Data);
  static bool IsTIFF(const rtl::TBytes& Data);

  bool Loaded() const { return FLoaded; }
  bool Shared() const { return FShared; }
  bool IsMeta() const { return FIsMeta; }
  const rtl::TRefPtr<THtMetaList>& Meta() const { return FMeta; }
  void SetMeta(rtl::TRefPtr<THtMetaList> Value) { FMeta = std::move(Value); }

  bool FLoaded = false;
  bool FShared = false;
  bool FIsMeta = false;
  // The list is shared with its maker (a page) rather than kept for this image alone.
  bool FExternalMeta = false;
  rtl::TRefPtr<THtMetaList> FMeta;
  bool Animated = false;
  int32_t TotalTime = 0;
  THtImageState State = hisNone;
  THtImageFormat Format = hifUnknown;
};

}  // namespace vexo
