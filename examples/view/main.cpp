// vexo-panel: shows an HTML page in a viewer panel on a form, in a real X11 window.
//   vexo-panel PAGE.html
// The panel fills the form and has a vertical bar while the page is taller than the window; closing
// the window ends the program. Style sheets and images beside the page are read.
#include <cstdio>
#include <exception>

#include <vexo/controls/panel/panel.h>
#include <vexo/rtl/unicode.h>
#include <vexo/vcl/application.h>
#include <vexo/vcl/form.h>
#include <vexo/view/initialization.h>
#include <vexo/win/backend.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vexo-panel PAGE.html\n");
    return 2;
  }
  using namespace vexo;
  win::SelectBackend(win::TBackendKind::X11);
  InitializeView();
  auto* form = new vcl::TForm(&vcl::Application());
  form->SetCaption(u"vexo-panel");
  form->SetBounds(40, 40, 800, 600);
  auto* panel = new THtPanel(form);
  panel->SetVScrollBar(hsbAuto);
  panel->SetAlign(vcl::alClient);
  panel->SetParent(form);
  try {
    panel->LoadFromFile(rtl::UTF8Decode(argv[1]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexo-panel: %s\n", e.what());
    return 2;
  }
  form->Show();
  vcl::Application().Run();
  return 0;
}
