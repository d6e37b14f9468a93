/*
 * Holds the process's active style and supplies the plain drawing a style inherits. Callers take a
 * shared pointer from StyleServices(), which keeps that style alive while they draw even if
 * SetStyleServices() swaps in another. The base class draws tool buttons and hints in system
 * colours and leaves buttons and scroll bars undrawn, while free functions turn a control's flags
 * into the element to ask for. Until a style is set, a system style that reports itself as not
 * enabled stands in, so the pointer is never null.
 */
#include "vexo/vcl/style_services.h"

#include <mutex>
#include <utility>

#include "vexo/vcl/canvas.h"
#include "vexo/vcl/graphics.h"

namespace vexo::vcl {
namespace {

class TSystemStyleServices final : public TCustomStyleServices {
 public:
  bool Enabled() const override { return false; }
  bool IsSystemStyle() const override { return true; }
  uint32_t GetSystemColor(uint32_t) const override { return uint32_t(clNone); }
};

struct TActiveStyle {
  std::mutex Lock;
  std::shared_ptr<const TCustomStyleServices> Style;
};

// The width of the stem's widest row; half of it is the number of rows.
constexpr int32_t kStemSize = 10;

bool IsSunk(TThemedToolBar Element) {
  return Element == ttbButtonPressed || Element == ttbButtonChecked || Element == ttbButtonCheckedHot;
}

// A triangle of rows narrowing by a pixel each side, its tip on the top or bottom edge of R,
// centred across.
void FillStem(TCanvas& Canvas, const rtl::TRect& R, bool Up) {
  const int32_t centre = (R.Left + R.Right) / 2;
  const int32_t tip = Up ? R.Top : R.Bottom - 1;
  const int32_t step = Up ? 1 : -1;
  // With R from x 0 to 20 the centre is 10. Row 0 paints x 9 and 10 black and is all edge, so it
  // gets no fill. Row 4 paints x 5 to 14 black, then 6 to 13 in the hint colour, which leaves a
  // one pixel edge at each side and no line across the base.
  for (int32_t row = 0; row < kStemSize / 2; ++row) {
    const int32_t y = tip + row * step;
    Canvas.Brush().SetColor(clBlack);
    Canvas.FillRect({centre - row - 1, y, centre + row + 1, y + 1});
    if (row == 0) continue;
    Canvas.Brush().SetColor(clInfoBk);
    Canvas.FillRect({centre - row, y, centre + row, y + 1});
  }
}

TActiveStyle& ActiveStyle() {
  static TActiveStyle active{{}, std::make_shared<TSystemStyleServices>()};
  return active;
}

}  // namespace

TCustomStyleServices::~TCustomStyleServices() = default;

void TCustomStyleServices::DrawElement(gfx::TBitmap32&, TThemedButton, const rtl::TRect&) const {}

void TCustomStyleServices::DrawElement(gfx::TBitmap32&, TThemedScrollBar, const rtl::TRect&) const {}

void TCustomStyleServices::DrawElement(gfx::TBitmap32& Bitmap, TThemedToolBar Element,
                                       const rtl::TRect& R) const {
  TCanvas canvas;
  canvas.BindBitmap(Bitmap);
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(R);
  // Only sunk and raised are told apart here; hot and disabled buttons look like normal ones.
  // Swapping the two frame colours is what makes the button look pressed in.
  const bool sunk = IsSunk(Element);
  Frame3D(canvas, R, sunk ? clBtnShadow : clBtnHighlight, sunk ? clBtnHighlight : clBtnShadow);
}

rtl::TRect TCustomStyleServices::GetElementContentRect(TThemedToolBar Element, const rtl::TRect& R) const {
  // The content lies one pixel inside the frame and moves a pixel right and down when sunk, at the
  // same size: {0, 0, 20, 20} gives {1, 1, 19, 19} raised and {2, 2, 20, 20} sunk.
  const int32_t shift = IsSunk(Element) ? 1 : 0;
  return {R.Left + 1 + shift, R.Top + 1 + shift, R.Right - 1 + shift, R.Bottom - 1 + shift};
}

void TCustomStyleServices::DrawElement(gfx::TBitmap32& Bitmap, TThemedToolTip Element,
                                       const rtl::TRect& R) const {
  TCanvas canvas;
  canvas.BindBitmap(Bitmap);
  switch (Element) {
    case tttBackground:
      canvas.Brush().SetColor(clInfoBk);
      canvas.FillRect(R);
      break;
    case tttFrame:
      canvas.Brush().SetColor(clBlack);
      canvas.FrameRect(R);
      break;
    case tttBalloonStemUp:
    case tttBalloonStemDown:
      FillStem(canvas, R, Element == tttBalloonStemUp);
      break;
  }
}

TColor TCustomStyleServices::GetStyleHintColor(TStyleHintColor) const {
  return clNone;
}

TThemedToolBar ThemedToolButtonOf(bool Checked, bool Pressed, bool Hot, bool Disabled) {
  // The order of the tests is the rank of the states: disabled hides all others, and a checked
  // button held down shows as pressed, not as checked.
  if (Disabled) return ttbButtonDisabled;
  if (Pressed) return ttbButtonPressed;
  if (Checked) return Hot ? ttbButtonCheckedHot : ttbButtonChecked;
  return Hot ? ttbButtonHot : ttbButtonNormal;
}

bool StyleHandlesMessages() {
  // One pointer serves both questions, so they are put to the same style even if it is replaced in
  // between.
  const std::shared_ptr<const TCustomStyleServices> style = StyleServices();
  return style->Enabled() && !style->IsSystemStyle();
}

TThemedButton ThemedButtonOf(bool CheckBox, bool Checked, bool Pressed, bool Hot, bool Disabled) {
  return ThemedButtonOf(CheckBox ? TThemedButtonKind::CheckBox : TThemedButtonKind::PushButton, Checked,
                        Pressed, Hot, Disabled);
}

TThemedButton ThemedButtonOf(TThemedButtonKind Kind, bool Checked, bool Pressed, bool Hot, bool Disabled) {
  // Each kind lists its four states in the order normal, hot, pressed, disabled.
  const int state = Disabled ? 3 : Pressed ? 2 : Hot ? 1 : 0;
  // The sum below needs the four states of a kind to be neighbours in the enumeration: a hot,
  // checked check box is tbCheckBoxCheckedNormal + 1. A push button ignores Checked.
  int first = tbPushButtonNormal;
  if (Kind == TThemedButtonKind::CheckBox)
    first = Checked ? tbCheckBoxCheckedNormal : tbCheckBoxUncheckedNormal;
  if (Kind == TThemedButtonKind::RadioButton)
    first = Checked ? tbRadioButtonCheckedNormal : tbRadioButtonUncheckedNormal;
  return static_cast<TThemedButton>(first + state);
}

std::shared_ptr<const TCustomStyleServices> StyleServices() {
  TActiveStyle& active = ActiveStyle();
  std::lock_guard lock(active.Lock);
  return active.Style;
}

void SetStyleServices(std::shared_ptr<const TCustomStyleServices> Style) {
  // Null brings the system style back, which is why callers of StyleServices() need no null check.
  if (!Style) Style = std::make_shared<TSystemStyleServices>();
  TActiveStyle& active = ActiveStyle();
  std::lock_guard lock(active.Lock);
  // The previous style goes with Style, after the lock is let go.
  active.Style.swap(Style);
}

TColor TCustomStyleServices::GetStyleFontColor(TStyleFont Font) const {
  switch (Font) {
    case sfPopupMenuItemTextHot:
      return clHighlightText;
    case sfPopupMenuItemTextDisabled:
      return clBtnShadow;
    case sfPopupMenuItemTextNormal:
      break;
  }
  return clMenuText;
}

}  // namespace vexo::vcl
