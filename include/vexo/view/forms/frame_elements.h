// TFrameElement and TFrameSetElement, the "frame" and "frameset" elements: a frameset divides its
// height (rows) or width (columns) into tracks, and dragging a frame's edge moves space between a
// track and the next.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/style/values/measure.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TFrameElement : public TElement {
  VEXO_CLASS_META(TFrameElement, TElementClass)

 public:
  TFrameElement();

  // "src" becomes the content; nothing loads it.
  void ParseAttribute(const String& Param, const String& Value) override;
  // Inside a frameset, the frame resizes along its tracks.
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;
  // The end of a user resize moves space between the frame's track and the next one of its
  // frameset, then the size goes into the style.
  void ApplyUserSize() override;
};

class VEXO_VIEW_API TFrameSetElement : public TFrameElement {
  VEXO_CLASS_META(TFrameSetElement, TElementClass)

 public:
  TFrameSetElement();

  // The track sizes as written; percentages refer to the inner height (rows) or width (columns).
  std::vector<TBoundMeasure> Rows;
  // The track sizes in pixels from CalcSizes.
  std::vector<int32_t> Sizes;
  // The tracks are rows, else columns.
  bool IsRows = false;

  // "rows" and "cols" give the tracks.
  void ParseAttribute(const String& Param, const String& Value) override;
  // Text is a comma-separated list of lengths; empty items are skipped.
  void DecodeRows(const String& Text, bool AIsRows);
  // Pixel tracks shrink together when they overfill the frameset; percentage tracks share the rest
  // in proportion to their values.
  void CalcSizes();
  // The frame's position among the frames of this frameset; -1 when it is none of them.
  int32_t FrameIndex(const TElement* Frame) const;
  // 0 outside the tracks.
  int32_t FrameSize(const TElement* Frame) const;
  // The sum of the tracks before the frame's.
  int32_t FrameLeft(const TElement* Frame) const;
  // The frame's track becomes H (rows) or W (columns), kept within it and the next track together,
  // and the next track takes the difference. Only a frame followed by another; 0 changes nothing.
  void UpdateSize(const TElement* Frame, int32_t W, int32_t H);
};

}  // namespace vexo
