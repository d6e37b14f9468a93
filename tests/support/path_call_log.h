// A path that records every call it receives, for tables of path data against the calls it makes.
#pragma once

#include <string>
#include <vector>

#include "vexo/style/draw/path.h"

namespace vexo::testing {

struct TPathCall {
  // "M" MoveTo, "L" LineTo, "C" AddBeziers (every point), "A" AddArc (x, y, w, h, start, sweep,
  // width), "Z" CloseFigure, "F" StartFigure, "T" Transform (m11, m12, m21, m22, m31, m32).
  std::string Op;
  std::vector<double> Args;
};

class TCallLogPath : public THtPath {
  VEXO_CLASS_META(TCallLogPath, THtPathClass)

 public:
  explicit TCallLogPath(bool AForClip) : THtPath(AForClip) {}

  void Clear() override { Calls.clear(); }
  THtPath* Clone() const override;
  void StartFigure() override { Calls.push_back({"F", {}}); }
  void CloseFigure() override { Calls.push_back({"Z", {}}); }
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) override;
  void AddBeziers(const TPointFArray& Points) override;
  // Appends the calls of another call-logging path.
  void AddPath(const THtPath& APath) override;
  void GetBounds(rtl::TRectF& R, const THtMatrix*) const override { R = {}; }
  void Transform(const THtMatrix& M) override;
  void MoveTo(float cx, float cy) override { Calls.push_back({"M", {cx, cy}}); }
  void LineTo(float x, float y) override { Calls.push_back({"L", {x, y}}); }

  // The calls as "M 10 10; L 20 20; ...", numbers rounded to 4 decimals without trailing zeros.
  std::string Text() const;

  std::vector<TPathCall> Calls;
};

// A number rounded to 4 decimals, trailing zeros and a trailing "." removed, "-0" as "0".
std::string PathNumber(double Value);

// The calls of path data read into a fresh call-logging path.
std::string ParsedCalls(const std::string& Data);

}  // namespace vexo::testing
