// The images that HTML captions name: pictures and image-list items of the owner's components and
// local files, read on the program's own terms, never web addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "vexo/controls/standard/caption_images.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/program_folder.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/picture.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

// Backslashes become slashes and escapes are decoded before the join, so "sub\pic%20a.png" ends as
// "/sub/pic a.png" under the folder. Absolute paths skip the join. A web scheme, a drive letter or
// a host other than localhost gives an empty name.
TEST(CaptionImagesTest, FileNamesAreReadThenJoinedToTheProgramFolder) {
  const String folder = rtl::ProgramFolder();
  const struct {
    const char16_t* Url;
    String FileName;
  } cases[] = {
      {u"pic.png", folder + u"/pic.png"},
      {u"file:pic.png", folder + u"/pic.png"},  // the scheme goes before the join
      {u"sub\\pic%20a.png", folder + u"/sub/pic a.png"},
      {u"file:///srv/a.png", u"/srv/a.png"},
      {u"file:/srv/a.png", u"/srv/a.png"},
      {u"file://localhost/srv/a.png", u"/srv/a.png"},
      {u"/srv/a.png", u"/srv/a.png"},
      {u"http://host/a.png", u""},
      {u"c:/a.png", u""},
      {u"//host/share/a.png", u""},
      {u"\\\\host\\share\\a.png", u""},
      {u"file://host/a.png", u""},
      {u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtControlFileName(c.Url), c.FileName) << rtl::UTF8Encode(c.Url);
  // The folder has to exist, because the fixture below writes a file into it.
  EXPECT_TRUE(fs::exists(rtl::UTF8Encode(folder)));
}

class CaptionImageAnswersTest : public ::testing::Test {
 protected:
  CaptionImageAnswersTest() {
    InitializeView();
    image->SetName(u"logo");
    image->Picture().LoadFromBytes(png);
    list->SetName(u"icons");
    list->Add(gfx::TBitmap32(4, 4));
    list->Add(gfx::TBitmap32(4, 4));
    // Both streams are temporaries, closed at the end of their statements, so the files are
    // complete before a test reads them.
    std::ofstream(absoluteFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(besideProgram, std::ios::binary).write("beside", 6);
  }
  ~CaptionImageAnswersTest() override {
    fs::remove(absoluteFile);
    fs::remove(besideProgram);
  }

  // Members are initialised in the order they are declared. The form must come before the
  // components it owns, and the file stem before the paths and names built from it.
  vcl::TForm form{nullptr};
  vcl::TImage* image = new vcl::TImage(&form);
  vcl::TImageList* list = new vcl::TImageList(4, 4, &form);
  // Two by two pixels of four bytes each make up the 16 bytes.
  const rtl::TBytes png = gfx::EncodePng({2, 2, rtl::TBytes(16, 0xFF)});
  // Named for this process: the cases run in parallel processes, each writing and removing its files.
  const std::string fileStem = "caption_images_test_" + std::to_string(getpid());
  const fs::path absoluteFile = fs::temp_directory_path() / (fileStem + ".png");
  // This file stands in the program folder so that a bare name can reach it. Its content is six
  // plain letters and no picture, which shows that file bytes are returned without being decoded.
  const fs::path besideProgram = fs::path(rtl::UTF8Encode(rtl::ProgramFolder())) / (fileStem + ".bin");
  const String besideName = rtl::UTF8Decode(fileStem + ".bin");
  const String absoluteName = rtl::UTF8Decode(absoluteFile.string());
  THtDocument doc;
};

TEST_F(CaptionImageAnswersTest, ALabelNamesComponentsByPathAndFiles) {
  // The expected bytes come from the document's own conversion of item 1. They must not be empty,
  // or the comparison could not tell a found item from a refusal.
  const rtl::TBytes item1 = doc.ImageListItemtoBytes(list, 1);
  ASSERT_FALSE(item1.empty());
  const rtl::TBytes beside{'b', 'e', 's', 'i', 'd', 'e'};
  // An image list needs a valid item number after its name: without one, or with "x", the answer
  // is empty. The web addresses end in the path of a file that does exist, so an empty answer
  // means that the address itself was refused.
  const struct {
    String Url;
    rtl::TBytes Bytes;
  } cases[] = {
      {u"/form/logo", png},
      {u"/form/icons/1", item1},
      {u"/form/icons", {}},
      {u"/form/icons/x", {}},
      {u"/form/missing", {}},
      {u"1", {}},  // no image-list numbers
      {u"file:" + besideName, beside},
      {besideName, beside},
      {u"file://" + absoluteName, png},
      {u"file:" + absoluteName, png},
      {absoluteName, png},
      {u"http://localhost" + absoluteName, {}},
      {u"https:" + absoluteName, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtCaptionImage(&form, c.Url), c.Bytes) << rtl::UTF8Encode(c.Url);
  EXPECT_EQ(HtCaptionImage(nullptr, u"/form/logo"), rtl::TBytes()) << "no owner, no components";
}

// List items accept all three kinds of name: a number when an image list is given, a component
// path and a file. Unlike a label's path, "/form/icons/1" does not reach into the list here.
TEST_F(CaptionImageAnswersTest, AListItemNamesImageListItemsByNumber) {
  const rtl::TBytes item1 = doc.ImageListItemtoBytes(list, 1);
  const struct {
    String Url;
    const vcl::TCustomImageList* Images;
    rtl::TBytes Bytes;
  } cases[] = {
      {u"1", list, item1},
      {u"1", nullptr, {}},  // a relative file name then
      {u"/form/logo", list, png},
      {u"/form/icons/1", list, {}},  // the whole rest is one name
      {u"file:" + besideName, nullptr, {'b', 'e', 's', 'i', 'd', 'e'}},
      {absoluteName, nullptr, png},
      {u"http:" + absoluteName, list, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtListItemImage(doc, &form, c.Images, c.Url), c.Bytes) << rtl::UTF8Encode(c.Url);
}

// Here numbers and files work but component paths do not, so "/form/logo" gives nothing although
// list items and labels find that picture.
TEST_F(CaptionImageAnswersTest, AComboNamesImageListItemsByNumberAndFiles) {
  const rtl::TBytes item1 = doc.ImageListItemtoBytes(list, 1);
  const struct {
    String Url;
    const vcl::TCustomImageList* Images;
    rtl::TBytes Bytes;
  } cases[] = {
      {u"1", list, item1},
      {u"1", nullptr, {}},
      {u"/form/logo", list, {}},  // no components
      {besideName, list, {'b', 'e', 's', 'i', 'd', 'e'}},
      {u"file://" + absoluteName, nullptr, png},
      {u"http:" + absoluteName, list, {}},
      {u"https:" + absoluteName, list, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtNumberedOrFileImage(&doc, c.Images, c.Url), c.Bytes) << rtl::UTF8Encode(c.Url);
}

}  // namespace
}  // namespace vexo::tests
