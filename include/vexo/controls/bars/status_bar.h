// THtStatusBar: a status bar whose panels' texts are HTML. Each panel keeps a document of its text;
// links in it are clicked with their element, the panel under the pointer hovers and shows its
// first element's "title" in a balloon.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "vexo/controls/hints/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/status_bar.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class THtStatusBar;

class VEXO_VIEW_API THtStatusPanel : public vcl::TStatusPanel {
  VEXO_CLASS_META(THtStatusPanel, vcl::TStatusPanelClass)

 public:
  // Owner-drawn.
  explicit THtStatusPanel(vcl::TStatusBar* ABar);
  ~THtStatusPanel() override;

  // The document of the panel's text, made again when the text is no longer the one it was parsed
  // from; owned by the panel.
  THtDocument* GetDoc();
  // Whether the document asked to be drawn again since the last call.
  bool TakeRepaintRequest() { return std::exchange(fRepaintAsked, false); }

 private:
  std::unique_ptr<THtDocument> NewDoc(THtStatusBar* HtBar);

  std::unique_ptr<THtDocument> Doc;
  String DocText;
  bool fRepaintAsked = false;
};

class VEXO_VIEW_API THtStatusBar : public vcl::TStatusBar {
  VEXO_CLASS(THtStatusBar)

 public:
  // OnDrawPanel draws the panels' documents; no panel under the pointer.
  explicit THtStatusBar(vcl::TComponent* AOwner);
  ~THtStatusBar() override;

  // The panel whose span holds X (its left edge in, its right edge out); -1 above the bar or past
  // the last panel.
  int32_t ItemAtPos(int32_t X, int32_t Y) const;
  // Panel Index's span: after the widths before it, the bar's full height.
  rtl::TRect ItemRect(int32_t Index) const { return PanelRect(Index); }

  // Style sheet text for panel documents made after a change, and for the balloon.
  rtl::TStringList& Styles() { return *fStyles; }
  void SetStyles(const rtl::TStrings& Value) { fStyles->Assign(Value); }
  // Numbers in image URLs name its items; forgotten when it is freed.
  vcl::TCustomImageList* Images() const { return fImageList; }
  void SetImages(vcl::TCustomImageList* Value);
  const TGetUrlEvent& OnGetURL() const { return fOnGetURL; }
  void SetOnGetURL(TGetUrlEvent Value) { fOnGetURL = std::move(Value); }
  // The balloon of the panels' titles, owned by the bar.
  THtBalloonHint& BHint() const { return *fBHint; }

  // OnGetImage when assigned, else DefaultGetImage.
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);
  // An image-list number, "/form/" and a TImage's name, or a local file; empty on any error.
  rtl::TBytes DefaultGetImage(THtDocument* Sender, const String& Url, TElement* Element);
  // Panel widths and the font scale by M / D, each once.
  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;

  // A click in a panel's document, with the clicked element as Sender.
  rtl::TNotifyEvent OnUrlClick;
  TGetImageEvent OnGetImage;
  // The panel the pointer is over; -1 for none.
  int32_t LastMouseTab = -1;

 protected:
  const vcl::TStatusPanelClass* GetPanelClass() const override;
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  // CM_MOUSELEAVE takes the pointer off the last panel.
  void WndProc(vcl::TMessage& Message) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  // The panel's document with the bar's colour and font size, drawn into Rect.
  void DoDrawPanel(vcl::TStatusPanel* Panel, const rtl::TRect& Rect);
  THtStatusPanel* HtPanel(int32_t Index) const;
  THtDocument* PanelDoc(int32_t Index);
  // The press or release of a button reaches the panel under it.
  void PressPanel(int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift);

  std::unique_ptr<rtl::TStringList> fStyles;
  TGetUrlEvent fOnGetURL;
  vcl::TCustomImageList* fImageList = nullptr;
  std::unique_ptr<THtBalloonHint> fBHint;
};

}  // namespace vexo
