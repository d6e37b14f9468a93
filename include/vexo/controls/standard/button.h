// THtButton: a bit button that keeps an HTML document of its caption, rebuilt when the caption
// changes and told where the pointer moves. Its owner drawing draws nothing of it.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/vcl/buttons.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtButton : public vcl::TBitBtn {
  VEXO_CLASS(THtButton)

 public:
  explicit THtButton(vcl::TComponent* AOwner);
  ~THtButton() override;

  // The caption's document; null until the first paint or pointer move.
  THtDocument* Doc() const { return fDoc.get(); }

 protected:
  // A new document only when the caption changed or there is none.
  void CreateDoc();
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  // CN_DRAWITEM keeps the document current and paints nothing.
  void WndProc(vcl::TMessage& Message) override;

 private:
  String LastCaption;
  std::unique_ptr<THtDocument> fDoc;
};

}  // namespace vexo
