/*
 * Keeps fonts loaded from streams in memory and offers them to DirectWrite as one collection.
 * Adding a font reads the stream into shared bytes, makes a face for each font in them and appends
 * both to a list. The collection is built from that list when first asked for, and again once the
 * list has grown.
 */
#include "vexo/backends/d2d/custom_fonts.h"

#include <algorithm>

#include "vexo/d2d/results.h"
#include "vexo/gfx/private_fonts.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Every face of the data: one for a font file, several for a collection.
std::vector<std::shared_ptr<gfx::TFontFace>> FacesOf(const std::shared_ptr<const rtl::TBytes>& Data) {
  std::vector<std::shared_ptr<gfx::TFontFace>> faces;
  // Face 0 is loaded first because it tells how many faces there are. If it fails, the list stays
  // empty and AddFontStream drops the data; a later face that fails is only left out.
  std::shared_ptr<gfx::TFontFace> first = gfx::TFontFace::FromMemory(Data, 0);
  if (!first) return faces;
  const int32_t count = first->FaceCount();
  faces.push_back(std::move(first));
  for (int32_t index = 1; index < count; ++index)
    if (std::shared_ptr<gfx::TFontFace> face = gfx::TFontFace::FromMemory(Data, index))
      faces.push_back(std::move(face));
  return faces;
}

}  // namespace

void TDXCustomFonts::AddFontStream(const String& AFontName, rtl::TStream& AStream) {
  if (HasFont(AFontName)) return;
  const int64_t size = AStream.Size();
  // The size is checked before anything is allocated, so an empty or oversized stream is ignored
  // without being read.
  if (size <= 0 || static_cast<uint64_t>(size) > gfx::TPrivateFonts::kMaxFontFileBytes) return;
  auto bytes = std::make_shared<rtl::TBytes>(static_cast<size_t>(size));
  AStream.SetPosition(0);
  AStream.ReadBuffer(bytes->data(), size);
  std::vector<std::shared_ptr<gfx::TFontFace>> faces = FacesOf(bytes);
  if (faces.empty()) return;
  fFontList.push_back({AFontName, std::move(bytes), std::move(faces)});
}

rtl::TRefPtr<d2d::TFontCollection> TDXCustomFonts::GetFontCollection(d2d::TDWriteFactory& Factory) {
  // The length is enough to tell a stale collection, as fonts are only appended: one built from 2
  // fonts is rebuilt when the list holds 3.
  if (fFontCollection && fCollected == fFontList.size()) return fFontCollection;
  std::vector<d2d::TFontCollectionEntry> entries;
  entries.reserve(fFontList.size());
  for (const TDXCustomFont& font : fFontList)
    entries.push_back({font.FontName, font.Faces});
  d2d::Check(Factory.CreateInMemoryFontCollection(std::move(entries), fFontCollection));
  fCollected = fFontList.size();
  return fFontCollection;
}

bool TDXCustomFonts::HasFont(const String& FontName) const {
  return std::any_of(fFontList.begin(), fFontList.end(), [&FontName](const TDXCustomFont& font) {
    return rtl::SameText(font.FontName, FontName);
  });
}

}  // namespace vexo
