// The shell's type icons and the system icons: a MIME type by name, an icon name by type, a PNG by
// theme, scaled to the size asked and written as an icon file. Results are cached per name and size.
#include "vexo/win/shell_icons.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <sstream>

#include "icon_theme_lookup.h"
#include "mime_database.h"
#include "small_file.h"
#include "vexo/gfx/ico.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"

namespace vexo::win {
namespace {

using detail::TIconThemeLookup;
using detail::TMimeDatabase;

constexpr uint64_t kMaxIconFileBytes = uint64_t{1} << 20;
constexpr int32_t kSystemIconSize = 32;
// Caps the pixels produced, not the size a caller may ask for: a request for 300 is scaled to fit
// 256 but cached under 300.
constexpr int32_t kMaxIconSize = 256;
constexpr char kDefaultDataDirs[] = "/usr/local/share:/usr/share";

struct TSystemIconLook {
  int32_t Id;
  const char* Name;
  uint32_t Color;  // the drawn icon's colour, 0xRRGGBB
};
constexpr TSystemIconLook kSystemIcons[] = {
    {IDI_INFORMATION, "dialog-information", 0x1C71D8}, {IDI_ERROR, "dialog-error", 0xC01C28},
    {IDI_QUESTION, "dialog-question", 0x1C71D8},       {IDI_WARNING, "dialog-warning", 0xE5A50A},
    {IDI_SHIELD, "security-high", 0x26A269},           {IDI_WINLOGO, "application-x-executable", 0x77767B},
};

// Empty items are dropped, so "/a::/b:" gives "/a" and "/b".
std::vector<std::string> Split(const std::string& List) {
  std::vector<std::string> items;
  std::istringstream stream(List);
  for (std::string item; std::getline(stream, item, ':');)
    if (!item.empty()) items.push_back(item);
  return items;
}

// The databases of the current settings, made on first use and dropped by a change of them.
class TIconService {
 public:
  // The cache key is the type, not the file name, so files of one type share an icon per size. The
  // type itself is worked out on every call.
  rtl::TBytes TypeIcon(const std::string& FileName, int32_t Size) {
    const std::lock_guard lock(fLock);
    const std::string type = Mime().TypeOf(FileName);
    return Cached(type, Size, [&] { return Mime().IconNames(type); });
  }

  rtl::TBytes NamedIcon(const std::string& Name, int32_t Size) {
    const std::lock_guard lock(fLock);
    return Cached(Name, Size, [&] { return std::vector<std::string>{Name}; });
  }

  void SetTheme(std::string Theme) {
    const std::lock_guard lock(fLock);
    fTheme = std::move(Theme);
    Clear();
  }

  void SetDataDirs(std::vector<std::string> Dirs) {
    const std::lock_guard lock(fLock);
    fDataDirs = std::move(Dirs);
    Clear();
  }

 private:
  // Runs with fLock held by the public method. IconNames is called only on a miss. An empty result
  // is stored too, so an icon that could not be found or decoded is not looked for again until
  // Clear.
  template <class Names>
  rtl::TBytes Cached(const std::string& Key, int32_t Size, Names&& IconNames) {
    const auto key = std::make_pair(Key, Size);
    if (const auto found = fIcons.find(key); found != fIcons.end()) return found->second;
    rtl::TBytes icon;
    if (const auto file = Themes().Find(IconNames(), Size)) icon = IconFileBytes(file->Path, Size);
    return fIcons.emplace(key, std::move(icon)).first->second;
  }

  // The PNG scaled down to Size (bilinear) when it is larger, written as an icon.
  static rtl::TBytes IconFileBytes(const std::string& Path, int32_t Size) {
    const auto png = detail::ReadSmallFile(Path, kMaxIconFileBytes);
    if (!png) return {};
    const auto image =
        gfx::DecodePngBitmap(std::span(reinterpret_cast<const uint8_t*>(png->data()), png->size()));
    if (!image || image->Empty()) return {};
    const int32_t longest = std::max(image->Width(), image->Height());
    // Scaling goes by the longer side to keep the proportions: a 512x256 image asked for at 32 has
    // the factor 0.0625 and becomes 32x16.
    const double factor = static_cast<double>(std::min(Size, kMaxIconSize)) / longest;
    // A smaller image is written at its own size, not enlarged.
    if (factor >= 1) return gfx::EncodeIco(*image);
    // Rounding can reach 0 on a very thin image: 256x1 at 32 gives a height of 0.125, which is
    // raised to 1.
    gfx::TBitmap32 scaled(std::max(1, static_cast<int32_t>(std::lround(image->Width() * factor))),
                          std::max(1, static_cast<int32_t>(std::lround(image->Height() * factor))));
    cairo_t* cr = cairo_create(scaled.Surface());
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, image->Surface(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source surface,
    // and before the paint that uses it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    return gfx::EncodeIco(scaled);
  }

  // Folders set by the program come first, then a non-empty XDG_DATA_DIRS, then the defaults. The
  // environment is read when a database is built, so a later change to it shows only after Clear.
  std::vector<std::string> DataDirs() const {
    if (!fDataDirs.empty()) return fDataDirs;
    const char* environment = std::getenv("XDG_DATA_DIRS");
    return Split(environment && *environment ? environment : kDefaultDataDirs);
  }

  TMimeDatabase& Mime() {
    if (!fMime) fMime = std::make_unique<TMimeDatabase>(DataDirs());
    return *fMime;
  }

  TIconThemeLookup& Themes() {
    if (!fThemes) fThemes = std::make_unique<TIconThemeLookup>(DataDirs(), fTheme);
    return *fThemes;
  }

  // The three go together: cached icons were made from the databases, and those from the folders
  // and theme. Mime and Themes rebuild them at the next request.
  void Clear() {
    fMime.reset();
    fThemes.reset();
    fIcons.clear();
  }

  // Guards every member below. The public methods take it and the private ones rely on it; it is
  // not recursive, so a private method must not call a public one.
  std::mutex fLock;
  std::string fTheme = "Adwaita";
  std::vector<std::string> fDataDirs;
  std::unique_ptr<TMimeDatabase> fMime;
  std::unique_ptr<TIconThemeLookup> fThemes;
  std::map<std::pair<std::string, int32_t>, rtl::TBytes> fIcons;
};

TIconService& Service() {
  static TIconService service;
  return service;
}

const TSystemIconLook& SystemIconLook(int32_t IconId) {
  for (const TSystemIconLook& look : kSystemIcons)
    if (look.Id == IconId) return look;
  // An unknown id gets the IDI_WINLOGO entry. That entry must stay in kSystemIcons, or this call
  // would recurse without end.
  return SystemIconLook(IDI_WINLOGO);
}

// A filled circle of the icon's colour, for a desktop without a themed one.
rtl::TBytes DrawnIcon(uint32_t Color) {
  gfx::TBitmap32 bitmap(kSystemIconSize, kSystemIconSize);
  cairo_t* cr = cairo_create(bitmap.Surface());
  cairo_set_source_rgb(cr, ((Color >> 16) & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0,
                       (Color & 0xFF) / 255.0);
  // The radius is 32 / 2 - 1 = 15, which leaves a margin of one pixel around the circle.
  cairo_arc(cr, kSystemIconSize / 2.0, kSystemIconSize / 2.0, kSystemIconSize / 2.0 - 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_destroy(cr);
  return gfx::EncodeIco(bitmap);
}

}  // namespace

rtl::TBytes ShellTypeIcon(const String& FileName, int32_t Size) {
  if (Size <= 0) return {};
  return Service().TypeIcon(rtl::UTF8Encode(FileName), Size);
}

rtl::TBytes SystemIcon(int32_t IconId) {
  const TSystemIconLook& look = SystemIconLook(IconId);
  rtl::TBytes icon = Service().NamedIcon(look.Name, kSystemIconSize);
  // The drawn icon stays out of the cache, so it is drawn anew on each call while the theme has
  // none.
  return icon.empty() ? DrawnIcon(look.Color) : icon;
}

void SetIconTheme(const String& Theme) {
  Service().SetTheme(rtl::UTF8Encode(Theme));
}

// An empty list brings back the folders of the environment or the defaults.
void SetXdgDataDirs(std::vector<String> Dirs) {
  std::vector<std::string> dirs;
  for (const String& dir : Dirs)
    dirs.push_back(rtl::UTF8Encode(dir));
  Service().SetDataDirs(std::move(dirs));
}

}  // namespace vexo::win
