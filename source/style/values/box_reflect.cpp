/*
 * Reads a reflection value that must open with a position keyword; lengths and a linear gradient
 * may follow in either order, and other tokens are passed over.
 */
#include "vexo/style/values/box_reflect.h"

#include "style/values/css_function_cursor.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {

void TBoxReflect::Decode(TCSSTokenSequence& TS) {
  if (!TS.T || TS.T->CType != ctIdent || !IsEnum2(u"br", TS.T->Name, Position)) return;
  while (TS.Next()) {
    const TCSSToken& t = *TS.T;
    if (CSSIsLength(t)) {
      Offset.Decode(TS);
    } else if (t.CType == ctFunction && rtl::SameText(t.Name, u"linear-gradient")) {
      // Success leaves the cursor on the closing parenthesis or past the end, so the loop resumes
      // after the function.
      if (!ReadLinearGradient(TS, Gradient, TGradientStopRule::Reflection)) return;
    }
  }
}

void TBoxReflect::Assign(const TBoxReflect& Source) {
  Position = Source.Position;
  Offset.Assign(Source.Offset);
  Gradient = Source.Gradient;
}

}  // namespace vexo
