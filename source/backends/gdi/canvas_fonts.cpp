// The GDI canvas class's fonts: files and data added privately under the document's name for
// them, the families text may name, and image-list items as the GDI+ canvas answers them.
#include <vector>

#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gdi/errors.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gfx/private_fonts.h"

namespace vexo {

namespace {

// A document names a font by its own name: that name finds the first family the font added.
void RegisterAlias(const String& FontName, const gdi::TFontResource& Added) {
  if (!Added.Families.empty() && !FontName.empty()) gdi::AddFontAlias(FontName, Added.Families.front());
}

}  // namespace

void THtCanvasGDIClass::RegisterCustomFont(const String& FontName, const String& FontFile) const {
  RegisterAlias(FontName, gdi::AddFontResourceEx(FontFile));
}

void THtCanvasGDIClass::RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const {
  const int64_t size = FontStream.Size();
  std::vector<uint8_t> bytes;
  // Data as large as no font file could be is no font either.
  if (size > 0 && static_cast<uint64_t>(size) <= gfx::TPrivateFonts::kMaxFontFileBytes) {
    bytes.resize(static_cast<size_t>(size));
    FontStream.SetPosition(0);
    FontStream.ReadBuffer(bytes.data(), size);
  }
  const gdi::TFontResource added = gdi::AddFontMemResourceEx(bytes);
  if (added.Faces == 0) gdi::RaiseLastOSError();
  RegisterAlias(FontName, added);
}

void THtCanvasGDIClass::GetFonts(rtl::TStrings& List) const {
  for (const gdi::TFontFamilyEntry& family : gdi::EnumFontFamilies())
    if (family.TrueType && !family.FaceName.starts_with(u'@')) List.Add(family.FaceName);
}

rtl::TBytes THtCanvasGDIClass::ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const {
  return THtCanvasGP::StaticClass().ImageListItemtoBytes(ImageList, Index);
}

String THtCanvasGDIClass::ImageListItemtoString(const rtl::TObject* ImageList, int32_t Index) const {
  return THtCanvasGP::StaticClass().ImageListItemtoString(ImageList, Index);
}

}  // namespace vexo
