// THtCanvasGDISVG: a GDI canvas that writes the shapes and text of one scene as SVG markup instead
// of drawing them, so that a host can save what a document drew as an SVG file.
//
// Made over whatever THtCanvasGDI is made over. Lines, arcs, ellipses, rectangles, rounded outlines,
// paths and text are written, and so is what the base builds from them (filled rounded rectangles
// and wavy lines become paths, a text shadow two texts), filled with colours or gradients; they
// leave the target untouched. Images, image fills, shadows, blur, form controls and rectangle
// copies are the GDI canvas's: drawn on the target, not written. Coordinates are written as the caller gives them, inside groups that carry
// the scene's clip and transform; opacity is not written. No code of the library makes one; hosts do.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/svg/forward.h"
#include "vexo/style/draw/svg_writer.h"
#include "vexo/view/export.h"

namespace vexo {

class TSVGGroups;

// Companions, fonts, measuring, flags and the print class are the GDI canvas's.
class VEXO_VIEW_API THtCanvasGDISVGClass : public THtCanvasGDIClass {
 public:
  using THtCanvasGDIClass::THtCanvasGDIClass;
};

class VEXO_VIEW_API THtCanvasGDISVG : public THtCanvasGDI {
  VEXO_CLASS_META(THtCanvasGDISVG, THtCanvasGDISVGClass)

 public:
  using THtCanvasGDI::DrawRectangle;
  using THtCanvasGDI::FillRectangle;
  explicit THtCanvasGDISVG(const rtl::TObject* ACanvas);
  ~THtCanvasGDISVG() override;

  // The GDI scene ("Painting" inside a scene, with the body kept), then a new, empty body. The
  // body stays after the scene ends, for SavetoFile.
  void BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX, float OffsetY,
                  float AScale) override;

  // The writer's path element with the path's data: stroked in the pen, or filled with the brush.
  void DrawPath(const THtPen& Pen, const THtPath& Path) override;
  void FillPath(const THtBrush& Brush, const THtPath& Path) override;
  void DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) override;
  // A path of one elliptical arc, its end points on the ellipse in the box rounded to whole
  // pixels; clockwise for a non-negative sweep. A sweep of a whole turn or more is the full ellipse.
  void DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
               float SweepAngle) override;
  void FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) override;
  void DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) override;
  void FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) override;
  // The outline inside the box, as the other canvases draw it: the stroke's centre line half the
  // pen's width in. RoundRect's radii stay as given.
  void DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) override;
  void RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) override;
  // A text element at R's left edge on the font's baseline, in the font's family, size, weight,
  // slant and decorations; RTL and Ellipsis are not written. A no-break space is written as a blank.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override;

  // The document SavetoFile writes: the XML declaration, the svg element of the size and the body
  // (none before the first scene) with its groups closed, with no line break added.
  String SVGText(int32_t AWidth, int32_t AHeight) const;
  // SVGText as UTF-8 after a byte-order mark, replacing FileName only when the whole write
  // succeeded; rtl::EFCreateError naming the file when it cannot be written.
  void SavetoFile(const String& FileName, int32_t AWidth, int32_t AHeight);

 private:
  // Characters a chunk of the body holds.
  static constexpr int32_t kBodyChunk = 65545;

  // The body, after the groups of the target's clip and transform now.
  THtSVGWriter& Body();
  // Writes the brush's gradient into the body; the fill that refers to it ("none" for a gradient
  // without stops), empty for a solid brush.
  String GradientFill(const THtBrush& Brush);

  // The body of the last scene begun; empty before the first.
  std::unique_ptr<THtSVGWriter> Buf = std::make_unique<THtSVGWriter>(kBodyChunk);
  const std::unique_ptr<TSVGGroups> Groups;
  // Gradients written in the scene, numbering their ids.
  int32_t Gradients = 0;
};

}  // namespace vexo
