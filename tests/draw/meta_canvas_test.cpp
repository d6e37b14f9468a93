// The recording canvas: what it records, paging and export, and replay on the back-end that
// recorded and on another one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "twin_backends.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/meta_image_recs.h"
#include "vexo/style/draw/meta_shape_recs.h"
#include "vexo/style/draw/meta_state_recs.h"
#include "vexo/style/draw/meta_text_rec.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/style/draw/paged_exporter.h"

namespace vexo::meta_canvas_test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using twintest::Lines;
using twintest::TCanvasA;
using twintest::TCanvasB;
using twintest::TDefaultCanvasGuard;

// The null argument means that there is no canvas to start from. The new canvas takes its matrix
// class from the default back-end, so a TDefaultCanvasGuard has to be in place first, as it is in
// each test here.
std::unique_ptr<THtMetaCanvas> NewMetaCanvas() {
  return std::unique_ptr<THtMetaCanvas>(
      static_cast<THtMetaCanvas*>(THtMetaCanvas::StaticClass().CreateFromCanvas(nullptr)));
}

const THtCanvasClass& ClassOf(const THtCanvas& Canvas) {
  // Answers the class of the actual object. On a recording canvas that is the meta class, whose
  // brushes, pens, paths and fonts come from the reference back-end, so DrawScene can run
  // unchanged on a recorder and on a real canvas.
  return *Canvas.ClassTypeAs<THtCanvasClass>();
}

rtl::TBytes BytesOf(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

// A recorded image of 10 x 10 that fills its box in red.
rtl::TRefPtr<THtImage> RecordedSquare() {
  auto Recorder = NewMetaCanvas();
  const std::unique_ptr<THtBrush> Red(ClassOf(*Recorder).BrushClass()->Create(0xFFFF0000));
  Recorder->FillRectangle(*Red, 0, 0, 10, 10);
  // Created from no bytes: what the image shows comes from the recorded list set below. Its size
  // has no data to come from either and is set by hand.
  rtl::TRefPtr<THtImage> Image = THtImage::StaticClass().Create(rtl::TBytes{});
  Image->FIsMeta = true;
  Image->Width = 10;
  Image->Height = 10;
  // The list is reference counted, so the image keeps it after Recorder goes at the end of this
  // function.
  Image->SetMeta(Recorder->Meta());
  return Image;
}

// A background placed at 25% of a box 80 pixels wide and 10 pixels down, drawn once.
struct TPlacedBackground {
  TPlacedBackground() {
    Background.BgRepeat = brNoRepeat;
    Background.PositionX.SetValue(25);
    Background.PositionX.SetMUnit(muPercent);
    // The background holds a plain pointer to the width, and 25% is worked out from what it points
    // at: 80 gives a position of 20. The float must stay alive for as long as this live background
    // is used.
    Background.PositionX.Parent = BoxWidth.get();
    Background.PositionY.SetValue(10);
  }
  // Kept on the heap so that a test can change the width and later free it together with the
  // element, which shows whether a record still depends on it.
  std::unique_ptr<float> BoxWidth = std::make_unique<float>(80);
  TElementBackground Background;
};

// Every kind of call, with objects of the canvas's own classes.
void DrawScene(THtCanvas& C, const THtImage& Image, const THtImage& Recorded) {
  // The companion objects are all created from the canvas's own class, because a back-end accepts
  // only its own kinds of pen, brush and path.
  const THtCanvasClass& K = ClassOf(C);
  C.SaveState();
  C.IntersectClip(rtl::TRectF{1, 2, 30, 40});
  const std::unique_ptr<THtPath> Clip(K.PathClass()->Create(true));
  Clip->MoveTo(0, 0);
  Clip->LineTo(20, 0);
  Clip->LineTo(20, 20);
  Clip->CloseFigure();
  C.IntersectClip(*Clip);
  // The one call of the scene that a recorder does not keep. It stays in so that the direct log
  // and the replayed log differ in a known way.
  C.SetClip({0, 0, 5, 5});
  C.TranslateTransform(5, 6);
  C.ScaleTransform(2, 3);
  C.RotateTransform(90);

  const std::unique_ptr<THtBrush> Gradient(K.BrushClass()->CreateGradient({0, 0, 10, 10}, 0, 0, 45));
  Gradient->SetGradientColors({0, 0.5f, 1}, {0xFF000000, 0xFF00FF00, 0xFFFFFFFF});
  const std::unique_ptr<THtPath> Shape(K.PathClass()->Create(false));
  Shape->MoveTo(1, 1);
  Shape->AddArc(0, 0, 10, 10, 0, 90, 1);
  C.FillPath(*Gradient, *Shape);
  const std::unique_ptr<THtPen> Dashed(K.PenClass()->Create(0xFF0000FF, 2));
  // Dashes and the round join get lost when the list is played on another back-end, so the pen
  // carries both to make that loss visible.
  Dashed->SetDashes({4, 2});
  Dashed->SetLineJoin(ljRound);
  C.DrawPath(*Dashed, *Shape);

  const std::unique_ptr<THtBrush> Solid(K.BrushClass()->Create(0xFF112233));
  C.FillEllipse(*Solid, 1, 2, 3, 4);
  C.DrawEllipse(*Dashed, 5, 6, 7, 8);
  C.FillRectangle(*Solid, 1, 1, 9, 9);
  C.DrawRectangle(*Dashed, 2, 2, 8, 8);
  C.FillRoundRect(*Solid, {0, 0, 20, 10}, 3, 2);
  C.RoundRect(*Dashed, {1, 1, 21, 11}, 4, 4);
  C.DrawLine(*Dashed, 0, 0, 10, 10);

  C.DrawImage(Image, {0, 0, 8, 4}, 0.5f);
  C.DrawImage(Recorded, {10, 10, 20, 20}, 1);
  // A local that is gone when DrawScene returns, while the recorded list is played later. The
  // record must have settled the position by then and cannot refer back to this object.
  TPlacedBackground Placed;
  C.FillImage({0, 0, 80, 40}, Image, 0, 0, Placed.Background, 1, 0);

  // The font is only borrowed from the class, unlike the brushes, pens and paths above, which the
  // scene owns and frees.
  THtFont& Font = *K.GetFont(u"Liberation Sans", 16, THtFontStyles{hfsBold}, 1);
  Font.SetColor(0xFF102030, 1, 0xFF405060);
  C.DrawString(u"Hello", {0, 0, 50, 20}, Font, 1, -1, false, true);
  C.DrawTextShadow(u"Shade", {0, 20, 50, 40}, Font, true, false, 1, 1, 0, 0x80000000);
  C.DrawLink({0, 0, 10, 10}, u"#top", true);
  C.DrawShadow(*Shape, CreateShadowProps({0, 0, 10, 10}, 2, true, 3, 4, 5, 0xFF000000, 255, false));
  C.DrawCheck({0, 0, 12, 12}, true, false, false, false);
  C.RestoreState();
}

// Takes the log by value, so the caller's own log stays whole. A line goes when it begins with
// Prefix; finding the prefix further inside a line is not enough.
std::vector<std::string> Without(std::vector<std::string> Log, const std::string& Prefix) {
  Log.erase(std::remove_if(Log.begin(), Log.end(),
                           [&](const std::string& Line) { return Line.rfind(Prefix, 0) == 0; }),
            Log.end());
  return Log;
}

// Records DrawScene with back-end A as the reference.
struct TRecordedScene {
  TRecordedScene() {
    Image = TCanvasA::StaticClass().ImageClass()->Create(BytesOf("PNG-A"));
    Recorded = RecordedSquare();
    auto Recorder = NewMetaCanvas();
    // With scale 1 and no offset this records no matrix, but it does create the list, so the
    // replayed log starts directly with the scene.
    Recorder->BeginScene({0, 0, 100, 100}, {0, 0, 100, 100}, 0, 0, 1);
    DrawScene(*Recorder, *Image, *Recorded);
    // The recorder is destroyed at the end of this constructor; the counted reference keeps the
    // list alive for the test.
    List = Recorder->Meta();
  }
  // Declared first on purpose: the default canvas class has to be set before the constructor body
  // creates images and recorders, and it is put back only after the members below have been
  // released.
  TDefaultCanvasGuard Guard{&TCanvasA::StaticClass()};
  rtl::TRefPtr<THtImage> Image;
  rtl::TRefPtr<THtImage> Recorded;
  rtl::TRefPtr<THtMetaList> List;
};

TEST(DrawMetaCanvasReplay, SameBackEndDrawsWhatWasDrawnDirectly) {
  TRecordedScene Scene;
  auto Direct = twintest::NewTwinCanvas<0>();
  DrawScene(*Direct, *Scene.Image, *Scene.Recorded);
  auto Replay = twintest::NewTwinCanvas<0>();
  Scene.List->Play(*Replay);
  // SetClip is not recorded; everything else comes back as it was drawn.
  EXPECT_EQ(Lines(Replay->Log), Lines(Without(Direct->Log, "SetClip")));
  // Makes sure that the filter above had something to remove. Otherwise a SetClip that was never
  // drawn would go unnoticed.
  EXPECT_THAT(Direct->Log, Contains(HasSubstr("SetClip")));
}

TEST(DrawMetaCanvasReplay, AnotherBackEndGetsItsOwnClassesWithTheKeptLosses) {
  TRecordedScene Scene;
  auto B = twintest::NewTwinCanvas<1>();
  Scene.List->Play(*B);  // a companion of A's class fails the test inside B
  const std::vector<std::string>& Log = B->Log;
  // Pens keep colour and width only; brushes keep kind, geometry and stops.
  EXPECT_THAT(Log, Contains(HasSubstr("DrawPath FF0000FF 2 style 0 join 0 | shape; M")));
  EXPECT_THAT(Log,
              Contains(HasSubstr("FillPath 00000000 kind 1 rect 0 0 10 10 angle 45 0:FF000000 0.5:FF00FF00 "
                                 "1:FFFFFFFF | shape; M 1 1")));
  // The pen was dashed with a round join; on the other back-end it arrives with style 0 and join
  // 0, while colour and width survive.
  EXPECT_THAT(Log, Contains("DrawEllipse FF0000FF 2 style 0 join 0 | 5 6 7 8"));
  EXPECT_THAT(Log, Contains("FillRoundRect FF112233 kind 0 | 0 0 20 10 3 2"));
  EXPECT_THAT(Log, Contains("DrawRectangle FF0000FF 2 style 0 join 0 | 2 2 8 8"));
  EXPECT_THAT(Log, Contains(HasSubstr("IntersectClip clip; M 0 0; L 20 0; L 20 20; Z")));
  // Matrices, images decoded again from their data, recorded images and fonts by name.
  EXPECT_THAT(Log, Contains("MatrixTransform add 2 0 0 3 0 0"));
  EXPECT_THAT(Log, Contains("DrawImage PNG-A 0 0 8 4 0.5"));
  EXPECT_THAT(Log, Contains("DrawImage recorded 10 10 20 20 1"));
  // Comes from inside the recorded image. Drawing it plays its own list, and this is the red
  // square of RecordedSquare in that list's own coordinates.
  EXPECT_THAT(Log, Contains("FillRectangle FFFF0000 kind 0 | 0 0 10 10"));
  // The single background tile: 25% of 80 is 20 across and 10 down, and the image is 8 by 4, which
  // gives the box 20 10 28 14.
  EXPECT_THAT(Log, Contains("DrawImage PNG-A 20 10 28 14 1"));
  EXPECT_THAT(Log,
              Contains("DrawString Hello 0 0 50 20 font Liberation Sans 16 FF102030 FF405060 1 ellipsis"));
  EXPECT_THAT(Log, Contains(HasSubstr("DrawShadow shape; M 1 1")));
  EXPECT_THAT(Log, Contains("DrawLink 0 0 10 10 #top anchor"));
}

TEST(DrawMetaCanvasReplay, ObjectsWithoutPathDataOrImageData) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Recorder = NewMetaCanvas();
  const THtCanvasClass& K = ClassOf(*Recorder);
  std::unique_ptr<THtPath> Opaque(K.PathClass()->Create(true));
  // Has to come before the path is built. Without the inner custom path, the points drawn next
  // exist only in the form of back-end A, which B cannot read.
  static_cast<twintest::TTwinPath<0>&>(*Opaque).DropCustomPath();
  Opaque->MoveTo(2, 3);
  Opaque->LineTo(12, 13);
  const std::unique_ptr<THtBrush> Brush(K.BrushClass()->Create(0xFF00FF00));
  const std::unique_ptr<THtBrush> Radial(
      K.BrushClass()->CreateRadialGradient(1, 2, 3, 4, 5, 6, 7, K.MatrixClass()->CreateScaled(2, 2)));
  Radial->SetGradientColors({0, 1}, {0xFF000000, 0xFFFFFFFF});
  // An image without bytes cannot be decoded again for another back-end; only the one that
  // recorded it can use the object itself.
  const rtl::TRefPtr<THtImage> NoData = K.ImageClass()->Create(rtl::TBytes{});
  NoData->Width = 5;
  Recorder->IntersectClip(*Opaque);
  Recorder->FillPath(*Brush, *Opaque);
  Recorder->FillEllipse(*Radial, 0, 0, 4, 4);
  Recorder->DrawImage(*NoData, {0, 0, 5, 5}, 1);
  Recorder->DrawShadow(*Opaque, CreateShadowProps({0, 0, 4, 4}, 0, false, 1, 1, 2, 0xFF000000, 255, false));

  // On B: the clip keeps its box, the path and the image are dropped, the radial brush loses its
  // matrix but keeps its stops, and the shadow has no outline left.
  auto B = twintest::NewTwinCanvas<1>();
  Recorder->Meta()->Play(*B);
  // The clip falls back to the box of its two points, (2, 3) to (12, 13). The log puts no blank
  // between the shadow's rectangle and the values 1 1 2 after it, so the 4 and the 1 read as 41.
  EXPECT_EQ(Lines(B->Log),
            "IntersectClip 2 3 12 13\n"
            "FillEllipse 00000000 kind 2 radial 1 2 3 4 5 6 7 no matrix 0:FF000000 1:FFFFFFFF | 0 0 4 4\n"
            "DrawShadow shape; End | 0 0 4 41 1 2 FF000000\n");

  // On A, the back-end that recorded them, all of it is drawn, the shadow with its own outline.
  auto A = twintest::NewTwinCanvas<0>();
  Recorder->Meta()->Play(*A);
  EXPECT_EQ(Lines(A->Log),
            "IntersectClip clip; M 2 3; L 12 13\n"
            "FillPath FF00FF00 kind 0 | clip; M 2 3; L 12 13\n"
            "FillEllipse 00000000 kind 2 radial 1 2 3 4 5 6 7 matrix 0:FF000000 1:FFFFFFFF | 0 0 4 4\n"
            "DrawImage (no data) 0 0 5 5 1\n"
            "DrawShadow clip; M 2 3; L 12 13 | 0 0 4 41 1 2 FF000000\n");
}

TEST(DrawMetaCanvasReplay, ARaisingRecordStopsThePlayAfterTheEarlierOnes) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Recorder = NewMetaCanvas();
  const std::unique_ptr<THtBrush> Brush(ClassOf(*Recorder).BrushClass()->Create(0xFF000000));
  Recorder->SaveState();
  Recorder->FillRectangle(*Brush, 0, 0, 1, 1);
  Recorder->RestoreState();
  auto B = twintest::NewTwinCanvas<1>();
  B->FailFill = true;  // the brush rebuilt for B is freed on the way out (the sanitizer run checks)
  EXPECT_THROW(Recorder->Meta()->Play(*B), rtl::Exception);
  // The failing fill is logged before it raises, and the recorded RestoreState is never reached.
  // Play does not balance the SaveState on its way out, so whoever catches the exception finds the
  // canvas one saved state deeper.
  EXPECT_EQ(Lines(B->Log), "SaveState\nFillRectangle FF000000 kind 0 | 0 0 1 1\n");
}

TEST(DrawMetaCanvasReplay, MatricesSetRatherThanAddedReplayAdded) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Recorder = NewMetaCanvas();
  const std::unique_ptr<THtMatrix> M(ClassOf(*Recorder).MatrixClass()->Create(1, 0, 0, 1, 7, 8));
  // The false asks for the matrix to be set instead of added. The record does not carry that
  // difference, and the replay logs "add" with the same six values.
  Recorder->MatrixTransform(*M, false);
  auto A = twintest::NewTwinCanvas<0>();
  Recorder->Meta()->Play(*A);
  EXPECT_EQ(Lines(A->Log), "MatrixTransform add 1 0 0 1 7 8\n");
}

// Recording

TEST(DrawMetaCanvasClass, TheReferenceBackEndIsReadAtEveryCall) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  const THtMetaCanvasClass& Meta = THtMetaCanvas::StaticClass();
  auto Canvas = NewMetaCanvas();
  // No list exists until something is recorded, so code that reads Meta() has to allow for null.
  EXPECT_EQ(Canvas->Meta().Get(), nullptr);
  EXPECT_EQ(Canvas->RootMatrix->ClassType(), &twintest::TTwinMatrix<0>::StaticClass());
  EXPECT_EQ(Meta.PageClass(), &THtPageMeta::StaticClass());
  EXPECT_EQ(Meta.GetFlags(), THtCanvasFlags{hcfCacheTextWidth});
  THtFont& FontA = *Meta.GetFont(u"Liberation Sans", 12, {}, 1);
  // The two back-ends give different answers for the same call, 3 from A and 6 from B, so the
  // number tells which of them did the measuring.
  EXPECT_EQ(Meta.MeasureString(u"abcd", FontA, 1, 2, -1), 3);

  {
    // The guard is nested, so A is the default again after the block. Meta is the same object
    // throughout; only the global default changes under it.
    TDefaultCanvasGuard ToB(&TCanvasB::StaticClass());
    EXPECT_EQ(Meta.FontClass(), &twintest::TTwinFont<1>::StaticClass());
    THtFont& FontB = *Meta.GetFont(u"Liberation Sans", 12, {}, 1);
    EXPECT_EQ(Meta.MeasureString(u"abcd", FontB, 1, 2, -1), 6);
    // The FMX default, when set, comes first.
    HtFMXDefaultCanvasClass = &TCanvasA::StaticClass();
    EXPECT_EQ(Meta.RefCanvas(), &TCanvasA::StaticClass());
  }

  TDefaultCanvasGuard None(nullptr);
  try {
    // The class and the canvas already exist, and the call still fails: the reference is looked up
    // at the time of the call and not remembered from creation.
    Meta.FontClass();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"No default canvas class is set");
  }
  EXPECT_THROW(Canvas->Print(nullptr, u"title"), rtl::EAbstractError);
}

TEST(DrawMetaCanvasRecording, UnrecordedCallsLeaveNoListAndTheFirstRecordMakesOne) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Canvas = NewMetaCanvas();
  const THtCanvasClass& K = ClassOf(*Canvas);
  THtFont& Font = *K.GetFont(u"Liberation Sans", 12, {}, 1);
  // None of the calls from here to CreateTextObject reaches the list. They have no counterpart in
  // a recording, and CreateTextObject answers null, so callers need another way to draw their
  // text.
  Canvas->SetClip({0, 0, 1, 1});
  Canvas->SetSmoothingMode(true);
  Canvas->SetCompositingMode(false);
  Canvas->BlurRect({0, 0, 1, 1}, nullptr, 2);
  Canvas->CopyRect({0, 0, 1, 1}, {1, 1, 2, 2});
  Canvas->CachedDraw(nullptr, {0, 0, 1, 1}, 0, 0, 0, 1);
  EXPECT_EQ(Canvas->CreateTextObject(u"x", Font, {0, 0, 1, 1}, 1, -1, false, false), nullptr);
  EXPECT_EQ(Canvas->Meta().Get(), nullptr);

  Canvas->TranslateTransform(0, 0);  // no offset: nothing to record
  EXPECT_EQ(Canvas->Meta().Get(), nullptr);
  Canvas->RotateTransform(30);
  ASSERT_TRUE(Canvas->Meta());
  ASSERT_EQ(Canvas->Meta()->Count(), 1);
  EXPECT_EQ(Canvas->Meta()->GetRec(0).ClassType(), &THtMetaMatrixRec::StaticClass());

  // A list taken from the canvas stays with whoever took it.
  const rtl::TRefPtr<THtMetaList> Taken = Canvas->Meta();
  // Only the canvas's own reference goes here; the list is freed with its last holder.
  Canvas.reset();
  EXPECT_EQ(Taken->Count(), 1);
}

TEST(DrawMetaCanvasRecording, DrawStringRecordsTheCopiedCharacters) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  struct TCase {
    const char16_t* Text;
    int32_t First;
    int32_t Length;
    float Opacity;
    uint32_t Color;
    const char* Recorded;  // null: nothing recorded
  };
  // First counts from 1, and a Length of -1 means up to the end. A length past the end is cut
  // ("lo"), a First of 0 acts like 1, and a First beyond the text records nothing. Zero length,
  // zero opacity and a colour with zero alpha record nothing either. No-break spaces are kept as
  // plain spaces.
  const TCase Cases[] = {
      {u"Hello world", 7, -1, 1, 0xFF000000, "world"},
      {u"Hello world", 1, 5, 1, 0xFF000000, "Hello"},
      {u"Hello", 3, 0, 1, 0xFF000000, nullptr},
      {u"Hello", 1, -1, 0, 0xFF000000, nullptr},
      {u"Hello", 1, -1, 1, 0x00FFFFFF, nullptr},
      {u"Hello", 4, 10, 1, 0xFF000000, "lo"},
      {u"Hello", 0, 2, 1, 0xFF000000, "He"},
      {u"Hello", 9, -1, 1, 0xFF000000, nullptr},
      {u"a\u00A0b\u00A0", 1, -1, 0.5f, 0x80000000, "a b "},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(rtl::UTF8Encode(Case.Text) + " " + std::to_string(Case.First) + " " +
                 std::to_string(Case.Length));
    auto Canvas = NewMetaCanvas();
    THtFont& Font = *ClassOf(*Canvas).GetFont(u"Liberation Sans", 12, {}, 1);
    Font.SetColor(Case.Color, Case.Opacity, 0xFF0000FF);
    Canvas->DrawString(Case.Text, {1, 2, 3, 4}, Font, Case.First, Case.Length, true, false);
    if (!Case.Recorded) {
      EXPECT_EQ(Canvas->Meta().Get(), nullptr);
      continue;
    }
    ASSERT_TRUE(Canvas->Meta());
    // The count is checked before the cast below, which is unchecked and relies on the one record
    // being the text.
    ASSERT_EQ(Canvas->Meta()->Count(), 1);
    const auto& Rec = static_cast<const THtMetaTextRec&>(Canvas->Meta()->GetRec(0));
    EXPECT_EQ(rtl::UTF8Encode(Rec.Text), Case.Recorded);
    // The record points at the very same font object and makes no copy, so the font has to live as
    // long as the list. Colour and opacity are stored in the record itself.
    EXPECT_EQ(Rec.Font, &Font);
    EXPECT_EQ(Rec.Color, Case.Color);
    EXPECT_EQ(Rec.UnderlineColor, 0xFF0000FFu);
    EXPECT_EQ(Rec.Opacity, Case.Opacity);
    EXPECT_TRUE(Rec.RTL);
    EXPECT_EQ(Rec.R.Right, 3);
  }
}

TEST(DrawMetaCanvasRecording, BeginSceneRecordsScaleThenViewportOffset) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  struct TCase {
    float Scale;
    int32_t Left;
    const char* Replayed;
  };
  // Scale and offset are two separate records, each present only when it changes something. With
  // scale 2 and Left 5 the offset is still recorded as 5, because it is not multiplied into the
  // scale.
  const TCase Cases[] = {
      {1, 0, ""},
      {2, 0, "MatrixTransform add 2 0 0 2 0 0\n"},
      {1, 5, "MatrixTransform add 1 0 0 1 5 0\n"},
      {2, 5, "MatrixTransform add 2 0 0 2 0 0\nMatrixTransform add 1 0 0 1 5 0\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Scale) + " " + std::to_string(Case.Left));
    auto Canvas = NewMetaCanvas();
    Canvas->BeginScene({Case.Left, 0, 100, 100}, {0, 0, 100, 100}, 0, 0, Case.Scale);
    ASSERT_TRUE(Canvas->Meta());  // made even when nothing is recorded
    auto A = twintest::NewTwinCanvas<0>();
    Canvas->Meta()->Play(*A);
    EXPECT_EQ(Lines(A->Log), Case.Replayed);
  }
}

// Paging and export

class TTextRecVariant : public THtMetaTextRec {
  // Adds nothing but a class identity of its own, which is what tells it apart from a plain text
  // record when EndPaging compares classes.
  VEXO_CLASS(TTextRecVariant)
};
VEXO_IMPLEMENT_CLASS(TTextRecVariant, THtMetaTextRec)

// Three pages with one text each; page 2 also holds a text of a derived record class.
std::unique_ptr<THtMetaCanvas> ThreePages(const std::vector<String>& Texts) {
  auto Canvas = NewMetaCanvas();
  Canvas->BeginPaging(210, 297, 96);
  THtFont& Font = *ClassOf(*Canvas).GetFont(u"Liberation Sans", 12, {}, 1);
  Font.SetColor(0xFF000000, 1, 0);
  for (std::size_t Page = 0; Page < Texts.size(); ++Page) {
    // BeginPaging has already opened the first page, so NewPage is called from the second text on.
    // The third page is landscape, which shows later as swapped width and height.
    if (Page > 0) Canvas->NewPage(Page == 2 ? coLandscape : coDefault);
    Canvas->DrawString(Texts[Page], {0, 0, 100, 20}, Font, 1, -1, false, false);
  }
  auto Variant = std::make_unique<TTextRecVariant>();
  Variant->Text = u"$$|$#";
  Variant->Font = &Font;
  // Puts the record straight into the list of the second page, although the canvas is recording
  // into a later one by now. Texts must therefore hold at least two entries.
  static_cast<THtPageMeta&>(Canvas->GetPage(1)).Meta()->Add(std::move(Variant));
  return Canvas;
}

// The casts are unchecked: the page has to be a recorded one, and the record at Index has to be a
// text record or derived from it.
String TextOf(const THtMetaCanvas& Canvas, int32_t Page, int32_t Index) {
  return static_cast<const THtMetaTextRec&>(
             static_cast<THtPageMeta&>(Canvas.GetPage(Page)).Meta()->GetRec(Index))
      .Text;
}

TEST(DrawMetaCanvasPaging, EachPageRecordsIntoItsOwnList) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Canvas = ThreePages({u"one", u"two", u"three"});
  ASSERT_EQ(Canvas->GetPageCount(), 3);
  // The canvas has no list of its own while paging. Meta() is the very list of the page opened
  // last, so drawing always goes to that page.
  EXPECT_EQ(Canvas->Meta().Get(), static_cast<THtPageMeta&>(Canvas->GetPage(2)).Meta().Get());
  EXPECT_EQ(TextOf(*Canvas, 0, 0), u"one");
  EXPECT_EQ(TextOf(*Canvas, 2, 0), u"three");
  EXPECT_EQ(static_cast<THtPageMeta&>(Canvas->GetPage(0)).Meta()->Count(), 1);

  // A page image outlives its canvas and replays the page.
  const rtl::TRefPtr<THtImage> Image = Canvas->GetPage(1).AsImage(0, 0);
  Canvas.reset();
  auto A = twintest::NewTwinCanvas<0>();
  A->DrawImage(*Image, {0, 0, 794, 1123}, 1);
  EXPECT_THAT(A->Log, Contains(HasSubstr("DrawString two ")));
}

TEST(DrawMetaCanvasPaging, EndPagingPutsInThePageCount) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Canvas = ThreePages({u"Page 1 of $$|$#", u"Page 2 of $$|$#", u"$$|$#/$$|$# and $$|$"});
  Canvas->EndPaging();
  // EndPaging is the first moment at which the number of pages is known, so the mark "$$|$#" is
  // replaced in the records already made. Each occurrence in a text is replaced; "$$|$" without
  // the final "#" is left alone.
  EXPECT_EQ(TextOf(*Canvas, 0, 0), u"Page 1 of 3");
  EXPECT_EQ(TextOf(*Canvas, 1, 0), u"Page 2 of 3");
  EXPECT_EQ(TextOf(*Canvas, 2, 0), u"3/3 and $$|$");
  // Only records of exactly the text record class are rewritten.
  EXPECT_EQ(TextOf(*Canvas, 1, 1), u"$$|$#");
}

// Logs the export; answers false after StopAfter pages and raises on page RaiseAt (1-based).
class TLogExporter : public THtPagedExporter {
 public:
  void BeginDocument() override { Log += "begin;"; }
  void EndDocument() override { Log += "end;"; }
  bool RenderPage(const THtMetaList& AMeta, int32_t APageWidthPixels, int32_t APageHeightPixels) override {
    // The inherited method runs first, before Page() is read below. Page() counts from 0, hence
    // the + 1 in the comparisons with RaiseAt and StopAfter.
    THtPagedExporter::RenderPage(AMeta, APageWidthPixels, APageHeightPixels);
    Log += "page " + std::to_string(APageWidthPixels) + "x" + std::to_string(APageHeightPixels) + " " +
           std::to_string(AMeta.Count()) + ";";
    // Thrown after the page has been logged, so the failing page still appears in the expected
    // log.
    if (Page() + 1 == RaiseAt) throw rtl::Exception(u"page failed");
    return Page() + 1 < StopAfter;
  }
  void SavetoStream(rtl::TStream&) override {}

  std::string Log;
  int32_t StopAfter = 1000;
  int32_t RaiseAt = 0;
};

TEST(DrawMetaCanvasExport, PagesGoToTheExporterBetweenBeginAndEnd) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Canvas = ThreePages({u"a", u"b", u"c"});
  // Two more pages stay empty. They are exported as well, with a count of 0, and being coDefault
  // they return to portrait after the landscape page.
  Canvas->NewPage(coDefault);
  Canvas->NewPage(coDefault);
  struct TCase {
    int32_t StopAfter;
    int32_t RaiseAt;
    const char* Log;
    int32_t LastPage;
    float LastWidth;
  };
  // Sizes follow from 210 by 297 millimetres at 96 pixels per 25.4: 793.7 and 1122.5, rounded to
  // 794 and 1123. The second page counts 2 because of the added variant record. "end;" closes each
  // log, whether the export runs through, is stopped by a false answer or is broken off by an
  // exception.
  const TCase Cases[] = {
      {1000, 0, "begin;page 794x1123 1;page 794x1123 2;page 1123x794 1;page 794x1123 0;page 794x1123 0;end;",
       4, 794},
      {1, 0, "begin;page 794x1123 1;end;", 0, 794},
      {1000, 2, "begin;page 794x1123 1;page 794x1123 2;end;", 1, 794},
      {1000, 3, "begin;page 794x1123 1;page 794x1123 2;page 1123x794 1;end;", 2, 1123},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Log);
    // A fresh exporter for each case, since the log and the page number build up inside it. The
    // canvas is shared: exporting leaves its pages as they were.
    TLogExporter Exporter;
    Exporter.StopAfter = Case.StopAfter;
    Exporter.RaiseAt = Case.RaiseAt;
    if (Case.RaiseAt) {
      EXPECT_THROW(Canvas->ExportTo(Exporter), rtl::Exception);
    } else {
      Canvas->ExportTo(Exporter);
    }
    EXPECT_EQ(Exporter.Log, Case.Log);
    EXPECT_EQ(Exporter.Page(), Case.LastPage);
    EXPECT_EQ(Exporter.PageWidthPixels(), Case.LastWidth);
  }
}

// Lifetimes

TEST(DrawMetaCanvasLifetime, RecordsKeepTheirImagesAndResolveBackgrounds) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Canvas = NewMetaCanvas();
  rtl::TRefPtr<THtImage> Image = TCanvasA::StaticClass().ImageClass()->Create(BytesOf("JPG"));
  // On the heap so that the element can be destroyed before the list is played for the last time.
  auto Placed = std::make_unique<TPlacedBackground>();
  Canvas->DrawImage(*Image, {0, 0, 8, 4}, 1);
  Canvas->FillImage({0, 0, 80, 40}, *Image, 0, 0, Placed->Background, 1, 0);
  Image = nullptr;  // the image cache drops it

  auto Before = twintest::NewTwinCanvas<0>();
  Canvas->Meta()->Play(*Before);
  EXPECT_EQ(Lines(Before->Log), "DrawImage JPG 0 0 8 4 1\nDrawImage JPG 20 10 28 14 1\n");

  // The element relays out, then goes: the recorded tile stays where it was.
  *Placed->BoxWidth = 400;
  // If the background were still read live, 25% of the new width 400 would move the tile to x =
  // 100. The log has to stay the same as before.
  auto Changed = twintest::NewTwinCanvas<0>();
  Canvas->Meta()->Play(*Changed);
  EXPECT_EQ(Changed->Log, Before->Log);
  Placed.reset();
  auto Freed = twintest::NewTwinCanvas<0>();
  Canvas->Meta()->Play(*Freed);
  EXPECT_EQ(Freed->Log, Before->Log);

  // The recorded copy is cut loose from the element: parent and style are null, and the percentage
  // has become the fixed 20 pixels it stood for when it was recorded.
  const auto& Fill = static_cast<const THtMetaFillImageRec&>(Canvas->Meta()->GetRec(1));
  EXPECT_EQ(Fill.Background.PositionX.Parent, nullptr);
  EXPECT_EQ(Fill.Background.PositionX.Style, nullptr);
  EXPECT_EQ(Fill.Background.PositionX.MUnit(), muPX);
  EXPECT_EQ(Fill.Background.PositionX.Value(), 20);
  const auto& Drawn = static_cast<const THtMetaImageRec&>(Canvas->Meta()->GetRec(0));
  // A call without a source rectangle is recorded with the whole image as its source, here 8 by 4.
  EXPECT_EQ(Drawn.RSource.Right, 8);
  EXPECT_EQ(Drawn.RSource.Bottom, 4);
}

TEST(DrawMetaCanvasLifetime, PagesRestartWithoutFreeingTakenLists) {
  TDefaultCanvasGuard Guard(&TCanvasA::StaticClass());
  auto Canvas = ThreePages({u"a", u"b", u"c"});
  const rtl::TRefPtr<THtImage> Image = Canvas->GetPage(0).AsImage(0, 0);
  // Paging again on the same canvas throws away the three pages and opens one new page. The image
  // taken above holds its own reference to the first page's list, so that list survives.
  Canvas->BeginPaging(210, 297, 0);
  EXPECT_EQ(Canvas->GetPageCount(), 1);
  // Unlike a fresh canvas, one that is paging has a list from the start; it is merely empty.
  EXPECT_EQ(Canvas->Meta()->Count(), 0);
  auto A = twintest::NewTwinCanvas<0>();
  A->DrawImage(*Image, {0, 0, 794, 1123}, 1);
  EXPECT_THAT(A->Log, Contains(HasSubstr("DrawString a ")));
  // The image stands for one page only, so nothing from the second page may show up in the replay.
  EXPECT_THAT(A->Log, Not(Contains(HasSubstr("DrawString b"))));
}

}  // namespace
}  // namespace vexo::meta_canvas_test
