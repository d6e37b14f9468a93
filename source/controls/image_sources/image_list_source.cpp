#include <string_view>

#include "controls/image_sources/image_sources.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/threads.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/picture.h"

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
  vcl::TComponent* component = form->FindComponent(String(Head(rest, index)));
  if (auto* image = dynamic_cast<vcl::TImage*>(component)) {
    const vcl::TGraphic* graphic = image->Picture().Graphic();
    if (!graphic) return false;
    ImageData = graphic->SaveToBytes();
    return true;
  }
  int32_t number = 0;
  if (auto* list = dynamic_cast<vcl::TCustomImageList*>(component);
      list && rtl::TryStrToInt(String(index), number)) {
    if (const THtCanvasClass* canvas = HtDefaultCanvasClass.load())
      ImageData = canvas->ImageListItemtoBytes(list, number);
    return true;
  }
  return false;
}

}  // namespace vexo
