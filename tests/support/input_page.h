// Pages for the hit-testing and input tests: shown by a headless host control, parsed, laid out and
// painted once into a bitmap through the default canvas (pinned fonts), with the mouse moved, pressed and
// released at document points the way the document's input handling walks its layers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {

class TInputPage {
 public:
  // Html laid out Width pixels wide and painted; Height 0 paints the whole document.
  explicit TInputPage(const String& Html, int32_t Width = 400, int32_t Height = 0);
  // The document goes before the control that shows it.
  ~TInputPage();

  THtDocument& Doc() const { return *fDoc; }
  // The element with the id; raises rtl::Exception when there is none.
  TElement& ById(const String& Id) const;
  // Lays out and paints again after the test changed the tree, its styles or the scroll position.
  void Paint();

  // The target MouseMove finds at the document point, the highest layer first; null when none. The
  // walk also arms resizes through the document's Cursor and SizingElement.
  TElement* Move(int32_t X, int32_t Y, rtl::TShiftState State = {});
  // A press: MouseDown per layer until a target is found, then DoMouseDown on the target and each
  // ancestor. Answers the target.
  TElement* Press(int32_t X, int32_t Y, rtl::TShiftState Shift = rtl::TShiftState{rtl::ssLeft});
  // A release: MouseDown once on the document, then DoMouseDown on the press's target and its
  // ancestors.
  void Release(int32_t X, int32_t Y, rtl::TShiftState Shift = rtl::TShiftState{rtl::ssLeft});
  // The queued element events as "id:event" (the tag when the element has no id), oldest first; the
  // queue is emptied.
  std::vector<std::string> TakeEvents();

 private:
  // Resets the document's event for a new input operation at the document point.
  void StartEvent(int32_t X, int32_t Y);
  // DoMouseDown on E and each of its ancestors.
  void DownChain(TElement* E, int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift);

  std::unique_ptr<vcl::TWinControl> fHost = std::make_unique<vcl::TWinControl>(nullptr);
  std::unique_ptr<THtDocument> fDoc;
  std::unique_ptr<gfx::TBitmap32> fBitmap;
  int32_t fWidth;
  int32_t fHeight;
};

}  // namespace vexo::tests
