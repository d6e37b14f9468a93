// The element's side of element scroll bars: overflow data made by layout, the bars' ranges, their
// placement before each paint, and scrolling by script and into view.
#include <algorithm>
#include <vector>

#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/scroll_bar.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/overflow_data.h"

namespace vexo {
namespace {

bool Scrolls(TElementOverflow Overflow) {
  return Overflow == eoScroll || Overflow == eoAuto;
}

// The page size goes to 0 first, so that the bar takes any new maximum.
void SetRange(vcl::TScrollBar& Bar, int32_t LargeChange, int32_t Max, int32_t PageSize) {
  Bar.SetPageSize(0);
  Bar.SetLargeChange(LargeChange);
  Bar.SetMax(Max);
  Bar.SetPageSize(PageSize);
}

// Set while BeforeDocumentPaint walks a subtree: the elements it visits do only their own part.
thread_local bool tWalkingBeforePaint = false;

}  // namespace

float TElement::VScrollBarWidth() const {
  const TOverflowData* data = fOverflowData.get();
  return data && data->VVisible && data->VBar() ? static_cast<float>(data->VBar()->Width()) : 0;
}

int32_t TElement::GetScrollLeft() const {
  return fOverflowData ? fOverflowData->HOffset() : 0;
}

int32_t TElement::GetScrollTop() const {
  return fOverflowData ? fOverflowData->VOffset() : 0;
}

void TElement::SetScrollLeft(int32_t Value) {
  if (fOverflowData) fOverflowData->SetHOffset(Value);
}

void TElement::SetScrollTop(int32_t Value) {
  if (fOverflowData) fOverflowData->SetVOffset(Value);
}

void TElement::CalcOverflow() {
  const TElementStyle* style = Style();
  if (!style) return;
  if (!fOverflowData && (Scrolls(style->OverflowX) || Scrolls(style->OverflowY)) && Document &&
      Document->Control())
    fOverflowData = std::make_unique<TOverflowData>(this);
  if (!fOverflowData) return;
  TOverflowData& data = *fOverflowData;
  data.VVisible = data.HVisible = false;
  if (!data.HBar() || !data.VBar()) return;  // the control has freed them
  vcl::TScrollBar& vertical = *data.VBar();
  vcl::TScrollBar& horizontal = *data.HBar();

  if (Scrolls(style->OverflowY)) {
    if (ContentHeight > InnerHeight) {
      const int32_t page = std::max(rtl::SaturatedRound(InnerHeight), 0);
      SetRange(vertical, std::max(1, page),
               rtl::SaturatedRound(std::max({ContentHeight, static_cast<float>(page), 0.0f})), page);
      data.VVisible = true;
    } else {
      const int32_t height = std::max(rtl::SaturatedRound(CalcHeight()), 0);
      SetRange(vertical, std::max(rtl::SaturatedRound(InnerHeight), 1), height, height);
      data.VVisible = style->OverflowY == eoScroll;
    }
  }

  float available = CalcWidth() - static_cast<float>(OuterDeltaX());
  if (data.VVisible && vertical.PageSize() < vertical.Max())
    available -= static_cast<float>(vertical.Width());
  // One pixel of slack: rounding of the content width shows no bar.
  const bool needed =
      style->OverflowX == eoScroll || (style->OverflowX == eoAuto && ContentWidth > available + 1);
  if (!needed) {
    horizontal.SetMax(horizontal.PageSize());
    return;
  }
  const int32_t content = std::max(rtl::SaturatedRound(ContentWidth), 0);
  const int32_t page =
      std::max(std::min(rtl::SaturatedRound(ContentWidth), rtl::SaturatedRound(CalcWidth())), 1);
  // An empty element scrolled anyway has a page no larger than its content, as the bar requires.
  SetRange(horizontal, content, content, std::min(page, content));
  data.HVisible = true;
  if (data.VVisible) {
    const int32_t shortened =
        std::max(rtl::SaturatedRound(InnerHeight - static_cast<float>(horizontal.Height())), 0);
    vertical.SetPageSize(0);
    vertical.SetPageSize(shortened);
    vertical.SetLargeChange(std::max(1, shortened));
  }
}

void TElement::ScrollIntoView(TElement* E) {
  if (!fOverflowData || !E || !Scrolls(Style()->OverflowY) || !E->HasAsParent(this) ||
      !fOverflowData->VVisible)
    return;
  // E's margin box from the top of this element's content, as it shows now.
  const float shift = E->GetRealTop() - GetRealTop() - InnerRect().Top;
  const float top = E->OuterRect.Top + shift;
  const float bottom = E->OuterRect.Bottom + shift;
  const auto offset = static_cast<float>(fOverflowData->VOffset());
  if (bottom > CalcHeight())
    fOverflowData->SetVOffset(rtl::SaturatedRound(std::min(offset + bottom - CalcHeight(), top + offset)));
  else if (top < 0)
    fOverflowData->SetVOffset(rtl::SaturatedRound(top + offset));
}

void TElement::BeforeDocumentPaint() {
  if (fOverflowData) fOverflowData->Updatepos();
  if (tWalkingBeforePaint) return;
  tWalkingBeforePaint = true;
  rtl::TScopeExit done([] { tWalkingBeforePaint = false; });
  std::vector<TElement*> pending{this};
  while (!pending.empty()) {
    TElement* e = pending.back();
    pending.pop_back();
    if (e != this) e->BeforeDocumentPaint();
    for (int32_t i = e->Count() - 1; i >= 0; --i) {
      TElement* child = e->E_(i);
      if (child->Style() && child->Style()->Display() != dsNone) pending.push_back(child);
    }
  }
}

}  // namespace vexo
