/*
 * Replays transforms, saved states, clips, links and shadows. These records affect or accompany
 * what is drawn after them, so they must be replayed in recorded order, with saves and restores
 * kept in pairs.
 */
#include "vexo/style/draw/meta_state_recs.h"

#include "style/draw/meta_convert.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtMetaMatrixRec, THtMetaCanvasRec)
VEXO_IMPLEMENT_CLASS(THtMetaStateRec, THtMetaCanvasRec)
VEXO_IMPLEMENT_CLASS(THtMetaClipRec, THtMetaCanvasRec)
VEXO_IMPLEMENT_CLASS(THtMetaLinkRec, THtMetaCanvasRec)
VEXO_IMPLEMENT_CLASS(THtMetaShadowRec, THtMetaCanvasRec)

void THtMetaMatrixRec::Draw(THtCanvas& Canvas) const {
  std::unique_ptr<THtMatrix> Own;
  // Passing true adds the matrix to the canvas's present transform, so the scale and offset set up
  // for the replay stay in effect.
  Canvas.MatrixTransform(HtMatrixFor(*M, HtCanvasClassOf(Canvas), Own), true);
}

void THtMetaStateRec::Draw(THtCanvas& Canvas) const {
  if (Save) {
    Canvas.SaveState();
  } else {
    Canvas.RestoreState();
  }
}

void THtMetaClipRec::Draw(THtCanvas& Canvas) const {
  if (!Path) {
    Canvas.IntersectClip(Clip);
    return;
  }
  std::unique_ptr<THtPath> Own;
  if (const THtPath* TargetPath = HtPathFor(*Path, HtCanvasClassOf(Canvas), Own)) {
    Canvas.IntersectClip(*TargetPath);
    return;
  }
  // A clip that cannot be rebuilt still clips: to its box rather than not at all.
  rtl::TRectF Bounds;
  Path->GetBounds(Bounds, nullptr);
  Canvas.IntersectClip(Bounds);
}

void THtMetaLinkRec::Draw(THtCanvas& Canvas) const {
  Canvas.DrawLink(R, HRef, IsAnchor);
}

void THtMetaShadowRec::Draw(THtCanvas& Canvas) const {
  const THtCanvasClass& Target = HtCanvasClassOf(Canvas);
  // The clone can be used directly only if its class is exactly the target's.
  if (Path && Path->ClassType() == Target.PathClass()) {
    Canvas.DrawShadow(*Path, Props);
    return;
  }
  // The path is made with false for ForClip, since it is drawn and not used as a clip. It is
  // filled from the text stored at recording, then closed off with EndPath before use.
  const std::unique_ptr<THtPath> TargetPath(Target.PathClass()->Create(false));
  TargetPath->Parse(PathData, Target.MatrixClass());
  TargetPath->EndPath();
  Canvas.DrawShadow(*TargetPath, Props);
}

}  // namespace vexo
