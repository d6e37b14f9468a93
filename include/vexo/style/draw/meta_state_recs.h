// Recorded matrices, states, clips, links and shadows.
#pragma once

#include <memory>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

class VEXO_CORE_API THtMetaMatrixRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaMatrixRec)

 public:
  // Combined with the target's transform (Add), in a matrix of the target's class.
  void Draw(THtCanvas& Canvas) const override;

  std::unique_ptr<THtMatrix> M;
};

class VEXO_CORE_API THtMetaStateRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaStateRec)

 public:
  void Draw(THtCanvas& Canvas) const override;

  bool Save = false;
};

class VEXO_CORE_API THtMetaClipRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaClipRec)

 public:
  // The path when one was recorded: converted for a foreign target, or its bounds when it keeps no
  // path data; else the rectangle.
  void Draw(THtCanvas& Canvas) const override;

  rtl::TRectF Clip;               // all zero for a path clip
  std::unique_ptr<THtPath> Path;  // null for a rectangle clip
};

class VEXO_CORE_API THtMetaLinkRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaLinkRec)

 public:
  void Draw(THtCanvas& Canvas) const override;

  rtl::TRectF R;
  String HRef;
  bool IsAnchor = false;
};

class VEXO_CORE_API THtMetaShadowRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaShadowRec)

 public:
  // The recorded path on a target of its class; otherwise a path of the target's class read
  // from PathData and ended.
  void Draw(THtCanvas& Canvas) const override;

  // The SVG path data of the shadow's path; empty when it keeps none.
  String PathData;
  THtShadowProps Props;
  // A clone of the shadow's path, for targets of its own class.
  std::unique_ptr<THtPath> Path;
};

}  // namespace vexo
