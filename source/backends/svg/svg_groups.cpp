#include "svg_groups.h"

#include "svg_attributes.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/region.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// The clip's device rectangles; none without a clip.
std::optional<std::vector<rtl::TRect>> ClipRects(const gdi::TDC& DC) {
  gdi::TRegion region;
  if (gdi::GetClipRgn(DC, region) != 1) return std::nullopt;
  return gdi::GetRegionRects(region);
}

}  // namespace

void TSVGGroups::BeginScene(const gdi::TDC* DC) {
  SceneClip = DC ? ClipRects(*DC) : std::nullopt;
  Current = {};
  OpenGroups = 0;
  ClipPaths = 0;
}

TSVGGroups::TState TSVGGroups::StateOf(const gdi::TDC& DC) const {
  TState state{ClipRects(DC), DC.GetWorldTransform()};
  if (state.Clip == SceneClip) state.Clip.reset();
  return state;
}

void TSVGGroups::Enter(THtSVGWriter& W, const gdi::TDC* DC) {
  if (!DC) return;
  const TState state = StateOf(*DC);
  if (state == Current) return;
  for (; OpenGroups > 0; --OpenGroups)
    W.S(u"</g>");
  Open(W, state);
  Current = state;
}

void TSVGGroups::Open(THtSVGWriter& W, const TState& State) {
  if (State.Clip) {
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
