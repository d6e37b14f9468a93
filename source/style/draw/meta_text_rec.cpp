/*
 * Replays one piece of text, using the recorded font or a matching one from the target canvas.
 */
#include "vexo/style/draw/meta_text_rec.h"

#include "style/draw/meta_convert.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtMetaTextRec, THtMetaCanvasRec)

void THtMetaTextRec::Draw(THtCanvas& Canvas) const {
  // Text records can share one font object, so each sets its own colours before drawing.
  Font->SetColor(Color, Opacity, UnderlineColor);
  const THtCanvasClass& Target = HtCanvasClassOf(Canvas);
  THtFont* TargetFont = Font;
  if (Font->ClassType() != Target.FontClass()) {
    TargetFont = Target.GetFont(Font->RealName, rtl::SaturatedRound(Font->Height), Font->Style, Font->Scale);
    TargetFont->SetColor(Color, Opacity, UnderlineColor);
  }
  // First character 1 and length -1 select the whole text.
  Canvas.DrawString(Text, R, *TargetFont, 1, -1, RTL, Ellipsis);
}

}  // namespace vexo
