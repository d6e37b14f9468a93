// Prints, for each file named on the command line, the format THtImage recognises and whether
// IsImage accepts the data: "<file>\t<format>\t<0|1>".
#include <cstdio>
#include <fstream>
#include <iterator>

#include "vexo/style/draw/image.h"

namespace {
const char* FormatName(vexo::THtImageFormat format) {
  static const char* const names[] = {"hifUnknown", "hifMeta", "hifBitmap", "hifJPEG",
                                      "hifPNG",     "hifGIF",  "hifSVG",    "hifIcon"};
  return names[format];
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const vexo::rtl::TBytes data{std::istreambuf_iterator<char>(in), {}};
    std::printf("%s\t%s\t%d\n", argv[i], FormatName(vexo::THtImage::GetFormat(data)),
                vexo::THtImage::IsImage(data) ? 1 : 0);
  }
  return 0;
}
