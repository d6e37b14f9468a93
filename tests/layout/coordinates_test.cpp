// The coordinate model: origins of elements in document and surface coordinates along their
// containers, and the conversions to document, canvas and control pixels. Geometry is set by hand
// as layout would leave it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layout_document.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// a holds b holds t. a's content box starts at (13, 24) on the page, b's at (6, 8) inside it.
struct TNested {
  explicit TNested(const std::string& TStyle, const std::string& BStyle = "") {
    Doc = ParseAndStyle(rtl::UTF8Decode("<body style='margin:0'><div id=a><div id=b style='" + BStyle +
                                        "'><div id=t style='" + TStyle + "'></div></div></div>"),
                        800);
    BuildBoxes(*Doc);
    A = Doc->GetElementbyId(u"a");
    B = Doc->GetElementbyId(u"b");
    T = Doc->GetElementbyId(u"t");
    Place(*A, {10, 20, 300, 200}, 3, 4);
    Place(*B, {5, 6, 200, 100}, 1, 2);
  }
  static void Place(TElement& E, const rtl::TRectF& Outer, float LeftDelta, float TopDelta) {
    E.OuterRect = Outer;
    E.CalcRects();
    E.LeftDelta = LeftDelta;
    E.TopDelta = TopDelta;
  }
  std::unique_ptr<THtDocument> Doc;
  TElement *A = nullptr, *B = nullptr, *T = nullptr;
};

TEST(Origins, InFlowAddsEachContainersContentBox) {
  const struct {
    const char* Name;
    const char* TStyle;
    bool BIsCell;   // b displays as a table's cell does
    float BVDelta;  // b's vertical alignment shift, as a table cell has one
    float X, Y;
  } cases[] = {
      {"Static", "", false, 0, 19, 32},
      {"Relative", "position:relative;left:50px", false, 0, 19, 32},
      // b's VDelta moves what flows in it; floats only in a cell.
      {"VDelta", "", false, 7, 19, 39},
      {"FloatOutsideCell", "float:left", false, 7, 19, 32},
      {"FloatInCell", "float:left", true, 7, 19, 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TNested page(c.TStyle);
    if (c.BIsCell) page.B->Style()->fDisplay = dsTableCell;
    page.B->VDelta = c.BVDelta;
    EXPECT_FLOAT_EQ(page.T->GetRealLeft(), c.X);
    EXPECT_FLOAT_EQ(page.T->GetRealTop(), c.Y);
    EXPECT_FLOAT_EQ(page.T->GetSurfaceLeft(), c.X);
    EXPECT_FLOAT_EQ(page.T->GetSurfaceTop(), c.Y);
  }
}

TEST(Origins, AbsoluteStartsAtThePaddingEdge) {
  // b is positioned, so it holds t; its padding box starts 2 + 1 in from its margin box.
  const std::string b = "position:relative;margin:2px;border:1px solid";
  TNested autoOffsets("position:absolute", b);
  autoOffsets.B->VDelta = 7;
  // a's content box (13, 24) + b's padding edge (5 + 3, 6 + 3), + b's VDelta vertically.
  EXPECT_FLOAT_EQ(autoOffsets.T->GetRealLeft(), 21);
  EXPECT_FLOAT_EQ(autoOffsets.T->GetRealTop(), 40);

  TNested setOffsets("position:absolute;left:0;top:0", b);
  setOffsets.B->VDelta = 7;
  EXPECT_FLOAT_EQ(setOffsets.T->GetRealLeft(), 21);
  EXPECT_FLOAT_EQ(setOffsets.T->GetRealTop(), 40);
}

TEST(Origins, AbsoluteWithoutOffsetsUsesTheNearestBlock) {
  // t's containing block is a, but without offsets it starts at b, the nearest block.
  TNested page("position:absolute;top:0", "");
  page.A->Style()->fPosition = epRelative;
  page.T->FindContainer();
  ASSERT_EQ(page.T->Container, page.A);
  EXPECT_FLOAT_EQ(page.T->GetRealLeft(), 13 + 5);  // a's content box + b's padding edge
  EXPECT_FLOAT_EQ(page.T->GetRealTop(), 20);       // a's padding edge
}

TEST(Origins, FixedFollowsTheScrollAndTheDragOnceMoved) {
  TNested page("position:fixed");
  page.Doc->FDocOffsetX = -100;
  page.Doc->FDocOffsetY = -40;
  page.Doc->DragX = 7;
  page.Doc->DragY = 9;
  EXPECT_FLOAT_EQ(page.T->GetRealLeft(), 100);
  page.T->Flags.Include(efDrag);
  EXPECT_FLOAT_EQ(page.T->GetRealLeft(), 100);
  page.T->Flags.Include(efDragMoved);
  EXPECT_FLOAT_EQ(page.T->GetRealLeft(), 107);
  EXPECT_FLOAT_EQ(page.T->GetRealTop(), 49);
  // The surface ignores the document's scrolling and the drag.
  EXPECT_FLOAT_EQ(page.T->GetSurfaceLeft(), 100);
  EXPECT_FLOAT_EQ(page.T->GetSurfaceTop(), 40);
}

TEST(Origins, StaticElementsIgnoreTheDrag) {
  TNested page("");
  page.Doc->DragX = 7;
  page.T->Flags += {efDrag, efDragMoved};
  EXPECT_FLOAT_EQ(page.T->GetRealLeft(), 19);
  page.T->Style()->fPosition = epRelative;
  EXPECT_FLOAT_EQ(page.T->GetRealLeft(), 26);
}

TEST(Origins, RunningOnTheSurface) {
  TNested page("");
  page.T->Style()->fPosition = epRunning;
  page.Doc->PageMargins = {60, 20, 40, 30};
  page.Doc->PageHeightPixels = 1000;
  page.Doc->FDocOffsetX = 5;
  page.Doc->FDocOffsetY = 15;
  EXPECT_FLOAT_EQ(page.T->GetRealLeft(), -30);
  EXPECT_FLOAT_EQ(page.T->GetSurfaceLeft(), -35);
  EXPECT_FLOAT_EQ(page.T->GetSurfaceTop(), 1000 - 40 - 60 - 15);
}

TEST(Origins, IsFixedLooksUpOnlyWhenTheDocumentHasFixedElements) {
  TNested page("", "position:fixed");
  page.T->FindContainer();
  page.Doc->HasFixedElements = false;
  EXPECT_FALSE(page.T->IsFixed());
  EXPECT_TRUE(page.B->IsFixed());
  page.Doc->HasFixedElements = true;
  EXPECT_TRUE(page.T->IsFixed());
  EXPECT_FALSE(page.A->IsFixed());
}

TEST(Conversions, DocumentAndCanvasPixels) {
  TNested page("");
  page.T->OuterRect = {10, 20, 60, 50};
  page.T->CalcRects();
  page.Doc->FDocOffsetX = 4;
  page.Doc->FDocOffsetY = -6;
  page.Doc->CanvasViewPort = {5, 6, 500, 600};
  page.Doc->Surface->SetScale(2);
  // t's origin is (19, 32).
  EXPECT_EQ(page.T->ClienttoDocument({1, 2}), (rtl::TPoint{30, 54}));
  EXPECT_EQ(page.T->ClientToDestCanvas({1, 2}), (rtl::TPoint{(19 + 1 + 4) * 2, (32 + 2 - 6) * 2}));
  // The first line rectangle is the border box; the whole sum scales.
  EXPECT_EQ(page.T->AbsolutePosition(), (rtl::TPoint{(19 + 10 + 4) * 2, (32 + 20 - 6) * 2}));
  EXPECT_EQ(page.T->GetParentCanvasLeft(), (19 + 4 + 10) * 2 + 5);
  EXPECT_EQ(page.T->GetParentCanvasTop(), (32 - 6 + 20) * 2 + 6);
}

TEST(Conversions, AbsolutePositionScalesTheSurfaceOrigin) {
  // At zoom 2 a box at surface x 20 with its rectangle at 30 is at 100, not 20 + 30 * 2.
  TNested page("");
  TNested::Place(*page.A, {0, 0, 300, 200}, 0, 0);
  TNested::Place(*page.B, {20, 0, 200, 100}, 0, 0);
  page.T->OuterRect = page.T->BorderRect = {30, 0, 60, 10};
  page.Doc->Surface->SetScale(2);
  EXPECT_EQ(page.T->AbsolutePosition().X, 100);
}

TEST(Conversions, InlineContentStartsAtItsFirstLine) {
  TNested page("display:inline-block;padding-left:3px");
  page.T->OuterRect = page.T->BorderRect = {10, 0, 60, 10};
  EXPECT_EQ(page.T->GetParentCanvasLeft(), 19 + 10 + 3);
}

TEST(Conversions, DocumentToClientThroughTheNearestJointMatrix) {
  TNested page("");
  const rtl::TPointF p{10, 20};
  EXPECT_EQ(page.T->DocumenttoClient(p).X, 10);
  const THtMatrixClass* matrices = page.Doc->Surface->CanvasClass()->MatrixClass();
  page.A->MJoint.reset(matrices->Create(1, 0, 0, 1, 100, 0));
  page.B->MJoint.reset(matrices->CreateScaled(2, 2));
  const rtl::TPointF mapped = page.T->DocumenttoClient(p);
  EXPECT_FLOAT_EQ(mapped.X, 20);
  EXPECT_FLOAT_EQ(mapped.Y, 40);
}

}  // namespace
}  // namespace vexo::tests
