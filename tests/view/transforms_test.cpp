// Element transforms: the matrices against headless Chromium's (tools/chromium_rects.sh PAGE 800
// wrote the reference; the page's script writes each marked element's matrix on the page and its
// border box), the kept departures from CSS, and the canvas calls painting makes with them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

std::vector<float> Numbers(const std::string& Text) {
  std::istringstream in(Text);
  std::vector<float> values;
  for (float v; in >> v;)
    values.push_back(v);
  return values;
}

std::vector<float> Values(const THtMatrix& M) {
  const THtMatrixData d = HtMatrixDataOf(M);
  return {d.m11, d.m12, d.m21, d.m22, d.m31, d.m32};
}

void ExpectMatrix(const THtMatrix& M, const std::vector<float>& Expected, float Tolerance = 1e-4f) {
  const std::vector<float> actual = Values(M);
  ASSERT_EQ(Expected.size(), 6u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(actual[i], Expected[i], Tolerance) << "value " << i;
}

// A document with one element styled by Style, its border box at Box (page coordinates: the
// element's origin is the page's, as nothing around it is laid out).
struct TTransformed {
  explicit TTransformed(const std::string& Style, const rtl::TRectF& Box = {30, 10, 140, 70}) {
    Doc.SetInnerHTML(rtl::UTF8Decode("<body style='margin:0'><div id=t style='" + Style + "'></div>"));
    Doc.CalcStyle(Doc.Styles.get());
    E = Doc.GetElementbyId(u"t");
    E->OuterRect = E->BorderRect = Box;
  }
  THtDocument Doc;
  TElement* E = nullptr;
};

TEST(TransformsChromium, MatricesMatchOnThePage) {
  THtDocument doc;
  doc.LoadfromFile(rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/layout/transforms.html"));
  doc.CalcStyle(doc.Styles.get());
  const std::vector<TChromiumRow> rows = ReadChromiumRows("layout/transforms.json");
  ASSERT_FALSE(rows.empty());
  for (const TChromiumRow& row : rows) {
    SCOPED_TRACE(row.Id);
    TElement* e = doc.GetElementbyId(rtl::UTF8Decode(row.Id));
    ASSERT_NE(e, nullptr);
    const std::vector<float> box = Numbers(row.DataValue("data-box"));
    ASSERT_EQ(box.size(), 4u);
    e->BorderRect = {box[0], box[1], box[0] + box[2], box[1] + box[3]};
    ASSERT_TRUE(e->CalcTransformMatrix());
    ASSERT_NE(e->M, nullptr);
    // Chromium's values are rounded to six digits.
    ExpectMatrix(*e->M, Numbers(row.DataValue("data-matrix")), 2e-3f);
  }
}

// Where the matrix departs from CSS on purpose, and what it is then. The box is (30, 10) to
// (140, 70): the centre origin is (85, 40).
TEST(Transforms, KeptDepartures) {
  const struct {
    const char* Name;
    const char* Style;
    std::vector<float> Expected;
  } cases[] = {
      {"skew does nothing", "transform: skew(20deg)", {1, 0, 0, 1, 0, 0}},
      // rotateX(60deg) is a vertical scale by cos 60 about the origin.
      {"rotateX scales", "transform: rotateX(60deg)", {1, 0, 0, 0.5f, 0, 20}},
      {"translateZ does nothing", "transform: translateZ(30px)", {1, 0, 0, 1, 0, 0}},
      // The translation applied before the matrix item (later in the list) is dropped.
      {"matrix drops later items",
       "transform: matrix(2, 0, 0, 2, 0, 0) translate(10px, 20px)",
       {2, 0, 0, 2, -85, -40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTransformed t(c.Style);
    ASSERT_TRUE(t.E->CalcTransformMatrix());
    ASSERT_NE(t.E->M, nullptr);
    ExpectMatrix(*t.E->M, c.Expected);
  }
}

TEST(Transforms, NoItemsFreeTheMatrices) {
  TTransformed t("transform: scale(2)");
  ASSERT_TRUE(t.E->ApplyTransform());
  ASSERT_NE(t.E->MJoint, nullptr);
  t.E->Style()->Transform->Items.clear();
  EXPECT_TRUE(t.E->CalcTransformMatrix());
  EXPECT_EQ(t.E->M, nullptr);
  EXPECT_EQ(t.E->MJoint, nullptr);
}

TEST(Transforms, OriginFollowsTheSurfacePosition) {
  TTransformed t("transform: scale(2); transform-origin: 10px 20px; position: fixed");
  t.Doc.FDocOffsetX = -100;
  t.Doc.FDocOffsetY = -50;
  float x = 0, y = 0;
  t.E->GetTransformOrigin(x, y);
  EXPECT_FLOAT_EQ(x, 30 + 10 + 100);
  EXPECT_FLOAT_EQ(y, 10 + 20 + 50);
}

// Records the calls painting makes around a transformed element.
class TTransformLogCanvas : public THtCanvas {
 public:
  TTransformLogCanvas() : THtCanvas(nullptr) {}
  void AfterConstruction() override {}
  void DrawPath(const THtPen&, const THtPath&) override {}
  void FillPath(const THtBrush&, const THtPath&) override {}
  void DrawString(const String&, const rtl::TRectF&, THtFont&, int32_t, int32_t, bool, bool) override {}
  bool Print(rtl::TObject*, const String&) override { return false; }
  void SaveState() override { Log.push_back("SaveState"); }
  void RestoreState() override { Log.push_back("RestoreState"); }
  void MatrixTransform(const THtMatrix& M, bool Add) override {
    Log.push_back(Add ? "MatrixTransform add" : "MatrixTransform");
    Applied = Values(M);
  }

  std::vector<std::string> Log;
  std::vector<float> Applied;
};

struct TPainted : TTransformed {
  explicit TPainted(const std::string& Style) : TTransformed(Style) {
    auto canvas = std::make_unique<TTransformLogCanvas>();
    Canvas = canvas.get();
    Doc.Surface->G = std::move(canvas);
  }
  // ApplyTransform, then ResetTransform when it answered true, as painting does.
  bool Paint() {
    const bool painted = E->ApplyTransform();
    if (painted) E->ResetTransform();
    return painted;
  }
  TTransformLogCanvas* Canvas = nullptr;
};

TEST(TransformsPainting, SavesAppliesAndRestoresOnce) {
  TPainted p("transform: translate(10px, 5px)");
  EXPECT_TRUE(p.Paint());
  EXPECT_EQ(p.Canvas->Log, (std::vector<std::string>{"SaveState", "MatrixTransform add", "RestoreState"}));
  EXPECT_EQ(p.Canvas->Applied, (std::vector<float>{1, 0, 0, 1, 10, 5}));
  // The joint matrix is the root's (none bound: the identity) after the element's own.
  ASSERT_NE(p.E->MJoint, nullptr);
  EXPECT_EQ(Values(*p.E->MJoint), (std::vector<float>{1, 0, 0, 1, 10, 5}));
}

TEST(TransformsPainting, IdentityAndZeroScaleTouchNoState) {
  TPainted identity("transform: translate(0px, 0px)");
  EXPECT_TRUE(identity.Paint());
  EXPECT_TRUE(identity.Canvas->Log.empty());
  EXPECT_EQ(identity.E->MJoint, nullptr);

  TPainted zero("transform: scale(0)");
  EXPECT_FALSE(zero.Paint());
  EXPECT_TRUE(zero.Canvas->Log.empty());
}

TEST(TransformsPainting, JointMatrixJoinsTheTransformedAncestor) {
  TPainted p("transform: scale(2)");
  TElement* child = p.E->AddChild(&TElement::StaticClass());
  child->AddVirtualCSS(u"transform: translate(3px, 4px)");
  p.Doc.CalcStyle(p.Doc.Styles.get());
  child->BorderRect = {0, 0, 0, 0};
  ASSERT_TRUE(p.E->ApplyTransform());
  ASSERT_TRUE(child->ApplyTransform());
  // The child's own translation acts first, then the parent's scale about (85, 40).
  ASSERT_NE(child->MJoint, nullptr);
  ExpectMatrix(*child->MJoint, {2, 0, 0, 2, 6 - 85, 8 - 40});
  child->ResetTransform();
  p.E->ResetTransform();
  EXPECT_EQ(p.Canvas->Log, (std::vector<std::string>{"SaveState", "MatrixTransform add", "SaveState",
                                                     "MatrixTransform add", "RestoreState", "RestoreState"}));
}

TEST(TransformsHitTest, PointsMapThroughTheInverseAndLeaveMAlone) {
  TTransformed t("transform: scale(2); transform-origin: 0 0", {0, 0, 100, 50});
  ASSERT_TRUE(t.E->CalcTransformMatrix());
  rtl::TPointF p{40, 30};
  t.E->TranslatePointtoChildren(p);
  EXPECT_FLOAT_EQ(p.X, 20);
  EXPECT_FLOAT_EQ(p.Y, 15);
  EXPECT_EQ(Values(*t.E->M), (std::vector<float>{2, 0, 0, 2, 0, 0}));
}

TEST(TransformsHitTest, ANearlySingularMatrixSurvivesQueries) {
  TTransformed t("transform: scale(0.005); transform-origin: 0 0", {0, 0, 100, 50});
  ASSERT_TRUE(t.E->CalcTransformMatrix());
  const std::vector<float> before = Values(*t.E->M);
  for (int i = 0; i < 2; ++i) {
    rtl::TPointF p{40, 30};
    t.E->TranslatePointtoChildren(p);
    EXPECT_FLOAT_EQ(p.X, 40);
    EXPECT_FLOAT_EQ(p.Y, 30);
  }
  EXPECT_EQ(Values(*t.E->M), before);
}

}  // namespace
}  // namespace vexo::tests
