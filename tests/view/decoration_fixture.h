// Documents for the decoration tests: div and span elements become box probes whose rectangles the
// test places by hand, in surface coordinates that start at the document's origin, and the document
// paints on the canvas class the test names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "logging_canvas.h"
#include "vexo/rtl/types.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {

class TBoxProbe : public TElement {
  VEXO_CLASS_META(TBoxProbe, TElementClass)

 public:
  float GetSurfaceLeft() const override { return 0; }
  float GetSurfaceTop() const override { return 0; }
  // The line boxes the test gives; the border box for a line beyond them.
  rtl::TRectF Rects(int32_t Line) override;

  std::vector<rtl::TRectF> Lines;
};

// Html parsed and styled with div and span made box probes, on CanvasClass bound to Target, the
// document Width x Height with a viewport of that size.
class TDecorationDocument {
 public:
  TDecorationDocument(const String& Html, const THtCanvasClass& CanvasClass, const rtl::TObject& Target,
                      float Width, float Height);

  TBoxProbe& Box(const String& Id) const;
  // Border box R; the margin box around it from the style.
  TBoxProbe& Place(const String& Id, const rtl::TRectF& R) const { return Place(Box(Id), R); }
  static TBoxProbe& Place(TBoxProbe& Box, const rtl::TRectF& R);
  // The probe laid out as an inline element over Lines (line numbers from 1), its border box the
  // first line's.
  TBoxProbe& PlaceLines(const String& Id, const std::vector<rtl::TRectF>& Lines) const;
  THtCanvas& Canvas() const { return *Doc->Surface->G; }

  std::unique_ptr<THtDocument> Doc;
};

// A document over the call-logging canvas; Log() is what the canvas was asked since the last call.
class TLoggedDecorations : public TDecorationDocument {
 public:
  explicit TLoggedDecorations(const String& Html, float Width = 400, float Height = 300);
  drawtest::TLogCanvas& LogCanvas() const { return static_cast<drawtest::TLogCanvas&>(Canvas()); }
  // The lines logged since the last call, joined with newlines.
  std::string Log() const;

 private:
  rtl::TObject fTarget;
};

// A row of a table of decoration cases: what it shows, the element's style, the log expected.
struct TDecorationCase {
  const char* Name;
  const char16_t* Style;
  const char* Log;
};

// What Operation logs for a div of Style whose border box is 100 x 50 at (10, 20).
std::string DecorationLog(const char16_t* Style, void (TElement::*Operation)());

// The registry gives div and span to the probe while it lives.
struct TProbeRegistration {
  TProbeRegistration();
  ~TProbeRegistration();
};

// Puts a block of Child at R (in Parent's content box) at the end of Parent's own flow.
THtLineBlock& AddToFlow(TElement& Parent, TElement& Child, const rtl::TRectF& R);

}  // namespace vexo::tests
