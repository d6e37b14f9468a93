/*
 * Turns drawing calls into lines of text that tests compare. TLogCanvasClass hands out the logging
 * pen and path types, a path gathers its steps in Ops, and the canvas writes those steps into Log
 * when the path is used. Some image calls fall through to the base canvas unless a flag asks for
 * them to be logged whole. Paths and canvases are cast without a run-time check, so logging types
 * must not be mixed with those of another canvas class.
 */
#include "logging_canvas.h"

#include <algorithm>

#include <cstdio>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::drawtest {

VEXO_IMPLEMENT_CLASS_OF(TLogPath, THtPath, THtPathClass)
VEXO_IMPLEMENT_CLASS_OF(TLogCanvas, THtCanvas, TLogCanvasClass)
VEXO_IMPLEMENT_CLASS_OF(TLogPen, THtPen, THtPenClass)

std::atomic<int> TLogPath::Live{0};

// Leading zeros are kept, so 255 gives "000000FF" and colours line up in the log.
std::string Hex(uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08X", value);
  return buffer;
}

// A fixed number of decimals keeps the logs stable: 1 and 0.5 give "1.0000 0.5000", an empty list
// gives empty text.
std::string Numbers(std::initializer_list<double> values) {
  std::string text;
  for (double v : values) {
    // The largest float has 39 digits before the point; with sign, point and four decimals that is
    // 45 characters, which fits.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    if (!text.empty()) text += ' ';
    text += buffer;
  }
  return text;
}

TLogPath::TLogPath(bool AForClip) : THtPath(AForClip) {
  ++Live;
}

TLogPath::~TLogPath() {
  --Live;
}

// The copy goes through the counting constructor, so it stays in Live until it is deleted.
THtPath* TLogPath::Clone() const {
  auto* copy = new TLogPath(fForClip);
  copy->Ops = Ops;
  return copy;
}

void TLogPath::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) {
  Ops.push_back("A " + Numbers({x, y, w, h, StartAngle, SweepAngle, Width}));
}

// Copies the other path's steps in their order; its clip or shape kind is not carried over.
void TLogPath::AddPath(const THtPath& APath) {
  const auto& other = static_cast<const TLogPath&>(APath);
  Ops.insert(Ops.end(), other.Ops.begin(), other.Ops.end());
}

// The kind comes first, then the steps: a closed one-point clip reads "clip; M 0.0000 0.0000;
// Close", and a path without steps is just "shape" or "clip".
std::string TLogPath::Text() const {
  std::string text = ForClip() ? "clip" : "shape";
  for (const auto& op : Ops)
    text += "; " + op;
  return text;
}

const THtPenClass* TLogCanvasClass::PenClass() const {
  return &TLogPen::StaticClass();
}

// No logging matrix is needed, because MatrixTransform writes out the matrix's numbers itself.
const THtMatrixClass* TLogCanvasClass::MatrixClass() const {
  return &THtCustomMatrix::StaticClass();
}

const THtPathClass* TLogCanvasClass::PathClass() const {
  return &TLogPath::StaticClass();
}

namespace {
// Made on first use and shared by GetFont and HasFont, so both answer from the same cache.
THtFontCache& LogFontCache() {
  static THtFontCache cache(&TLogCanvas::StaticClass());
  return cache;
}

std::string RectText(const rtl::TRectF& R) {
  return Numbers({R.Left, R.Top, R.Right, R.Bottom});
}

// What differs from a solid pen of the default alignment.
std::string PenExtras(const THtPen& Pen) {
  // Indexed by the pen style, so the order here must follow the style enumeration; a solid pen
  // adds no text.
  static const char* const kStyles[] = {"", " dash", " dot", " dashdot", " dashdotdot", " clear"};
  return std::string(kStyles[Pen.GetPenStyle()]) + (Pen.GetAlignInset() ? " inset" : "");
}
}  // namespace

THtFont* TLogCanvasClass::GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                                  float ScaleFactor) const {
  return LogFontCache().GetFont(FontName, Size, Style, ScaleFactor);
}

bool TLogCanvasClass::HasFont(const String& FontName) const {
  return LogFontCache().HasFont(FontName);
}

float TLogCanvasClass::MeasureString(const String& s, const THtFont&, float, int32_t AFirstChar,
                                     int32_t ALength) const {
  // AFirstChar counts from 1, and lower values are taken as 1. For five characters from position
  // 2, rest is 5 - 2 + 1 = 4, so a negative length measures 4 characters, 24 pixels.
  const auto rest = static_cast<int32_t>(s.size()) - std::max(AFirstChar, 1) + 1;
  // A length past the end is cut to rest. The inner max keeps the upper bound at 0 or more when
  // AFirstChar lies beyond the text, as clamp needs ordered bounds.
  return kLogCharWidth * static_cast<float>(std::clamp(ALength < 0 ? rest : ALength, 0, std::max(rest, 0)));
}

void TLogCanvas::IntersectClip(const rtl::TRectF& R) {
  Log.push_back("IntersectClip " + RectText(R));
}

void TLogCanvas::IntersectClip(const THtPath& ClipPath) {
  Log.push_back("IntersectClip | " + static_cast<const TLogPath&>(ClipPath).Text());
}

void TLogCanvas::DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) {
  Log.push_back("DrawLink " + RectText(R) + " " + rtl::UTF8Encode(Href) + (IsAnchor ? " anchor" : ""));
}

void TLogCanvas::DrawShadow(const THtPath& Path, const THtShadowProps& Props) {
  Log.push_back("DrawShadow " + RectText(Props.R) + " " +
                Numbers({Props.MaxBorderRadius, Props.HOffset, Props.VOffset, Props.Blur}) + " " +
                Hex(Props.Color) + " " + std::to_string(Props.Opacity) +
                (Props.OneBorderRadius ? " one" : "") + (Props.Inset ? " inset" : "") + " | " +
                static_cast<const TLogPath&>(Path).Text());
}

// BorderPath may be null, which logs as "none".
void TLogCanvas::BlurRect(const rtl::TRectF& R, const THtPath* BorderPath, float BlurRadius) {
  Log.push_back("BlurRect " + RectText(R) + " " + Numbers({BlurRadius}) + " | " +
                (BorderPath ? static_cast<const TLogPath*>(BorderPath)->Text() : "none"));
}

void TLogCanvas::DrawPath(const THtPen& Pen, const THtPath& Path) {
  // Raises before logging, so a failed call leaves no line. The flag is not reset here: it holds
  // until the test clears it.
  if (FailDraw) throw rtl::Exception("draw failed");
  Log.push_back("DrawPath " + Hex(Pen.Color()) + " " + Numbers({Pen.Width()}) + PenExtras(Pen) + " | " +
                static_cast<const TLogPath&>(Path).Text());
}

void TLogCanvas::FillPath(const THtBrush& Brush, const THtPath& Path) {
  if (FailFill) throw rtl::Exception("fill failed");
  std::string stops;
  // GradientColors must be at least as long as GradientPositions. A stop reads " 0.5000:FF00FF00";
  // a brush without stops logs its colour alone.
  for (std::size_t i = 0; i < Brush.GradientPositions.size(); ++i) {
    stops += " " + Numbers({Brush.GradientPositions[i]}) + ":" + Hex(Brush.GradientColors[i]);
  }
  Log.push_back("FillPath " + Hex(Brush.Color()) + stops + " | " + static_cast<const TLogPath&>(Path).Text());
}

void TLogCanvas::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                            int32_t ALength, bool, bool) {
  Log.push_back("DrawString " + rtl::UTF8Encode(s) + " " + RectText(R) + " " + Hex(Font.Color) + " " +
                Hex(Font.TextDecorationColor) + " " + Numbers({Font.Opacity}) + " " +
                std::to_string(AFirstChar) + " " + std::to_string(ALength));
  // Unlike the path calls, this one raises after logging, so the log shows which text failed.
  if (FailText) throw rtl::Exception("text failed");
}

void TLogCanvas::DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                             const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                             float Radius) {
  // Without the flag the base class does the tiling, and the log gets just the calls it makes back
  // on this canvas.
  if (!LogFills) {
    THtCanvas::DoFillImage(Image, TileWidth, TileHeight, R, Origin, RepeatX, RepeatY, Opacity, Radius);
    return;
  }
  Log.push_back("DoFillImage " + Numbers({TileWidth, TileHeight}) + " in " + RectText(R) + " from " +
                Numbers({Origin.X, Origin.Y}) + (RepeatX ? " x" : "") + (RepeatY ? " y" : "") + " " +
                Numbers({Opacity, Radius}));
}

void TLogCanvas::DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) {
  if (LogImages) {
    Log.push_back("DrawImage " + RectText(R) + " " + Numbers({Opacity}));
    return;
  }
  THtCanvas::DrawImage(Image, R, Opacity);
}

void TLogCanvas::MatrixTransform(const THtMatrix& M, bool Add) {
  const THtMatrixData d = HtMatrixDataOf(M);
  Log.push_back(std::string("MatrixTransform ") + (Add ? "add " : "set ") +
                Numbers({d.m11, d.m12, d.m21, d.m22, d.m31, d.m32}));
}

void TLogRec::Draw(THtCanvas& Canvas) const {
  static_cast<TLogCanvas&>(Canvas).Log.push_back("Rec " + Name);
  // The nested image is drawn after this record's own line, so what its replay logs follows it.
  // With LogImages set, a single DrawImage line appears instead.
  if (Nested) Canvas.DrawImage(*Nested, MakeRectF(0, 0, static_cast<float>(Nested->Width), 1), 1);
}

rtl::TRefPtr<THtImage> MetaImage(int32_t Width, int32_t Height, rtl::TRefPtr<THtMetaList> List) {
  // The image starts from empty data; its size and its recorded content are then set by hand, so
  // nothing is decoded from a file.
  rtl::TRefPtr<THtImage> image = THtImage::StaticClass().Create(rtl::TBytes{});
  image->Width = Width;
  image->Height = Height;
  image->FIsMeta = true;
  image->SetMeta(std::move(List));
  return image;
}

std::unique_ptr<TLogCanvas> NewLogCanvas() {
  return std::unique_ptr<TLogCanvas>(
      static_cast<TLogCanvas*>(TLogCanvas::StaticClass().CreateFromCanvas(nullptr)));
}

}  // namespace vexo::drawtest
