/*
 * Resolves a dialog icon name to a Windows system icon through a fixed name table and returns the
 * icon's bytes.
 */
#include <string_view>

#include "controls/image_sources/image_sources.h"
#include "vexo/win/shell_icons.h"

namespace vexo {
namespace {

struct TDialogIconName {
  std::u16string_view Name;
  int32_t IconId;
};
// Names may share an icon: "hand" and "error" both give IDI_ERROR. The first match wins, so a name
// belongs in one row.
constexpr TDialogIconName kDialogIcons[] = {
    {u"information", win::IDI_INFORMATION},
    {u"asterisk", win::IDI_INFORMATION},
    {u"hand", win::IDI_ERROR},
    {u"error", win::IDI_ERROR},
    {u"question", win::IDI_QUESTION},
    {u"exclamation", win::IDI_WARNING},
    {u"warning", win::IDI_WARNING},
    {u"shield", win::IDI_SHIELD},
};

int32_t DialogIconId(std::u16string_view Name) {
  for (const TDialogIconName& icon : kDialogIcons)
    if (icon.Name == Name) return icon.IconId;
  return win::IDI_WINLOGO;
}

}  // namespace

bool TWinDialogIcons::GetImage(const String& URL, rtl::TBytes& ImageData) {
  ImageData = win::SystemIcon(DialogIconId(URL));
  return true;
}

}  // namespace vexo
