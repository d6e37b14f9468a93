// vexo-svg: lays an HTML page out as a browser window of the given width shows it and exports the
// whole page, drawn as one scene, as an SVG file.
//   vexo-svg IN.html OUT.svg [--width W]
// The width is 800 pixels unless given; the height is the page's own. Style sheets beside the page
// are read. Shapes and text go into the file; images are not exported.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <vexo/rtl/exceptions.h>
#include <vexo/rtl/unicode.h>

#include "page_export.h"
#include "page_render.h"

namespace {

struct TExportArgs {
  std::string In;
  std::string Out;
  int32_t Width = vexo::render::kDefaultPageWidth;
};

std::optional<TExportArgs> ReadArgs(int argc, char** argv) {
  TExportArgs args;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--width") {
      if (i + 1 == argc) return std::nullopt;
      const std::optional<int32_t> width = vexo::render::ReadPageSide(argv[++i]);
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

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TExportArgs> args = ReadArgs(argc, argv);
  if (!args) {
    std::fputs("usage: vexo-svg IN.html OUT.svg [--width W]\n", stderr);
    return 2;
  }
  try {
    vexo::svgexport::ExportPage(vexo::rtl::UTF8Decode(args->In), args->Width, 0,
                                vexo::rtl::UTF8Decode(args->Out));
  } catch (const vexo::rtl::EFCreateError& error) {
    std::fprintf(stderr, "vexo-svg: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexo-svg: cannot read %s: %s\n", args->In.c_str(), error.what());
    return 2;
  }
  return 0;
}
