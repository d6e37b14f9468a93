// Attribute pieces the SVG export canvas writes in more than one element.
#pragma once

#include <string_view>

#include "vexo/style/draw/svg_writer.h"

namespace vexo {

// ` Name="F(Value)"`.
inline void NumberAttr(THtSVGWriter& W, std::u16string_view Name, double Value) {
  W.S(u" ").S(Name).S(u"=\"").F(Value).S(u"\"");
}

// ` Name="matrix(a b c d e f)"`: x' = a x + c y + e, y' = b x + d y + f.
inline void MatrixAttr(THtSVGWriter& W, std::u16string_view Name, double a, double b, double c, double d,
                       double e, double f) {
  W.S(u" ").S(Name).S(u"=\"matrix(").FS(a).FS(b).FS(c).FS(d).FS(e).F(f).S(u")\"");
}

}  // namespace vexo
