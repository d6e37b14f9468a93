/*
 * Finds the bytes of images that a control's caption names. A URL may stand for a local file, a
 * numbered item of an image list, or, behind the component prefix, a component that belongs to the
 * control's owner. The three lookups that take a control's context run inside Guarded, so web URLs
 * and exceptions come out as empty bytes and the caption still draws. A separate function makes a
 * transparent copy of a glyph.
 */
#include "vexo/controls/standard/caption_images.h"

#include "vexo/gfx/pixels.h"
#include "vexo/rtl/program_folder.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/picture.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/local_files.h"

namespace vexo {
namespace {

constexpr std::u16string_view kComponentPathPrefix = u"/form/";

bool StartsWithText(std::u16string_view s, std::u16string_view Prefix) {
  return s.size() >= Prefix.size() && rtl::SameText(s.substr(0, Prefix.size()), Prefix);
}

bool IsWebUrl(std::u16string_view Url) {
  return StartsWithText(Url, u"http:") || StartsWithText(Url, u"https:");
}

vcl::TComponent* OwnedComponent(const vcl::TComponent* Owner, std::u16string_view Name) {
  return Owner ? Owner->FindComponent(String(Name)) : nullptr;
}

// The answer of Answer, empty for web URLs and whenever it raises.
template <class TAnswer>
rtl::TBytes Guarded(const String& Url, TAnswer&& Answer) {
  // Web URLs are turned away before Answer runs, so they are never tried as file names.
  if (IsWebUrl(Url)) return {};
  try {
    return Answer();
  } catch (...) {
    return {};
  }
}

}  // namespace

// Relative paths start at the program's folder, not the current directory: img/a.png becomes that
// folder, a slash if it has none at its end, then img/a.png. An empty path stays empty, which
// HtControlFileImage answers with no bytes.
String HtControlFileName(const String& Url) {
  const String path = HtLocalPath(Url);
  if (path.empty() || path[0] == u'/') return path;
  const String folder = rtl::ProgramFolder();
  return folder.ends_with(u'/') ? folder + path : folder + u'/' + path;
}

rtl::TBytes HtControlFileImage(const String& Url) {
  const String fileName = HtControlFileName(Url);
  return fileName.empty() ? rtl::TBytes() : THtDocument::ImageFiletoBytes(fileName);
}

// Index matters only for image lists. False means that no picture was found and Bytes is
// untouched; an image list with a numeric index gives true even when no canvas class is set to
// fill Bytes.
bool HtComponentImage(vcl::TComponent* Component, std::u16string_view Index, rtl::TBytes& Bytes) {
  if (auto* image = dynamic_cast<vcl::TImage*>(Component)) {
    const vcl::TGraphic* graphic = image->Picture().Graphic();
    if (!graphic) return false;
    Bytes = graphic->SaveToBytes();
    return true;
  }
  int32_t number = 0;
  if (auto* list = dynamic_cast<const vcl::TCustomImageList*>(Component);
      list && rtl::TryStrToInt(Index, number)) {
    if (const THtCanvasClass* canvas = HtDefaultCanvasClass.load())
      Bytes = canvas->ImageListItemtoBytes(list, number);
    return true;
  }
  return false;
}

rtl::TBytes HtCaptionImage(const vcl::TComponent* Owner, const String& Url) {
  return Guarded(Url, [&] {
    if (!StartsWithText(Url, kComponentPathPrefix)) return HtControlFileImage(Url);
    const std::u16string_view rest = std::u16string_view(Url).substr(kComponentPathPrefix.size());
    // From /form/Icons/3 the rest is Icons/3, giving the name Icons and the index 3. Without a
    // slash the whole rest is the name and the index is empty, which suits a single picture.
    const size_t slash = rest.find(u'/');
    const std::u16string_view index =
        slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
    rtl::TBytes bytes;
    HtComponentImage(OwnedComponent(Owner, rest.substr(0, slash)), index, bytes);
    return bytes;
  });
}

rtl::TBytes HtNumberedOrFileImage(const THtDocument* Doc, const vcl::TCustomImageList* Images,
                                  const String& Url) {
  return Guarded(Url, [&] {
    int32_t number = 0;
    // A bare number such as 5 means a list item only when both document and list are there;
    // otherwise it is looked up as a file name.
    if (Doc && Images && rtl::TryStrToInt(Url, number)) return Doc->ImageListItemtoBytes(Images, number);
    return HtControlFileImage(Url);
  });
}

rtl::TBytes HtListItemImage(const THtDocument& Doc, const vcl::TComponent* Owner,
                            const vcl::TCustomImageList* Images, const String& Url) {
  return Guarded(Url, [&] {
    int32_t number = 0;
    if (Images && rtl::TryStrToInt(Url, number)) return Doc.ImageListItemtoBytes(Images, number);
    if (!StartsWithText(Url, kComponentPathPrefix)) return HtControlFileImage(Url);
    // The whole rest is the name: no image-list item here.
    rtl::TBytes bytes;
    HtComponentImage(OwnedComponent(Owner, std::u16string_view(Url).substr(kComponentPathPrefix.size())), {},
                     bytes);
    return bytes;
  });
}

// Returns a new bitmap that the caller owns and leaves Glyph as it was, or null for an empty
// glyph, which has no pixel to take the key from.
std::unique_ptr<gfx::TBitmap32> HtTransparentGlyph(const vcl::TBitmap& Glyph) {
  if (Glyph.Empty()) return nullptr;
  const gfx::TBitmap32& source = Glyph.Bitmap32();
  auto glyph = std::make_unique<gfx::TBitmap32>(source.Width(), source.Height());
  const rtl::TRect all{0, 0, source.Width(), source.Height()};
  gfx::CopyRect(*glyph, all, source, all);
  // Held by value: the loop clears this very pixel first, and a reference would then compare the
  // rest with the cleared colour.
  const gfx::TRGBA key = glyph->ScanLine(0)[0];
  for (int32_t y = 0; y < glyph->Height(); ++y) {
    gfx::TRGBA* row = glyph->ScanLine(y);
    for (int32_t x = 0; x < glyph->Width(); ++x) {
      gfx::TRGBA& pixel = row[x];
      // Alpha is left out of the comparison. Matching pixels anywhere become fully transparent,
      // the others fully opaque whatever alpha they had.
      const bool keyed = pixel.r == key.r && pixel.g == key.g && pixel.b == key.b;
      pixel = keyed ? gfx::TRGBA{} : gfx::TRGBA{pixel.b, pixel.g, pixel.r, 0xFF};
    }
  }
  return glyph;
}

}  // namespace vexo
