// A canvas that writes one text line per call, for golden logs of the base class's drawing.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/font_cache.h"

namespace vexo::drawtest {

// Eight upper-case hex digits.
std::string Hex(uint32_t value);
// Numbers with 4 decimals, separated by blanks.
std::string Numbers(std::initializer_list<double> values);

// Records its primitives as text; counts live paths to catch leaked temporaries.
class TLogPath : public THtPath {
  VEXO_CLASS_META(TLogPath, THtPathClass)

 public:
  explicit TLogPath(bool AForClip);
  ~TLogPath() override;

  void Clear() override { Ops.clear(); }
  THtPath* Clone() const override;
  void CloseFigure() override { Ops.push_back("Close"); }
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) override;
  void AddPath(const THtPath& APath) override;
  void GetBounds(rtl::TRectF& R, const THtMatrix*) const override { R = {}; }
  void Transform(const THtMatrix&) override { Ops.push_back("Transform"); }
  void MoveTo(float cx, float cy) override { Ops.push_back("M " + Numbers({cx, cy})); }
  void LineTo(float x, float y) override { Ops.push_back("L " + Numbers({x, y})); }

  std::string Text() const;

  std::vector<std::string> Ops;
  static std::atomic<int> Live;
};

// Keeps the inset alignment the base pen drops, so that logs show it.
class TLogPen : public THtPen {
  VEXO_CLASS_META(TLogPen, THtPenClass)

 public:
  using THtPen::THtPen;
  bool GetAlignInset() const override { return fInset; }
  void SetAlignInset(bool Value) override { fInset = Value; }

 private:
  bool fInset = false;
};

class TLogCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  const THtPenClass* PenClass() const override;
  const THtMatrixClass* MatrixClass() const override;
  const THtPathClass* PathClass() const override;
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
  bool HasFont(const String& FontName) const override;
  // Every character kLogCharWidth pixels wide, whatever the font.
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;
  static constexpr float kLogCharWidth = 6;
};

class TLogCanvas : public THtCanvas {
  VEXO_CLASS_META(TLogCanvas, TLogCanvasClass)

 public:
  using THtCanvas::DoFillImage;
  using THtCanvas::DrawRectangle;
  using THtCanvas::FillRectangle;
  using THtCanvas::IntersectClip;

  explicit TLogCanvas(const rtl::TObject* ACanvas) : THtCanvas(ACanvas) {}

  void SaveState() override { Log.push_back("SaveState"); }
  void RestoreState() override { Log.push_back("RestoreState"); }
  void IntersectClip(const rtl::TRectF& R) override;
  void IntersectClip(const THtPath& ClipPath) override;
  void SetSmoothingMode(bool Smooth) override { Log.push_back(Smooth ? "Smoothing on" : "Smoothing off"); }
  void DrawShadow(const THtPath& Path, const THtShadowProps& Props) override;
  void BlurRect(const rtl::TRectF& R, const THtPath* BorderPath, float BlurRadius) override;
  void DrawPath(const THtPen& Pen, const THtPath& Path) override;
  void FillPath(const THtBrush& Brush, const THtPath& Path) override;
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;
  void DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) override;
  void DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                   const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity,
                   float Radius) override;
  void MatrixTransform(const THtMatrix& M, bool Add) override;
  void DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) override;
  bool Print(rtl::TObject*, const String&) override { return false; }

  // Makes the next FillPath, DrawPath or DrawString raise.
  bool FailFill = false;
  bool FailDraw = false;
  bool FailText = false;
  // Logs DrawImage calls instead of drawing them (for the tiling tests).
  bool LogImages = false;
  // Logs DoFillImage calls with their arguments instead of tiling (for the background placement tests).
  bool LogFills = false;
  std::vector<std::string> Log;
};

// A record that logs its replay and may draw a further image.
class TLogRec : public THtMetaCanvasRec {
 public:
  explicit TLogRec(std::string AName, rtl::TRefPtr<THtImage> ANested = nullptr)
      : Name(std::move(AName)), Nested(std::move(ANested)) {}
  void Draw(THtCanvas& Canvas) const override;

  std::string Name;
  rtl::TRefPtr<THtImage> Nested;
};

// A recorded image of the given size holding List.
rtl::TRefPtr<THtImage> MetaImage(int32_t Width, int32_t Height, rtl::TRefPtr<THtMetaList> List);

std::unique_ptr<TLogCanvas> NewLogCanvas();

}  // namespace vexo::drawtest
