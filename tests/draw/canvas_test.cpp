/*
 * Checks the canvas outside of shape drawing: the class objects that name the companion classes,
 * the root matrix of a scene, paging, saving to PDF and registering font files. Behaviour that
 * depends on the class is tested by deriving a class object together with a canvas, or a class
 * object alone, and overriding one operation. The file tests work in a directory of their own,
 * made before and removed after each test, so they can count its entries to find leftovers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "logging_canvas.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

using drawtest::TLogCanvas;
using drawtest::TLogCanvasClass;
namespace fs = std::filesystem;

TEST(DrawCanvas, ClassOperationsOfTheBase) {
  const THtCanvasClass& base = THtCanvas::StaticClass();
  EXPECT_EQ(base.BrushClass(), &THtBrush::StaticClass());
  EXPECT_EQ(base.PenClass(), &THtPen::StaticClass());
  EXPECT_EQ(base.FontClass(), &THtFont::StaticClass());
  EXPECT_EQ(base.ImageClass(), &THtImage::StaticClass());
  EXPECT_EQ(base.MatrixClass(), &THtMatrix::StaticClass());
  EXPECT_EQ(base.PathClass(), &THtPath::StaticClass());
  EXPECT_EQ(base.PageClass(), &THtPage::StaticClass());
  EXPECT_EQ(base.BitmapClass(), &THtBitmap::StaticClass());
  // A class prints through itself unless it overrides this: the base returns the base, and the
  // derived class below returns its own object.
  EXPECT_EQ(base.PrintCanvasClass(), &base);
  EXPECT_EQ(TLogCanvas::StaticClass().PrintCanvasClass(), &TLogCanvas::StaticClass());
  EXPECT_EQ(base.GetFlags(), (THtCanvasFlags{hcfNeedBuffer, hcfCacheTextWidth, hcfScaleCanvasDrawing}));
  EXPECT_FALSE(base.CanSavetoPDF());

  // The font is created directly from its class because GetFont of the base is abstract and
  // raises; MeasureString still needs a font to be called with.
  std::unique_ptr<THtFont> font(THtFont::StaticClass().Create(&base));
  EXPECT_THROW(base.GetFont(u"Arial", 10, {}, 1), rtl::EAbstractError);
  EXPECT_THROW(base.HasFont(u"Arial"), rtl::EAbstractError);
  EXPECT_THROW(base.MeasureString(u"a", *font, 1, 1, 1), rtl::EAbstractError);
  EXPECT_THROW(base.CreateFromCanvas(nullptr), rtl::EAbstractError);
  EXPECT_THROW(THtPath::StaticClass().Create(false), rtl::EAbstractError);
  try {
    base.GetFont(u"Arial", 10, {}, 1);
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Abstract Error");
  }
}

TEST(DrawCanvas, ConstructionUsesTheBackEndsClasses) {
  auto canvas = drawtest::NewLogCanvas();
  ASSERT_NE(canvas->RootMatrix, nullptr);
  // The canvas gets the concrete matrix class, not the THtMatrix that the base class object names.
  EXPECT_EQ(canvas->RootMatrix->ClassType(), &THtCustomMatrix::StaticClass());
  EXPECT_TRUE(canvas->RootMatrix->IsIdentity());
  EXPECT_EQ(canvas->CreateTextObject(u"a", *TLogCanvas::StaticClass().GetFont(u"Arial", 10, {}, 1), {}, 1, 1,
                                     false, false),
            nullptr);
  EXPECT_FALSE(canvas->HasImageMatrix());
  THtColorMatrix cm{};
  cm[3][3] = 0.5f;
  canvas->SetImageColorMatrix(cm);
  // Changing the local matrix after the call would show through if the canvas had stored a pointer
  // to it.
  cm[3][3] = 1;
  ASSERT_TRUE(canvas->HasImageMatrix());
  EXPECT_EQ((*canvas->ImageColorMatrix())[3][3], 0.5f) << "the canvas keeps its own copy";
}

TEST(DrawCanvas, SceneRootMatrix) {
  struct Case {
    const char* name;
    bool update;
    rtl::TRect viewPort;
    float offsetX, offsetY, scale;
    rtl::TPointF in, out;
  };
  // The offset is multiplied by the scale before it is added. In the first case 1 * 2 + 10 * 2 =
  // 22. In the second, the point keeps its 100 because the scale is too near 1, yet the offset
  // still becomes 10 * 1.00005 = 10.0005. A viewport origin is added unscaled: 5 + 10 * 2 + 1 * 2
  // = 27.
  const Case cases[] = {
      {"end scene: (p + offset) * scale", false, {}, 10, 20, 2, {1, 1}, {22, 42}},
      {"scale within 0.0001 of 1 is not applied", false, {}, 10, 0, 1.00005f, {100, 0}, {110.0005f, 0}},
      {"viewport, then offset * scale", true, {5, 7, 100, 100}, 10, 20, 2, {1, 1}, {27, 49}},
      {"viewport at unit scale", true, {5, 7, 100, 100}, 10, 20, 1, {1, 1}, {16, 28}},
  };
  for (const Case& c : cases) {
    auto canvas = drawtest::NewLogCanvas();
    if (c.update) {
      // Dropping the matrix first shows that UpdateRootMatrix builds a new one and does not rely
      // on the one from construction.
      canvas->RootMatrix.reset();
      canvas->UpdateRootMatrix(c.viewPort, c.offsetX, c.offsetY, c.scale);
    } else {
      canvas->BeginScene(c.viewPort, c.viewPort, c.offsetX, c.offsetY, c.scale);
      canvas->EndScene();
    }
    ASSERT_NE(canvas->RootMatrix, nullptr) << c.name;
    const rtl::TPointF p = canvas->RootMatrix->TransformPoint(c.in);
    EXPECT_NEAR(p.X, c.out.X, 1e-4) << c.name;
    EXPECT_NEAR(p.Y, c.out.Y, 1e-4) << c.name;
  }
}

TEST(DrawCanvas, Paging) {
  auto canvas = drawtest::NewLogCanvas();
  // Sizes are in millimetres and turn into pixels by dpi / 25.4: 210 * 96 / 25.4 = 793.7 gives
  // 794, and 297 gives 1122.5 and a little more, so 1123. The call also opens the first page,
  // which is why three NewPage calls end with four pages.
  canvas->BeginPaging(210, 297, 96);
  EXPECT_TRUE(canvas->Paged());
  EXPECT_EQ(canvas->PageWidthPixels(), 794);
  EXPECT_EQ(canvas->PageHeightPixels(), 1123);
  canvas->NewPage(coLandscape);
  canvas->NewPage(coPortrait);
  canvas->NewPage(coDefault);
  struct Expected {
    int32_t number;
    float width, height;
    TCSSOrientation orientation;
  };
  // Number counts from 1 while GetPage counts from 0. Asking for landscape swaps the two sides of
  // portrait paper for that page only.
  const Expected pages[] = {{1, 210, 297, coPortrait},
                            {2, 297, 210, coLandscape},
                            {3, 210, 297, coPortrait},
                            {4, 210, 297, coPortrait}};
  ASSERT_EQ(canvas->PageCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    const THtPage& page = canvas->GetPage(i);
    EXPECT_EQ(page.Number, pages[i].number);
    EXPECT_EQ(page.WidthMM, pages[i].width);
    EXPECT_EQ(page.HeightMM, pages[i].height);
    EXPECT_EQ(page.Orientation, pages[i].orientation);
    EXPECT_EQ(page.DPI, 96);
  }

  // Landscape paper asked for portrait pages.
  canvas->BeginPaging(297, 210, 300);
  // Starting again discards the earlier pages and restarts the numbering at 1. The pixel sizes
  // follow the new paper and dpi.
  EXPECT_EQ(canvas->PageWidthPixels(), 3508);
  EXPECT_EQ(canvas->PageHeightPixels(), 2480);
  canvas->NewPage(coPortrait);
  ASSERT_EQ(canvas->PageCount(), 2);
  EXPECT_EQ(canvas->GetPage(0).Number, 1);
  EXPECT_EQ(canvas->GetPage(0).WidthPx, 3508);
  EXPECT_EQ(canvas->GetPage(1).WidthPx, 2480);
  EXPECT_EQ(canvas->GetPage(1).HeightPx, 3508);

  EXPECT_THROW(canvas->GetPage(2), rtl::ERangeError);
  EXPECT_THROW(canvas->GetPage(-1), rtl::ERangeError);
}

class TPdfCanvasClass : public TLogCanvasClass {
 public:
  using TLogCanvasClass::TLogCanvasClass;
  // SavetoPDF refuses a class that answers false here, as the plain logging canvas shows below.
  bool CanSavetoPDF() const override { return true; }
};

class TPdfCanvas : public TLogCanvas {
  VEXO_CLASS_META(TPdfCanvas, TPdfCanvasClass)

 public:
  using TLogCanvas::TLogCanvas;
  // Writes its eight bytes before it throws, so a failure comes after output has begun. That is
  // the case in which a target written in place would already be damaged.
  void SavetoPDFStream(rtl::TStream& Stream) override {
    Stream.WriteBuffer("%PDF-new", 8);
    if (FailPDF) throw rtl::Exception("writer failed");
  }
  bool FailPDF = false;
};
VEXO_IMPLEMENT_CLASS_OF(TPdfCanvas, TLogCanvas, TPdfCanvasClass)

class DrawCanvasFiles : public testing::Test {
 protected:
  // The process id and the test name keep runs at the same time, and tests after one another, out
  // of each other's files.
  void SetUp() override {
    fDir = fs::temp_directory_path() / ("vexo-draw-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(fDir);
  }
  void TearDown() override { fs::remove_all(fDir); }

  // The stream is a temporary, closed at the end of its statement, so the content is on file
  // before the path is returned. Binary mode keeps the bytes as given.
  String Write(const std::string& name, const std::string& content) const {
    std::ofstream(fDir / name, std::ios::binary) << content;
    return rtl::UTF8Decode((fDir / name).string());
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(fDir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Counts direct entries of the directory, without descending into folders.
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(fDir), {}));
  }

  fs::path fDir;
};

TEST_F(DrawCanvasFiles, SavetoPDF) {
  const String target = Write("out.pdf", "old bytes");

  auto base = drawtest::NewLogCanvas();
  try {
    // The refusal comes before the target is touched, and its message names the class of the
    // object, not the base.
    base->SavetoPDF(target);
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"PDF is not implemented for class TLogCanvas");
  }
  EXPECT_EQ(Read("out.pdf"), "old bytes");

  std::unique_ptr<TPdfCanvas> writer(
      static_cast<TPdfCanvas*>(TPdfCanvas::StaticClass().CreateFromCanvas(nullptr)));
  writer->FailPDF = true;
  EXPECT_THROW(writer->SavetoPDF(target), rtl::Exception);
  EXPECT_EQ(Read("out.pdf"), "old bytes");
  // The old content survives a writer that fails midway, and the single entry is the target
  // itself.
  EXPECT_EQ(Entries(), 1u) << "no temporary is left";

  writer->FailPDF = false;
  writer->SavetoPDF(target);
  EXPECT_EQ(Read("out.pdf"), "%PDF-new");
  EXPECT_EQ(Entries(), 1u);

  // The folder does not exist, so creating the file fails. The message must hold the path the
  // caller passed, not the name of some intermediate file.
  const String unreachable = rtl::UTF8Decode((fDir / "missing" / "x.pdf").string());
  try {
    writer->SavetoPDF(unreachable);
    FAIL();
  } catch (const rtl::EFCreateError& e) {
    EXPECT_NE(e.Message().find(unreachable), String::npos);
  }
}

// Keeps what RegisterCustomFontData receives.
class TFontRegisteringClass : public TLogCanvasClass {
 public:
  using TLogCanvasClass::TLogCanvasClass;
  void RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const override {
    Registered.push_back(rtl::UTF8Encode(FontName) + ":" + std::to_string(FontStream.Size()));
  }
  // Mutable because the overridden operation is const, as class objects are used through const
  // references.
  mutable std::vector<std::string> Registered;
};

TEST_F(DrawCanvasFiles, RegisterCustomFontOpensRegularFilesOnly) {
  // The class object is built by hand with a name, a parent and a factory function; no canvas is
  // created from it.
  const TFontRegisteringClass meta("TFontRegistering", &TLogCanvas::StaticClass(),
                                   &TFontRegisteringClass::Make<TLogCanvas>);
  const String font = Write("face.ttf", "12345");
  // Opening a pipe for reading blocks until a writer appears. A version that opened it before
  // checking the file type would hang here instead of failing.
  ASSERT_EQ(::mkfifo((fDir / "pipe.ttf").c_str(), 0600), 0);
  meta.RegisterCustomFont(u"Face", font);
  meta.RegisterCustomFont(u"Pipe", rtl::UTF8Decode((fDir / "pipe.ttf").string()));
  meta.RegisterCustomFont(u"Missing", rtl::UTF8Decode((fDir / "missing.ttf").string()));
  meta.RegisterCustomFont(u"Folder", rtl::UTF8Decode(fDir.string()));
  // The pipe, the missing file and the folder are skipped without an exception; only the five
  // bytes of the regular file arrive.
  EXPECT_EQ(meta.Registered, (std::vector<std::string>{"Face:5"}));
}

TEST(DrawCanvas, SharedTypes) {
  // The last two arguments are a width and a height, so the right edge is 1 + 3 and the bottom
  // edge 2 + 4.
  EXPECT_EQ(MakeRectF(1, 2, 3, 4), (rtl::TRectF{1, 2, 4, 6}));
  // The numbers differ from one another so that two swapped arguments would be noticed. An opacity
  // of 9 is stored as given, without clamping.
  const THtShadowProps props = CreateShadowProps({1, 2, 3, 4}, 5, true, 6, 7, 8, 0xFF010203, 9, true);
  EXPECT_EQ(props.R, (rtl::TRectF{1, 2, 3, 4}));
  EXPECT_EQ(props.MaxBorderRadius, 5);
  EXPECT_TRUE(props.OneBorderRadius);
  EXPECT_EQ(props.HOffset, 6);
  EXPECT_EQ(props.VOffset, 7);
  EXPECT_EQ(props.Blur, 8);
  EXPECT_EQ(props.Color, 0xFF010203u);
  EXPECT_EQ(props.Opacity, 9);
  EXPECT_TRUE(props.Inset);
}

}  // namespace
}  // namespace vexo
