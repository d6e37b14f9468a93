// Prints the default canvas class a program starts with, for the process tests of VEXO_CANVAS.
#include <cstdio>

#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

int main() {
  // Named, so the view library is linked and loaded; its start-up has run by now and does nothing.
  vexo::InitializeView();
  std::printf("%s\n", vexo::rtl::UTF8Encode(vexo::HtDefaultCanvasClass.load()->ClassName()).c_str());
  return 0;
}
