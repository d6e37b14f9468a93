/*
 * Mirrors a device context's clip and world transform as nested SVG groups. BeginScene takes note
 * of the starting clip, Enter runs before each piece of output and swaps the groups when the state
 * differs, and Closing supplies the end tags still owed. Current and OpenGroups have to match the
 * markup written so far, or the tags no longer pair up.
 */
#include "svg_groups.h"

#include "svg_attributes.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/region.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// The clip's device rectangles; none without a clip.
std::optional<std::vector<rtl::TRect>> ClipRects(const gdi::TRegion* Clip) {
  if (!Clip) return std::nullopt;
  return gdi::GetRegionRects(*Clip);
}

}  // namespace

void TSVGGroups::BeginScene(const gdi::TDC* DC) {
  SeenClip = DC ? gdi::SharedClip(*DC) : nullptr;
  SceneClip = ClipRects(SeenClip.get());
  Current = {};
  OpenGroups = 0;
  ClipPaths = 0;
}

std::optional<std::vector<rtl::TRect>> TSVGGroups::ClipOf(std::shared_ptr<const gdi::TRegion> Clip) {
  if (Clip == SeenClip) return Current.Clip;
  // Holding a share of the region keeps its address from being reused, so comparing pointers
  // cannot take a new clip for the old one.
  SeenClip = std::move(Clip);
  std::optional<std::vector<rtl::TRect>> rects = ClipRects(SeenClip.get());
  if (rects == SceneClip) rects.reset();
  return rects;
}

void TSVGGroups::Enter(THtSVGWriter& W, const gdi::TDC* DC) {
  if (!DC) return;
  std::shared_ptr<const gdi::TRegion> clip = gdi::SharedClip(*DC);
  const gdi::TXForm transform = DC->GetWorldTransform();
  if (clip == SeenClip && transform == Current.Transform) return;
  const TState state{ClipOf(std::move(clip)), transform};
  // Another region object can still have the same rectangles; the open groups then stay as they
  // are.
  if (state == Current) return;
  for (; OpenGroups > 0; --OpenGroups)
    W.S(u"</g>");
  Open(W, state);
  Current = state;
}

void TSVGGroups::Open(THtSVGWriter& W, const TState& State) {
  // The clip goes outermost because its rectangles are device units, which the transform must not
  // move.
  if (State.Clip) {
    // The count runs on through the scene although groups are closed, so ids do not repeat: clip1,
    // clip2 and so on.
    const String id = u"clip" + rtl::IntToStr(++ClipPaths);
    W.S(u"<clipPath id=\"").S(id).S(u"\">");
    for (const rtl::TRect& r : *State.Clip)
      W.Rect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, 0, 0, 0, {});
    W.S(u"</clipPath><g clip-path=\"url(#").S(id).S(u")\">");
    ++OpenGroups;
  }
  if (!(State.Transform == gdi::TXForm{})) {
    const gdi::TXForm& m = State.Transform;
    W.S(u"<g");
    MatrixAttr(W, u"transform", m.eM11, m.eM12, m.eM21, m.eM22, m.eDx, m.eDy);
    W.S(u">");
    ++OpenGroups;
  }
}

String TSVGGroups::Closing() const {
  String tags;
  for (int32_t i = 0; i < OpenGroups; ++i)
    tags += u"</g>";
  return tags;
}

}  // namespace vexo
