/*
 * Maps document font names to the GDI+ families loaded from font files or streams. Names are
 * lower-cased on storing and on lookup, so case does not matter. The first successful registration
 * of a name wins, and later ones return before loading anything.
 */
#include "vexo/backends/gdiplus/private_fonts.h"

#include <vector>

#include "vexo/gfx/private_fonts.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo {

void TGPPrivateFonts::AddFont(const String& FontName, const String& FontUrl) {
  if (FontNames.contains(rtl::LowerCase(FontName))) return;
  Register(FontName, Fonts.AddFontFile(rtl::UTF8Encode(FontUrl)));
}

void TGPPrivateFonts::AddFontData(const String& FontName, rtl::TStream& FontData) {
  if (FontNames.contains(rtl::LowerCase(FontName))) return;
  const int64_t size = FontData.Size();
  // Data as large as no font file could be is no font.
  if (size <= 0 || static_cast<uint64_t>(size) > gfx::TPrivateFonts::kMaxFontFileBytes) return;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // Size covers the whole stream, so reading has to start at its beginning, wherever the caller
  // left it.
  FontData.SetPosition(0);
  FontData.ReadBuffer(bytes.data(), size);
  Register(FontName, Fonts.AddMemoryFont(bytes));
}

std::optional<gdip::TFontFamily> TGPPrivateFonts::GetFont(const String& FontName) const {
  const auto found = FontNames.find(rtl::LowerCase(FontName));
  if (found == FontNames.end()) return std::nullopt;
  return found->second;
}

void TGPPrivateFonts::Register(const String& FontName, const std::vector<gdip::TFontFamily>& Added) {
  // A font that yields no family leaves the name free for another try; of several families only
  // the first is kept.
  if (!Added.empty()) FontNames.emplace(rtl::LowerCase(FontName), Added.front());
}

}  // namespace vexo
