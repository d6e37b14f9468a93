/*
 * Holds a page's size in millimetres and in pixels at a given DPI. The output methods here are
 * base versions without a result: the image is null, saving does nothing, and both metafile calls
 * raise an exception that names the class.
 */
#include "vexo/style/draw/page.h"

#include <cmath>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPage, rtl::TObject, THtPageClass)

namespace {
constexpr double kMillimetresPerInch = 25.4;

[[noreturn]] void RaiseNoMetafile(const String& ClassName) {
  throw rtl::Exception(u"Metafile is not implemented for class " + ClassName);
}
}  // namespace

// 210 mm at 96 DPI gives 96 * 210 / 25.4 = 793.7, rounded to 794.
int32_t HtMMToPixels(float MM, int32_t DPI) {
  return rtl::SaturatedRound(static_cast<double>(DPI) * MM / kMillimetresPerInch);
}

// A square page counts as portrait, since landscape needs a width strictly above the height.
THtPage::THtPage(float AWidthMM, float AHeightMM, int32_t ANumber, int32_t ADPI)
    : Number(ANumber),
      WidthMM(AWidthMM),
      HeightMM(AHeightMM),
      WidthPx(HtMMToPixels(AWidthMM, ADPI)),
      HeightPx(HtMMToPixels(AHeightMM, ADPI)),
      DPI(ADPI),
      Orientation(AWidthMM > AHeightMM ? coLandscape : coPortrait) {}

rtl::TRefPtr<THtImage> THtPage::AsImage(int32_t, int32_t) {
  return nullptr;
}

rtl::TBytes THtPage::AsMetaFileBytes() {
  RaiseNoMetafile(ClassName());
}

rtl::TObject* THtPage::AsMetaFile() {
  RaiseNoMetafile(ClassName());
}

void THtPage::SavetoFile(const String&, const String&) {}

}  // namespace vexo
