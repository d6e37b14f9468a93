// Fonts an application or a document brings along, outside the system's configuration.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vexo/gfx/export.h"
#include "vexo/gfx/font_face.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx {

class VEXO_GFX_API TPrivateFonts {
 public:
  static constexpr uint64_t kMaxFontFileBytes = uint64_t{64} << 20;

  // Reads a regular file of at most kMaxFontFileBytes (opened without blocking, so a FIFO or a
  // device is refused at once) and adds it as AddMemory does. The families added; none for a path
  // that is not such a file.
  std::vector<String> AddFile(const std::string& path);
  // Adds every face of the data (several for a collection) from a copy kept alive as long as the
  // faces; the families added, none for data that is no font.
  std::vector<String> AddMemory(std::span<const uint8_t> data);

  // The first face of the family, names compared case-insensitively; prefers the face whose bold
  // and italic flags match. Null when no face of that family was added.
  std::shared_ptr<TFontFace> FindFamily(const String& family, bool bold = false, bool italic = false) const;
  // The faces added so far.
  size_t FaceCount() const { return fFaces.size(); }

 private:
  std::vector<std::shared_ptr<TFontFace>> fFaces;
};

}  // namespace vexo::gfx
