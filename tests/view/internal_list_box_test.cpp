// The select's list box: each item an HTML document measured at the list's width, painted in the
// list's or the highlight's colours, and the space below the items in the list's colour.
#include <gtest/gtest.h>

#include <cstdint>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/headless.h"
#include "vexo/view/forms/internal_list_box.h"
#include "vexo/view/initialization.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/win/system.h"

namespace vexo::tests {
namespace {

// Opens the measuring step to the test.
class TListProbe : public TInternalListBox {
 public:
  using TInternalListBox::MeasureItem;
  explicit TListProbe(float Scale) : TInternalListBox(nullptr) {
    InitializeView();
    SurfaceScale = Scale;
    SetBounds(0, 0, 80, 120);
    Font().SetHeight(16);
  }
};

int32_t Measured(TListProbe& List, int32_t Index) {
  int32_t height = 13;
  List.MeasureItem(Index, height);
  return height;
}

TEST(InternalListBox, ItemsMeasureTheirDocumentWithRoomByScale) {
  TListProbe list(1), scaled(1.5);
  for (TListProbe* l : {&list, &scaled}) {
    l->Items().Add(u"<div style='height:20px'></div>");
    // Unbalanced markup is read leniently.
    l->Items().Add(u"<b><i>x</b><div style='height:30px'>");
  }
  EXPECT_EQ(Measured(list, 0), 26);
  EXPECT_EQ(Measured(scaled, 0), 29);
  EXPECT_GE(Measured(list, 1), 36);
}

TEST(InternalListBox, SelectedItemsInTheHighlightAndTheRestInTheListColour) {
  TListProbe list(1);
  list.Items().Add(u"<div style='height:20px'></div>");
  list.Items().Add(u"<div style='height:20px'></div>");
  list.SetItemIndex(1);
  gfx::TBitmap32 canvas(80, 120);
  gfx::Fill(canvas, {0, 0, 80, 120}, 0xFF00FF00);
  vcl::headless::PaintItems(list, canvas);
  const uint32_t window = ControlColortoARGB(&list, list.Color());
  EXPECT_EQ(canvas.Pixel(40, 10), window);
  EXPECT_EQ(canvas.Pixel(40, 36), win::GetSysColorArgb(win::COLOR_HIGHLIGHT));
  // Below the last item (two items of 26 pixels).
  EXPECT_EQ(canvas.Pixel(40, 60), window);
  EXPECT_EQ(canvas.Pixel(40, 119), window);
}

}  // namespace
}  // namespace vexo::tests
