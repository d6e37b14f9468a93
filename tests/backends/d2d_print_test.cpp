// The Direct2D print canvas: measured as the screen canvas, printed through the GDI print procedure
// into PDF jobs; its pages shown as images drawn from one command list on a
// device context and from the page's display list elsewhere.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "d2d_test_objects.h"
#include "paged_print_canvas.h"
#include "pdf_file.h"
#include "vexo/d2d/support.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/printers.h"
#include "vexo/view.h"
#include "vexo/win/paint.h"
#include "window_fixture.h"

namespace vexo::d2dprint_test {
namespace {

using tests::DX;
using tests::kRed;
using tests::kWhite;
using tests::PagedCanvas;
using tests::PdfFile;
using tests::PdfPageCount;

// Shorthand for the class object under test. Canvases, fonts and brushes for the print side are
// all made through it.
const THtMetaCanvasClass& DXPrint() {
  return THtMetaCanvasDX::StaticClass();
}

// --- The classes -------------------------------------------------------------------------------

TEST(D2DPrintCanvasClass, IsWiredToTheScreenCanvasAndItsPages) {
  const THtCanvasClass& screen = THtCanvasDX::StaticClass();
  EXPECT_EQ(screen.PrintCanvasClass(), &DXPrint());
  EXPECT_EQ(DXPrint().RefCanvas(), &screen);
  EXPECT_EQ(DXPrint().PageClass(), &THtPageDX::StaticClass());
  EXPECT_EQ(DXPrint().FontClass(), screen.FontClass());
  EXPECT_EQ(DXPrint().PathClass(), screen.PathClass());
  EXPECT_FALSE(DXPrint().CanSavetoPDF());
  // The expected set is a copy of the screen's flags less one, so a flag that differs in either
  // direction fails, not just the text layout flag.
  THtCanvasFlags flags = screen.GetFlags();
  flags.Exclude(hcfSupportsTextLayouts);
  EXPECT_EQ(DXPrint().GetFlags(), flags);
  EXPECT_FALSE(DXPrint().GetFlags().Contains(hcfSupportsTextLayouts));
}

// Each class makes its own font from equal arguments, and the widths must agree exactly, with no
// tolerance. The lower bound of 100 keeps two zero widths from passing as equal.
TEST(D2DPrintCanvasClass, MeasuresAsTheScreenCanvas) {
  THtFont* printFont = DXPrint().GetFont(u"Arial", 13, {hfsBold}, 1);
  THtFont* screenFont = THtCanvasDX::StaticClass().GetFont(u"Arial", 13, {hfsBold}, 1);
  const String text = u"Paged for print, measured as on screen";
  const float printed = DXPrint().MeasureString(text, *printFont, 1, 1, -1);
  EXPECT_GT(printed, 100);
  EXPECT_EQ(printed, THtCanvasDX::StaticClass().MeasureString(text, *screenFont, 1, 1, -1));
}

// --- Printing ----------------------------------------------------------------------------------

class D2DPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The printer is shared by the whole program and the handler captures this fixture, so
    // TearDown has to take it off again. Left in place, it would push into a destroyed vector at
    // the next job.
    vcl::Printer().SetOnJob([this](const String&, const rtl::TBytes& Pdf) { Jobs.push_back(Pdf); });
  }
  void TearDown() override { vcl::Printer().SetOnJob(nullptr); }

  // The PDF bytes of each job, copied in the order the jobs arrive.
  std::vector<rtl::TBytes> Jobs;
};

// The count goes in bare, and each run of one orientation is a job of its paper.
TEST_F(D2DPrinting, PagesPrintAsOneJobPerOrientationRunWithTheCountInPlace) {
  if (!tests::HavePdfTools()) GTEST_SKIP() << "poppler-utils and qpdf are not installed";
  // No two neighbours in "plp" share an orientation, so the three pages make three runs, and so
  // three jobs of one page each.
  const std::unique_ptr<THtMetaCanvas> canvas =
      PagedCanvas(DXPrint(), "plp", [](int32_t) { return String(u"p $$|$#"); });
  EXPECT_TRUE(canvas->Print(nullptr, u""));
  // This has to be fatal: the loop indexes the three entries of sizes by job number, and a fourth
  // job would read past them.
  ASSERT_EQ(Jobs.size(), 3u);
  const char* sizes[] = {"595.276 x 841.89 pts", "841.89 x 595.276 pts", "595.276 x 841.89 pts"};
  for (size_t i = 0; i < Jobs.size(); ++i) {
    const PdfFile job(Jobs[i]);
    EXPECT_EQ(PdfPageCount(job.Info()), 1);
    EXPECT_NE(job.Info().find(sizes[i]), std::string::npos) << job.Info();
    // pdftotext reads the narrow word gap of the replayed text as none.
    std::string text = job.Text(1);
    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 may have. Line and page breaks after the text go out with the word gaps.
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    // The 3 is the total of pages, the same in every job. A page's own number would give p1, p2
    // and p3, and a count taken per job would give p1 each time.
    EXPECT_EQ(text, "p3");
  }
}

TEST_F(D2DPrinting, ACancelledDialogPrintsNothing) {
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(DXPrint(), "pp");
  vcl::TPrintDialog dialog;
  // The handler stands in for the user: returning false is a cancelled dialog, and Print must pass
  // that on as false before any job reaches the printer.
  dialog.OnExecute = [](vcl::TPrintDialog&) { return false; };
  EXPECT_FALSE(canvas->Print(&dialog, u""));
  EXPECT_TRUE(Jobs.empty());
}

// --- Page images -------------------------------------------------------------------------------

using D2DPageImages = tests::TFreshDeviceLayer;

TEST_F(D2DPageImages, HaveThePageSizeAtTheAskedResolution) {
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(DXPrint(), "p");
  const struct {
    int32_t DPI;
    int32_t Width;
    // The pixels are the A4 sides rounded to nearest: 210 mm / 25.4 * 96 = 793.7 gives 794, and at
    // 300 DPI 2480.3 gives 2480 while 3507.9 gives 3508. A resolution of 0 counts as 96.
    int32_t Height;
  } cases[] = {{0, 794, 1123}, {96, 794, 1123}, {300, 2480, 3508}};
  for (const auto& c : cases) {
    const rtl::TRefPtr<THtImage> image = canvas->GetPage(0).AsImage(123, c.DPI);
    // A null image fails here too, since the cast of a null pointer is null, so the lines below
    // can dereference it.
    ASSERT_NE(dynamic_cast<THtImageCommands*>(image.Get()), nullptr) << c.DPI;
    EXPECT_EQ(image->Width, c.Width) << c.DPI;
    EXPECT_EQ(image->Height, c.Height) << c.DPI;
    EXPECT_TRUE(image->Loaded());
    EXPECT_TRUE(image->IsMeta()) << "every canvas can replay it";
  }
}

TEST_F(D2DPageImages, WithoutADeviceContextAPageGivesARecordedImage) {
  d2d::SetSupport({.Direct2D11 = false});
  const std::unique_ptr<THtMetaCanvas> canvas = PagedCanvas(DXPrint(), "p");
  THtPageMeta& page = static_cast<THtPageMeta&>(canvas->GetPage(0));
  const rtl::TRefPtr<THtImage> image = page.AsImage(0, 0);
  EXPECT_EQ(dynamic_cast<THtImageCommands*>(image.Get()), nullptr);
  EXPECT_TRUE(image->IsMeta());
  // The image must hand out the page's own display list, not one recorded anew.
  EXPECT_EQ(image->Meta(), page.Meta());
  EXPECT_EQ(image->Width, 794);
}

// A record that counts its replays; it raises on the first when asked to.
class TCountingRec : public THtMetaCanvasRec {
 public:
  // Draw is const, so the count lives outside the record, in the test. Only Draw follows the
  // pointer, so the record may be destroyed after the counter, but must not be replayed then.
  TCountingRec(int* Draws, bool FailFirst) : fDraws(Draws), fFailFirst(FailFirst) {}
  void Draw(THtCanvas&) const override {
    // The count goes up before the throw, so a failed replay is counted as well: the first call
    // leaves 1 and raises, the second leaves 2 and returns.
    if (++*fDraws == 1 && fFailFirst) throw rtl::Exception(u"device failed");
  }

 private:
  int* fDraws;
  bool fFailFirst;
};

// A print canvas of one 20 x 15 pixel page at 96 DPI, red in its top left 10 x 10 pixels.
constexpr float kPageWidthMM = 20 * 25.4f / 96, kPageHeightMM = 15 * 25.4f / 96;
// Built without a target canvas. The fill must come between BeginPaging and EndPaging to land on
// the page, and the caller owns the result.
std::unique_ptr<THtMetaCanvas> RedSquarePage() {
  std::unique_ptr<THtMetaCanvas> canvas(static_cast<THtMetaCanvas*>(DXPrint().CreateFromCanvas(nullptr)));
  canvas->BeginPaging(kPageWidthMM, kPageHeightMM, 96);
  canvas->FillRectangle(*tests::Solid(DXPrint(), kRed), 0, 0, 10, 10);
  canvas->EndPaging();
  return canvas;
}

TEST_F(D2DPageImages, ThePageIsRecordedOnceWhicheverImageAsks) {
  const std::unique_ptr<THtMetaCanvas> canvas = RedSquarePage();
  int draws = 0;
  // Added before any image asks for the list, so the counter is part of whatever gets recorded,
  // and each replay of the page shows in draws.
  static_cast<THtPageMeta&>(canvas->GetPage(0)).Meta()->Add(std::make_unique<TCountingRec>(&draws, false));
  const rtl::TRefPtr<THtImage> a = canvas->GetPage(0).AsImage(0, 96);
  const rtl::TRefPtr<THtImage> b = canvas->GetPage(0).AsImage(0, 300);
  const auto& commands = dynamic_cast<const THtImageCommands&>(*a);
  const rtl::TRefPtr<d2d::TCommandList> list = commands.GetList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->Closed());
  EXPECT_EQ(commands.CommandList(), list);
  EXPECT_EQ(dynamic_cast<const THtImageCommands&>(*b).GetList(), list);
  win::test::TWindowHolder window(win::CreateWindowEx(win::test::WindowAt(0, 0, 60, 40, {})));
  // Each pass makes a new buffer and a new canvas, so the recorded list has to serve canvases that
  // did not exist when it was made.
  for (int i = 0; i < 2; ++i) {
    const win::TWindowBuffer buffer = win::GetDC(window.Get());
    std::unique_ptr<THtCanvas> screen(DX().CreateFromCanvas(buffer.Bitmap));
    screen->BeginScene({0, 0, 60, 40}, {0, 0, 60, 40}, 0, 0, 1);
    screen->DrawImage(*b, {0, 0, 20, 15}, 1);
    screen->EndScene();
  }
  EXPECT_EQ(draws, 1);
}

TEST_F(D2DPageImages, AFailedRecordingRaisesKeepsNothingAndTheNextRecordsTheWholePage) {
  const std::unique_ptr<THtMetaCanvas> canvas = RedSquarePage();
  int draws = 0;
  static_cast<THtPageMeta&>(canvas->GetPage(0)).Meta()->Add(std::make_unique<TCountingRec>(&draws, true));
  // Making the image replays nothing; otherwise the record would raise here, outside the
  // EXPECT_THROW below.
  const rtl::TRefPtr<THtImage> image = canvas->GetPage(0).AsImage(0, 0);
  const auto& commands = dynamic_cast<const THtImageCommands&>(*image);
  EXPECT_THROW(commands.GetList(), rtl::Exception);
  const rtl::TRefPtr<d2d::TCommandList> list = commands.GetList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->Closed());
  // One failed replay and one full one. The third GetList returns the kept list, so the count
  // stays at 2.
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(commands.GetList(), list);
  EXPECT_EQ(draws, 2);
}

TEST_F(D2DPageImages, ADeviceFailureWhileRecordingRaisesAndTheNextCallRecords) {
  const std::unique_ptr<THtMetaCanvas> canvas = RedSquarePage();
  const rtl::TRefPtr<THtImage> image = canvas->GetPage(0).AsImage(0, 0);
  const auto& commands = dynamic_cast<const THtImageCommands&>(*image);
  // Set after the image is made, so it strikes the recording. It is spent by one failure, which
  // lets the next call succeed.
  d2d::InjectFault(d2d::TFaultPoint::CreateDeviceContext, d2d::E_FAIL);
  EXPECT_THROW(commands.GetList(), rtl::EOSError);
  EXPECT_TRUE(commands.GetList());
}

// The image drawn into a box twice its width at (5, 4) of a 60 x 40 white target.
void DrawDoubled(THtCanvas& Canvas, const THtImage& Image) {
  // Without smoothing the doubled edges stay sharp, so single pixels can be compared exactly. The
  // brush comes from the canvas's own class because this runs on Direct2D, GDI+ and GDI alike.
  Canvas.SetSmoothingMode(false);
  Canvas.FillRectangle(*tests::Solid(*Canvas.ClassTypeAs<THtCanvasClass>(), kWhite), 0, 0, 60, 40);
  Canvas.DrawImage(Image, {5, 4, 45, 34}, 1);
}

// The inner block destroys the canvas first and then the buffer, both before the window is
// captured.
std::unique_ptr<gfx::TBitmap32> DrawnInSwapChain(const THtImage& Image) {
  win::test::TWindowHolder window(win::CreateWindowEx(win::test::WindowAt(0, 0, 60, 40, {})));
  {
    const win::TWindowBuffer buffer = win::GetDC(window.Get());
    std::unique_ptr<THtCanvasDX> canvas(static_cast<THtCanvasDX*>(DX().CreateFromCanvas(buffer.Bitmap)));
    canvas->BeginScene({0, 0, 60, 40}, {0, 0, 60, 40}, 0, 0, 1);
    // Makes sure the device-context road is the one tested; a fallback to DC mode would only
    // repeat the DC scene.
    EXPECT_TRUE(canvas->IsDeviceContext);
    DrawDoubled(*canvas, Image);
    canvas->EndScene();
  }
  return win::CaptureWindow(window.Get());
}

// The same drawing on an off-screen 60 x 40 scene of the given canvas class.
std::unique_ptr<gfx::TBitmap32> DrawnInScene(const THtCanvasClass& Class, const THtImage& Image) {
  tests::TScene scene(Class, 60, 40);
  DrawDoubled(*scene.Canvas, Image);
  return scene.End();
}

// The page's red square, doubled, at the box's corner; the rest of the box is the page's own
// (transparent) background.
void ExpectDoubledSquare(const gfx::TBitmap32& Pixels, const char* Where) {
  // The 10 x 10 square doubles to 20 x 20 at (5, 4), covering columns 5 to 24 and rows 4 to 23.
  // The red points are its first and last pixels; the white ones lie just past its right, bottom
  // and left edges.
  EXPECT_EQ(Pixels.Pixel(5, 4), kRed) << Where;
  EXPECT_EQ(Pixels.Pixel(24, 23), kRed) << Where;
  EXPECT_EQ(Pixels.Pixel(25, 10), kWhite) << Where;
  EXPECT_EQ(Pixels.Pixel(10, 24), kWhite) << Where;
  EXPECT_EQ(Pixels.Pixel(4, 4), kWhite) << Where;
}

TEST_F(D2DPageImages, DrawScaledByOneFactorOnEveryCanvas) {
  const std::unique_ptr<THtMetaCanvas> canvas = RedSquarePage();
  const rtl::TRefPtr<THtImage> image = canvas->GetPage(0).AsImage(0, 0);
  // The target box is 40 wide, which is a doubling only if the image is 20 wide.
  ASSERT_EQ(image->Width, 20);
  ExpectDoubledSquare(*DrawnInSwapChain(*image), "swap chain");
  ExpectDoubledSquare(*DrawnInScene(DX(), *image), "DC scene");
  ExpectDoubledSquare(*DrawnInScene(THtCanvasGP::StaticClass(), *image), "GDI+");
  ExpectDoubledSquare(*DrawnInScene(THtCanvasGDI::StaticClass(), *image), "GDI");
}

TEST_F(D2DPageImages, AnImageOutlivesItsPrintCanvasAndStillRecords) {
  std::unique_ptr<THtMetaCanvas> canvas = RedSquarePage();
  const rtl::TRefPtr<THtImage> image = canvas->GetPage(0).AsImage(0, 0);
  // No list has been asked for yet, so the recording happens after the canvas is gone, and the
  // image has to keep the page's content alive by itself.
  canvas.reset();
  ExpectDoubledSquare(*DrawnInSwapChain(*image), "swap chain");
  ExpectDoubledSquare(*DrawnInScene(THtCanvasGP::StaticClass(), *image), "GDI+");
}

}  // namespace
}  // namespace vexo::d2dprint_test
