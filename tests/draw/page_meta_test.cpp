// The recording canvas's page: its list, and the image that shares it.
#include <gtest/gtest.h>

#include <memory>

#include "logging_canvas.h"
#include "vexo/style/draw/page_meta.h"

namespace vexo::page_meta_test {
namespace {

TEST(DrawPageMeta, AsImageSharesTheListAtTheResolution) {
  std::unique_ptr<THtPage> Page(THtPageMeta::StaticClass().Create(210, 297, 1, 300));
  auto& Meta = static_cast<THtPageMeta&>(*Page);
  ASSERT_TRUE(Meta.Meta());
  Meta.Meta()->Add(std::make_unique<drawtest::TLogRec>("first"));

  // DPI 0 is 96: an A4 page is 794 x 1123; the width asked for is not used.
  const rtl::TRefPtr<THtImage> Image = Meta.AsImage(10, 0);
  ASSERT_TRUE(Image);
  EXPECT_EQ(Image->ClassType(), &THtImage::StaticClass());
  EXPECT_TRUE(Image->IsMeta());
  EXPECT_TRUE(Image->FExternalMeta);
  EXPECT_TRUE(Image->Loaded());
  EXPECT_EQ(Image->Width, 794);
  EXPECT_EQ(Image->Height, 1123);
  EXPECT_EQ(Image->Meta().Get(), Meta.Meta().Get());

  const rtl::TRefPtr<THtImage> Print = Meta.AsImage(0, 300);
  EXPECT_EQ(Print->Width, 2480);
  EXPECT_EQ(Print->Height, 3508);
  EXPECT_TRUE(Meta.AsMetaFileBytes().empty());

  // The image keeps the list when the page goes, and replays it.
  Page.reset();
  ASSERT_EQ(Image->Meta()->Count(), 1);
  auto Canvas = drawtest::NewLogCanvas();
  Image->Meta()->Play(*Canvas);
  ASSERT_EQ(Canvas->Log.size(), 1u);
  EXPECT_EQ(Canvas->Log[0], "Rec first");
}

}  // namespace
}  // namespace vexo::page_meta_test
