// Reading the graphics fixtures and their expected pixels.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fixtures_dir.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"

namespace vexo::gfx::testing {

inline std::string GfxFixturePath(const std::string& name) {
  return vexo::tests::FixturesDir() + "/gfx/" + name;
}

inline rtl::TBytes ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline rtl::TBytes GfxFixture(const std::string& name) {
  return ReadFileBytes(GfxFixturePath(name));
}

// Pillow's reading of a fixture: straight R G B A rows, top-down.
struct TExpectedPixels {
  uint32_t Width = 0, Height = 0;
  rtl::TBytes Rgba;
  uint32_t Straight(int32_t x, int32_t y) const {  // as 0xAARRGGBB
    const uint8_t* p = &Rgba[(size_t(y) * Width + size_t(x)) * 4];
    return uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
};

inline TExpectedPixels ExpectedPixels(const std::string& name) {
  const rtl::TBytes raw = GfxFixture(name + ".rgba");
  TExpectedPixels expected;
  if (raw.size() < 8) return expected;
  expected.Width = raw[0] | raw[1] << 8 | raw[2] << 16 | uint32_t(raw[3]) << 24;
  expected.Height = raw[4] | raw[5] << 8 | raw[6] << 16 | uint32_t(raw[7]) << 24;
  expected.Rgba.assign(raw.begin() + 8, raw.end());
  return expected;
}

// The output of a shell command, or nothing when it could not run or failed.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, got);
  if (::pclose(pipe) != 0) return std::nullopt;
  return output;
}

}  // namespace vexo::gfx::testing
