/*
 * Reads local files for a document, as text or as image bytes. For images the URL becomes a file
 * name, the name becomes bytes, and bitmap files take an extra pass that decodes and encodes them
 * again.
 */
#include "view/resources/url_resolver.h"

#include <string_view>

#include "vexo/gfx/bmp.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/local_files.h"

namespace vexo {
namespace {

constexpr std::u16string_view kBitmapExtension = u".bmp";

bool IsBitmapFile(std::u16string_view FileName) {
  // The length test comes first because the subtraction below would wrap for a name shorter than
  // four characters.
  return FileName.size() >= kBitmapExtension.size() &&
         rtl::SameText(FileName.substr(FileName.size() - kBitmapExtension.size()), kBitmapExtension);
}

// Opaque 24-bit pixels: what the file's colours were, without alpha.
rtl::TBytes AsBitmap24(const rtl::TBytes& Bytes) {
  const std::unique_ptr<gfx::TBitmap32> decoded = gfx::DecodeBmp(Bytes);
  // A ".bmp" that does not decode yields nothing; its raw bytes are not handed on.
  if (!decoded || decoded->Empty()) return {};
  gfx::TBitmap32 opaque(decoded->Width(), decoded->Height(), gfx::TPixelFormat::pf24bit);
  for (int32_t y = 0; y < decoded->Height(); ++y) {
    const gfx::TRGBA* from = decoded->ScanLine(y);
    gfx::TRGBA* to = opaque.ScanLine(y);
    for (int32_t x = 0; x < decoded->Width(); ++x) {
      to[x] = from[x];
      to[x].a = 255;
    }
  }
  return gfx::EncodeBmp(opaque);
}

}  // namespace

String HtResolveUrlText(const THtDocument* Doc, const String& Url) {
  return Doc ? HtReadLocalUrl(*Doc, Url) : String();
}

rtl::TBytes HtResolveUrlBytes(const THtDocument& Doc, const String& Url) {
  return HtImageFileBytes(HtLocalFileName(Doc, Url));
}

rtl::TBytes HtImageFileBytes(const String& FileName) {
  if (FileName.empty()) return {};
  // Covers reading, decoding and encoding alike, so a caller sees the same empty result for each
  // failure.
  try {
    rtl::TBytes bytes = HtReadFileBytes(FileName);
    return IsBitmapFile(FileName) && !bytes.empty() ? AsBitmap24(bytes) : bytes;
  } catch (...) {
    return {};
  }
}

}  // namespace vexo
