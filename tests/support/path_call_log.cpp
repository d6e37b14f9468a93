/*
 * Turns path operations into a list of lettered calls with their numbers and joins that list into
 * one line of text. ParsedCalls drives the whole route: the inherited Parse calls the overrides,
 * these append to Calls, and Text formats each number through PathNumber.
 */
#include "path_call_log.h"

#include <cstdio>
#include <memory>

#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/matrix.h"

namespace vexo::testing {

VEXO_IMPLEMENT_CLASS_OF(TCallLogPath, THtPath, THtPathClass)

THtPath* TCallLogPath::Clone() const {
  auto* Copy = new TCallLogPath(false);
  Copy->Calls = Calls;
  return Copy;
}

void TCallLogPath::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle,
                          float Width) {
  Calls.push_back({"A", {x, y, w, h, StartAngle, SweepAngle, Width}});
}

void TCallLogPath::AddBeziers(const TPointFArray& Points) {
  // All points go into one call as x, y pairs, so three points give six numbers.
  TPathCall Call{"C", {}};
  for (const rtl::TPointF& P : Points) {
    Call.Args.push_back(P.X);
    Call.Args.push_back(P.Y);
  }
  Calls.push_back(std::move(Call));
}

void TCallLogPath::AddPath(const THtPath& APath) {
  // A path of another class has no calls to copy and leaves the log as it is.
  if (const auto* Other = dynamic_cast<const TCallLogPath*>(&APath))
    Calls.insert(Calls.end(), Other->Calls.begin(), Other->Calls.end());
}

void TCallLogPath::Transform(const THtMatrix& M) {
  const THtMatrixData D = HtMatrixDataOf(M);
  Calls.push_back({"T", {D.m11, D.m12, D.m21, D.m22, D.m31, D.m32}});
}

std::string PathNumber(double Value) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.4f", Value);
  std::string Text = Buffer;
  // 10.0000 shrinks to "10." and then "10", and 0.5000 to "0.5"; infinities and NaN print no point
  // and skip the trimming.
  if (Text.find('.') != std::string::npos) {
    while (Text.back() == '0')
      Text.pop_back();
    if (Text.back() == '.') Text.pop_back();
  }
  // -0.00001 prints as "-0.0000" and is trimmed to "-0", so the sign goes last.
  if (Text == "-0") Text = "0";
  return Text;
}

std::string TCallLogPath::Text() const {
  std::string Result;
  for (const TPathCall& Call : Calls) {
    if (!Result.empty()) Result += "; ";
    Result += Call.Op;
    for (double Value : Call.Args)
      Result += " " + PathNumber(Value);
  }
  return Result;
}

std::string ParsedCalls(const std::string& Data) {
  TCallLogPath Path(false);
  Path.Parse(rtl::UTF8Decode(Data), nullptr);
  return Path.Text();
}

}  // namespace vexo::testing
