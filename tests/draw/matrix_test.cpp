/*
 * Checks matrix arithmetic and the matrix stack built on it, first with small cases worked out by
 * hand and then against cairo as an independent reference. The order of operations runs through
 * all of it: Scale, Rotate and Translate act after what the matrix already holds, while Multiply
 * applies its argument before it. The comparisons go through HtMatrixDataOf or through a
 * transformed point, so they depend on values and not on how a class stores them. The random part
 * applies the same steps to both libraries and compares the results after each sequence.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/matrix_stack.h"

namespace vexo {
namespace {

std::unique_ptr<THtMatrix> NewMatrix(float m11, float m12, float m21, float m22, float dx, float dy) {
  return std::unique_ptr<THtMatrix>(THtCustomMatrix::StaticClass().Create(m11, m12, m21, m22, dx, dy));
}

void ExpectData(const THtMatrix& M, const THtMatrixData& expected, float tolerance = 1e-5f) {
  // The translation is held in m31 and m32, so the last two expected values are the dx and dy
  // given to Create.
  const THtMatrixData d = HtMatrixDataOf(M);
  EXPECT_NEAR(d.m11, expected.m11, tolerance);
  EXPECT_NEAR(d.m12, expected.m12, tolerance);
  EXPECT_NEAR(d.m21, expected.m21, tolerance);
  EXPECT_NEAR(d.m22, expected.m22, tolerance);
  EXPECT_NEAR(d.m31, expected.m31, tolerance);
  EXPECT_NEAR(d.m32, expected.m32, tolerance);
}

// A matrix class that reports its values only through GetMatrixData.
class TForeignMatrix : public THtMatrix {
 public:
  explicit TForeignMatrix(THtMatrixData AData) : fData(AData) {}
  // Returns its input unchanged, at odds with the data the object reports. Code that took the
  // values from transformed points instead of GetMatrixData would see an identity.
  rtl::TPointF TransformPoint(const rtl::TPointF& P) const override { return P; }
  bool Inverse() override { return false; }
  void Multiply(const THtMatrix&) override {}
  void Assign(const THtMatrix&) override {}
  void GetMatrixData(THtMatrixData& Data) const override { Data = fData; }

 private:
  THtMatrixData fData;
};

TEST(DrawMatrix, InverseAndIdentity) {
  auto m = NewMatrix(2, 0, 0, 4, 10, 20);
  EXPECT_TRUE(m->Inverse());
  // The scales become 1/2 and 1/4, and the offsets -10/2 and -20/4, both -5.
  ExpectData(*m, {0.5f, 0, 0, 0.25f, -5, -5});

  // Below |det| 0.0001 the matrix becomes the identity and still answers true.
  auto singular = NewMatrix(0.001f, 0, 0, 0.05f, 7, 8);
  // The determinant is 0.001 * 0.05 = 0.00005, under the limit. The answer is true all the same,
  // so a caller cannot tell from it that the inverse was replaced.
  EXPECT_TRUE(singular->Inverse());
  EXPECT_TRUE(singular->IsIdentity());

  EXPECT_TRUE(NewMatrix(1, 0, 0, 1, 0, 0)->IsIdentity());
  // The comparison is exact: even an offset of 1e-7 is no longer the identity.
  EXPECT_FALSE(NewMatrix(1, 0, 0, 1, 0, 1e-7f)->IsIdentity());
}

TEST(DrawMatrix, OperationsApplyAfterWhatTheMatrixHolds) {
  // Scale then translate: p -> p * 2 + (3, 4).
  auto m = NewMatrix(1, 0, 0, 1, 0, 0);
  m->Scale(2, 2);
  m->Translate(3, 4);
  const rtl::TPointF p = m->TransformPoint({1, 1});
  EXPECT_FLOAT_EQ(p.X, 5);
  EXPECT_FLOAT_EQ(p.Y, 6);

  // Rotation by 90 degrees: (1, 0) -> (0, 1).
  auto r = NewMatrix(1, 0, 0, 1, 0, 0);
  r->Rotate(90);
  const rtl::TPointF q = r->TransformPoint({1, 0});
  EXPECT_NEAR(q.X, 0, 1e-6);
  EXPECT_NEAR(q.Y, 1, 1e-6);

  // Multiply applies its argument first: translate (1, 0) then scale 3 gives (1 + 1) * 3.
  auto s = NewMatrix(3, 0, 0, 3, 0, 0);
  s->Multiply(*NewMatrix(1, 0, 0, 1, 1, 0));
  EXPECT_FLOAT_EQ(s->TransformPoint({1, 0}).X, 6);
}

TEST(DrawMatrix, TransformRectMapsTwoCorners) {
  auto r = NewMatrix(1, 0, 0, 1, 0, 0);
  r->Rotate(90);
  // (0, 0) and (10, 20) map to (0, 0) and (-20, 10): not the box of all four corners.
  const rtl::TRectF out = r->TransformRect({0, 0, 10, 20});
  // The second corner maps to x = -20, left of the first, and the result still has Left below
  // Right: the mapped corners are put in order again.
  EXPECT_NEAR(out.Left, -20, 1e-5);
  EXPECT_NEAR(out.Top, 0, 1e-5);
  EXPECT_NEAR(out.Right, 0, 1e-5);
  EXPECT_NEAR(out.Bottom, 10, 1e-5);
}

TEST(DrawMatrix, ForeignMatricesAreReadThroughTheirData) {
  const TForeignMatrix foreign({2, 0, 0, 2, 5, 6});
  auto m = NewMatrix(1, 0, 0, 1, 0, 0);
  m->Assign(foreign);
  ExpectData(*m, {2, 0, 0, 2, 5, 6});
  m->Multiply(foreign);
  // The argument applies first, so its offset is scaled by 2 before the old one is added: 5 * 2 +
  // 5 = 15 and 6 * 2 + 6 = 18.
  ExpectData(*m, {4, 0, 0, 4, 15, 18});

  auto clone = std::unique_ptr<THtMatrix>(m->Clone());
  EXPECT_EQ(clone->ClassType(), m->ClassType());
  ExpectData(*clone, {4, 0, 0, 4, 15, 18});
}

TEST(DrawMatrix, AbstractMatrixClassRaises) {
  EXPECT_THROW(THtMatrix::StaticClass().CreateIdentity(), rtl::EAbstractError);
}

cairo_matrix_t ToCairo(const THtMatrixData& d) {
  cairo_matrix_t c;
  // cairo takes its values as xx, yx, xy, yy, x0, y0, so m12 lands in yx and m21 in xy. The
  // comparisons in AgreesWithCairo pair the fields in the same way.
  cairo_matrix_init(&c, d.m11, d.m12, d.m21, d.m22, d.m31, d.m32);
  return c;
}

// Seeded random sequences of operations against cairo's matrices.
TEST(DrawMatrix, AgreesWithCairo) {
  std::mt19937 random(20261214);
  std::uniform_real_distribution<float> value(-3, 3);
  std::uniform_int_distribution<int> operation(0, 3);
  for (int sequence = 0; sequence < 200; ++sequence) {
    auto m = NewMatrix(1, 0, 0, 1, 0, 0);
    cairo_matrix_t c;
    cairo_matrix_init_identity(&c);
    for (int step = 0; step < 6; ++step) {
      // Both values are drawn in separate statements, at every step and before the operation is
      // chosen, which fixes the order in which the generator is used.
      const float a = value(random);
      const float b = value(random);
      cairo_matrix_t t;
      switch (operation(random)) {
        case 0:
          m->Translate(a, b);
          cairo_matrix_init_translate(&t, a, b);
          break;
        case 1:
          m->Scale(a, b);
          cairo_matrix_init_scale(&t, a, b);
          break;
        case 2:
          m->Rotate(a * 60);
          // Rotate takes degrees and cairo takes radians.
          cairo_matrix_init_rotate(&t, a * 60 * M_PI / 180);
          break;
        default: {
          const THtMatrixData d{a, b, b, a, a, b};
          auto other = NewMatrix(d.m11, d.m12, d.m21, d.m22, d.m31, d.m32);
          // ours: self = other * self (other first); cairo: multiply(r, a, b) applies a first.
          m->Multiply(*other);
          const cairo_matrix_t first = ToCairo(d);
          cairo_matrix_multiply(&c, &first, &c);
          // Skips the shared multiplication after the switch: this branch has already updated c,
          // and t was never set in it.
          continue;
        }
      }
      // cairo applies its first operand first, so the new step t comes after everything c holds.
      // cairo allows the result to be one of the operands.
      cairo_matrix_multiply(&c, &c, &t);
    }
    const THtMatrixData d = HtMatrixDataOf(*m);
    // Float errors grow with the size of the values, and up to six scalings multiply together, so
    // the tolerance grows with the entries of the reference matrix.
    const double scale = 1 + std::fabs(c.xx) + std::fabs(c.yy) + std::fabs(c.x0) + std::fabs(c.y0);
    const double tolerance = 1e-4 * scale;
    ASSERT_NEAR(d.m11, c.xx, tolerance) << sequence;
    ASSERT_NEAR(d.m12, c.yx, tolerance) << sequence;
    ASSERT_NEAR(d.m21, c.xy, tolerance) << sequence;
    ASSERT_NEAR(d.m22, c.yy, tolerance) << sequence;
    ASSERT_NEAR(d.m31, c.x0, tolerance) << sequence;
    ASSERT_NEAR(d.m32, c.y0, tolerance) << sequence;
    double x = 1.5;
    double y = -2.5;
    cairo_matrix_transform_point(&c, &x, &y);
    const rtl::TPointF p = m->TransformPoint({1.5f, -2.5f});
    ASSERT_NEAR(p.X, x, tolerance) << sequence;
    ASSERT_NEAR(p.Y, y, tolerance) << sequence;
  }
}

TEST(DrawMatrixStack, SaveRestoreAndMultiply) {
  THtCustomMatrixStack stack;
  stack.Multiply(*NewMatrix(2, 0, 0, 2, 0, 0));
  stack.SaveState();
  // The argument applies first: (1 + 1) * 2.
  stack.Multiply(*NewMatrix(1, 0, 0, 1, 1, 0));
  EXPECT_FLOAT_EQ(stack.CurrentMatrix().TransformPoint({1, 0}).X, 4);
  stack.RestoreState();
  EXPECT_FLOAT_EQ(stack.CurrentMatrix().TransformPoint({1, 0}).X, 2);
  // Without a matching SaveState the current matrix stays.
  stack.RestoreState();
  EXPECT_FLOAT_EQ(stack.CurrentMatrix().TransformPoint({1, 0}).X, 2);
  EXPECT_EQ(stack.SavedCount(), 0);
}

}  // namespace
}  // namespace vexo
