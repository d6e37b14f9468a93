// The one resolver of URLs the library reads itself: local files only, through the document's
// local-file rule (its host's root, else the folder of a local CurrentFile). Every other scheme reads
// nothing here; remote URLs are the host's (OnGetUrl, OnGetImage).
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/view/document/forward.h"

namespace vexo {

// The text of the file Url names for Doc; "" without a document or when refused.
String HtResolveUrlText(const THtDocument* Doc, const String& Url);
// The bytes of the image file Url names for Doc; empty when refused or unreadable.
rtl::TBytes HtResolveUrlBytes(const THtDocument& Doc, const String& Url);
// The bytes of an image file by name: a ".bmp" (any case) decoded and written again at 24 bits per
// pixel, any other file as it is; empty for a blank name or on any failure.
rtl::TBytes HtImageFileBytes(const String& FileName);

}  // namespace vexo
