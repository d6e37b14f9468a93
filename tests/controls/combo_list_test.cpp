// The HTML combo list: item heights from their documents, a low item centred in its rectangle, an
// image that cannot be had leaving the rest of the item drawn, and a width that keeps its size at 96
// across re-parenting at 144 DPI.
#include <gtest/gtest.h>

#include "standard_fixture.h"
#include "vexo/controls/standard/combo_list.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/image_list.h"

namespace vexo::tests {
namespace {

class TOpenComboList : public THtComboList {
 public:
  using THtComboList::DrawItem;
  using THtComboList::MeasureItem;
  using THtComboList::THtComboList;
};

class ComboListTest : public StandardControlsTest {
 protected:
  TOpenComboList& MakeCombo() {
    auto& combo = Make<TOpenComboList>(10, 10, 150, 24);
    combo.SetColor(0x00FFFFFF);
    combo.Styles().SetText(u"body {margin: 0}");
    return combo;
  }
};

TEST_F(ComboListTest, AnItemIsAsHighAsItsDocumentAndOneUnlessProposedHigher) {
  TOpenComboList& combo = MakeCombo();
  combo.Items().Add(u"<div style=\"height:30px\"></div>");
  combo.Items().Add(u"<div style=\"height:5px\"></div>");
  const struct {
    int32_t Index, Proposed, Height;
  } cases[] = {{0, 14, 31}, {1, 14, 14}, {1, 3, 6}, {-1, 14, 14}};
  for (const auto& c : cases) {
    int32_t height = c.Proposed;
    combo.MeasureItem(c.Index, height);
    EXPECT_EQ(height, c.Height) << c.Index << " " << c.Proposed;
  }
  combo.SetItemIndex(0);
  int32_t edit = 14;
  combo.MeasureItem(-1, edit);
  EXPECT_EQ(edit, 31) << "the edit line measures the selected item";
}

// A 10-pixel item in a 40-pixel rectangle: the combo's colour above and below, the item between.
TEST_F(ComboListTest, ALowItemIsCentredInItsRectangle) {
  TOpenComboList& combo = MakeCombo();
  combo.Items().Add(u"<div style=\"height:10px;background:#0000ff\"></div>");
  gfx::TBitmap32 target(100, 50);
  combo.Canvas().BindBitmap(target);
  combo.DrawItem(0, {0, 5, 100, 45}, {});
  for (int32_t y = 5; y < 45; ++y) {
    const bool item = y >= 20 && y < 30;
    EXPECT_EQ(target.Pixel(50, y), item ? 0xFF0000FFu : 0xFFFFFFFFu) << y;
  }
  EXPECT_EQ(target.Pixel(50, 4), 0u) << "nothing outside the rectangle";
}

// An image-list number past the list, and a file that is not there: the item draws without them.
TEST_F(ComboListTest, AnImageThatCannotBeHadLeavesTheItemDrawn) {
  TOpenComboList& combo = MakeCombo();
  auto* images = new vcl::TImageList(4, 4, &form);
  images->Add(gfx::TBitmap32(4, 4));
  combo.SetImages(images);
  for (const String source : {u"5", u"-1", u"no-such-image.png"}) {
    combo.Items().Clear();
    combo.Items().Add(u"<img src=\"" + source + u"\"><div style=\"height:10px;background:#0000ff\"></div>");
    gfx::TBitmap32 target(100, 40);
    combo.Canvas().BindBitmap(target);
    combo.DrawItem(0, {0, 0, 100, 40}, {});
    EXPECT_EQ(target.Pixel(50, 35), 0xFFFFFFFFu) << rtl::UTF8Encode(source);
    int32_t blue = 0;
    for (int32_t y = 0; y < 40; ++y)
      blue += target.Pixel(50, y) == 0xFF0000FFu;
    EXPECT_EQ(blue, 10) << rtl::UTF8Encode(source);
  }
}

TEST_F(ComboListTest, ReparentingAt144DpiKeepsTheWidth) {
  auto* combo = new TOpenComboList(&form);
  combo->SetBounds(10, 10, 100, 24);
  combo->CurrentDPI = 144;
  combo->SetParent(&form);
  EXPECT_EQ(combo->InitialWidth, 100);
  EXPECT_EQ(combo->Width(), 150);
  for (int32_t i = 0; i < 2; ++i) {
    combo->SetParent(nullptr);
    combo->SetParent(&form);
    EXPECT_EQ(combo->Width(), 150);
  }
  combo->SetDropDownWidth(200);
  EXPECT_EQ(combo->DropDownWidth(), 300);
  EXPECT_EQ(combo->Perform(vcl::CB_GETDROPPEDWIDTH, 0, 0), 300);
}

}  // namespace
}  // namespace vexo::tests
