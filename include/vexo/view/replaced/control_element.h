// TControlElement, the "control" element: a control of the host form shown in the document's
// flow. The host makes it (OnCreateControl), or, in documents that allow control elements, the
// element takes a form control by name or creates a listed class; attributes naming published
// scalar properties set them.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/vcl/forward.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TControlElement : public TElement {
  VEXO_CLASS_META(TControlElement, TElementClass)

 public:
  TControlElement();
  // Frees the control when the element owns it.
  ~TControlElement() override;

  // Null until made, and once freed elsewhere.
  vcl::TControl* Control() const { return fControl; }
  const String& Name() const { return fName; }
  // The control's height in pixels at zoom 1; -1 until known.
  int32_t NaturalHeight() const { return fNaturalHeight; }
  bool OwnsControl() const { return fOwnsControl; }

  // Takes the control the host, the form or the allow-list gives; once.
  void CreateControl();
  // The control's font follows the element's CSS font size.
  void ApplyFont();
  // Writes the current value of every published property an attribute names back to it.
  void StoreProperties();

  bool LaysOutInlineAsBlock() const override { return true; }
  void CalcBoxes(TFlow* Flow) override;
  void FastInnerHTML(TFastString& FS) const override;
  bool IsReplacedElement() override { return true; }
  void ParseAttribute(const String& Param, const String& Value) override;
  bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional) override;
  void BeforeDocumentPaint() override;
  bool PlacesHostedControl() const override { return true; }

 private:
  class TWatch;
  void SetControl(vcl::TControl* Value, bool Owned);
  vcl::TControl* CreateListedControl();
  void ApplyAttributes();

  std::unique_ptr<TWatch> fWatch;
  vcl::TControl* fControl = nullptr;
  String fName;
  int32_t fNaturalHeight = -1;
  bool fOwnsControl = false;
};

}  // namespace vexo
