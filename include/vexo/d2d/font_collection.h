// Font collections: the installed families (the system collection) or faces given in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/d2d/export.h"
#include "vexo/d2d/results.h"
#include "vexo/gfx/font_face.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"

namespace vexo::d2d {

enum class DWRITE_FONT_STYLE : uint32_t { NORMAL, OBLIQUE, ITALIC };
enum class DWRITE_FONT_STRETCH : uint32_t { UNDEFINED, NORMAL = 5 };
// On the OpenType scale.
enum DWRITE_FONT_WEIGHT : int32_t {
  DWRITE_FONT_WEIGHT_THIN = 100,
  DWRITE_FONT_WEIGHT_LIGHT = 300,
  DWRITE_FONT_WEIGHT_NORMAL = 400,
  DWRITE_FONT_WEIGHT_BOLD = 700,
  DWRITE_FONT_WEIGHT_BLACK = 900,
};

// Design units (y up, descent positive below the baseline).
struct DWRITE_FONT_METRICS {
  uint16_t designUnitsPerEm = 0;
  uint16_t ascent = 0;
  uint16_t descent = 0;
  int16_t lineGap = 0;
  uint16_t capHeight = 0;
  uint16_t xHeight = 0;
  int16_t underlinePosition = 0;
  uint16_t underlineThickness = 0;
  int16_t strikethroughPosition = 0;
  uint16_t strikethroughThickness = 0;
};

// Names by locale; every family here has one English name.
class VEXO_D2D_API TLocalizedStrings : public rtl::TInterfacedObject {
 public:
  explicit TLocalizedStrings(String name) : fName(std::move(name)) {}
  uint32_t GetCount() const { return 1; }
  HRESULT FindLocaleName(const String& locale, uint32_t& index, bool& exists) const;
  HRESULT GetLocaleName(uint32_t index, String& locale) const;
  HRESULT GetString(uint32_t index, String& text) const;

 private:
  String fName;
};

class VEXO_D2D_API TFont : public rtl::TInterfacedObject {
 public:
  TFont(std::shared_ptr<gfx::TFontFace> face, int32_t weight, DWRITE_FONT_STYLE style)
      : fFace(std::move(face)), fWeight(weight), fStyle(style) {}
  // Ascent and descent are the face's cell ascent and descent, the line gap what its line
  // spacing leaves beside them.
  void GetMetrics(DWRITE_FONT_METRICS& metrics) const;
  int32_t GetWeight() const { return fWeight; }
  DWRITE_FONT_STYLE GetStyle() const { return fStyle; }
  const std::shared_ptr<gfx::TFontFace>& Face() const { return fFace; }

 private:
  std::shared_ptr<gfx::TFontFace> fFace;
  int32_t fWeight;
  DWRITE_FONT_STYLE fStyle;
};

class TFontCollection;

class VEXO_D2D_API TFontFamily : public rtl::TInterfacedObject {
 public:
  TFontFamily(rtl::TRefPtr<TFontCollection> collection, uint32_t index);
  HRESULT GetFamilyNames(rtl::TRefPtr<TLocalizedStrings>& out) const;
  HRESULT GetFirstMatchingFont(int32_t weight, DWRITE_FONT_STRETCH stretch, DWRITE_FONT_STYLE style,
                               rtl::TRefPtr<TFont>& out) const;

 private:
  rtl::TRefPtr<TFontCollection> fCollection;
  uint32_t fIndex;
};

// A family of an in-memory collection: its name and the faces that stand for it.
struct TFontCollectionEntry {
  String FamilyName;
  std::vector<std::shared_ptr<gfx::TFontFace>> Faces;
};

// Read by several threads at once.
class VEXO_D2D_API TFontCollection : public rtl::TInterfacedObject {
 public:
  // The installed scalable families and those of the platform's five family names that resolve
  // to an installed face.
  static rtl::TRefPtr<TFontCollection> System();
  explicit TFontCollection(std::vector<TFontCollectionEntry> entries);

  // The families listed: the system collection lists the installed ones only.
  uint32_t GetFontFamilyCount() const { return fListed; }
  HRESULT GetFontFamily(uint32_t index, rtl::TRefPtr<TFontFamily>& out) const;
  // Exact and case-insensitive; `index` is UINT32_MAX when the name is not found.
  HRESULT FindFamilyName(const String& name, uint32_t& index, bool& exists) const;

  const String& FamilyName(uint32_t index) const { return fEntries[index].FamilyName; }
  // The family's face nearest the weight and style: its own face that matches best, or for the
  // system collection fontconfig's match of the name.
  std::shared_ptr<gfx::TFontFace> FaceOf(uint32_t index, int32_t weight, bool italic) const;

 private:
  std::vector<TFontCollectionEntry> fEntries;
  uint32_t fListed = 0;
  bool fSystem = false;
};

}  // namespace vexo::d2d
