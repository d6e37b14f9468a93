/*
 * Creates font collections, text formats, text layouts and typographies, checking sizes and
 * weights before anything is built. Each factory loads the system font collection on first need
 * and keeps it for later formats that name no collection.
 */
#include "vexo/d2d/dwrite_factory.h"

#include <cmath>

#include "fault_points.h"
#include "vexo/d2d/support.h"

namespace vexo::d2d {

HRESULT TDWriteFactory::GetSystemFontCollection(rtl::TRefPtr<TFontCollection>& out, bool) {
  // The lock spans both the test and the load, so two threads asking first at the same time cannot
  // both load the collection.
  std::lock_guard lock(fLock);
  if (!fSystem) fSystem = TFontCollection::System();
  out = fSystem;
  return S_OK;
}

HRESULT TDWriteFactory::CreateInMemoryFontCollection(std::vector<TFontCollectionEntry> entries,
                                                     rtl::TRefPtr<TFontCollection>& out) {
  out = new TFontCollection(std::move(entries));
  return S_OK;
}

HRESULT TDWriteFactory::CreateTextFormat(const String& family, TFontCollection* collection, int32_t weight,
                                         DWRITE_FONT_STYLE style, DWRITE_FONT_STRETCH, float size,
                                         const String& locale, rtl::TRefPtr<TTextFormat>& out) {
  out = nullptr;
  // Writing !(size > 0) instead of size <= 0 also rejects NaN, for which both comparisons are
  // false. Weights from 1 to 999 are accepted.
  if (!(size > 0) || !std::isfinite(size) || weight < 1 || weight > 999) return E_INVALIDARG;
  rtl::TRefPtr<TFontCollection> taken(collection);
  // A null collection stands for the system one.
  if (!taken) GetSystemFontCollection(taken);
  out = new TTextFormat(family, std::move(taken), weight, style, size, locale);
  return S_OK;
}

HRESULT TDWriteFactory::CreateTextLayout(const String& text, const TTextFormat& format, float maxWidth,
                                         float maxHeight, rtl::TRefPtr<TTextLayout>& out) {
  out = nullptr;
  // Zero is a valid extent here, unlike a font size of zero; negative, NaN and infinite extents
  // are refused.
  if (!(maxWidth >= 0) || !(maxHeight >= 0) || !std::isfinite(maxWidth) || !std::isfinite(maxHeight))
    return E_INVALIDARG;
  out = new TTextLayout(format, text, maxWidth, maxHeight);
  return S_OK;
}

HRESULT TDWriteFactory::CreateTypography(rtl::TRefPtr<TTypography>& out) {
  out = new TTypography;
  return S_OK;
}

HRESULT DWriteCreateFactory(DWRITE_FACTORY_TYPE, rtl::TRefPtr<TDWriteFactory>& out) {
  out = nullptr;
  if (!Support().DirectWrite) return E_NOINTERFACE;
  if (const HRESULT fault = TakeFault(TFaultPoint::CreateDWriteFactory)) return fault;
  out = new TDWriteFactory;
  return S_OK;
}

}  // namespace vexo::d2d
