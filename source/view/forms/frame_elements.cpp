// Frames and framesets: the tracks a frameset reads from "rows" or "cols", their sizes in pixels,
// and the space a frame's user resize moves to the next track.
#include "vexo/view/forms/frame_elements.h"

#include <algorithm>
#include <cstdint>

#include "vexo/core/base/string_parser.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element_style.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TFrameElement, TElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TFrameSetElement, TFrameElement, TElementClass)

namespace {

// The frames among the frameset's children, in order.
std::vector<const TFrameElement*> Frames(const TFrameSetElement& FrameSet) {
  // Other children, such as text between the tags, are left out, so a position in this list
  // matches a position in Rows and Sizes. A nested frameset counts as a frame because its class
  // derives from TFrameElement.
  std::vector<const TFrameElement*> frames;
  for (int32_t i = 0; i < FrameSet.Count(); ++i)
    if (const auto* frame = dynamic_cast<const TFrameElement*>(FrameSet.GetNode(i))) frames.push_back(frame);
  return frames;
}

}  // namespace

TFrameElement::TFrameElement() = default;

void TFrameElement::ParseAttribute(const String& Param, const String& Value) {
  if (Param == u"src")
    SetContent(Value);
  else
    TElement::ParseAttribute(Param, Value);
}

TOwnStyleResult TFrameElement::CalcOwnStyle(const TStyleStep& Step) {
  const TOwnStyleResult result = TElement::CalcOwnStyle(Step);
  // Set after the base step, so the direction of the enclosing frameset replaces the resize mode
  // the cascade gave: frames stacked in rows change height, frames in columns change width.
  if (const auto* frameset = dynamic_cast<const TFrameSetElement*>(Parent()))
    if (TElementStyle* style = Style()) style->Resize = frameset->IsRows ? erVertical : erHorizontal;
  return result;
}

void TFrameElement::ApplyUserSize() {
  if (auto* frameset = dynamic_cast<TFrameSetElement*>(Parent()))
    frameset->UpdateSize(this, rtl::SaturatedRound(UserWidth()), rtl::SaturatedRound(UserHeight()));
  TElement::ApplyUserSize();
}

TFrameSetElement::TFrameSetElement() = default;

void TFrameSetElement::ParseAttribute(const String& Param, const String& Value) {
  if (Param == u"rows")
    DecodeRows(Value, true);
  else if (Param == u"cols")
    DecodeRows(Value, false);
  else
    TFrameElement::ParseAttribute(Param, Value);
}

// Each call starts the tracks afresh, so a frameset divides along one axis and the attribute read
// last decides which.
void TFrameSetElement::DecodeRows(const String& Text, bool AIsRows) {
  IsRows = AIsRows;
  Rows.clear();
  TStringParser parser(Text);
  String item;
  while (parser.ReadParam(item)) {
    item = rtl::Trim(item);
    // A blank item makes no track, so the items after it move up one place.
    if (item.empty()) continue;
    TBoundMeasure& track = Rows.emplace_back(BaseStyle());
    // The measure is bound to the address of the inner size, not to its present value, so it
    // follows later layouts.
    track.Parent = IsRows ? &InnerHeight : &InnerWidth;
    track.Parse(item);
  }
}

// Pixel tracks are served first and percent tracks share what is left by weight. In a frameset of
// 1000 with tracks 200, 30% and 30%, taken is 200, percents is 60, and each percent track gets 30
// * 800 / 60 = 400. Sizes has one entry for each track even when the base is zero.
void TFrameSetElement::CalcSizes() {
  const int64_t base = rtl::SaturatedRound(IsRows ? InnerHeight : InnerWidth);
  Sizes.assign(Rows.size(), 0);
  if (base == 0) return;
  int64_t pixels = 0;
  double percents = 0;
  for (const TMeasure& track : Rows)
    if (track.MUnit() == muPercent)
      percents += track.Value();
    else
      pixels += track.GetPixels();
  // Overfull pixel tracks shrink together to the frameset; the measures keep what was written.
  const double shrink = base < pixels ? static_cast<double>(base) / static_cast<double>(pixels) : 1;
  int64_t taken = 0;
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (Rows[i].MUnit() == muPercent) {
      Sizes[i] = Rows[i].GetPixels();
    } else {
      // Tracks of 200 and 400 in a base of 300 have a shrink of 0.5 and become 100 and 200.
      Sizes[i] = rtl::SaturatedRound(Rows[i].GetPixels() * shrink);
      taken += Sizes[i];
    }
  }
  // The test on percents also keeps the division below from having a zero divisor.
  if (taken == base || percents < 1) return;
  for (size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i].MUnit() == muPercent)
      Sizes[i] = rtl::SaturatedRound(Rows[i].Value() * static_cast<double>(base - taken) / percents);
}

// Gives -1 for an element that is no frame of this frameset; the callers test for it before they
// index Sizes.
int32_t TFrameSetElement::FrameIndex(const TElement* Frame) const {
  const std::vector<const TFrameElement*> frames = Frames(*this);
  const auto found = std::ranges::find(frames, Frame);
  return found == frames.end() ? -1 : static_cast<int32_t>(found - frames.begin());
}

// A frame without a track of its own, because there are more frames than tracks, has size 0.
int32_t TFrameSetElement::FrameSize(const TElement* Frame) const {
  const int32_t index = FrameIndex(Frame);
  return index >= 0 && static_cast<size_t>(index) < Sizes.size() ? Sizes[static_cast<size_t>(index)] : 0;
}

int32_t TFrameSetElement::FrameLeft(const TElement* Frame) const {
  const int32_t index = FrameIndex(Frame);
  int64_t left = 0;
  // The test of index comes first, so -1 is not cast to a huge unsigned bound. A frame beyond the
  // last track starts where the tracks end.
  for (size_t i = 0; index > 0 && i < std::min(static_cast<size_t>(index), Sizes.size()); ++i)
    left += Sizes[i];
  return rtl::SaturatedRound(static_cast<double>(left));
}

void TFrameSetElement::UpdateSize(const TElement* Frame, int32_t W, int32_t H) {
  const int32_t index = FrameIndex(Frame);
  const int32_t wanted = IsRows ? H : W;
  const size_t following = std::min(Frames(*this).size(), Sizes.size());
  // The last frame has no following track to trade with, and both the frame and its neighbour must
  // exist as a child and as a track. A wanted size of zero leaves the tracks as they are.
  if (index < 0 || static_cast<size_t>(index) + 1 >= following || wanted == 0) return;
  int32_t& size = Sizes[static_cast<size_t>(index)];
  int32_t& next = Sizes[static_cast<size_t>(index) + 1];
  // The two tracks keep their sum: neither goes below zero.
  const int64_t both = int64_t{size} + next;
  // With tracks of 100 and 200, a wish for 150 gives 150 and 150, and a wish for 350 is cut to 300
  // and leaves the next track 0.
  const int64_t taken = std::clamp<int64_t>(wanted, 0, both);
  next = static_cast<int32_t>(both - taken);
  size = static_cast<int32_t>(taken);
}

}  // namespace vexo
