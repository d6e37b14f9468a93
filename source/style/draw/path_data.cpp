// SVG path data read into a path's own operations.
//
// The reader takes one coordinate group per pass (a point, a curve segment, the seven numbers of an
// arc) and feeds the path only with complete groups, so that malformed data leaves what was read
// before it and nothing half-made. A group whose numbers are not all there, a flag other than "0"
// or "1", numbers after a close or before any command, and an unknown command end the reading; no
// error leaves it.
#include <cmath>
#include <cstdint>
#include <memory>

#include "vexo/core/base/string_parser.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/path.h"

namespace vexo {

namespace {

bool PathDataIsLetter(Char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool PathDataIsDigit(Char c) {
  return c >= '0' && c <= '9';
}

// What a Bezier list holds: cubic segments (C and S) or quadratic ones (Q and T).
enum class TCurveFamily : uint8_t { None, Cubic, Quadratic };

class TPathDataReader {
 public:
  TPathDataReader(THtPath& APath, const String& s, const THtMatrixClass* AMatrixClass)
      : Path(APath), P(TTextInPlace{s}), MatrixClass(AMatrixClass) {
    List.reserve(16);
  }

  void Run() {
    while (ReadPass()) {
    }
    Flush();
  }

 private:
  struct TPoint2 {
    double x = 0;
    double y = 0;
  };

  THtPath& Path;
  TStringParser P;
  const THtMatrixClass* MatrixClass;
  Char Command = 0;     // the command letter in force, 0 before the first
  TPoint2 Current;      // the current point
  TPoint2 FigureStart;  // where a close returns to
  // The second control point of the last segment when it was a curve (its family says which kind).
  TPoint2 Control;
  TCurveFamily ControlFamily = TCurveFamily::None;
  TPointFArray List;  // the open Bezier list: its start point, then whole segments only
  TCurveFamily ListFamily = TCurveFamily::None;

  static rtl::TPointF Float(const TPoint2& A) { return {static_cast<float>(A.x), static_cast<float>(A.y)}; }

  // One pass: a separator, a command letter or a coordinate group. False ends the reading.
  bool ReadPass() {
    SkipBlanks();
    if (P.Empty()) return false;
    const Char c = P.Current();
    if (PathDataIsLetter(c)) return ReadCommand(c);
    if (!PathDataIsDigit(c) && c != '-' && c != '.') {
      P.Skip(1);  // a separator
      return true;
    }
    return ReadGroup();
  }

  bool ReadCommand(Char c) {
    Flush();
    P.Skip(1);
    switch (c) {
      case 'M':
      case 'm':
      case 'L':
      case 'l':
      case 'H':
      case 'h':
      case 'V':
      case 'v':
      case 'C':
      case 'c':
      case 'S':
      case 's':
      case 'Q':
      case 'q':
      case 'T':
      case 't':
      case 'A':
      case 'a':
        Command = c;
        return true;
      case 'Z':
      case 'z':
        Command = c;
        Path.CloseFigure();
        Path.StartFigure();
        Current = FigureStart;
        ControlFamily = TCurveFamily::None;
        return true;
      default:
        return false;  // an unknown command
    }
  }

  // The parser's own blank skipping, inline: the reader calls it around every number.
  void SkipBlanks() {
    while (P.p < P.pend && *P.p <= ' ')
      ++P.p;
  }

  // Blanks, one comma and blanks again: what may stand between two numbers or flags.
  void SkipSeparator() {
    SkipBlanks();
    if (P.p < P.pend && *P.p == ',') {
      ++P.p;
      SkipBlanks();
    }
  }

  // A separator, then the start of a number: a digit, or a sign or "." before a digit (a sign
  // may also stand before ".5").
  bool AtNumber() {
    SkipSeparator();
    if (P.Empty()) return false;
    const Char* q = P.p;
    if (*q == '+' || *q == '-') ++q;
    if (q < P.pend && *q == '.') ++q;
    return q < P.pend && PathDataIsDigit(*q);
  }

  bool ReadNumber(double& Value) {
    if (!AtNumber()) return false;
    if (!ReadPlainNumber(Value)) Value = static_cast<double>(P.ReadNumEx());
    return true;
  }

  // The numbers path data is mostly made of (a sign, at most 15 digits around an optional point,
  // no exponent) read straight into a double: the digits are exact in 53 bits and the power of ten
  // too, so the one division rounds correctly. As the general reader does, only the first seven
  // digits after the point count. Anything else is left to the general reader.
  bool ReadPlainNumber(double& Value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    constexpr int kMaxDigits = 15;
    constexpr int kFractionDigits = 7;
    const Char* q = P.p;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; q < P.pend && PathDataIsDigit(*q); ++q, ++count) {
      if (count == kMaxDigits) return false;
      digits = digits * 10 + (*q - '0');
    }
    if (q < P.pend && *q == '.') {
      for (++q; q < P.pend && PathDataIsDigit(*q); ++q) {
        if (fraction == kFractionDigits) continue;
        if (count == kMaxDigits) return false;
        digits = digits * 10 + (*q - '0');
        ++count;
        ++fraction;
      }
    }
    if (q < P.pend && (*q == 'e' || *q == 'E')) return false;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    Value = negative ? -magnitude : magnitude;
    P.p = q;
    return true;
  }

  bool ReadFlag(bool& Value) {
    SkipSeparator();
    if (P.Empty() || (P.Current() != '0' && P.Current() != '1')) return false;
    Value = P.Current() == '1';
    P.Skip(1);
    return true;
  }

  // A point, relative to Base for the lower-case commands.
  bool ReadPoint(TPoint2& A, const TPoint2& Base) {
    if (!ReadNumber(A.x) || !ReadNumber(A.y)) return false;
    if (Relative()) {
      A.x += Base.x;
      A.y += Base.y;
    }
    return true;
  }

  bool Relative() const { return Command >= 'a' && Command <= 'z'; }

  static TPoint2 Reflect(const TPoint2& A, const TPoint2& About) {
    return {2 * About.x - A.x, 2 * About.y - A.y};
  }

  void Append(TCurveFamily Family, std::initializer_list<TPoint2> Points) {
    if (List.empty()) {
      List.push_back(Float(Current));
      ListFamily = Family;
    }
    for (const TPoint2& A : Points)
      List.push_back(Float(A));
  }

  // The list keeps its storage for the next curves.
  void Flush() {
    if (List.empty()) return;
    if (ListFamily == TCurveFamily::Cubic)
      Path.AddBeziers(List);
    else
      Path.AddQBeziers(List);
    List.clear();
  }

  // One coordinate group of the command in force; false when it is incomplete or not allowed.
  bool ReadGroup() {
    const TPoint2 Base = Current;
    switch (Command) {
      case 'M':
      case 'm': {
        TPoint2 A;
        if (!ReadPoint(A, Base)) return false;
        Path.MoveTo(static_cast<float>(A.x), static_cast<float>(A.y));
        Current = FigureStart = A;
        ControlFamily = TCurveFamily::None;
        Command = Command == 'M' ? 'L' : 'l';
        return true;
      }
      case 'L':
      case 'l': {
        TPoint2 A;
        if (!ReadPoint(A, Base)) return false;
        return LineTo(A);
      }
      case 'H':
      case 'h':
      case 'V':
      case 'v': {
        double Value;
        if (!ReadNumber(Value)) return false;
        TPoint2 A = Current;
        double& Coordinate = (Command == 'H' || Command == 'h') ? A.x : A.y;
        Coordinate = Relative() ? Coordinate + Value : Value;
        return LineTo(A);
      }
      case 'C':
      case 'c': {
        TPoint2 C1, C2, E;
        if (!ReadPoint(C1, Base) || !ReadPoint(C2, Base) || !ReadPoint(E, Base)) return false;
        return Curve(TCurveFamily::Cubic, {C1, C2, E}, C2, E);
      }
      case 'S':
      case 's': {
        TPoint2 C2, E;
        if (!ReadPoint(C2, Base) || !ReadPoint(E, Base)) return false;
        const TPoint2 C1 = ControlFamily == TCurveFamily::Cubic ? Reflect(Control, Current) : Current;
        return Curve(TCurveFamily::Cubic, {C1, C2, E}, C2, E);
      }
      case 'Q':
      case 'q': {
        TPoint2 C, E;
        if (!ReadPoint(C, Base) || !ReadPoint(E, Base)) return false;
        return Curve(TCurveFamily::Quadratic, {C, E}, C, E);
      }
      case 'T':
      case 't': {
        TPoint2 E;
        if (!ReadPoint(E, Base)) return false;
        const TPoint2 C = ControlFamily == TCurveFamily::Quadratic ? Reflect(Control, Current) : Current;
        return Curve(TCurveFamily::Quadratic, {C, E}, C, E);
      }
      case 'A':
      case 'a':
        return ReadArc();
      default:
        return false;  // numbers before any command or after a close
    }
  }

  bool LineTo(const TPoint2& A) {
    Path.LineTo(static_cast<float>(A.x), static_cast<float>(A.y));
    Current = A;
    ControlFamily = TCurveFamily::None;
    return true;
  }

  bool Curve(TCurveFamily Family, std::initializer_list<TPoint2> Points, const TPoint2& LastControl,
             const TPoint2& End) {
    Append(Family, Points);
    Control = LastControl;
    ControlFamily = Family;
    Current = End;
    return true;
  }

  bool ReadArc() {
    double rx, ry, Angle;
    bool LargeArc, Sweep;
    TPoint2 E;
    if (!ReadNumber(rx) || !ReadNumber(ry) || !ReadNumber(Angle) || !ReadFlag(LargeArc) || !ReadFlag(Sweep) ||
        !ReadPoint(E, Current))
      return false;
    ControlFamily = TCurveFamily::None;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (E.x == Current.x && E.y == Current.y) return true;  // an arc to where it starts draws nothing
    if (rx == 0 || ry == 0) return LineTo(E);
    const THtArcCenter A =
        Path.Meta().CalcArc(Current.x, Current.y, E.x, E.y, rx, ry, Angle, LargeArc, Sweep);
    Current = E;
    if (!std::isfinite(A.cx) || !std::isfinite(A.cy) || !std::isfinite(A.StartAngle) ||
        !std::isfinite(A.SweepAngle))
      return true;
    const auto x = static_cast<float>(A.cx - A.rx);
    const auto y = static_cast<float>(A.cy - A.ry);
    const auto w = static_cast<float>(2 * A.rx);
    const auto h = static_cast<float>(2 * A.ry);
    const auto StartAngle = static_cast<float>(A.StartAngle);
    const auto SweepAngle = static_cast<float>(A.SweepAngle);
    if (Angle == 0) {
      Path.AddArc(x, y, w, h, StartAngle, SweepAngle, 1);
      return true;
    }
    // The arc of the unrotated ellipse, turned about its centre.
    std::unique_ptr<THtPath> Temporary(Path.Meta().Create(false));
    Temporary->AddArc(x, y, w, h, StartAngle, SweepAngle, 1);
    const THtMatrixClass& Matrices = MatrixClass ? *MatrixClass : THtCustomMatrix::StaticClass();
    std::unique_ptr<THtMatrix> M(Matrices.CreateIdentity());
    M->Translate(static_cast<float>(-A.cx), static_cast<float>(-A.cy));
    M->Rotate(static_cast<float>(Angle));
    M->Translate(static_cast<float>(A.cx), static_cast<float>(A.cy));
    Temporary->Transform(*M);
    Path.AddPath(*Temporary);
    return true;
  }
};

}  // namespace

void THtPath::Parse(const String& s, const THtMatrixClass* MatrixClass) {
  TPathDataReader(*this, s, MatrixClass).Run();
}

}  // namespace vexo
