// Border sides and the four-sided border of a computed style.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/types.h"
#include "vexo/style/values/measure.h"

namespace vexo {

class TBaseElementStyle;
struct TCSSTokenSequence;

enum TLineStyle : uint8_t {
  lsNone,
  lsHidden,
  lsSolid,
  lsDotted,
  lsDashed,
  lsDouble,
  lsGroove,
  lsRidge,
  lsInset,
  lsOutset
};

// A side colour not given, "currentColor" among them: the style pass gives it the text colour.
inline constexpr uint32_t kBorderColorUnset = 0x1FFFFFFF;

// One side. Side 0 is top, 1 right, 2 bottom, 3 left; a side holds the corner clockwise before it
// (top: top-left, right: top-right, bottom: bottom-right, left: bottom-left).
struct VEXO_CORE_API THtBorderStyle {
  uint32_t Color = kBorderColorUnset;  // ARGB
  TBoundMeasure Width;
  TBoundMeasure Radius;   // horizontal radius of the side's corner
  TBoundMeasure Radius2;  // vertical radius
  TLineStyle LineStyle = lsNone;

  THtBorderStyle() = default;
  explicit THtBorderStyle(TBaseElementStyle* Style) : Width(Style), Radius(Style), Radius2(Style) {}

  // Whole pixels: 0 for no line, a hidden one or a width that is not positive; a positive width that rounds
  // to 0 still draws 1 pixel.
  int32_t W() const;
  // Float pixels: 0 for no line, a hidden one or a negative width.
  float FW() const;
  // Width, line style and colour; the radii stay.
  void Assign(const THtBorderStyle& S);
  // "Solid #FF0000 1px".
  String CSS() const;
  // The value of a "border" shorthand for this side, up to the end or a comma; with Reset the
  // side starts with no line, an auto width and no colour. False when a word or hash in it
  // names no colour or a width is negative: the caller leaves such a declaration out.
  bool DecodeStyle(TCSSTokenSequence& TS, bool Reset);
};

// The line drawn around an element's border box, Offset outside it, above the content; it takes
// no room in the layout.
struct VEXO_CORE_API TElementOutline {
  THtBorderStyle Line;
  TBoundMeasure Offset;

  explicit TElementOutline(TBaseElementStyle* Style) : Line(Style), Offset(Style) {}

  // The declaration Param ("outline" or one of its longhands) whose value TS reads.
  void Decode(std::u16string_view Param, TCSSTokenSequence& TS);
  bool Same(const TElementOutline& Other) const;
};

class VEXO_CORE_API THtBorder {
 public:
  THtBorder() = default;
  explicit THtBorder(TBaseElementStyle* Style);

  std::array<THtBorderStyle, 4> B;

  // The sides whole, radii included.
  void Assign(const THtBorder& Source);
  // Every side: no line, colour unset, width auto, both radii 0 px.
  void Reset();
  // Every side whose colour is unset takes TextColor, as CSS's initial "currentColor" does.
  void ResolveCurrentColor(uint32_t TextColor);
  // Per side: line style, colour, width value and horizontal radius value.
  bool Same(const THtBorder& Other) const;
  // Every side has Color and nothing more: no line, no width given, no radius.
  bool OnlyColor(uint32_t Color) const;
  // "border-top: Solid #FF0000 1px;" for each side with a line, top, right, bottom, left.
  String CSS() const;
  // The declaration Param (a lower-case property name) whose value TS reads; Style receives
  // what the style keeps apart (border radius and colour, border collapse). Names that are no
  // border property change nothing.
  void Decode(std::u16string_view Param, TCSSTokenSequence& TS, TBaseElementStyle* Style);
  // "inherit" as the value of Param: the colours and line styles it names come from Parent's sides
  // (none at the root) and its widths are marked to follow the parent's once applied. False, nothing
  // changed, when Param names no part of the sides.
  bool Inherit(std::u16string_view Param, const TBaseElementStyle* Parent);

 private:
  void DecodeRadius(TCSSTokenSequence& TS, TBaseElementStyle* Style);
  void DecodeColors(TCSSTokenSequence& TS, TBaseElementStyle* Style);
  void DecodeWidths(TCSSTokenSequence& TS);
  void DecodeStyles(TCSSTokenSequence& TS);
  void DecodeShorthand(TCSSTokenSequence& TS, int32_t FirstSide, int32_t LastSide);
};

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TLineStyle, u"lsNone", u"lsHidden", u"lsSolid", u"lsDotted", u"lsDashed", u"lsDouble",
               u"lsGroove", u"lsRidge", u"lsInset", u"lsOutset")
