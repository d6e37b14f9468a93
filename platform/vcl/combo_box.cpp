#include "vexo/vcl/combo_box.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kComboWidth = 145;

}  // namespace

VEXO_IMPLEMENT_CLASS(TComboBox, TWinControl)

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  FontChanged();
  ClearMoveLog();
}

void TComboBox::SetItemIndex(int32_t Value) {
  fItemIndex = Value >= 0 && Value < fItems.Count() ? Value : -1;
  fText = fItemIndex >= 0 ? fItems.Strings(fItemIndex) : String();
}

void TComboBox::FontChanged() {
  FitHeightToFont(kComboWidth);
}

}  // namespace vexo::vcl
