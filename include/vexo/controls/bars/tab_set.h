// THtTabSet: an owner-drawn tab set whose tab captions are HTML. Each tab keeps a document of its
// text, rebuilt when that text changes; the tab under the pointer hovers and shows its first
// element's "title" in a balloon.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/controls/hints/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/tab_set.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtTabSet : public vcl::TTabSet {
  VEXO_CLASS(THtTabSet)

 public:
  // Owner-drawn, no tab under the pointer.
  explicit THtTabSet(vcl::TComponent* AOwner);
  ~THtTabSet() override;

  // Tab Index's document, owned by the set: made for a new tab, made again when the tab's text is
  // no longer the one it was parsed from. Null outside the tabs.
  THtDocument* CheckDoc(int32_t Index);

  // Style sheet text for the tab documents made after a change, and for the balloon.
  rtl::TStringList& Styles() { return *fStyles; }
  void SetStyles(const rtl::TStrings& Value) { fStyles->Assign(Value); }
  const TGetUrlEvent& OnGetURL() const { return fOnGetURL; }
  void SetOnGetURL(TGetUrlEvent Value) { fOnGetURL = std::move(Value); }
  // The balloon of the tabs' titles, owned by the set.
  THtBalloonHint& BHint() const { return *fBHint; }

  // The tab the pointer is over; -1 for none.
  int32_t LastMouseTab = -1;
  // The last drawn tab's item rectangle left minus the left it was drawn at.
  int32_t LeftDelta = 0;

 protected:
  // The document laid out without a width limit: its content width + 10.
  void MeasureTab(int32_t Index, int32_t& TabWidth) override;
  // The document centred down R, 5 pixels in from its sides.
  void DrawTab(vcl::TCanvas& TabCanvas, const rtl::TRect& R, int32_t Index, bool Selected) override;
  // Entering a tab hovers its document at the point relative to where the tab drew it.
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  // CM_MOUSELEAVE takes the pointer off the last tab.
  void WndProc(vcl::TMessage& Message) override;

 private:
  struct TTabDoc {
    std::unique_ptr<THtDocument> Doc;
    // The text Doc was parsed from.
    String Source;
    // Where the document's top-left corner was last drawn, in client coordinates.
    rtl::TPoint Origin;
  };

  std::unique_ptr<THtDocument> NewTabDoc(const String& Text);
  THtDocument* LastMouseDoc() const;

  std::unique_ptr<rtl::TStringList> fStyles;
  TGetUrlEvent fOnGetURL;
  std::unique_ptr<THtBalloonHint> fBHint;
  std::vector<TTabDoc> Docs;
};

}  // namespace vexo
