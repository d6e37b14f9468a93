// Takes arbitrary text through all a viewer does with a page: parsed into a document, laid out at
// two widths, drawn into a small bitmap, hit-tested at a few points, hovered over, selected whole
// and walked word by word; with flag 2 also paged into the recording canvas. Document input never
// raises: an escaping exception is a fault.
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

#include "fuzz_text.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/word.h"

namespace {

using namespace vexo;

constexpr int32_t kWidth = 64, kHeight = 48;

void OnScreen(const String& Html) {
  THtDocument document(HtDefaultCanvasClass.load());
  document.Parse(Html, heDefault, 0);
  gfx::TBitmap32 target(kWidth, kHeight);
  for (const int32_t width : {kWidth, 7}) {
    document.CalcSize(width, 0);
    document.Draw(&target, rtl::TRect{0, 0, kWidth, kHeight});
    for (const int32_t at : {0, 5, 30, 1000}) {
      document.ElementsFromPoint(static_cast<float>(at), static_cast<float>(at));
      document.GetElementAt(at, at, u"", u"");
    }
    document.OnMouseMove(5, 5, rtl::TShiftState());
  }
  document.Selection->SelectAll();
  document.Selection->GetText();
  THtWord word;
  for (bool found = document.GetFirstWord(word); found; found = document.GetNextWord(word, true)) {
  }
}

void Paged(const String& Html) {
  THtDocument document(&THtMetaCanvas::StaticClass());
  document.Parse(Html, heDefault, 0);
  document.GeneratePagesForPrint(0, 0, false, 0);
}

}  // namespace

// The leak checker cannot follow what fontconfig's configuration holds, and the fonts layer loads
// that configuration once, on the first text it matches, for the life of the process: one page
// with text in each generic family is drawn here with the leak checker looking away. Any leak of
// the runs after it fails.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InitializeView();
  __lsan_disable();
  OnScreen(u"<p>x<p style='font-family:serif'>x<p style='font-family:monospace'>x");
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    OnScreen(input.Text);
    if (input.Flags & 2) Paged(input.Text);
  } catch (...) {
    __builtin_trap();
  }
  return 0;
}
