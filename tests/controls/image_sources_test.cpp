// The image sources every document may name: shell type icons, dialog icons by name and the
// pictures and image lists of the application's forms, through the process's services.
#include <gtest/gtest.h>

#include <thread>

#include "fixtures_dir.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/picture.h"
#include "vexo/view/initialization.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/win/shell_icons.h"

namespace vexo::tests {
namespace {

// Keeps the found flag apart from the bytes, so that a test can check what a failed request leaves
// in the buffer.
struct TAnswer {
  bool Found = false;
  rtl::TBytes Data;
};

// Fills the buffer with the single byte 0xEE before asking, which tells a source that leaves the
// data alone from one that clears it.
TAnswer Ask(const String& Url) {
  TAnswer answer;
  answer.Data = {0xEE};
  answer.Found = HtGlobal()->GetImage(Url, answer.Data);
  return answer;
}

class ImageSourcesTest : public ::testing::Test {
 protected:
  ImageSourcesTest() { InitializeView(); }
};

// An unknown name is still found and gets the IDI_WINLOGO icon: "error" gives IDI_ERROR, while
// "Error" with a capital and the empty name take that fallback.
TEST_F(ImageSourcesTest, DialogIconsGoByTheExactName) {
  const struct {
    const char16_t* Name;
    int32_t IconId;
  } cases[] = {
      {u"information", win::IDI_INFORMATION},
      {u"asterisk", win::IDI_INFORMATION},
      {u"hand", win::IDI_ERROR},
      {u"error", win::IDI_ERROR},
      {u"question", win::IDI_QUESTION},
      {u"exclamation", win::IDI_WARNING},
      {u"warning", win::IDI_WARNING},
      {u"shield", win::IDI_SHIELD},
      {u"Error", win::IDI_WINLOGO},
      {u"", win::IDI_WINLOGO},
  };
  for (const auto& c : cases) {
    const TAnswer answer = Ask(String(u"_dialogicons/") + c.Name);
    EXPECT_TRUE(answer.Found) << rtl::UTF8Encode(c.Name);
    EXPECT_EQ(answer.Data, win::SystemIcon(c.IconId)) << rtl::UTF8Encode(c.Name);
  }
  // If these two icons were equal, the "Error" row would pass even with the letter case ignored.
  EXPECT_NE(win::SystemIcon(win::IDI_ERROR), win::SystemIcon(win::IDI_WINLOGO));
}

TEST_F(ImageSourcesTest, ShellIconsNeedNoFile) {
  win::SetIconTheme(u"TestTheme");
  win::SetXdgDataDirs({rtl::UTF8Decode(vexo::tests::FixturesDir() + "/controls/xdg")});
  const TAnswer small = Ask(u"_shellsmallicons/.pdf");
  EXPECT_TRUE(small.Found);
  EXPECT_EQ(small.Data, win::ShellTypeIcon(u".pdf", 16));
  // Neither the directory nor the file exists, yet the answer equals the icon for "x.pdf" at 32,
  // so the extension alone picks the icon.
  const TAnswer large = Ask(u"_ShellLargeIcons//no/such/report.pdf");
  EXPECT_TRUE(large.Found);
  EXPECT_EQ(large.Data, win::ShellTypeIcon(u"x.pdf", 32));
  EXPECT_NE(small.Data, large.Data);
  // With no data directory to search, the same kind of request fails, and the 0xEE put in by Ask
  // must survive.
  win::SetXdgDataDirs({u"/nonexistent"});
  const TAnswer none = Ask(u"_shellsmallicons/x.pdf");
  EXPECT_FALSE(none.Found);
  EXPECT_EQ(none.Data, rtl::TBytes{0xEE}) << "the data stays as it was";
  // Theme and directories outlive this test, so they are set again for the tests after it; the
  // checks above are all EXPECT, so a failure still reaches these lines.
  win::SetIconTheme(u"Adwaita");
  win::SetXdgDataDirs({});
}

// A form of the application with a picture and an image list, beside a component that is no form.
TEST_F(ImageSourcesTest, FormsAnswerPicturesAndImageListItems) {
  vcl::TForm form(&vcl::Application());
  form.SetName(u"SourceForm");
  auto* image = new vcl::TImage(&form);
  image->SetName(u"logo");
  // Two by two pixels at four bytes each make the 16 bytes. The picture must later come back as
  // exactly this PNG.
  const rtl::TBytes png = gfx::EncodePng({2, 2, rtl::TBytes(16, 0xFF)});
  image->Picture().LoadFromBytes(png);
  (new vcl::TImage(&form))->SetName(u"blank");
  auto* list = new vcl::TImageList(4, 4, &form);
  list->SetName(u"icons");
  list->Add(gfx::TBitmap32(4, 4));
  // Owned by the application like the form, so a lookup by name alone would find it; the
  // "NotAForm" address below must still fail.
  vcl::TImageList stray(&vcl::Application());
  stray.SetName(u"NotAForm");

  const TAnswer picture = Ask(u"_forms/SourceForm/logo");
  EXPECT_TRUE(picture.Found);
  EXPECT_EQ(picture.Data, png);
  const TAnswer item = Ask(u"_forms/SourceForm/icons/0");
  EXPECT_TRUE(item.Found);
  EXPECT_EQ(item.Data, HtDefaultCanvasClass.load()->ImageListItemtoBytes(list, 0));
  // Keeps the comparison above from passing on two empty results.
  EXPECT_FALSE(item.Data.empty());
  // Each address breaks at another point: an image without a picture, an index that is no number,
  // no index, an unknown component, an unknown form, and a component that is no form.
  for (const char16_t* url :
       {u"_forms/SourceForm/blank", u"_forms/SourceForm/icons/x", u"_forms/SourceForm/icons",
        u"_forms/SourceForm/none", u"_forms/Missing/logo", u"_forms/NotAForm/icons/0"})
    EXPECT_FALSE(Ask(url).Found) << rtl::UTF8Encode(url);

  // The same address was answered above on this thread, so only the calling thread can make the
  // difference. The join comes before the result is read.
  TAnswer offThread;
  std::thread([&] { offThread = Ask(u"_forms/SourceForm/logo"); }).join();
  EXPECT_FALSE(offThread.Found) << "forms belong to the UI thread";
}

}  // namespace
}  // namespace vexo::tests
