// A recording canvas for text painting: measures and makes fonts as the default back-end does, and
// logs each drawing call it receives as one line of text. Its class counts the strings measured and
// may claim to cache text widths.
#pragma once

#include <string>
#include <vector>

#include "vexo/style/draw/meta_canvas.h"

namespace vexo::tests {

class TTextProbeCanvasClass : public THtMetaCanvasClass {
 public:
  using THtMetaCanvasClass::THtMetaCanvasClass;

  THtCanvasFlags GetFlags() const override;
  float MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override;

  // Metaclasses are constant: the test's settings are not part of the class.
  mutable bool CachesTextWidths = false;
  mutable int Measured = 0;
};

class TTextProbeCanvas : public THtMetaCanvas {
  VEXO_CLASS_META(TTextProbeCanvas, TTextProbeCanvasClass)

 public:
  using THtCanvas::FillRectangle;
  using THtMetaCanvas::THtMetaCanvas;

  void SaveState() override { Log.push_back("save"); }
  void RestoreState() override { Log.push_back("restore"); }
  void IntersectClip(const rtl::TRectF& R) override;
  void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) override;
  void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) override;
  void RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  void FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  void DrawWavyLine(float x1, float y1, float x2, float y2, const THtPen& Pen) override;
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;
  void DrawTextShadow(const String& s, const rtl::TRectF& R, THtFont& Font, bool RTL, bool Ellipsis,
                      float HOffset, float VOffset, float Blur, uint32_t ShadowColor) override;
  void DrawShadow(const THtPath& Path, const THtShadowProps& Props) override;
  void CopyRect(const rtl::TRectF& RSource, const rtl::TRectF& RDest) override;

  std::vector<std::string> Log;
};

const TTextProbeCanvasClass& TextProbeCanvasClass();
// Eight upper-case hexadecimal digits, as the log writes colours.
std::string ColorText(uint32_t Color);

}  // namespace vexo::tests
