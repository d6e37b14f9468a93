// Text formats (the font and paragraph settings a layout starts from) and typographies.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/d2d/export.h"
#include "vexo/d2d/font_collection.h"
#include "vexo/d2d/results.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"

namespace vexo::d2d {

enum class DWRITE_TEXT_ALIGNMENT : uint32_t { LEADING, TRAILING, CENTER, JUSTIFIED };
enum class DWRITE_READING_DIRECTION : uint32_t { LEFT_TO_RIGHT, RIGHT_TO_LEFT };
// Layouts here are one line: wrapping is taken and has no effect.
enum class DWRITE_WORD_WRAPPING : uint32_t { WRAP, NO_WRAP };
enum class DWRITE_LINE_SPACING_METHOD : uint32_t { DEFAULT, UNIFORM };

constexpr uint32_t DWRITE_MAKE_OPENTYPE_TAG(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
         uint32_t(uint8_t(d)) << 24;
}

struct DWRITE_FONT_FEATURE {
  uint32_t nameTag = 0;
  uint32_t parameter = 0;
};

// Only 'kern' is read: a value of 0 turns kerning off; other features are kept and ignored.
class VEXO_D2D_API TTypography : public rtl::TInterfacedObject {
 public:
  HRESULT AddFontFeature(DWRITE_FONT_FEATURE feature);
  uint32_t GetFontFeatureCount() const { return uint32_t(fFeatures.size()); }
  bool Kerning() const;

 private:
  std::vector<DWRITE_FONT_FEATURE> fFeatures;
};

// The paragraph settings a format and a layout share.
struct TParagraphSettings {
  DWRITE_TEXT_ALIGNMENT Alignment = DWRITE_TEXT_ALIGNMENT::LEADING;
  DWRITE_READING_DIRECTION Direction = DWRITE_READING_DIRECTION::LEFT_TO_RIGHT;
  DWRITE_WORD_WRAPPING Wrapping = DWRITE_WORD_WRAPPING::WRAP;
  DWRITE_LINE_SPACING_METHOD SpacingMethod = DWRITE_LINE_SPACING_METHOD::DEFAULT;
  float LineSpacing = 0;
  float Baseline = 0;
};

// One thread at a time.
class VEXO_D2D_API TTextFormat : public rtl::TInterfacedObject {
 public:
  TTextFormat(String family, rtl::TRefPtr<TFontCollection> collection, int32_t weight,
              DWRITE_FONT_STYLE style, float size, String locale);

  HRESULT SetTextAlignment(DWRITE_TEXT_ALIGNMENT alignment);
  HRESULT SetReadingDirection(DWRITE_READING_DIRECTION direction);
  HRESULT SetWordWrapping(DWRITE_WORD_WRAPPING wrapping);
  // Uniform spacing sets each line's height and its baseline; default spacing takes the fonts'.
  HRESULT SetLineSpacing(DWRITE_LINE_SPACING_METHOD method, float lineSpacing, float baseline);

  const String& GetFontFamilyName() const { return fFamily; }
  const rtl::TRefPtr<TFontCollection>& GetFontCollection() const { return fCollection; }
  int32_t GetFontWeight() const { return fWeight; }
  DWRITE_FONT_STYLE GetFontStyle() const { return fStyle; }
  float GetFontSize() const { return fSize; }
  const String& GetLocaleName() const { return fLocale; }
  const TParagraphSettings& Paragraph() const { return fParagraph; }

 protected:
  TParagraphSettings fParagraph;

 private:
  String fFamily;
  rtl::TRefPtr<TFontCollection> fCollection;
  int32_t fWeight;
  DWRITE_FONT_STYLE fStyle;
  float fSize;
  String fLocale;
};

}  // namespace vexo::d2d
