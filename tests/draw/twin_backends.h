// Two test back-ends, A and B, alike but with companion classes of their own. Their canvases write
// one line per call into a log and fail the test when handed a pen, brush, path, font, image or
// matrix of the other back-end, so a replay shows which objects it converted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vexo/rtl/streams.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/custom_path.h"
#include "vexo/style/draw/font_cache.h"

namespace vexo::twintest {

// Keeps a custom path beside its own calls (as a back-end that writes path data does) until
// DropCustomPath.
template <int N>
class TTwinPath : public THtPath {
  VEXO_CLASS_META(TTwinPath, THtPathClass)

 public:
  explicit TTwinPath(bool AForClip);

  void Clear() override;
  THtPath* Clone() const override;
  void CloseFigure() override;
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) override;
  void AddBeziers(const TPointFArray& Points) override;
  void AddPath(const THtPath& APath) override;
  // The box of the points moved and lined to.
  void GetBounds(rtl::TRectF& R, const THtMatrix* M) const override;
  void Transform(const THtMatrix& M) override;
  void MoveTo(float cx, float cy) override;
  void LineTo(float x, float y) override;
  void EndPath() override { Ops.push_back("End"); }

  void DropCustomPath() { fCustomPath.reset(); }
  std::string Text() const;

  std::vector<std::string> Ops;
  rtl::TRectF Bounds{1e9f, 1e9f, -1e9f, -1e9f};

 private:
  void Extend(float x, float y);
};

template <int N>
class TTwinBrush : public THtBrush {
  VEXO_CLASS_META(TTwinBrush, THtBrushClass)

 public:
  using THtBrush::THtBrush;
};

template <int N>
class TTwinPen : public THtPen {
  VEXO_CLASS_META(TTwinPen, THtPenClass)

 public:
  using THtPen::THtPen;
};

// Its real name is the family asked for.
template <int N>
class TTwinFont : public THtFont {
  VEXO_CLASS_META(TTwinFont, THtFontClass)

 public:
  using THtFont::THtFont;
  void SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) override;
};

// Keeps the bytes it was loaded from as its data; 8 x 4 pixels once loaded.
template <int N>
class TTwinImage : public THtImage {
  VEXO_CLASS_META(TTwinImage, THtImageClass)

 public:
  void OnLoaded(const rtl::TBytes& Data) override;
  rtl::TStream* GetData() const override { return fData.get(); }
  std::string Text() const;

 private:
  std::unique_ptr<rtl::TBytesStream> fData;
};

template <int N>
class TTwinMatrix : public THtCustomMatrix {
  VEXO_CLASS_META(TTwinMatrix, THtMatrixClass)

 public:
  using THtCustomMatrix::THtCustomMatrix;
};

template <int N>
class TTwinCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  const THtBrushClass* BrushClass() const override { return &TTwinBrush<N>::StaticClass(); }
  const THtPenClass* PenClass() const override { return &TTwinPen<N>::StaticClass(); }
  const THtFontClass* FontClass() const override { return &TTwinFont<N>::StaticClass(); }
  const THtImageClass* ImageClass() const override { return &TTwinImage<N>::StaticClass(); }
  const THtMatrixClass* MatrixClass() const override { return &TTwinMatrix<N>::StaticClass(); }
  const THtPathClass* PathClass() const override { return &TTwinPath<N>::StaticClass(); }
  THtCanvasFlags GetFlags() const override { return {hcfSupportsTextLayouts, hcfCacheTextWidth}; }
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
  bool HasFont(const String& FontName) const override;
  // N + 1 pixels per character.
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;
};

template <int N>
class TTwinCanvas : public THtCanvas {
  VEXO_CLASS_META(TTwinCanvas, TTwinCanvasClass<N>)

 public:
  using THtCanvas::DrawRectangle;
  using THtCanvas::FillRectangle;
  using THtCanvas::IntersectClip;

  explicit TTwinCanvas(const rtl::TObject* ACanvas) : THtCanvas(ACanvas) {}

  void SaveState() override { Log.push_back("SaveState"); }
  void RestoreState() override { Log.push_back("RestoreState"); }
  void IntersectClip(const rtl::TRectF& R) override;
  void IntersectClip(const THtPath& ClipPath) override;
  void SetClip(const rtl::TRectF& R) override;
  void MatrixTransform(const THtMatrix& M, bool Add) override;
  void DrawPath(const THtPen& Pen, const THtPath& Path) override;
  void FillPath(const THtBrush& Brush, const THtPath& Path) override;
  void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) override;
  void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) override;
  void RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  void FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  // Recorded images are logged, then played through the base.
  void DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) override;
  // Logs the characters drawn rather than how they were cut from s.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;
  void DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) override;
  void DrawShadow(const THtPath& Path, const THtShadowProps& Props) override;
  bool Print(rtl::TObject*, const String&) override { return false; }

  // Makes the next FillRectangle raise.
  bool FailFill = false;
  std::vector<std::string> Log;

 private:
  std::string PathText(const THtPath& Path) const;
  std::string BrushText(const THtBrush& Brush) const;
  std::string PenText(const THtPen& Pen) const;
};

using TCanvasA = TTwinCanvas<0>;
using TCanvasB = TTwinCanvas<1>;

template <int N>
std::unique_ptr<TTwinCanvas<N>> NewTwinCanvas() {
  return std::unique_ptr<TTwinCanvas<N>>(
      static_cast<TTwinCanvas<N>*>(TTwinCanvas<N>::StaticClass().CreateFromCanvas(nullptr)));
}

// Sets the process-wide default canvas class for a scope and puts the old one back.
class TDefaultCanvasGuard {
 public:
  explicit TDefaultCanvasGuard(const THtCanvasClass* Class);
  ~TDefaultCanvasGuard();
  TDefaultCanvasGuard(const TDefaultCanvasGuard&) = delete;
  TDefaultCanvasGuard& operator=(const TDefaultCanvasGuard&) = delete;

 private:
  const THtCanvasClass* fOldDefault;
  const THtCanvasClass* fOldFMX;
};

// The lines of Log, one per row, for readable failures.
std::string Lines(const std::vector<std::string>& Log);

}  // namespace vexo::twintest

// The metaclasses of the two back-ends' classes, defined in twin_backends.cpp.
#define VEXO_TWIN_DECLARE_CLASS(Self, Meta, Tag) \
  template <>                                    \
  const Meta& Self<Tag>::StaticClass();
#define VEXO_TWIN_DECLARE_CLASSES(Tag)                      \
  VEXO_TWIN_DECLARE_CLASS(TTwinPath, THtPathClass, Tag)     \
  VEXO_TWIN_DECLARE_CLASS(TTwinBrush, THtBrushClass, Tag)   \
  VEXO_TWIN_DECLARE_CLASS(TTwinPen, THtPenClass, Tag)       \
  VEXO_TWIN_DECLARE_CLASS(TTwinFont, THtFontClass, Tag)     \
  VEXO_TWIN_DECLARE_CLASS(TTwinImage, THtImageClass, Tag)   \
  VEXO_TWIN_DECLARE_CLASS(TTwinMatrix, THtMatrixClass, Tag) \
  VEXO_TWIN_DECLARE_CLASS(TTwinCanvas, TTwinCanvasClass<Tag>, Tag)

namespace vexo::twintest {
VEXO_TWIN_DECLARE_CLASSES(0)
VEXO_TWIN_DECLARE_CLASSES(1)
}  // namespace vexo::twintest
