// Reads SVG path data, one line per path, from standard input and prints, per line, one JSON array
// of the segments the parser makes: ["M", x, y], ["L", x, y], ["C", x0, y0, x1, y1, x2, y2, x3,
// y3] per cubic segment, ["A", cx, cy, rx, ry, rotation, endx, endy, sweep] with the arc's centre,
// radii, rotation and parametric sweep in degrees, and ["Z"]. Rotated arcs arrive as an arc of the
// unrotated ellipse followed by the matrix that turns it.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "path_call_log.h"
#include "vexo/gfx/arc_bezier.h"
#include "vexo/rtl/unicode.h"

namespace {

using vexo::testing::TPathCall;

std::string Json(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

std::string Segment(const std::string& op, const std::vector<double>& values) {
  std::string text = "[\"" + op + "\"";
  for (double v : values)
    text += "," + Json(v);
  return text + "]";
}

constexpr double kDegree = std::numbers::pi / 180;

std::string ArcSegment(const TPathCall& A, const TPathCall* T) {
  const double rx = A.Args[2] / 2, ry = A.Args[3] / 2;
  double cx = A.Args[0] + rx, cy = A.Args[1] + ry;
  const double t0 = vexo::gfx::EllipseRayToParameter(A.Args[4] * kDegree, rx, ry);
  const double t1 = vexo::gfx::EllipseRayToParameter((A.Args[4] + A.Args[5]) * kDegree, rx, ry);
  double ex = cx + rx * std::cos(t1), ey = cy + ry * std::sin(t1);
  double rotation = 0;
  if (T) {
    const auto& m = T->Args;
    auto map = [&m](double& x, double& y) {
      const double nx = x * m[0] + y * m[2] + m[4];
      const double ny = x * m[1] + y * m[3] + m[5];
      x = nx;
      y = ny;
    };
    map(cx, cy);
    map(ex, ey);
    rotation = std::atan2(m[1], m[0]) / kDegree;
  }
  return Segment("A", {cx, cy, rx, ry, rotation, ex, ey, (t1 - t0) / kDegree});
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    vexo::testing::TCallLogPath path(false);
    path.Parse(vexo::rtl::UTF8Decode(line), nullptr);
    std::string out = "[";
    const auto& calls = path.Calls;
    for (size_t i = 0; i < calls.size(); ++i) {
      const TPathCall& c = calls[i];
      std::string segments;
      if (c.Op == "M" || c.Op == "L") {
        segments = Segment(c.Op, c.Args);
      } else if (c.Op == "Z") {
        segments = Segment("Z", {});
      } else if (c.Op == "C") {
        for (size_t k = 0; k + 8 <= c.Args.size(); k += 6) {
          if (!segments.empty()) segments += ",";
          segments += Segment("C", std::vector<double>(c.Args.begin() + k, c.Args.begin() + k + 8));
        }
      } else if (c.Op == "A") {
        const TPathCall* T = i + 1 < calls.size() && calls[i + 1].Op == "T" ? &calls[i + 1] : nullptr;
        segments = ArcSegment(c, T);
        if (T) ++i;
      }
      if (segments.empty()) continue;
      if (out.size() > 1) out += ",";
      out += segments;
    }
    std::cout << out << "]\n";
  }
  return 0;
}
