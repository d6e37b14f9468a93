// Pillow (python3-pil) as a second reader of the image files the library writes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "vexo/rtl/types.h"

namespace vexo::tests {

// The file's pixels as Pillow reads them, converted to RGBA: R G B A per pixel, rows top-down, in
// hexadecimal. Nothing when Pillow is not installed. `extension` (".bmp", ".ico") names the format.
inline std::optional<std::string> PillowRgbaHex(const rtl::TBytes& bytes, const std::string& extension) {
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0) return std::nullopt;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vexo-pillow-" + std::to_string(::getpid()) + extension);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const std::string command =
      "/usr/bin/python3 -c \"import sys; from PIL import Image; "
      "sys.stdout.write(Image.open(sys.argv[1]).convert('RGBA').tobytes().hex())\" '" +
      path.string() + "'";
  std::string hex;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      hex.append(buffer, got);
    if (::pclose(pipe) != 0) hex = "(Pillow failed)";
  }
  std::filesystem::remove(path);
  return hex;
}

}  // namespace vexo::tests
