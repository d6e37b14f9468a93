// The fonts documents and applications register by name for the Direct2D canvas, as one in-memory
// font collection.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/d2d/dwrite_factory.h"
#include "vexo/d2d/font_collection.h"
#include "vexo/gfx/font_face.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

// One registration: the name a document asks for and the faces of its own data.
struct VEXO_VIEW_API TDXCustomFont {
  String FontName;
  std::shared_ptr<const rtl::TBytes> FontData;
  std::vector<std::shared_ptr<gfx::TFontFace>> Faces;
};

// Not guarded: its owner holds the text lock around every call.
class VEXO_VIEW_API TDXCustomFonts {
 public:
  // Reads the whole stream from its start. A name already registered (ignoring case) keeps its
  // first registration; data holding no face, or larger than any font file, registers nothing.
  void AddFontStream(const String& AFontName, rtl::TStream& AStream);
  // A collection with one family per registration, named as registered and standing for the faces
  // of its data. Made again once fonts were added since; a collection already handed out stays
  // as it was.
  rtl::TRefPtr<d2d::TFontCollection> GetFontCollection(d2d::TDWriteFactory& Factory);
  // Whether a font is registered under the name, ignoring case.
  bool HasFont(const String& FontName) const;

  // In registration order.
  const std::vector<TDXCustomFont>& FontList() const { return fFontList; }

 private:
  std::vector<TDXCustomFont> fFontList;
  rtl::TRefPtr<d2d::TFontCollection> fFontCollection;
  // How many registrations fFontCollection holds.
  size_t fCollected = 0;
};

}  // namespace vexo
