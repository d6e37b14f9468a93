// The document's images: the order of GetImage's sources, data: URLs, the confined resolver and
// the recorded SVG drawing.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fixtures_dir.h"
#include "image_test_data.h"
#include "pillow_reader.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/image.h"
#include "vexo/view/document/document.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/resources/svg_drawing.h"
#include "vexo/view/resources/virtual_images.h"
#include "vexo/view/surface/images.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

// Which host events are set, what each answers, and how often each was asked.
struct THostFakes {
  // The tables fill these flags by position, first the four Set flags, then the four Answers
  // flags. Flags left out at the end stay false, so moving a field changes the meaning of each
  // table row.
  bool ObjectSet = false, ImageSet = false, UrlSet = false, GlobalUrlSet = false;
  bool ObjectAnswers = false, ImageAnswers = false, UrlAnswers = false, GlobalUrlAnswers = false;
  int Objects = 0, Images = 0, Urls = 0, GlobalUrls = 0;
  // Filled by the bytes and document text handlers only, in the order they are asked.
  std::vector<String> Asked;
};

// Puts the global reader back when the scope ends, also when a failed ASSERT leaves the test
// early. Without it one test's reader would answer in the next.
class GlobalReaderKept {
 public:
  ~GlobalReaderKept() { HtGlobal()->SetOnGetUrl(fSaved); }

 private:
  // Read at construction, so the object must exist before Wire replaces the reader.
  TGetUrlEvent fSaved = HtGlobal()->GetOnGetUrl();
};

// Installs a handler only where its Set flag is true and leaves the others as they are. The
// handlers hold F by reference, so F must live as long as they can be called; the image data is
// copied into them.
void Wire(THtDocument& Doc, THostFakes& F, const rtl::TBytes& Png) {
  // The text readers return a string, so the image bytes are packed into one.
  const String text = HtImageBytesToString(Png);
  if (F.ObjectSet)
    Doc.OnGetImageObject = [&F, &Doc, Png](THtDocument*, const String&, TElement*) -> THtImage* {
      ++F.Objects;
      if (!F.ObjectAnswers) return nullptr;
      // Handed over uncounted: the document owns it from now on.
      const THtClassOf<THtImage>& imageClass = *Doc.CanvasClass()->ImageClass();
      THtImage* image = imageClass.Create();
      image->OnLoaded(Png);
      return image;
    };
  if (F.ImageSet)
    Doc.OnGetImage = [&F, Png](THtDocument*, const String& Url, TElement*) {
      ++F.Images;
      F.Asked.push_back(Url);
      // Empty bytes count as no answer and let the next source be asked.
      return F.ImageAnswers ? Png : rtl::TBytes();
    };
  if (F.UrlSet)
    Doc.OnGetUrl = [&F, text](THtDocument*, const String& Url, TElement*) {
      ++F.Urls;
      F.Asked.push_back(Url);
      return F.UrlAnswers ? text : String();
    };
  // This reader belongs to the whole process and not to the document, so it stays after the
  // document is gone unless the test restores it.
  if (F.GlobalUrlSet)
    HtGlobal()->SetOnGetUrl([&F, text](THtDocument*, const String&, TElement*) {
      ++F.GlobalUrls;
      return F.GlobalUrlAnswers ? text : String();
    });
}

TEST(DocumentImagesTest, SourcesAreAskedInOrderAndAnEmptyAnswerOnce) {
  const rtl::TBytes png = SolidPng(3, 2, 0xFF0000);
  // The counts tell where the search stopped. In "object empty, bytes" the object handler is asked
  // once and returns null, the bytes handler is asked once and answers, and the text readers stay
  // at 0 calls.
  struct TCase {
    const char* Name;
    THostFakes Fakes;
    bool Image;
    int Objects, Images, Urls, GlobalUrls;
  };
  // Set / answers flags in the order object, image, url, global url.
  const TCase cases[] = {
      {"object", {true, true, true, true, true, true, true, true}, true, 1, 0, 0, 0},
      {"object empty, bytes", {true, true, false, false, false, true, false, false}, true, 1, 1, 0, 0},
      {"bytes before text", {false, true, true, false, false, true, true}, true, 0, 1, 0, 0},
      {"no bytes, document text", {false, true, true, true, false, false, true, true}, true, 0, 1, 1, 0},
      {"document text before global", {false, false, true, true, false, false, true, true}, true, 0, 0, 1, 0},
      {"global text", {false, false, false, true, false, false, false, true}, true, 0, 0, 0, 1},
      {"empty text", {false, false, true, false, false, false, false}, false, 0, 0, 1, 0},
      {"no bytes, no reader", {false, true, false, false}, false, 0, 1, 0, 0},
      {"nothing set", {}, false, 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const GlobalReaderKept kept;
    // A copy, because the handlers count in it and the table is constant.
    THostFakes fakes = c.Fakes;
    THtDocument doc;
    Wire(doc, fakes, png);
    THtImage* image = doc.GetImage(u"pic.png", nullptr);
    ASSERT_EQ(image != nullptr, c.Image);
    if (image) {
      EXPECT_EQ(image->State, hisLoaded);
      EXPECT_EQ(image->Width, 3);
      EXPECT_EQ(image->Height, 2);
    }
    // Asked again: the cache answers, also with no image, and nobody is asked twice.
    EXPECT_EQ(doc.GetImage(u"pic.png", nullptr), image);
    // Read after both requests, so a 1 here also proves that the second request did not reach the
    // host.
    EXPECT_EQ(fakes.Objects, c.Objects);
    EXPECT_EQ(fakes.Images, c.Images);
    EXPECT_EQ(fakes.Urls, c.Urls);
    EXPECT_EQ(fakes.GlobalUrls, c.GlobalUrls);
    // With no host at all a failure is not cached.
    EXPECT_EQ(doc.Images().Count(), std::string(c.Name) == "nothing set" ? 0 : 1);
  }
}

TEST(DocumentImagesTest, VirtualSourcesComeBeforeTheHostAndSvgBytesAreDrawn) {
  const rtl::TBytes png = SolidPng(4, 4, 0x00FF00);
  // Registered as "Tile" and "PNG" but asked for as "tile:png", so the lookup must not depend on
  // letter case.
  HtRegisterModuleResource(u"Tile", u"PNG", png);
  // The bytes handler is set and would answer. Its count of 0 below therefore means it was passed
  // over, not that it had nothing to give.
  THostFakes fakes{false, true, false, false, false, true};
  THtDocument doc;
  Wire(doc, fakes, png);
  THtImage* tile = doc.GetImage(u"_resource/tile:png", nullptr);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Width, 4);
  EXPECT_EQ(fakes.Images, 0);

  const std::string svg = "<svg width=\"120\" height=\"80\"></svg>";
  // Replaces the handler set by Wire, so the next request gets SVG text as its bytes.
  doc.OnGetImage = [&svg](THtDocument*, const String&, TElement*) {
    return rtl::TBytes(svg.begin(), svg.end());
  };
  // The extension is in capitals and a query follows it. The image must come out as a recorded
  // drawing and not as pixels.
  THtImage* drawing = doc.GetImage(u"Pictures/Logo.SVG?v=1", nullptr);
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->IsMeta());
  EXPECT_EQ(drawing->State, hisLoaded);
}

TEST(DocumentImagesTest, DataUrls) {
  const rtl::TBytes red = SolidPng(2, 2, 0xFF0000);
  THtDocument doc;
  // RFC 2397's examples: a note is no image; the GIF is 48 x 48.
  EXPECT_EQ(doc.GetImage(u"data:,A%20brief%20note", nullptr), nullptr);
  const String gif =
      u"data:image/gif;base64,R0lGODdhMAAwAPAAAAAAAP///"
      u"ywAAAAAMAAwAAAC8IyPqcvt3wCcDkiLc7C0qwyGHhSWpjQu5yqmCYsa"
      u"pyuvUUlvONmOZtfzgFzByTB10QgxOR0TqBQejhRNzOfkVJ+5YiUqrXF5Y5lKh/DeuNcP5yLWGsEbtLiOSpa/"
      u"TPg7JpJHxyendzWTBfX0cxOn"
      u"KPjgBzi4diinWGdkF8kjdfnycQZXZeYGejmJlZeGl9i2icVqaNVailT6F5iJ90m6mvuTS4OK05M0vDk0Q4XUtwvKOzrcd3iq9uisF"
      u"81M1OIc"
      u"R7lEewwcLp7tuNNkM3uNna3F2JQFo97Vriy/Xl4/f1cf5VWzXyym7PHhhx4dbgYKAAA7";
  THtImage* rfc = doc.GetImage(gif, nullptr);
  ASSERT_NE(rfc, nullptr);
  EXPECT_EQ(rfc->Width, 48);
  EXPECT_EQ(rfc->State, hisLoaded);

  // Two elements with one long URL share its image; another media type of the same payload too.
  THtImage* shared = doc.GetImage(DataUrl(red), nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(doc.GetImage(DataUrl(red), nullptr), shared);
  // This URL names no media type, yet it gives the same image object, so the cache goes by the
  // payload.
  EXPECT_EQ(doc.GetImage(u"data:;base64," + Base64EncodeBytes(red), nullptr), shared);

  // Payloads alike in their first hundred characters are different images.
  const rtl::TBytes text = PngChunk("tEXt", rtl::TBytes(120, 'a'));
  const String redUrl = DataUrl(WithChunkAfterHeader(SolidPng(2, 2, 0xFF0000), text));
  const String blueUrl = DataUrl(WithChunkAfterHeader(SolidPng(2, 2, 0x0000FF), text));
  // Checks the premise first: if the beginnings were not alike, different images would prove
  // nothing.
  ASSERT_EQ(redUrl.substr(0, 130), blueUrl.substr(0, 130));
  THtImage* redImage = doc.GetImage(redUrl, nullptr);
  THtImage* blueImage = doc.GetImage(blueUrl, nullptr);
  ASSERT_NE(redImage, nullptr);
  ASSERT_NE(blueImage, nullptr);
  EXPECT_NE(redImage, blueImage);

  // A header claiming 100000 x 100000 pixels allocates nothing and shows no image.
  EXPECT_EQ(doc.GetImage(DataUrl(ClaimingSize(red, 100000, 100000)), nullptr), nullptr);
  // The same edit of the header with the true size still loads, so the refusal above comes from
  // the claimed size and not from the edit.
  EXPECT_NE(doc.GetImage(DataUrl(ClaimingSize(red, 2, 2)), nullptr), nullptr);

  // A payload beyond the cap is no image, and is remembered as none.
  const int32_t before = doc.Images().Count();
  // 32 << 20 is 33554432, and one character more puts the payload just over the cap.
  const String huge = u"data:image/png;base64," + String((size_t{32} << 20) + 1, u'A');
  EXPECT_EQ(doc.GetImage(huge, nullptr), nullptr);
  EXPECT_EQ(doc.GetImage(huge, nullptr), nullptr);
  // Two requests add one entry: the failure is stored under its key and found again the second
  // time.
  EXPECT_EQ(doc.Images().Count(), before + 1);
}

// site/ holds a page and its images; a secret image lies outside it.
class ImageResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name make the directory this test's own, so tests that run at the same
    // time do not delete each other's files.
    Top = fs::temp_directory_path() / ("vexo-images-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(Top);
    fs::create_directories(Top / "site");
    Png = SolidPng(5, 3, 0x123456);
    Write(Top / "site" / "pic.png", Png);
    // The same picture as the one inside site/, so a refusal can only come from where the file
    // lies.
    Write(Top / "secret.png", Png);
    fs::copy_file(fs::path(vexo::tests::FixturesDir()) / "gfx" / "ico-png.ico", Top / "site" / "icon.ico");
  }
  void TearDown() override { fs::remove_all(Top); }

  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // function returns.
  static void Write(const fs::path& Path, const rtl::TBytes& Bytes) {
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
  }
  // A file that cannot be opened gives empty bytes.
  static rtl::TBytes Read(const fs::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return rtl::TBytes(std::istreambuf_iterator<char>(in), {});
  }
  static String U(const fs::path& Path) { return rtl::UTF8Decode(Path.string()); }

  fs::path Top;
  rtl::TBytes Png;
};

TEST_F(ImageResolverTest, LocalImagesOnlyFromTheDocumentsOrigin) {
  // Four kinds of origin: a page file, a root directory with no page, no origin at all and a
  // remote page. The first two may read pic.png; the last two may not, although the file exists.
  THtDocument local;
  local.SetCurrentFile(U(Top / "site" / "page.html"));
  THtDocument rooted;
  rooted.SetLocalFileRoot(U(Top / "site"));
  THtDocument stringDoc;
  THtDocument remote;
  remote.SetCurrentFile(u"https://example.com/page.html");
  struct TCase {
    THtDocument* Doc;
    String Url;
    bool Found;
  };
  const TCase cases[] = {
      {&local, u"pic.png", true},
      {&local, U(Top / "site" / "pic.png"), true},
      {&local, u"file://" + U(Top / "site" / "pic.png"), true},
      {&local, u"../secret.png", false},
      {&rooted, u"pic.png", true},
      {&stringDoc, u"pic.png", false},
      {&stringDoc, U(Top / "site" / "pic.png"), false},
      {&remote, u"pic.png", false},
      {&local, u"missing.png", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Url));
    THtImage* image = c.Doc->GetImage(c.Url, nullptr);
    EXPECT_EQ(image != nullptr, c.Found);
    if (image) {
      EXPECT_EQ(image->Width, 5);
    }
  }
  // Icons are read as bytes, never as text, which would take a second byte 0 for UTF-16.
  const THtImage* icon = local.GetImage(u"icon.ico", nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_GT(icon->Width, 0);
}

TEST_F(ImageResolverTest, RemoteUrlsAreTheHostsAndOpenNoConnection) {
  // Non-blocking, so accept returns -1 at once when nobody has connected instead of waiting.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0, which lets the system choose a free one; getsockname then reads it back for
  // the URL.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Listening starts before the document is asked, so a connection attempt would succeed and wait
  // in the queue for accept to find.
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const String url =
      u"http://127.0.0.1:" + rtl::UTF8Decode(std::to_string(ntohs(address.sin_port))) + u"/pic.png";

  THtDocument doc;
  doc.SetCurrentFile(U(Top / "site" / "page.html"));
  EXPECT_EQ(doc.GetImage(url, nullptr), nullptr);
  EXPECT_EQ(doc.GetURL(url, nullptr), u"");
  // A negative result means the queue is empty: neither GetImage nor GetURL has connected.
  EXPECT_LT(::accept(listener, nullptr, nullptr), 0);

  // The bytes handler is set but answers with nothing, and the text handler answers.
  THostFakes fakes{false, true, true, false, false, false, true};
  Wire(doc, fakes, Png);
  doc.GetImage(url, nullptr);
  // The same URL comes twice, once from each handler. The earlier failure did not get in the way,
  // because without a host it is not cached.
  EXPECT_EQ(fakes.Asked, (std::vector<String>{url, url}));
  EXPECT_LT(::accept(listener, nullptr, nullptr), 0);
  ::close(listener);
}

TEST_F(ImageResolverTest, BitmapFilesAreWrittenAgainAtTwentyFourBits) {
  const fs::path source = fs::path(vexo::tests::FixturesDir()) / "gfx" / "bmp-zero-alpha-32.bmp";
  // The file does not exist yet, so the first call must return empty bytes. The copy's capital
  // extension must still be taken as a bitmap.
  const rtl::TBytes bytes = THtDocument::ImageFiletoBytes(U(Top / "copy.BMP"));
  EXPECT_TRUE(bytes.empty());
  fs::copy_file(source, Top / "copy.BMP");
  const rtl::TBytes converted = THtDocument::ImageFiletoBytes(U(Top / "copy.BMP"));
  ASSERT_GT(converted.size(), 30u);
  // Offset 28 is the 14 byte file header plus 14 bytes into the info header, where the low byte of
  // the bit count stands.
  EXPECT_EQ(converted[28], 24);  // bits per pixel
  // An independent reader decodes both files, so the pixels are compared and not the bytes, which
  // differ in depth.
  const auto original = PillowRgbaHex(Read(source), ".bmp");
  const auto written = PillowRgbaHex(converted, ".bmp");
  if (!original) GTEST_SKIP() << "Pillow is not installed";
  EXPECT_EQ(written, original);
  // Other files come as they are; text keeps one byte per code unit.
  EXPECT_EQ(THtDocument::ImageFiletoBytes(U(Top / "site" / "icon.ico")), Read(Top / "site" / "icon.ico"));
  // Going to a string and back must give the file's bytes unchanged, so no code unit may lose or
  // gain a byte.
  EXPECT_EQ(HtStringToImageBytes(THtDocument::ImageFiletoString(U(Top / "site" / "icon.ico"))),
            Read(Top / "site" / "icon.ico"));
  EXPECT_TRUE(THtDocument::ImageFiletoBytes(u"").empty());
}

TEST(SvgDrawingTest, TheRecordingTakesTheContentSize) {
  const std::string svg = "<svg width=\"120\" height=\"80\"></svg>";
  // Starts from an image without any bytes, so size and loaded state below come from the drawing
  // call alone.
  const rtl::TRefPtr<THtImage> image = THtImage::StaticClass().Create(rtl::TBytes());
  HtDrawSvgImage(*image, rtl::TBytes(svg.begin(), svg.end()));
  EXPECT_TRUE(image->IsMeta());
  EXPECT_TRUE(image->Loaded());
  ASSERT_TRUE(image->Meta());
  EXPECT_EQ(image->Width, 120);
  EXPECT_EQ(image->Height, 80);
  // librsvg reads the same text at the same size.
  if (std::system("command -v rsvg-convert > /dev/null") != 0)
    GTEST_SKIP() << "rsvg-convert is not installed";
  const fs::path base = fs::temp_directory_path() / ("vexo-svg-" + std::to_string(::getpid()));
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the converter reads it.
  std::ofstream(base.string() + ".svg") << svg;
  const std::string command = "rsvg-convert -o '" + base.string() + ".png' '" + base.string() + ".svg'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream png(base.string() + ".png", std::ios::binary);
  const rtl::TBytes header(std::istreambuf_iterator<char>(png), {});
  fs::remove(base.string() + ".svg");
  fs::remove(base.string() + ".png");
  ASSERT_GT(header.size(), 24u);
  // PNG stores its numbers with the highest byte first: 0, 0, 0, 120 reads as 120. Width stands at
  // 16, after 8 bytes of signature and 8 of chunk length and type, and height at 20. The size
  // check above keeps both reads inside the data.
  const auto side = [&header](size_t at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  // One pixel of difference is allowed for rounding between the two renderers.
  EXPECT_NEAR(image->Width, side(16), 1);
  EXPECT_NEAR(image->Height, side(20), 1);
}

TEST(SvgDrawingTest, SvgLookingBytes) {
  const std::string svg = "<svg width=\"120\" height=\"80\"></svg>";
  EXPECT_TRUE(HtLooksLikeSvg(rtl::TBytes(svg.begin(), svg.end())));
  // The tag alone, five bytes with no attributes and no end tag, is not taken for a drawing.
  EXPECT_FALSE(HtLooksLikeSvg(rtl::TBytes{'<', 's', 'v', 'g', '>'}));
}

}  // namespace
}  // namespace vexo::tests
