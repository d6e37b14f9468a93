/*
 * Checks the affine matrix against hand-worked numbers. The elements run as two rows of the linear
 * part followed by the offset, and a point is a row vector on the left of the matrix. A prepended
 * operation therefore acts on points before the existing matrix, and an appended one acts after
 * it. The later tests cover rotation direction, inversion and the identity check.
 */
#include "vexo/gdiplus/matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vexo::gdip {
namespace {

void ExpectElements(const TMatrix& m, const std::array<float, 6>& expected) {
  const auto actual = m.Elements();
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
}

struct TOrderCase {
  std::string Name;
  void (*Apply)(TMatrix&, TMatrixOrder);
  TMatrixOrder Order;
  std::array<float, 6> Expected;
};

// Each operation applied to the start matrix scale(2, 3) then translate(10, 20).
TEST(Matrix, OperationsHonourTheirOrder) {
  const auto translate = [](TMatrix& m, TMatrixOrder o) { m.Translate(5, 7, o); };
  const auto scale = [](TMatrix& m, TMatrixOrder o) { m.Scale(2, 0.5f, o); };
  const auto rotate = [](TMatrix& m, TMatrixOrder o) { m.Rotate(90, o); };
  const auto multiply = [](TMatrix& m, TMatrixOrder o) { m.Multiply(TMatrix(1, 1, 0, 1, 0, 0), o); };
  // Prepending the translation sends (5, 7) through the start matrix: 5 * 2 + 10 = 20 and 7 * 3 +
  // 20 = 41. Appending adds it to the finished offset: 10 + 5 = 15 and 20 + 7 = 27.
  const TOrderCase cases[] = {
      {"translate prepend", translate, TMatrixOrder::Prepend, {2, 0, 0, 3, 20, 41}},
      {"translate append", translate, TMatrixOrder::Append, {2, 0, 0, 3, 15, 27}},
      {"scale prepend", scale, TMatrixOrder::Prepend, {4, 0, 0, 1.5f, 10, 20}},
      {"scale append", scale, TMatrixOrder::Append, {4, 0, 0, 1.5f, 20, 10}},
      {"rotate prepend", rotate, TMatrixOrder::Prepend, {0, 3, -2, 0, 10, 20}},
      {"rotate append", rotate, TMatrixOrder::Append, {0, 2, -3, 0, -20, 10}},
      {"shear prepend", multiply, TMatrixOrder::Prepend, {2, 3, 0, 3, 10, 20}},
      {"shear append", multiply, TMatrixOrder::Append, {2, 2, 0, 3, 10, 30}},
  };
  for (const TOrderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMatrix m(2, 0, 0, 3, 10, 20);
    c.Apply(m, c.Order);
    ExpectElements(m, c.Expected);
  }
}

TEST(Matrix, RowVectorsAndRotationDirection) {
  TMatrix m;
  m.Rotate(90, TMatrixOrder::Append);
  m.Translate(100, 0, TMatrixOrder::Append);
  // The turn takes (10, 0) to (0, 10) and the move then gives (100, 10); moving first would give
  // (0, 110).
  const rtl::TPointF p = m.TransformPoint({10, 0});
  // Clockwise in y-down space: +x turns to +y.
  EXPECT_NEAR(p.X, 100, 1e-5);
  EXPECT_NEAR(p.Y, 10, 1e-5);
}

TEST(Matrix, InvertRoundTripsAndRefusesSingularMatrices) {
  TMatrix m(2, 1, -1, 3, 7, -4);
  TMatrix inverse = m;
  ASSERT_EQ(inverse.Invert(), TStatus::Ok);
  const rtl::TPointF back = inverse.TransformPoint(m.TransformPoint({3, 5}));
  EXPECT_NEAR(back.X, 3, 1e-4);
  EXPECT_NEAR(back.Y, 5, 1e-4);

  // The determinant is 1 * 4 - 2 * 2 = 0, and a refused inversion must leave the elements
  // untouched.
  TMatrix singular(1, 2, 2, 4, 5, 6);
  EXPECT_EQ(singular.Invert(), TStatus::InvalidParameter);
  EXPECT_EQ(singular, TMatrix(1, 2, 2, 4, 5, 6));
}

TEST(Matrix, IsIdentityIsExact) {
  TMatrix m;
  EXPECT_TRUE(m.IsIdentity());
  // The tolerance of ExpectElements would accept this offset as zero, so the check must compare
  // exactly.
  m.Translate(1e-6f, 0, TMatrixOrder::Append);
  EXPECT_FALSE(m.IsIdentity());
}

}  // namespace
}  // namespace vexo::gdip
