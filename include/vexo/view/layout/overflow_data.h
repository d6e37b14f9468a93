// TOverflowData, the scrolling state of an element that shows element scroll bars; owned by the
// element. The bars are controls of the document's host control, which owns them too: each side
// hears of the other freeing them, so either may go first.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/object.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TOverflowData : public rtl::TObject {
 public:
  // With a Control in E's document: a hidden horizontal and a hidden vertical bar on it, owned
  // and parented by it, both changing through Change.
  explicit TOverflowData(TElement* E);
  // Frees the bars the control has not freed already.
  ~TOverflowData() override;
  TOverflowData(const TOverflowData&) = delete;
  TOverflowData& operator=(const TOverflowData&) = delete;

  // The scroll offsets in document pixels.
  int32_t HOffset() const { return fHOffset; }
  int32_t VOffset() const { return fVOffset; }
  // Value clamped to 0 .. the bar's Max - PageSize; a new offset moves the bar (without running
  // its change handler) and repaints the document.
  void SetHOffset(int32_t Value);
  void SetVOffset(int32_t Value);

  // Null once the control freed them.
  vcl::TScrollBar* HBar() const { return fHBar; }
  vcl::TScrollBar* VBar() const { return fVBar; }
  TElement* Element() const { return fElement; }

  // Whether layout decided that the bar is shown.
  bool VVisible = false;
  bool HVisible = false;

  // The bars' change handler: the offsets follow the bars, the document repaints, and the
  // element's "scroll" event runs.
  void Change(rtl::TObject* Sender);
  // Places the bars over the element's border box on the control, or hides both while the element
  // is invisible or the document paged.
  void Updatepos();

 private:
  // Hears of the bars being freed by the control that owns them.
  class TBarWatch;

  void SetOffset(int32_t& Offset, vcl::TScrollBar* Bar, int32_t Value);
  void PlaceHorizontal(const rtl::TRect& R, bool VerticalShows);
  void PlaceVertical(const rtl::TRect& R);

  TElement* fElement;
  std::unique_ptr<TBarWatch> fWatch;
  vcl::TScrollBar* fHBar = nullptr;
  vcl::TScrollBar* fVBar = nullptr;
  int32_t fHOffset = 0;
  int32_t fVOffset = 0;
};

}  // namespace vexo
