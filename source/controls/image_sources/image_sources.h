// The image sources the controls register for every document: "_shellsmallicons/<file name>" and
// "_shelllargeicons/<file name>" (the icon of the name's file type), "_dialogicons/<name>" (a system
// icon) and "_forms/<form>/<component>[/<index>]" (a picture or an image-list item of an
// application form). Each runs under the global services' lock: none calls HtGlobal().
#pragma once

#include "controls/image_sources/forward.h"
#include "vexo/view/resources/virtual_images.h"

namespace vexo {

// The 16-pixel icon of URL's file type; the file is never opened and need not exist.
class TWinShellIcons : public THtVirtualImageSource {
 public:
  bool GetImage(const String& URL, rtl::TBytes& ImageData) override;
};

// The same at 32 pixels.
class TWinShellLargeIcons : public THtVirtualImageSource {
 public:
  bool GetImage(const String& URL, rtl::TBytes& ImageData) override;
};

// The system icon of an exact, case-sensitive name ("error", "warning", ...); any other name is the
// logo's. Always true.
class TWinDialogIcons : public THtVirtualImageSource {
 public:
  bool GetImage(const String& URL, rtl::TBytes& ImageData) override;
};

// A TImage's picture or an image-list item of a form owned by the application. UI thread only:
// false on any other thread, as for a missing form or a component that is not a form.
class THtImageListSource : public THtVirtualImageSource {
 public:
  bool GetImage(const String& URL, rtl::TBytes& ImageData) override;
};

namespace detail {

// Registers the four sources with the process's services, which own them.
void RegisterControlImageSources();

}  // namespace detail
}  // namespace vexo
