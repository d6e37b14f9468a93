// The image answers of controls whose captions are HTML. A caption is the program's own text: it
// names pictures among the components of the control's owner and local files (relative to the
// program's folder, absolute ones too), and never web addresses. Answers run on the UI thread,
// never raise, and are empty when nothing fits.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/image_list.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// The file that an image URL of a caption names: read as documents read local names
// (percent-decoded, a "file:" URL for its path), a relative path joined to rtl::ProgramFolder();
// "" for another scheme, a "//" name or an empty one.
VEXO_VIEW_API String HtControlFileName(const String& Url);
// The bytes of that file: a regular file of at most HtMaxLocalFileSize bytes.
VEXO_VIEW_API rtl::TBytes HtControlFileImage(const String& Url);
// The picture of a TImage that has one, or item Index (a number) of an image list; false for
// anything else.
VEXO_VIEW_API bool HtComponentImage(vcl::TComponent* Component, std::u16string_view Index,
                                    rtl::TBytes& Bytes);
// A label's answer: "/form/<component>[/<index>]" names a picture or an image-list item among
// Owner's components; any other URL a local file.
VEXO_VIEW_API rtl::TBytes HtCaptionImage(const vcl::TComponent* Owner, const String& Url);
// A combo's answer: with Images, a number names its item; any other URL a local file.
VEXO_VIEW_API rtl::TBytes HtNumberedOrFileImage(const THtDocument* Doc, const vcl::TCustomImageList* Images,
                                                const String& Url);
// A list item's answer: with Images, a number names its item; "/form/<component>" names a TImage
// among Owner's components; any other URL a local file.
VEXO_VIEW_API rtl::TBytes HtListItemImage(const THtDocument& Doc, const vcl::TComponent* Owner,
                                          const vcl::TCustomImageList* Images, const String& Url);

// Glyph as a 32-bit bitmap: every pixel opaque except those of the colour of its top-left pixel,
// which are fully transparent. Null for an empty glyph.
VEXO_VIEW_API std::unique_ptr<gfx::TBitmap32> HtTransparentGlyph(const vcl::TBitmap& Glyph);

}  // namespace vexo
