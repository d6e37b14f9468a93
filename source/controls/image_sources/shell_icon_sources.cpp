/*
 * Fetches file-type icons for the two sources, which share one helper and differ only in the size
 * they pass.
 */
#include "controls/image_sources/image_sources.h"
#include "vexo/win/shell_icons.h"

namespace vexo {
namespace {

constexpr int32_t kSmallIconSize = 16;
constexpr int32_t kLargeIconSize = 32;

bool ShellIcon(const String& FileName, int32_t Size, rtl::TBytes& ImageData) {
  rtl::TBytes icon = win::ShellTypeIcon(FileName, Size);
  // An empty result is a failure, and the caller's ImageData is then left untouched.
  if (icon.empty()) return false;
  ImageData = std::move(icon);
  return true;
}

}  // namespace

bool TWinShellIcons::GetImage(const String& URL, rtl::TBytes& ImageData) {
  return ShellIcon(URL, kSmallIconSize, ImageData);
}

bool TWinShellLargeIcons::GetImage(const String& URL, rtl::TBytes& ImageData) {
  return ShellIcon(URL, kLargeIconSize, ImageData);
}

}  // namespace vexo
