// The panel's keys: paging, the ends of the document, line steps and copying the selection.
#include "vexo/controls/panel/panel.h"
#include "vexo/win/input.h"

namespace vexo {
namespace {

// The farthest a Ctrl+End asks for; Scroll stops at the document's end.
constexpr int32_t kDocumentEnd = 0x3FFFFFFF;
constexpr int32_t kArrowStep = 10;

}  // namespace

void THtPanel::KeyDown(uint16_t& Key, rtl::TShiftState Shift) {
  vcl::TPanel::KeyDown(Key, Shift);
  if (fDisableKeyboard) return;
  const bool ctrl = Shift.Contains(rtl::ssCtrl);
  switch (Key) {
    case win::VK_PRIOR:
      PageUp();
      break;
    case win::VK_NEXT:
      PageDown();
      break;
    case win::VK_END:
      if (ctrl) ScrollY(kDocumentEnd);
      break;
    case win::VK_HOME:
      if (ctrl) ScrollY(-OffsetY);
      break;
    case win::VK_UP:
      ScrollY(-kArrowStep);
      break;
    case win::VK_DOWN:
      ScrollY(kArrowStep);
      break;
    case win::VK_INSERT:
      if (ctrl) CopySelectiontoClipboard();
      break;
    case 'C':
      if (ctrl && !Shift.Contains(rtl::ssAlt)) CopySelectiontoClipboard();
      break;
    default:
      break;
  }
}

}  // namespace vexo
