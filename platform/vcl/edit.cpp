/*
 * Fits an edit box to its font and yields its display text, one password character standing for
 * each text unit.
 */
#include "vexo/vcl/edit.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kEditWidth = 121;

}  // namespace

VEXO_IMPLEMENT_CLASS(TEdit, TWinControl)

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FontChanged();
  ClearMoveLog();
}

String TEdit::DisplayText() const {
  return fPasswordChar ? String(fText.size(), fPasswordChar) : fText;
}

void TEdit::FontChanged() {
  FitHeightToFont(kEditWidth);
}

}  // namespace vexo::vcl
