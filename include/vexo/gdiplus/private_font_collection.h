// Fonts an application or a document brings along, as families to make fonts from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/font_family.h"
#include "vexo/gfx/private_fonts.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

class VEXO_GDIPLUS_API TPrivateFontCollection {
 public:
  TPrivateFontCollection() : fFonts(std::make_shared<gfx::TPrivateFonts>()) {}

  // Each answers the families that the call added (none for a file or data that holds no font).
  std::vector<TFontFamily> AddFontFile(const std::string& path);
  std::vector<TFontFamily> AddMemoryFont(std::span<const uint8_t> data);

  // Every family added so far, each once, in the order they came.
  std::vector<TFontFamily> GetFamilies() const;
  // Names compared ignoring case.
  std::optional<TFontFamily> FindFamily(const String& name) const;

 private:
  std::vector<TFontFamily> Added(const std::vector<String>& names);

  std::shared_ptr<gfx::TPrivateFonts> fFonts;
  std::vector<String> fNames;
};

}  // namespace vexo::gdip
