/*
 * Replays recorded images and image fills. Both Draw methods first ask HtImageFor for an image the
 * target canvas can use and draw nothing if there is none. SetBackground is called while recording
 * and freezes the background's measures for later replay.
 */
#include "vexo/style/draw/meta_image_recs.h"

#include "style/draw/meta_convert.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtMetaImageRec, THtMetaCanvasRec)
VEXO_IMPLEMENT_CLASS(THtMetaFillImageRec, THtMetaImageRec)

namespace {
// The measure's pixels now, as a plain pixel length that keeps the measure's flags and refers to
// no live base.
TBoundMeasure ResolvedMeasure(const TMeasure& Live) {
  TBoundMeasure Resolved;
  Resolved.fValue = Live.GetFPixels();
  Resolved.fMUnit = muPX;
  Resolved.Flags = Live.Flags;
  return Resolved;
}
}  // namespace

void THtMetaImageRec::Draw(THtCanvas& Canvas) const {
  const rtl::TRefPtr<THtImage> TargetImage = HtImageFor(Image, HtCanvasClassOf(Canvas));
  if (TargetImage) Canvas.DrawImage(*TargetImage, RDest, Opacity);
}

void THtMetaFillImageRec::Draw(THtCanvas& Canvas) const {
  const rtl::TRefPtr<THtImage> TargetImage = HtImageFor(Image, HtCanvasClassOf(Canvas));
  if (TargetImage)
    Canvas.FillImage(RDest, *TargetImage, OriginDeltaX, OriginDeltaY, Background, Opacity, Radius);
}

void THtMetaFillImageRec::SetBackground(const TElementBackground& Source) {
  // Assign must come first, because it copies the live measures too; the four lines after it
  // overwrite them with fixed pixels. In the other order, replay could depend on bases that have
  // changed or gone.
  Background.Assign(Source);
  Background.SizeX = ResolvedMeasure(Source.SizeX);
  Background.SizeY = ResolvedMeasure(Source.SizeY);
  Background.PositionX = ResolvedMeasure(Source.PositionX);
  Background.PositionY = ResolvedMeasure(Source.PositionY);
}

}  // namespace vexo
