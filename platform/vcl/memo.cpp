/*
 * Multi-line text control whose text lives in fLines.
 */
#include "vexo/vcl/memo.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kMemoWidth = 185;
constexpr int32_t kMemoHeight = 89;

}  // namespace

VEXO_IMPLEMENT_CLASS(TMemo, TWinControl)

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, kMemoWidth, kMemoHeight);
  ClearMoveLog();
}

String TMemo::Text() const {
  String text = fLines.Text();
  // Drops one closing line break, so lines "a" and "b" read as "a\r\nb".
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0) text.resize(text.size() - 2);
  return text;
}

}  // namespace vexo::vcl
