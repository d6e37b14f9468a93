// The panel's paint: the document drawn into the control's canvas at the scroll offsets, timed.
#include <chrono>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/paint.h"

namespace vexo {
namespace {

// The root background of a see-through document over its parent panel's.
constexpr uint32_t kSeeThroughBackground = 0x1FFFFFFF;

// The comparisons are strict, so rectangles that only share an edge do not meet: one ending at 100
// and one starting at 100.
bool Meet(const rtl::TRect& A, const rtl::TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

}  // namespace

void THtPanel::Paint() {
  const vcl::TComponentState state = ComponentState();
  if (state.Contains(vcl::csDestroying) || state.Contains(vcl::csLoading) || !Visible()) return;
  if (!FDoc) {
    vcl::TPanel::Paint();
    return;
  }
  // A paint arriving while the document is still drawing is dropped, so Draw is not entered twice.
  if (FDoc->Painting || !HandleAllocated()) return;
  vcl::TCanvas& canvas = Canvas();
  const rtl::TRect viewport = ClientRect();
  const rtl::TRect clip = canvas.ClipRect();
  if (!canvas.Target() || !Meet(viewport, clip)) return;
  // Set before Draw, which needs both for this frame. An opaque document, or one whose parent is
  // no HTML panel, keeps its own background.
  if (auto* parent = dynamic_cast<THtPanel*>(Parent()); parent && FDoc->Opacity != 1) {
    FDoc->ParentDocument = parent->Doc();
    FDoc->Style()->SetBackgroundColor(kSeeThroughBackground);
  }
  const double scale = ScaleFactor();
  const auto started = std::chrono::steady_clock::now();
  // Offsets are device pixels and become negative document units: OffsetY 200 at a factor of 1.25
  // passes -160, moving the page up.
  FDoc->Draw(canvas.Target(), viewport, clip, static_cast<float>(-OffsetX / scale),
             static_cast<float>(-OffsetY / scale));
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
  LastPaintTime = rtl::Round(elapsed.count());
  // A further frame is queued as a message rather than drawn here, so this paint ends first; the
  // background is not erased.
  if (FDoc->NeedRepaint) win::InvalidateRect(Handle(), nullptr, false);
  if (AfterPaint) AfterPaint(this);
}

}  // namespace vexo
