// Every back-end's matrix, operation by operation, beside Cairo's on the same values.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "vexo/view.h"

namespace vexo {
namespace {

// Drives a matrix of each listed back-end and a Cairo matrix through the same random operations
// and compares the two after every step. The class object passed as the parameter creates the
// matrices, so one test body serves each back-end. Both matrices carry over from step to step, so
// a wrong multiplication order in one operation can also show in the steps after it.
class MatrixAgainstCairo : public ::testing::TestWithParam<const THtMatrixClass*> {};

// Each matrix operation beside Cairo's on the same values.
TEST_P(MatrixAgainstCairo, AgreesOverRandomSequences) {
  const THtMatrixClass& matrixClass = *GetParam();
  // The fixed seed gives each back-end the same operations and operands.
  std::mt19937 random(20261215);
  std::uniform_real_distribution<float> value(-3, 3);
  std::uniform_int_distribution<int> operation(0, 4);
  const auto expectSame = [](const THtMatrix& m, const cairo_matrix_t& c) {
    const THtMatrixData d = HtMatrixDataOf(m);
    // The allowance grows with the entries, as rounding error does: for the identity it is 1e-3 *
    // (1 + 1 + 1) = 0.003.
    const double tolerance =
        1e-3 * (1 + std::fabs(c.x0) + std::fabs(c.y0) + std::fabs(c.xx) + std::fabs(c.yy));
    EXPECT_NEAR(d.m11, c.xx, tolerance);
    EXPECT_NEAR(d.m12, c.yx, tolerance);
    EXPECT_NEAR(d.m21, c.xy, tolerance);
    EXPECT_NEAR(d.m22, c.yy, tolerance);
    EXPECT_NEAR(d.m31, c.x0, tolerance);
    EXPECT_NEAR(d.m32, c.y0, tolerance);
  };
  for (int sequence = 0; sequence < 50; ++sequence) {
    const std::unique_ptr<THtMatrix> m(matrixClass.CreateIdentity());
    cairo_matrix_t c;
    cairo_matrix_init_identity(&c);
    for (int step = 0; step < 6; ++step) {
      const float a = value(random), b = value(random);
      switch (operation(random)) {
        case 0: {
          m->Translate(a, b);
          cairo_matrix_t t;
          cairo_matrix_init_translate(&t, a, b);
          cairo_matrix_multiply(&c, &c, &t);
          break;
        }
        case 1: {
          // A zero factor would make the matrix singular, so 1 takes its place.
          const float sx = a == 0 ? 1 : a, sy = b == 0 ? 1 : b;
          m->Scale(sx, sy);
          cairo_matrix_t s;
          cairo_matrix_init_scale(&s, sx, sy);
          cairo_matrix_multiply(&c, &c, &s);
          break;
        }
        case 2: {
          const float degrees = a * 60;
          m->Rotate(degrees);
          cairo_matrix_t r;
          cairo_matrix_init_rotate(&r, degrees * M_PI / 180);
          cairo_matrix_multiply(&c, &c, &r);
          break;
        }
        case 3: {
          const float v[6] = {a, b, value(random), value(random), value(random), value(random)};
          const std::unique_ptr<THtMatrix> other(matrixClass.Create(v[0], v[1], v[2], v[3], v[4], v[5]));
          m->Multiply(*other);
          cairo_matrix_t o;
          cairo_matrix_init(&o, v[0], v[1], v[2], v[3], v[4], v[5]);
          // The operand stands first here, unlike in the other cases: Multiply applies the other
          // matrix before what m already holds.
          cairo_matrix_multiply(&c, &o, &c);
          break;
        }
        default:
          // A singular matrix is expected to become the identity with Inverse still returning
          // true, so Cairo's side is reset by hand to match.
          if (cairo_matrix_invert(&c) != CAIRO_STATUS_SUCCESS) cairo_matrix_init_identity(&c);
          EXPECT_TRUE(m->Inverse());
          break;
      }
      expectSame(*m, c);
      const rtl::TPointF p = m->TransformPoint({a, b});
      double x = a, y = b;
      cairo_matrix_transform_point(&c, &x, &y);
      EXPECT_NEAR(p.X, x, 1e-2 * (1 + std::fabs(x)));
      EXPECT_NEAR(p.Y, y, 1e-2 * (1 + std::fabs(y)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, MatrixAgainstCairo,
                         ::testing::Values(&THtMatrixGDI::StaticClass(), &THtMatrixDX::StaticClass(),
                                           &THtMatrixGP::StaticClass()));

}  // namespace
}  // namespace vexo
