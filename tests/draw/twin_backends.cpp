/*
 * Turns drawing calls into lines of text instead of drawing, for two back-ends told apart by the
 * template number N. A path gathers its operations while it is built; the canvas writes path, pen
 * and brush as text when a draw call uses them. On the way, ExpectOwn compares the class of the
 * object handed in with the one that belongs to N. Fonts come from one cache per back-end, and a
 * separate guard swaps the default canvas classes for a scope.
 */
#include "twin_backends.h"

#include "logging_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo::twintest {

// Defines, for one tag, the StaticClass specialisations that the header declares. A class added to
// the back-ends needs an entry here and in the header's list.
#define VEXO_TWIN_IMPLEMENT_CLASSES(Tag)                                     \
  template <>                                                                \
  VEXO_IMPLEMENT_CLASS_OF(TTwinPath<Tag>, THtPath, THtPathClass)             \
  template <>                                                                \
  VEXO_IMPLEMENT_CLASS_OF(TTwinBrush<Tag>, THtBrush, THtBrushClass)          \
  template <>                                                                \
  VEXO_IMPLEMENT_CLASS_OF(TTwinPen<Tag>, THtPen, THtPenClass)                \
  template <>                                                                \
  VEXO_IMPLEMENT_CLASS_OF(TTwinFont<Tag>, THtFont, THtFontClass)             \
  template <>                                                                \
  VEXO_IMPLEMENT_CLASS_OF(TTwinImage<Tag>, THtImage, THtImageClass)          \
  template <>                                                                \
  VEXO_IMPLEMENT_CLASS_OF(TTwinMatrix<Tag>, THtCustomMatrix, THtMatrixClass) \
  template <>                                                                \
  VEXO_IMPLEMENT_CLASS_OF(TTwinCanvas<Tag>, THtCanvas, TTwinCanvasClass<Tag>)

VEXO_TWIN_IMPLEMENT_CLASSES(0)
VEXO_TWIN_IMPLEMENT_CLASSES(1)

namespace {
using drawtest::Hex;

std::string Num(double Value) {
  // Four significant digits keep float noise out of the log, but large values lose detail: 1234.56
  // becomes 1235.
  char Buffer[48];
  std::snprintf(Buffer, sizeof Buffer, "%.4g", Value);
  return Buffer;
}

std::string Nums(std::initializer_list<double> Values) {
  std::string Text;
  for (double Value : Values)
    Text += (Text.empty() ? "" : " ") + Num(Value);
  return Text;
}

std::string RectText(const rtl::TRectF& R) {
  return Nums({R.Left, R.Top, R.Right, R.Bottom});
}

// Fails the test when Object is not of the back-end's own class.
void ExpectOwn(const rtl::TObject& Object, const rtl::TMetaClass& Own) {
  // Compares the addresses of metaclasses, so an object of a derived class fails as well as one of
  // the other back-end. The failure is non-fatal and the caller goes on.
  if (Object.ClassType() != &Own)
    ADD_FAILURE() << "handed a " << rtl::UTF8Encode(Object.ClassName()) << " where a "
                  << rtl::UTF8Encode(Own.ClassName()) << " belongs";
}

template <int N>
THtFontCache& TwinFontCache() {
  // Built on first use and kept until the process ends, so fonts stay cached from one test to the
  // next.
  static THtFontCache Cache(&TTwinCanvas<N>::StaticClass());
  return Cache;
}
}  // namespace

std::string Lines(const std::vector<std::string>& Log) {
  std::string Text;
  for (const auto& Line : Log)
    Text += Line + "\n";
  return Text;
}

TDefaultCanvasGuard::TDefaultCanvasGuard(const THtCanvasClass* Class)
    : fOldDefault(HtDefaultCanvasClass.load()), fOldFMX(HtFMXDefaultCanvasClass.load()) {
  // Both old values are saved by now. The second default is cleared, so within the scope Class is
  // the only one set.
  HtDefaultCanvasClass = Class;
  HtFMXDefaultCanvasClass = nullptr;
}

TDefaultCanvasGuard::~TDefaultCanvasGuard() {
  HtDefaultCanvasClass = fOldDefault;
  HtFMXDefaultCanvasClass = fOldFMX;
}

// Path

template <int N>
TTwinPath<N>::TTwinPath(bool AForClip) : THtPath(AForClip) {
  // Present from the start, so the building methods feed both records; after DropCustomPath their
  // null checks leave only Ops.
  fCustomPath = std::make_unique<THtCustomPath>(AForClip);
}

template <int N>
void TTwinPath<N>::Clear() {
  Ops.clear();
  if (fCustomPath) fCustomPath->Clear();
}

template <int N>
THtPath* TTwinPath<N>::Clone() const {
  // The constructor gives the copy an empty custom path. It is filled from this one or, if this
  // one was dropped, dropped too, so both are in the same state. The caller owns the result.
  auto* Copy = new TTwinPath<N>(fForClip);
  Copy->Ops = Ops;
  Copy->Bounds = Bounds;
  if (fCustomPath) {
    Copy->fCustomPath->AddPath(*fCustomPath);
  } else {
    Copy->DropCustomPath();
  }
  return Copy;
}

template <int N>
void TTwinPath<N>::CloseFigure() {
  Ops.push_back("Z");
  if (fCustomPath) fCustomPath->CloseFigure();
}

template <int N>
void TTwinPath<N>::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle,
                          float Width) {
  // Width goes to the custom path but not into the line. The box grows by two opposite corners of
  // the ellipse's rectangle, whatever the sweep: 10, 20, 30, 40 adds (10, 20) and (40, 60).
  Ops.push_back("A " + Nums({x, y, w, h, StartAngle, SweepAngle}));
  Extend(x, y);
  Extend(x + w, y + h);
  if (fCustomPath) fCustomPath->AddArc(x, y, w, h, StartAngle, SweepAngle, Width);
}

template <int N>
void TTwinPath<N>::AddBeziers(const TPointFArray& Points) {
  std::string Text = "C";
  for (const auto& P : Points)
    Text += " " + Nums({P.X, P.Y});
  Ops.push_back(Text);
  if (fCustomPath) fCustomPath->AddBeziers(Points);
}

template <int N>
void TTwinPath<N>::AddPath(const THtPath& APath) {
  ExpectOwn(APath, StaticClass());
  const auto& Other = static_cast<const TTwinPath<N>&>(APath);
  Ops.insert(Ops.end(), Other.Ops.begin(), Other.Ops.end());
  if (fCustomPath) fCustomPath->AddPath(APath);
}

template <int N>
void TTwinPath<N>::GetBounds(rtl::TRectF& R, const THtMatrix*) const {
  // The matrix is not applied. A path without points returns the inverted start box, with Left
  // greater than Right.
  R = Bounds;
}

template <int N>
void TTwinPath<N>::Transform(const THtMatrix& M) {
  ExpectOwn(M, TTwinMatrix<N>::StaticClass());
  Ops.push_back("T");
  if (fCustomPath) fCustomPath->Transform(M);
}

template <int N>
void TTwinPath<N>::MoveTo(float cx, float cy) {
  Ops.push_back("M " + Nums({cx, cy}));
  Extend(cx, cy);
  if (fCustomPath) fCustomPath->MoveTo(cx, cy);
}

template <int N>
void TTwinPath<N>::LineTo(float x, float y) {
  Ops.push_back("L " + Nums({x, y}));
  Extend(x, y);
  if (fCustomPath) fCustomPath->LineTo(x, y);
}

template <int N>
void TTwinPath<N>::Extend(float x, float y) {
  // Bounds starts inverted at 1e9 and -1e9, so the first point sets all four edges: (3, 4) gives
  // 3, 4, 3, 4. Later points can only widen it.
  Bounds = {std::min(Bounds.Left, x), std::min(Bounds.Top, y), std::max(Bounds.Right, x),
            std::max(Bounds.Bottom, y)};
}

template <int N>
std::string TTwinPath<N>::Text() const {
  // A closed line reads "shape; M 0 0; L 10 0; Z", and an empty path just "shape".
  std::string Text = ForClip() ? "clip" : "shape";
  for (const auto& Op : Ops)
    Text += "; " + Op;
  return Text;
}

// Font and image

template <int N>
void TTwinFont<N>::SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) {
  THtFont::SetFont(NewFamily, NewHeight, NewStyle, AScale);
  // Set after the base call, so the family asked for stands whatever the base stored.
  RealName = NewFamily;
}

template <int N>
void TTwinImage<N>::OnLoaded(const rtl::TBytes& Data) {
  THtImage::OnLoaded(Data);
  fData = std::make_unique<rtl::TBytesStream>(Data);
  // Read to the end, as a decoder leaves it.
  fData->Seek(0, rtl::TSeekOrigin::soEnd);
  Width = 8;
  Height = 4;
  FLoaded = true;
}

template <int N>
std::string TTwinImage<N>::Text() const {
  // There is no stream until OnLoaded has run. After that the loaded bytes themselves identify the
  // image in the log.
  if (!fData) return "(no data)";
  const rtl::TBytes& Bytes = fData->Bytes();
  return std::string(Bytes.begin(), Bytes.end());
}

// Canvas class

template <int N>
THtFont* TTwinCanvasClass<N>::GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                                      float ScaleFactor) const {
  return TwinFontCache<N>().GetFont(FontName, Size, Style, ScaleFactor);
}

template <int N>
bool TTwinCanvasClass<N>::HasFont(const String& FontName) const {
  return TwinFontCache<N>().HasFont(FontName);
}

template <int N>
float TTwinCanvasClass<N>::MeasureString(const String& s, const THtFont& Font, float, int32_t AFirstChar,
                                         int32_t ALength) const {
  ExpectOwn(Font, TTwinFont<N>::StaticClass());
  // AFirstChar counts from 1. In "abcde" from 2 there are 5 - 2 + 1 = 4 characters left; a
  // negative length takes them all and a larger one is cut to 4. The width is 4 in back-end 0 and
  // 8 in back-end 1, which shows whose class measured.
  const int32_t Rest = static_cast<int32_t>(s.size()) - AFirstChar + 1;
  return static_cast<float>((ALength < 0 ? Rest : std::min(ALength, Rest)) * (N + 1));
}

// Canvas

template <int N>
std::string TTwinCanvas<N>::PathText(const THtPath& Path) const {
  ExpectOwn(Path, TTwinPath<N>::StaticClass());
  return static_cast<const TTwinPath<N>&>(Path).Text();
}

template <int N>
std::string TTwinCanvas<N>::BrushText(const THtBrush& Brush) const {
  ExpectOwn(Brush, TTwinBrush<N>::StaticClass());
  std::string Text = Hex(Brush.Color()) + " kind " + std::to_string(Brush.Kind);
  if (Brush.Kind == hbGradient)
    Text += " rect " + RectText(Brush.GradientRect) + " angle " + Num(Brush.Angle);
  if (Brush.Kind == hbRadial) {
    Text += " radial " +
            Nums({Brush.OffsetX, Brush.OffsetY, Brush.CX, Brush.CY, Brush.FX, Brush.FY, Brush.Radius});
    Text += Brush.Matrix ? " matrix" : " no matrix";
  }
  // Stops are written for any kind of brush that has them. Positions and colours pair up by index,
  // so each position needs a colour.
  for (std::size_t i = 0; i < Brush.GradientPositions.size(); ++i)
    Text += " " + Num(Brush.GradientPositions[i]) + ":" + Hex(Brush.GradientColors[i]);
  return Text;
}

template <int N>
std::string TTwinCanvas<N>::PenText(const THtPen& Pen) const {
  ExpectOwn(Pen, TTwinPen<N>::StaticClass());
  std::string Text = Hex(Pen.Color()) + " " + Num(Pen.Width()) + " style " + std::to_string(Pen.Style()) +
                     " join " + std::to_string(Pen.LineJoin());
  for (float Dash : Pen.Dashes)
    Text += " " + Num(Dash);
  return Text;
}

template <int N>
void TTwinCanvas<N>::IntersectClip(const rtl::TRectF& R) {
  Log.push_back("IntersectClip " + RectText(R));
}

template <int N>
void TTwinCanvas<N>::IntersectClip(const THtPath& ClipPath) {
  Log.push_back("IntersectClip " + PathText(ClipPath));
}

template <int N>
void TTwinCanvas<N>::SetClip(const rtl::TRectF& R) {
  Log.push_back("SetClip " + RectText(R));
}

template <int N>
void TTwinCanvas<N>::MatrixTransform(const THtMatrix& M, bool Add) {
  ExpectOwn(M, TTwinMatrix<N>::StaticClass());
  const THtMatrixData d = HtMatrixDataOf(M);
  Log.push_back(std::string("MatrixTransform ") + (Add ? "add " : "set ") +
                Nums({d.m11, d.m12, d.m21, d.m22, d.m31, d.m32}));
}

template <int N>
void TTwinCanvas<N>::DrawPath(const THtPen& Pen, const THtPath& Path) {
  Log.push_back("DrawPath " + PenText(Pen) + " | " + PathText(Path));
}

template <int N>
void TTwinCanvas<N>::FillPath(const THtBrush& Brush, const THtPath& Path) {
  Log.push_back("FillPath " + BrushText(Brush) + " | " + PathText(Path));
}

template <int N>
void TTwinCanvas<N>::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  // The last four numbers are position and size, whereas RectText gives the edges left, top, right
  // and bottom.
  Log.push_back("FillEllipse " + BrushText(Brush) + " | " + Nums({x, y, w, h}));
}

template <int N>
void TTwinCanvas<N>::DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) {
  Log.push_back("DrawEllipse " + PenText(Pen) + " | " + Nums({x, y, w, h}));
}

template <int N>
void TTwinCanvas<N>::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  Log.push_back("FillRectangle " + BrushText(Brush) + " | " + Nums({x, y, w, h}));
  // Raised after logging, so the failed call is in the log. FailFill is not cleared here: each
  // call raises while it is set.
  if (FailFill) throw rtl::Exception(u"fill failed");
}

template <int N>
void TTwinCanvas<N>::DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) {
  Log.push_back("DrawRectangle " + PenText(Pen) + " | " + Nums({x, y, w, h}));
}

template <int N>
void TTwinCanvas<N>::RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  Log.push_back("RoundRect " + PenText(Pen) + " | " + RectText(R) + " " + Nums({RadiusX, RadiusY}));
}

template <int N>
void TTwinCanvas<N>::FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX,
                                   float RadiusY) {
  Log.push_back("FillRoundRect " + BrushText(Brush) + " | " + RectText(R) + " " + Nums({RadiusX, RadiusY}));
}

template <int N>
void TTwinCanvas<N>::DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) {
  // A recorded image gets no class check. Its line is written before the base plays it, so calls
  // that the playing makes on this canvas come after it in the log.
  if (Image.IsMeta()) {
    Log.push_back("DrawImage recorded " + RectText(R) + " " + Num(Opacity));
    THtCanvas::DrawImage(Image, R, Opacity);
    return;
  }
  ExpectOwn(Image, TTwinImage<N>::StaticClass());
  Log.push_back("DrawImage " + static_cast<const TTwinImage<N>&>(Image).Text() + " " + RectText(R) + " " +
                Num(Opacity));
}

template <int N>
void TTwinCanvas<N>::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                                int32_t ALength, bool RTL, bool Ellipsis) {
  ExpectOwn(Font, TTwinFont<N>::StaticClass());
  // A negative ALength stands for the rest of the string; otherwise "abcdef" from 3 with length 2
  // logs "cd".
  const String Drawn = rtl::Copy(s, AFirstChar, ALength < 0 ? INT32_MAX : ALength);
  Log.push_back("DrawString " + rtl::UTF8Encode(Drawn) + " " + RectText(R) + " font " +
                rtl::UTF8Encode(Font.RealName) + " " + Num(Font.Height) + " " + Hex(Font.Color) + " " +
                Hex(Font.TextDecorationColor) + " " + Num(Font.Opacity) + (RTL ? " rtl" : "") +
                (Ellipsis ? " ellipsis" : ""));
}

template <int N>
void TTwinCanvas<N>::DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) {
  Log.push_back("DrawLink " + RectText(R) + " " + rtl::UTF8Encode(Href) + (IsAnchor ? " anchor" : ""));
}

template <int N>
void TTwinCanvas<N>::DrawShadow(const THtPath& Path, const THtShadowProps& Props) {
  Log.push_back("DrawShadow " + PathText(Path) + " | " + RectText(Props.R) +
                Nums({Props.HOffset, Props.VOffset, Props.Blur}) + " " + Hex(Props.Color));
}

// The member functions are defined in this file, so other files can link only to the versions
// instantiated here. Brush, pen and matrix have no such functions and need no entry; a third
// back-end would need its own set.
template class TTwinPath<0>;
template class TTwinPath<1>;
template class TTwinFont<0>;
template class TTwinFont<1>;
template class TTwinImage<0>;
template class TTwinImage<1>;
template class TTwinCanvasClass<0>;
template class TTwinCanvasClass<1>;
template class TTwinCanvas<0>;
template class TTwinCanvas<1>;

}  // namespace vexo::twintest
