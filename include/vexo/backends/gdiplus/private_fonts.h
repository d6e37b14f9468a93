// TGPPrivateFonts: the fonts applications and documents register by name for the canvas to use.
#pragma once

#include <map>
#include <optional>

#include "vexo/gdiplus/font_family.h"
#include "vexo/gdiplus/private_font_collection.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TGPPrivateFonts {
 public:
  // Each name stands for the first family its own file or data added, whatever order the
  // collection keeps its families in. A name already registered (ignoring case) is kept as it
  // was; a file or data that adds no family registers nothing.
  void AddFont(const String& FontName, const String& FontUrl);
  void AddFontData(const String& FontName, rtl::TStream& FontData);
  // The family registered under the name, ignoring case.
  std::optional<gdip::TFontFamily> GetFont(const String& FontName) const;

 private:
  void Register(const String& FontName, const std::vector<gdip::TFontFamily>& Added);

  // Lower-cased registered names with their families.
  std::map<String, gdip::TFontFamily> FontNames;
  gdip::TPrivateFontCollection Fonts;
};

}  // namespace vexo
