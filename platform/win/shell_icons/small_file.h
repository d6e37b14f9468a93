// Reads the small data files of the desktop's shared databases: regular files only, within a cap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vexo::win::detail {

// The whole file, or none when it is missing, not a regular file or larger than MaxBytes.
std::optional<std::string> ReadSmallFile(const std::string& Path, uint64_t MaxBytes);

}  // namespace vexo::win::detail
