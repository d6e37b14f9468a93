// TInternalListBox: the list box of a select element. Each item's text is an HTML fragment, laid out
// and painted as a small document of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/vcl/list_box.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TInternalListBox : public vcl::TListBox {
  VEXO_CLASS(TInternalListBox)

 public:
  explicit TInternalListBox(vcl::TComponent* AOwner);

  // The surface scale of the page the list box stands on.
  float SurfaceScale = 1;

 protected:
  // The item's document drawn into Rect; an item that fails stays as far as it was painted.
  void DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) override;
  // The item's document height and room around it; a failure keeps the proposed height.
  void MeasureItem(int32_t Index, int32_t& Height) override;
  // The area below the last item takes the list's colour.
  bool EraseBackground(const rtl::TRect& Rect) override;

 private:
  // A document of the default canvas class holding item Index, with the list's font and colours
  // (the highlight's when Selected), laid out at the client width. Nothing of the page it stands
  // on is inherited.
  std::unique_ptr<THtDocument> ItemDocument(int32_t Index, bool Selected) const;
};

}  // namespace vexo
