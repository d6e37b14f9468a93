#include <string_view>

#include "controls/image_sources/image_sources.h"
#include "vexo/controls/standard/caption_images.h"
#include "vexo/rtl/threads.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/form.h"

namespace vexo {
namespace {

// Text up to the first "/", and Rest after it.
std::u16string_view Head(std::u16string_view Path, std::u16string_view& Rest) {
  const size_t slash = Path.find(u'/');
  Rest = slash == std::u16string_view::npos ? std::u16string_view() : Path.substr(slash + 1);
  return Path.substr(0, slash);
}

}  // namespace

bool THtImageListSource::GetImage(const String& URL, rtl::TBytes& ImageData) {
  // Forms and their components belong to the UI thread.
  if (!rtl::IsMainThread()) return false;
  std::u16string_view rest;
  const String formName(Head(URL, rest));
  // A component of that name that is not a form answers nothing: image answers never raise.
  const auto* form = dynamic_cast<const vcl::TCustomForm*>(vcl::Application().FindComponent(formName));
  if (!form) return false;
  std::u16string_view index;
  return HtComponentImage(form->FindComponent(String(Head(rest, index))), index, ImageData);
}

}  // namespace vexo
