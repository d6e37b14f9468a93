// THtLabel: a label whose caption is HTML. It keeps one document of its caption, rebuilt when the
// caption changes, measures itself by it and draws it; links and titles in the caption answer the
// mouse.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/controls/hints/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/label.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtLabel : public vcl::TLabel {
  VEXO_CLASS(THtLabel)

 public:
  // Transparent.
  explicit THtLabel(vcl::TComponent* AOwner);
  ~THtLabel() override;

  // The caption's document; null until the caption is first measured or drawn.
  THtDocument* Doc() const { return fDoc.get(); }
  // Style sheet text for the caption; a change rebuilds the document.
  rtl::TStringList& Styles() { return *fStyles; }
  void SetStyles(const rtl::TStrings& Value) { fStyles->Assign(Value); }
  const TGetUrlEvent& OnGetURL() const { return fOnGetURL; }
  // The image answer of the caption's document: see HtCaptionImage.
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);

  // The balloon of the caption's titles, owned by the label alone.
  const std::unique_ptr<THtBalloonHint> HtHint;
  // The element whose title the balloon shows; not owned.
  TElement* HintElement = nullptr;
  // A click on an "a" element, with it as Sender.
  TElementNotifyEvent OnUrlClick;
  TElementNotifyEvent OnURLEnter;
  TElementNotifyEvent OnURLExit;

  virtual void StylesChange(rtl::TObject* Sender);
  virtual void CreateDoc();
  // Later caption documents resolve their URLs through Value too.
  virtual void SetOnGetUrl(TGetUrlEvent Value);

 protected:
  // A title under the pointer with the left button up shows the balloon.
  virtual void DoElementEnter(TElement* E);
  virtual void DoElementExit(TElement* E);

  // A new document of the caption, keeping the old one's zoom and DPI.
  void RecreateDoc();
  // What every caption document takes from its label: the label as control, its events, selection,
  // white-space, colours, font name, image answer, style sheet and transparency.
  void ApplyDocSettings(THtDocument& D);
  void AdjustBounds() override;
  void DoDrawText(rtl::TRect& Rect, uint32_t Flags) override;
  void Resize() override;
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;
  // CM_COLORCHANGED, CM_FONTCHANGED, CM_MOUSELEAVE and CM_SYSCOLORCHANGE.
  void WndProc(vcl::TMessage& Message) override;

  // The caption the document was built from; cleared, the next AdjustBounds builds it again.
  String LastCaption;
  TGetUrlEvent fOnGetURL;
  std::unique_ptr<THtDocument> fDoc;

 private:
  void DoClick(rtl::TObject* Sender);
  void DoUrlEnter(TElement* E);
  void DoUrlExit(TElement* E);
  void DocRepaint();
  // The caption, one blank when empty.
  String CaptionText() const;
  uint32_t BackgroundColor() const;
  // Root white-space, background and default background from WordWrap and Color.
  void ApplyLook();

  std::unique_ptr<rtl::TStringList> fStyles;
};

}  // namespace vexo
