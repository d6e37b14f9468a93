// Every public header, through the umbrellas, with only the flags the package gives: what the
// headers include from outside (Cairo) must come with them.
#include <vexo/core.h>
#include <vexo/d2d.h>
#include <vexo/gdi.h>
#include <vexo/gdiplus.h>
#include <vexo/vcl.h>
#include <vexo/view.h>

int main() {
  return 0;
}
