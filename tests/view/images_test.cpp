#include "vexo/view/surface/images.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

int gImagesAlive = 0;

class TCountedImage : public THtImage {
 public:
  TCountedImage() { ++gImagesAlive; }
  ~TCountedImage() override { --gImagesAlive; }
};

TEST(HtImages, FindsTheExactUrl) {
  THtImages images;
  const rtl::TRefPtr<THtImage> upper(new TCountedImage), lower(new TCountedImage);
  images.AddObject(u"http://x/A.png", upper.Get());
  images.AddObject(u"http://x/a.png", lower.Get());
  images.AddObject(u"http://x/B.png", new TCountedImage);
  EXPECT_EQ(images.Count(), 3);
  EXPECT_EQ(images.FindImage(u"http://x/A.png"), upper.Get());
  EXPECT_EQ(images.FindImage(u"http://x/a.png"), lower.Get());
  EXPECT_EQ(images.FindImage(u"http://x/b.png"), nullptr);
  EXPECT_EQ(images.FindImage(u"http://x/A.png "), nullptr);
  // Ordinal order: upper case before lower case.
  EXPECT_EQ(images[0], u"http://x/A.png");
  EXPECT_EQ(images[2], u"http://x/a.png");
}

TEST(HtImages, ReleasesItsImagesAndSharedOnesLiveOn) {
  gImagesAlive = 0;
  rtl::TRefPtr<THtImage> shared(new TCountedImage);
  shared->FShared = true;
  {
    THtImages images;
    images.AddObject(u"own", new TCountedImage);
    images.AddObject(u"shared", shared.Get());
    // A duplicate URL is ignored: the list does not hold its image.
    rtl::TRefPtr<THtImage> duplicate(new TCountedImage);
    images.AddObject(u"own", duplicate.Get());
    EXPECT_EQ(images.Count(), 2);
    duplicate = nullptr;
    EXPECT_EQ(gImagesAlive, 2);

    images.Delete(images.IndexOf(u"own"));
    EXPECT_EQ(gImagesAlive, 1);
    images.AddObject(u"other", new TCountedImage);
    images.PutObject(images.IndexOf(u"other"), new TCountedImage);
    EXPECT_EQ(gImagesAlive, 2);
  }
  // The list's own images went with it; the source's reference keeps the shared one.
  EXPECT_EQ(gImagesAlive, 1);
  shared = nullptr;
  EXPECT_EQ(gImagesAlive, 0);
}

}  // namespace
}  // namespace vexo
