// vexo-view: an HTML page in a viewer panel on a form, in a real X11 window.
//   vexo-view FILE.html [--screenshot OUT.png]
// The wheel, the scroll bar, the keys and a drag with the left button scroll it; Ctrl+wheel zooms.
// A link to "#id" scrolls that element to the top, a link to an HTML page inside the page's folder
// opens it; any other link is printed, never opened or fetched. With --screenshot the form is
// captured into OUT.png after its first paint and the program ends. Closing the window ends it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include <vexo/controls/panel/panel.h>
#include <vexo/gfx/pixels.h>
#include <vexo/gfx/png.h>
#include <vexo/rtl/unicode.h>
#include <vexo/vcl/application.h>
#include <vexo/vcl/form.h>
#include <vexo/vcl/messages.h>
#include <vexo/view/initialization.h>
#include <vexo/win/backend.h>
#include <vexo/win/paint.h>

#include "link_follower.h"

namespace {

using namespace vexo;

constexpr int32_t kFormWidth = 1000;
constexpr int32_t kFormHeight = 800;
// A screenshot that waits longer than this for its first paint fails.
constexpr auto kPaintWait = std::chrono::seconds(10);

struct TArguments {
  std::string Page;
  std::string Screenshot;
};

bool ReadArguments(int argc, char** argv, TArguments& Arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc)
      Arguments.Screenshot = argv[++i];
    else if (Arguments.Page.empty() && !arg.starts_with("--"))
      Arguments.Page = arg;
    else
      return false;
  }
  return !Arguments.Page.empty();
}

String FileNamePart(const String& Path) {
  const size_t slash = Path.find_last_of(u"/\\");
  return slash == String::npos ? Path : Path.substr(slash + 1);
}

// The caption follows the page a link opened; what no rule follows is printed.
void OnLinkClick(vcl::TForm& Form, THtPanel& Panel, TElement* Link) {
  const String href = Link->GetAttribute(u"href");
  switch (FollowLink(Panel, href)) {
    case TLinkFollowed::InPage:
      break;
    case TLinkFollowed::LocalPage:
      Form.SetCaption(FileNamePart(Panel.CurrentFile()));
      break;
    case TLinkFollowed::NotOpened:
      std::printf("vexo-view: not opened: %s\n", rtl::UTF8Encode(href).c_str());
      std::fflush(stdout);
      break;
  }
}

bool WritePng(const vcl::TForm& Form, const std::string& Path) {
  const std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(const_cast<vcl::TForm&>(Form).Handle());
  if (!shot) return false;
  const rtl::TBytes png = gfx::EncodePng(gfx::ImageOfBitmap(*shot));
  std::ofstream out(Path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// Pumps until the panel has painted and nothing is left to do, then captures the form.
int TakeScreenshot(vcl::TForm& Form, THtPanel& Panel, const std::string& Path) {
  bool painted = false;
  Panel.AfterPaint = [&](rtl::TObject*) { painted = true; };
  const auto deadline = std::chrono::steady_clock::now() + kPaintWait;
  while (!painted && std::chrono::steady_clock::now() < deadline)
    vcl::ProcessMessages();
  while (vcl::ProcessMessages() > 0) {
  }
  if (!painted || !WritePng(Form, Path)) {
    std::fprintf(stderr, "vexo-view: no screenshot\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TArguments arguments;
  if (!ReadArguments(argc, argv, arguments)) {
    std::fprintf(stderr, "usage: vexo-view FILE.html [--screenshot OUT.png]\n");
    return 2;
  }
  if (!win::CanOpenDisplay()) {
    std::printf("vexo-view: cannot open display\n");
    return 2;
  }
  win::SelectBackend(win::TBackendKind::X11);
  InitializeView();
  const String page = rtl::UTF8Decode(arguments.Page);
  auto* form = new vcl::TForm(&vcl::Application());
  form->SetCaption(FileNamePart(page));
  form->SetBounds(0, 0, kFormWidth, kFormHeight);
  auto* panel = new THtPanel(form);
  panel->SetVScrollBar(hsbAuto);
  panel->SetHScrollBar(hsbAuto);
  panel->SetAlign(vcl::alClient);
  panel->SetParent(form);
  panel->OnUrlClick = [form, panel](TElement* Link) { OnLinkClick(*form, *panel, Link); };
  try {
    panel->LoadFromFile(page);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexo-view: %s\n", e.what());
    return 2;
  }
  form->Show();
  if (!arguments.Screenshot.empty()) return TakeScreenshot(*form, *panel, arguments.Screenshot);
  panel->SetFocus();
  vcl::Application().Run();
  return 0;
}
