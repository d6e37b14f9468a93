// THtSVGWriter: SVG markup and SVG path data built as text, one chained piece at a time.
//
// The writer is a TFastString whose operations append one piece each and return the writer, so
// calls chain: w.Move(10, 20).LineTo(30.25, 40).Z() gives "M10 20 L30.25 40 z". It writes fragments
// only; the document envelope (XML declaration, svg element, size) is the caller's.
//
// Numbers, whatever the process locale:
//   F   at most four decimals, no trailing zeros, no grouping, "." as the decimal point
//       (rtl::FormatFloat "0.####" with the invariant settings, halves away from zero); a value
//       that rounds to zero writes "0", NaN and infinities write "0".
//   FS  F and one blank: path-data numbers and text positions.
//   the width in fill and stroke attributes: at most two decimals ("0.##"), otherwise as F.
// Colours are 0xAARRGGBB written by htmlColortoStr: "#RRGGBB" when opaque, else "rgba(r,g,b,a)".
// An attribute is a blank, its name, "=" and the value in double quotes. Elements end with "/>",
// text elements with "</text>".
//
// Text is written for XML: "&", "<" and ">" (and '"' inside attribute values) as the predefined
// entities, every other character as itself; a character XML 1.0 cannot hold (a C0 control other
// than tab, LF and CR, U+FFFE, U+FFFF, a surrogate without its partner) as U+FFFD. Path data, style,
// transform and text-anchor values are encoded so; `Attr` of BeginPath and `Attrs` of Text are
// attribute text by contract (name="value" pairs built by the caller) and are written as given.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

class VEXO_CORE_API THtSVGWriter : public TFastString {
 public:
  // ADelta is the chunk size of the builder (the custom path uses 1024).
  explicit THtSVGWriter(int32_t ADelta) : TFastString(ADelta) {}

  // True until the first append.
  bool Empty() const { return TotalLength() == 0; }

  // Path data.
  THtSVGWriter& Move(double x, double y);
  THtSVGWriter& MoveRel(double dx, double dy);
  THtSVGWriter& LineTo(double x, double y);
  THtSVGWriter& LineRel(double dx, double dy);
  THtSVGWriter& H(double Value);
  THtSVGWriter& HRel(double Delta);
  THtSVGWriter& V(double Value);
  THtSVGWriter& VRel(double Delta);
  // "A" and the seven values in FS; the flags as 0 or 1.
  THtSVGWriter& Arc(double rx, double ry, double Angle, bool LargeArc, bool Sweep, double x, double y);
  THtSVGWriter& Z();

  // Pieces.
  // The text unchanged.
  THtSVGWriter& S(std::u16string_view Value);
  THtSVGWriter& F(double Value);
  THtSVGWriter& FS(double Value);
  THtSVGWriter& Color(uint32_t AColor);
  // ` stroke="colour" stroke-width="width"`, the width in F format.
  THtSVGWriter& Stroke(uint32_t AColor, double AWidth);
  THtSVGWriter& Stroke(const THtPen& APen);

  // Elements. A fill, stroke or stroke width of 0 writes no attribute.
  THtSVGWriter& Line(double x1, double y1, double x2, double y2, uint32_t AStroke, double StrokeWidth);
  THtSVGWriter& Circle(double cx, double cy, double r, uint32_t Fill, uint32_t AStroke, double StrokeWidth);
  THtSVGWriter& Rect(double x, double y, double w, double h, uint32_t Fill, uint32_t AStroke,
                     double StrokeWidth, std::u16string_view Style);
  // "<path " and its attributes up to the opening of the d value: fill (or fill="none"), stroke,
  // stroke-width, style, shape-rendering="crispEdges" when CrispEdges, then " " Attr ` d="`.
  THtSVGWriter& BeginPath(uint32_t Fill, uint32_t AStroke, double StrokeWidth, std::u16string_view Style,
                          bool CrispEdges, std::u16string_view Attr);
  // `"/>`.
  THtSVGWriter& EndPath();
  // A whole path element with the path data APath.
  THtSVGWriter& Path(std::u16string_view APath, uint32_t Fill, uint32_t AStroke, double StrokeWidth);
  // "<text" with x and y in FS, text-anchor, style and transform when given, " " Attrs when given,
  // ">", the text and "</text>".
  THtSVGWriter& Text(double x, double y, std::u16string_view Anchor, std::u16string_view Value,
                     std::u16string_view Style, std::u16string_view Transform, std::u16string_view Attrs);

  // Value encoded for XML character data, or for a double-quoted attribute value when ForAttribute.
  THtSVGWriter& Encoded(std::u16string_view Value, bool ForAttribute);

 private:
  THtSVGWriter& Number(double Value, int32_t Decimals);
  THtSVGWriter& Letter(Char c);
  THtSVGWriter& Command(Char Name, double a, double b);
  // ` Name="` and the closing quote.
  THtSVGWriter& OpenAttr(std::u16string_view Name);
  THtSVGWriter& CloseAttr();
  THtSVGWriter& NumberAttr(std::u16string_view Name, double Value);
  THtSVGWriter& ColorAttr(std::u16string_view Name, uint32_t AColor);
  THtSVGWriter& TextAttr(std::u16string_view Name, std::u16string_view Value);
  // stroke-width in the "0.##" format.
  THtSVGWriter& WidthAttr(double StrokeWidth);
  THtSVGWriter& FillAndStroke(uint32_t Fill, uint32_t AStroke, double StrokeWidth);
};

// Value as F writes it (Decimals 4) or as the width format does (Decimals 2): at most Decimals
// decimals, no trailing zeros, "." whatever the locale, "0" for NaN and infinities.
VEXO_CORE_API String HtSVGNumber(double Value, int32_t Decimals = 4);

}  // namespace vexo
