// The clipboard on an X server's CLIPBOARD selection.
#pragma once

#include <memory>
#include <string>

#include "../clipboard_backend.h"

namespace vexo::win::detail {

// Null when the display cannot be opened.
std::unique_ptr<TClipboardBackend> OpenX11Clipboard(const std::string& displayName);

}  // namespace vexo::win::detail
