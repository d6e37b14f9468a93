// The text factory: the font collections, text formats, layouts and typographies.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "vexo/d2d/export.h"
#include "vexo/d2d/font_collection.h"
#include "vexo/d2d/results.h"
#include "vexo/d2d/text_format.h"
#include "vexo/d2d/text_layout.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"

namespace vexo::d2d {

enum class DWRITE_FACTORY_TYPE : uint32_t { SHARED, ISOLATED };

// Serves several threads at once.
class VEXO_D2D_API TDWriteFactory : public rtl::TInterfacedObject {
 public:
  // One system collection, made on the first call.
  HRESULT GetSystemFontCollection(rtl::TRefPtr<TFontCollection>& out, bool checkForUpdates = false);
  // A collection of the faces given for each family name.
  HRESULT CreateInMemoryFontCollection(std::vector<TFontCollectionEntry> entries,
                                       rtl::TRefPtr<TFontCollection>& out);
  // A null collection stands for the system one; the size must be positive and finite.
  HRESULT CreateTextFormat(const String& family, TFontCollection* collection, int32_t weight,
                           DWRITE_FONT_STYLE style, DWRITE_FONT_STRETCH stretch, float size,
                           const String& locale, rtl::TRefPtr<TTextFormat>& out);
  // E_INVALIDARG for a negative or non-finite maximum.
  HRESULT CreateTextLayout(const String& text, const TTextFormat& format, float maxWidth, float maxHeight,
                           rtl::TRefPtr<TTextLayout>& out);
  HRESULT CreateTypography(rtl::TRefPtr<TTypography>& out);

 private:
  std::mutex fLock;
  rtl::TRefPtr<TFontCollection> fSystem;
};

// Fails (E_NOINTERFACE) on a machine without the text factory.
VEXO_D2D_API HRESULT DWriteCreateFactory(DWRITE_FACTORY_TYPE type, rtl::TRefPtr<TDWriteFactory>& out);

}  // namespace vexo::d2d
