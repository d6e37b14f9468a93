// vexo-render: draws an HTML page into a PNG as a browser window of the given width shows it.
//   vexo-render IN.html OUT.png [--width W] [--height H] [--backend gdiplus|gdi|gdiv|d2d]
// The width is 800 pixels unless given; the height is the page's own unless given. Style sheets
// and images beside the page are read. The page draws through the default canvas (GDI+) unless
// another back-end is named (--canvas says the same as --backend).
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <vexo/backends/d2d/canvas.h>
#include <vexo/backends/gdi/canvas.h>
#include <vexo/backends/gdi/canvas_gdiv.h>
#include <vexo/backends/gdiplus/canvas.h>
#include <vexo/gfx/pixels.h>
#include <vexo/gfx/png.h>
#include <vexo/rtl/unicode.h>

#include "page_render.h"

namespace {

struct TRenderArgs {
  std::string In;
  std::string Out;
  int32_t Width = vexo::render::kDefaultPageWidth;
  int32_t Height = 0;
  const vexo::THtCanvasClass* CanvasClass = nullptr;
};

const vexo::THtCanvasClass* ReadBackend(std::string_view Name) {
  if (Name == "gdiplus") return &vexo::THtCanvasGP::StaticClass();
  if (Name == "gdi") return &vexo::THtCanvasGDI::StaticClass();
  if (Name == "gdiv") return &vexo::THtCanvasGDIV::StaticClass();
  if (Name == "d2d") return &vexo::THtCanvasDX::StaticClass();
  return nullptr;
}

std::optional<TRenderArgs> ReadArgs(int argc, char** argv) {
  TRenderArgs args;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--width" || arg == "--height") {
      if (i + 1 == argc) return std::nullopt;
      const std::optional<int32_t> side = vexo::render::ReadPageSide(argv[++i]);
      if (!side) return std::nullopt;
      (arg == "--width" ? args.Width : args.Height) = *side;
    } else if (arg == "--backend" || arg == "--canvas") {
      if (i + 1 == argc) return std::nullopt;
      args.CanvasClass = ReadBackend(argv[++i]);
      if (!args.CanvasClass) return std::nullopt;
    } else if (arg.starts_with("-") || files == 2) {
      return std::nullopt;
    } else {
      (files++ == 0 ? args.In : args.Out) = arg;
    }
  }
  if (files != 2) return std::nullopt;
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TRenderArgs> args = ReadArgs(argc, argv);
  if (!args) {
    std::fputs(
        "usage: vexo-render IN.html OUT.png [--width W] [--height H] [--backend gdiplus|gdi|gdiv|d2d]\n",
        stderr);
    return 2;
  }
  std::unique_ptr<vexo::gfx::TBitmap32> page;
  try {
    page = vexo::render::RenderPage(vexo::rtl::UTF8Decode(args->In), args->Width, args->Height,
                                    args->CanvasClass);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexo-render: cannot read %s: %s\n", args->In.c_str(), error.what());
    return 2;
  }
  const vexo::rtl::TBytes png = vexo::gfx::EncodePng(vexo::gfx::ImageOfBitmap(*page));
  std::ofstream out(args->Out, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    std::fprintf(stderr, "vexo-render: cannot write %s\n", args->Out.c_str());
    return 1;
  }
  return 0;
}
