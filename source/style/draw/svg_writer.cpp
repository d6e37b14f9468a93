/*
 * Builds SVG markup through chained calls that append to one output and return the writer. Numbers
 * go through FormatNumber, which drops trailing zeros, and text values through Encoded, which
 * replaces characters that markup cannot hold. Some calls leave a construct open: OpenAttr needs
 * CloseAttr, and BeginPath stops inside the d attribute, where the path commands go until EndPath
 * closes the element. The shape methods write whole elements and leave out colours and widths that
 * are 0.
 */
#include "vexo/style/draw/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vexo/core/html/color_text.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/style/draw/pen.h"

namespace vexo {
namespace {

constexpr Char kReplacement = 0xFFFD;

// Writes Value with at most Decimals (2 or 4) decimals into Out (room for 32 units); returns the
// length. The common case is worked out in integers; a value whose scaled fraction lies near a
// half, or that is too large for the integer form, goes through rtl::FormatFloat, which defines
// the text (18 significant digits first, then halves away from zero).
int32_t FormatNumber(double Value, int32_t Decimals, Char* Out) {
  // NaN and infinity have no SVG notation, so they are written as 0.
  if (!std::isfinite(Value)) {
    Out[0] = u'0';
    return 1;
  }
  const double Magnitude = std::fabs(Value);
  const uint64_t Scale = Decimals == 2 ? 100 : 10000;
  // Below 1e8 the scaled value is below 2^40, so its product is exact to 2^-13 and the 18 digits
  // FormatFloat keeps first lie far below the last decimal: a fraction at least 1e-3 away from a
  // half rounds the same way in both.
  if (Magnitude < 1e8) {
    // 3.14159 with 4 decimals scales to 31415.9; the fraction rounds it up to 31416, which splits
    // into 3 and 1416 and gives "3.1416".
    const double Scaled = Magnitude * static_cast<double>(Scale);
    const double Whole = std::floor(Scaled);
    const double Fraction = Scaled - Whole;
    if (std::fabs(Fraction - 0.5) > 1e-3) {
      const uint64_t n = static_cast<uint64_t>(Whole) + (Fraction > 0.5 ? 1 : 0);
      // Tested before the sign is written, so -0.00001 becomes "0" and not "-0".
      if (n == 0) {
        Out[0] = u'0';
        return 1;
      }
      int32_t Len = 0;
      if (Value < 0) Out[Len++] = u'-';
      uint64_t IntPart = n / Scale;
      uint64_t FracPart = n % Scale;
      Char Digits[24];
      int32_t Count = 0;
      do {
        // The digits come out lowest first, hence the buffer and the reversed copy.
        Digits[Count++] = static_cast<Char>(u'0' + IntPart % 10);
        IntPart /= 10;
      } while (IntPart != 0);
      while (Count > 0)
        Out[Len++] = Digits[--Count];
      if (FracPart != 0) {
        // Places shrinks with each zero removed but still counts leading zeros. For 1.05 the
        // fraction 500 becomes 5 with Places = 2, and filling from the right gives "05". The loop
        // ends because FracPart is not 0.
        int32_t Places = Decimals;
        while (FracPart % 10 == 0) {
          FracPart /= 10;
          --Places;
        }
        Out[Len++] = u'.';
        for (int32_t i = Places - 1; i >= 0; --i) {
          Out[Len + i] = static_cast<Char>(u'0' + FracPart % 10);
          FracPart /= 10;
        }
        Len += Places;
      }
      return Len;
    }
  }
  const String Text = rtl::FormatFloat(Decimals == 2 ? u"0.##" : u"0.####", Value);
  // Invariant settings: no blanks and no comma to mend; the general form of large values is at
  // most 21 units long.
  const int32_t Len = static_cast<int32_t>(std::min<size_t>(Text.size(), 32));
  for (int32_t i = 0; i < Len; ++i)
    Out[i] = Text[static_cast<size_t>(i)];
  return Len;
}

}  // namespace

// Any count other than 2 is treated as 4, because FormatNumber handles just these two.
String HtSVGNumber(double Value, int32_t Decimals) {
  Char Buffer[32];
  const int32_t Len = FormatNumber(Value, Decimals == 2 ? 2 : 4, Buffer);
  return String(Buffer, static_cast<size_t>(Len));
}

THtSVGWriter& THtSVGWriter::Number(double Value, int32_t Decimals) {
  Char Buffer[32];
  const int32_t Len = FormatNumber(Value, Decimals, Buffer);
  Add(std::u16string_view(Buffer, static_cast<size_t>(Len)));
  return *this;
}

THtSVGWriter& THtSVGWriter::Letter(Char c) {
  AddChar(c);
  return *this;
}

// The blank after each number separates it from whatever follows, so Move(1, 2.5) writes "M1 2.5 "
// and commands can be chained directly.
THtSVGWriter& THtSVGWriter::Command(Char Name, double a, double b) {
  return Letter(Name).FS(a).FS(b);
}

THtSVGWriter& THtSVGWriter::Move(double x, double y) {
  return Command(u'M', x, y);
}
THtSVGWriter& THtSVGWriter::MoveRel(double dx, double dy) {
  return Command(u'm', dx, dy);
}
THtSVGWriter& THtSVGWriter::LineTo(double x, double y) {
  return Command(u'L', x, y);
}
THtSVGWriter& THtSVGWriter::LineRel(double dx, double dy) {
  return Command(u'l', dx, dy);
}

THtSVGWriter& THtSVGWriter::H(double Value) {
  return Letter(u'H').FS(Value);
}

THtSVGWriter& THtSVGWriter::HRel(double Delta) {
  return Letter(u'h').FS(Delta);
}

THtSVGWriter& THtSVGWriter::V(double Value) {
  return Letter(u'V').FS(Value);
}

THtSVGWriter& THtSVGWriter::VRel(double Delta) {
  return Letter(u'v').FS(Delta);
}

THtSVGWriter& THtSVGWriter::Arc(double rx, double ry, double Angle, bool LargeArc, bool Sweep, double x,
                                double y) {
  // The flags are written as the digits 1 and 0: Arc(5, 5, 0, true, false, 10, 0) gives "A5 5 0 1
  // 0 10 0 ".
  return Letter(u'A').FS(rx).FS(ry).FS(Angle).FS(LargeArc ? 1 : 0).FS(Sweep ? 1 : 0).FS(x).FS(y);
}

THtSVGWriter& THtSVGWriter::Z() {
  return Letter(u'z');
}

// Copies the text as it is, so it must already be valid markup; Encoded is the way for plain text.
THtSVGWriter& THtSVGWriter::S(std::u16string_view Value) {
  Add(Value);
  return *this;
}

THtSVGWriter& THtSVGWriter::F(double Value) {
  return Number(Value, 4);
}

THtSVGWriter& THtSVGWriter::FS(double Value) {
  Number(Value, 4);
  AddChar(u' ');
  return *this;
}

THtSVGWriter& THtSVGWriter::Color(uint32_t AColor) {
  Add(htmlColortoStr(AColor));
  return *this;
}

// Starts with a blank, so attributes can follow an element name or each other directly. The name
// is not encoded.
THtSVGWriter& THtSVGWriter::OpenAttr(std::u16string_view Name) {
  AddChar(u' ');
  Add(Name);
  Add2Char(u'=', u'"');
  return *this;
}

THtSVGWriter& THtSVGWriter::CloseAttr() {
  AddChar(u'"');
  return *this;
}

THtSVGWriter& THtSVGWriter::ColorAttr(std::u16string_view Name, uint32_t AColor) {
  return OpenAttr(Name).Color(AColor).CloseAttr();
}

THtSVGWriter& THtSVGWriter::NumberAttr(std::u16string_view Name, double Value) {
  return OpenAttr(Name).F(Value).CloseAttr();
}

// Quotes are encoded as well, since one inside the value would end the attribute early.
THtSVGWriter& THtSVGWriter::TextAttr(std::u16string_view Name, std::u16string_view Value) {
  return OpenAttr(Name).Encoded(Value, true).CloseAttr();
}

// Two decimals here against four in NumberAttr: a width of 1.2345 is written as 1.23.
THtSVGWriter& THtSVGWriter::WidthAttr(double StrokeWidth) {
  return OpenAttr(u"stroke-width").Number(StrokeWidth, 2).CloseAttr();
}

// Writes both attributes even when they are 0, unlike FillAndStroke.
THtSVGWriter& THtSVGWriter::Stroke(uint32_t AColor, double AWidth) {
  ColorAttr(u"stroke", AColor);
  return NumberAttr(u"stroke-width", AWidth);
}

THtSVGWriter& THtSVGWriter::Stroke(const THtPen& APen) {
  return Stroke(APen.Color(), APen.Width());
}

// A value of 0 means not set, and its attribute is left out.
THtSVGWriter& THtSVGWriter::FillAndStroke(uint32_t Fill, uint32_t AStroke, double StrokeWidth) {
  if (Fill != 0) ColorAttr(u"fill", Fill);
  if (AStroke != 0) ColorAttr(u"stroke", AStroke);
  if (StrokeWidth != 0) WidthAttr(StrokeWidth);
  return *this;
}

THtSVGWriter& THtSVGWriter::Line(double x1, double y1, double x2, double y2, uint32_t AStroke,
                                 double StrokeWidth) {
  Add(u"<line");
  NumberAttr(u"x1", x1).NumberAttr(u"y1", y1).NumberAttr(u"x2", x2).NumberAttr(u"y2", y2);
  // A line has no interior, so no fill is passed.
  FillAndStroke(0, AStroke, StrokeWidth);
  Add2Char(u'/', u'>');
  return *this;
}

THtSVGWriter& THtSVGWriter::Circle(double cx, double cy, double r, uint32_t Fill, uint32_t AStroke,
                                   double StrokeWidth) {
  Add(u"<circle");
  NumberAttr(u"r", r).NumberAttr(u"cx", cx).NumberAttr(u"cy", cy);
  FillAndStroke(Fill, AStroke, StrokeWidth);
  Add2Char(u'/', u'>');
  return *this;
}

THtSVGWriter& THtSVGWriter::Rect(double x, double y, double w, double h, uint32_t Fill, uint32_t AStroke,
                                 double StrokeWidth, std::u16string_view Style) {
  Add(u"<rect");
  NumberAttr(u"x", x).NumberAttr(u"y", y).NumberAttr(u"width", w).NumberAttr(u"height", h);
  FillAndStroke(Fill, AStroke, StrokeWidth);
  if (!Style.empty()) TextAttr(u"style", Style);
  Add2Char(u'/', u'>');
  return *this;
}

// Style is encoded, but Attr is copied unchanged and must consist of complete, valid attributes.
THtSVGWriter& THtSVGWriter::BeginPath(uint32_t Fill, uint32_t AStroke, double StrokeWidth,
                                      std::u16string_view Style, bool CrispEdges, std::u16string_view Attr) {
  Add(u"<path ");
  // SVG fills a path with black when the attribute is absent, so a zero Fill has to be written as
  // none.
  if (Fill != 0)
    ColorAttr(u"fill", Fill);
  else
    Add(u" fill=\"none\"");
  if (AStroke != 0) ColorAttr(u"stroke", AStroke);
  if (StrokeWidth != 0) WidthAttr(StrokeWidth);
  if (!Style.empty()) TextAttr(u"style", Style);
  if (CrispEdges) Add(u" shape-rendering=\"crispEdges\"");
  AddChar(u' ');
  Add(Attr);
  Add(u" d=\"");
  return *this;
}

THtSVGWriter& THtSVGWriter::EndPath() {
  Add(u"\"/>");
  return *this;
}

// Takes finished path data as text, in contrast to BeginPath, after which the commands are written
// one by one.
THtSVGWriter& THtSVGWriter::Path(std::u16string_view APath, uint32_t Fill, uint32_t AStroke,
                                 double StrokeWidth) {
  BeginPath(Fill, AStroke, StrokeWidth, {}, false, {});
  Encoded(APath, true);
  return EndPath();
}

THtSVGWriter& THtSVGWriter::Text(double x, double y, std::u16string_view Anchor, std::u16string_view Value,
                                 std::u16string_view Style, std::u16string_view Transform,
                                 std::u16string_view Attrs) {
  Add(u"<text x=\"");
  FS(x);
  Add(u"\" y=\"");
  FS(y);
  AddChar(u'"');
  if (!Anchor.empty()) TextAttr(u"text-anchor", Anchor);
  if (!Style.empty()) TextAttr(u"style", Style);
  if (!Transform.empty()) TextAttr(u"transform", Transform);
  // Copied unchanged, so the caller supplies whole attributes with their quotes.
  if (!Attrs.empty()) {
    AddChar(u' ');
    Add(Attrs);
  }
  AddChar(u'>');
  // Quotes may stay as they are between the tags.
  Encoded(Value, false);
  Add(u"</text>");
  return *this;
}

// Copies unchanged characters in runs: Plain marks the start of the pending run, which Flush
// writes before each replacement. For a<b it writes "a", then the entity, then "b".
THtSVGWriter& THtSVGWriter::Encoded(std::u16string_view Value, bool ForAttribute) {
  const Char* p = Value.data();
  const Char* const End = p + Value.size();
  const Char* Plain = p;  // start of the characters not yet written, all copied as they are
  auto Flush = [&](const Char* To) {
    if (To > Plain) Add(std::u16string_view(Plain, static_cast<size_t>(To - Plain)));
  };
  while (p < End) {
    const Char c = *p;
    // The markup characters and control codes all lie below 0x3F and the surrogates start at
    // 0xD800, so ordinary letters need just this test.
    if (c >= 0x3F && c < 0xD800) {
      ++p;
      continue;
    }
    std::u16string_view Entity;
    Char Substitute = 0;
    int32_t Width = 1;
    switch (c) {
      case u'&':
        Entity = u"&amp;";
        break;
      case u'<':
        Entity = u"&lt;";
        break;
      case u'>':
        Entity = u"&gt;";
        break;
      case u'"':
        if (ForAttribute) Entity = u"&quot;";
        break;
      // Tab, line feed and carriage return are the control characters that XML 1.0 permits below
      // 0x20; the others are replaced by U+FFFD.
      case 9:
      case 10:
      case 13:
        break;
      default:
        if (c < 0x20) {
          Substitute = kReplacement;
        } else if (rtl::IsHighSurrogate(c)) {
          // A complete surrogate pair is kept and skipped as two units, while a half without its
          // partner is replaced.
          if (p + 1 < End && rtl::IsLowSurrogate(p[1]))
            Width = 2;
          else
            Substitute = kReplacement;
        } else if (rtl::IsLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
          Substitute = kReplacement;
        }
        break;
    }
    if (Entity.empty() && Substitute == 0) {
      p += Width;
      continue;
    }
    Flush(p);
    if (!Entity.empty())
      Add(Entity);
    else
      AddChar(Substitute);
    // One step is enough, because a pair of two units is never replaced.
    ++p;
    Plain = p;
  }
  // Writes the run after the last replacement, or the whole text if nothing was replaced.
  Flush(p);
  return *this;
}

}  // namespace vexo
