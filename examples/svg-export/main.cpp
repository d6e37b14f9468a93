// vexo-svg: lays an HTML page out as a browser window of the given width shows it and exports the
// whole page, drawn as one scene, as an SVG file.
//   vexo-svg IN.html OUT.svg [--width W]
// The width is 800 pixels unless given; the height is the page's own. Style sheets beside the page
// are read. Shapes and text go into the file; images are not exported.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <vexo/backends/svg/svg_canvas.h>
#include <vexo/gfx/bitmap32.h>
#include <vexo/gfx/pixels.h>
#include <vexo/rtl/sysutils.h>
#include <vexo/rtl/unicode.h>
#include <vexo/view/document/document.h>
#include <vexo/view/initialization.h>
#include <vexo/view/surface/surface.h>

namespace {

constexpr int32_t kDefaultWidth = 800;
// Larger pages would not fit the target bitmap's memory bound.
constexpr int32_t kMaxSide = 30000;

struct TExportArgs {
  std::string In;
  std::string Out;
  int32_t Width = kDefaultWidth;
};

std::optional<int32_t> ReadWidth(std::string_view Text) {
  if (Text.empty() || Text.size() > 5) return std::nullopt;
  int32_t value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxSide) return std::nullopt;
  return value;
}

std::optional<TExportArgs> ReadArgs(int argc, char** argv) {
  TExportArgs args;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--width") {
      if (i + 1 == argc) return std::nullopt;
      const std::optional<int32_t> width = ReadWidth(argv[++i]);
      if (!width) return std::nullopt;
      args.Width = *width;
    } else if (arg.starts_with("-") || files == 2) {
      return std::nullopt;
    } else {
      (files++ == 0 ? args.In : args.Out) = arg;
    }
  }
  if (files != 2) return std::nullopt;
  return args;
}

// The page's whole height, drawn as one scene on the SVG canvas, saved as an SVG file of the
// page's size; 2 when the page cannot be read, 1 when the file cannot be written.
int ExportPage(const TExportArgs& Args) {
  using namespace vexo;
  InitializeView();
  THtDocument document(&THtCanvasGDISVG::StaticClass());
  try {
    document.LoadfromFile(rtl::UTF8Decode(Args.In));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexo-svg: cannot read %s: %s\n", Args.In.c_str(), error.what());
    return 2;
  }
  document.CalcSize(Args.Width, 0);
  const int32_t height = std::clamp(
      rtl::SaturatedTrunc(std::ceil(document.OuterRect.Bottom - document.OuterRect.Top)), 1, kMaxSide);
  // Drawn straight onto the target, so that the page's background goes through the canvas too.
  document.DoubleBuffered = false;
  gfx::TBitmap32 target(Args.Width, height);
  gfx::Fill(target, {0, 0, Args.Width, height}, 0xFFFFFFFF);
  document.Draw(&target, rtl::TRect{0, 0, Args.Width, height});
  auto& canvas = dynamic_cast<THtCanvasGDISVG&>(*document.Surface->G);
  try {
    canvas.SavetoFile(rtl::UTF8Decode(Args.Out), Args.Width, height);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexo-svg: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TExportArgs> args = ReadArgs(argc, argv);
  if (!args) {
    std::fputs("usage: vexo-svg IN.html OUT.svg [--width W]\n", stderr);
    return 2;
  }
  return ExportPage(*args);
}
