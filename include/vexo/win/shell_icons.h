// The icons the desktop shows for a type of file and for the system's dialogs, read from the
// freedesktop shared MIME-info database and icon themes of the data folders, as ICO bytes.
// Safe to call from any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/win/export.h"

namespace vexo::win {

// System icon ids.
inline constexpr int32_t IDI_ERROR = 32513;
inline constexpr int32_t IDI_QUESTION = 32514;
inline constexpr int32_t IDI_WARNING = 32515;
inline constexpr int32_t IDI_INFORMATION = 32516;
inline constexpr int32_t IDI_WINLOGO = 32517;
inline constexpr int32_t IDI_SHIELD = 32518;

// The icon of FileName's type at Size pixels (a larger themed icon is scaled down). FileName is only
// a key: the file is never opened and need not exist; ".pdf" alone names the type. Empty when no
// theme has an icon for the type.
VEXO_WIN_API rtl::TBytes ShellTypeIcon(const String& FileName, int32_t Size);
// The 32-pixel icon of a system icon id; an unknown id is IDI_WINLOGO's. Never empty: without a
// themed icon, a drawn one.
VEXO_WIN_API rtl::TBytes SystemIcon(int32_t IconId);

// The icon theme looked in first (default "Adwaita"); clears the caches.
VEXO_WIN_API void SetIconTheme(const String& Theme);
// The data folders (empty: XDG_DATA_DIRS, else /usr/local/share and /usr/share); clears the caches.
VEXO_WIN_API void SetXdgDataDirs(std::vector<String> Dirs);

}  // namespace vexo::win
