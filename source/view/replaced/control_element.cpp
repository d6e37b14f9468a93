// The "control" element: where its control comes from, how attributes set the control's
// properties and font, and how the control follows the element's place on each paint.
#include "vexo/view/replaced/control_element.h"

#include <cstdlib>

#include "control_properties.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/component_text.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/replaced/control_classes.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TControlElement, TElement, TElementClass)

// Hears of the control being freed by its owner first, so the element never frees it twice.
class TControlElement::TWatch : public vcl::TComponent {
 public:
  explicit TWatch(TControlElement& Holder) : vcl::TComponent(nullptr), fHolder(Holder) {}

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    if (Operation != vcl::opRemove || AComponent != fHolder.fControl) return;
    fHolder.fControl = nullptr;
    fHolder.fOwnsControl = false;
  }

 private:
  TControlElement& fHolder;
};

namespace {

// The control named Name (ignoring case) among Parent's controls and theirs, depth first.
vcl::TControl* FindNamedControl(const vcl::TWinControl& Parent, const String& Name) {
  std::vector<const vcl::TWinControl*> pending{&Parent};
  while (!pending.empty()) {
    const vcl::TWinControl* parent = pending.back();
    pending.pop_back();
    for (int32_t i = 0; i < parent->ControlCount(); ++i) {
      vcl::TControl* control = parent->Controls(i);
      if (rtl::SameText(control->Name(), Name)) return control;
      if (auto* windowed = dynamic_cast<const vcl::TWinControl*>(control)) pending.push_back(windowed);
    }
  }
  return nullptr;
}

// Points from CSS pixels: 72 points to 96 pixels.
constexpr float kPointsPerPixel = 72.0f / 96.0f;

}  // namespace

TControlElement::TControlElement() : fWatch(std::make_unique<TWatch>(*this)) {}

TControlElement::~TControlElement() {
  if (fOwnsControl) delete fControl;  // the watch hears of it and forgets it
}

void TControlElement::SetControl(vcl::TControl* Value, bool Owned) {
  fControl = Value;
  fOwnsControl = Value && Owned;
  if (Value) fWatch->FreeNotification(Value);
}

void TControlElement::ParseAttribute(const String& Param, const String& Value) {
  TElement::ParseAttribute(Param, Value);
  if (Param == u"name") fName = Value;
}

void TControlElement::CreateControl() {
  if (fControl || !Document || Document->Paged) return;
  vcl::TControl* host = Document->Control();
  if (host && host->ComponentState().Contains(vcl::csDesigning)) return;
  auto* hostWindow = dynamic_cast<vcl::TWinControl*>(host);
  const bool allowed = Document->AllowControlElements();
  if (allowed && !fName.empty() && host)
    if (const auto* form = dynamic_cast<const vcl::TWinControl*>(host->Owner()))
      if (vcl::TControl* named = FindNamedControl(*form, fName)) {
        SetControl(named, false);
        named->SetParent(hostWindow);
        return;
      }
  vcl::TControl* made = nullptr;
  if (Document->OnCreateControl) Document->OnCreateControl(Document, this, made);
  if (!made && allowed) made = CreateListedControl();
  if (!made) return;
  SetControl(made, true);
  const TElementStyle& style = *Style();
  const int32_t width = style.Width.GetPixels(), height = style.Height.GetPixels();
  if (width > 0 || height > 0)
    made->SetBounds(made->Left(), made->Top(), width > 0 ? width : made->Width(),
                    height > 0 ? height : made->Height());
  made->SetParent(hostWindow);
  ApplyAttributes();
  ApplyFont();
  if (Document->AfterControlCreated && fControl) Document->AfterControlCreated(this, fControl);
}

// A listed class named by "type", owned by the form of the host control; then text starting with
// "object " read into it, or into a new component of a listed class. "internal" components belong
// to the host control instead.
vcl::TControl* TControlElement::CreateListedControl() {
  vcl::TControl* host = Document->Control();
  if (!host) return nullptr;
  const String type = GetAttribute(u"type");
  vcl::TComponent* owner = rtl::SameText(type, u"internal") ? host : host->Owner();
  vcl::TControl* made = nullptr;
  if (const std::optional<THtControlClass> listed = HtFindControlClass(type)) made = listed->Factory(owner);
  const String text = rtl::Trim(TextContent());
  if (!text.starts_with(u"object ")) return made;
  const vcl::TComponentMaker make = [](const String& ClassName, vcl::TComponent* Owner) -> vcl::TComponent* {
    const std::optional<THtControlClass> listed = HtFindControlClass(ClassName);
    return listed ? listed->Factory(Owner) : nullptr;
  };
  vcl::TComponent* read = vcl::ReadComponentText(text, made, owner, make);
  return made ? made : dynamic_cast<vcl::TControl*>(read);
}

void TControlElement::ApplyAttributes() {
  const THtAttributes* attributes = Attributes();
  for (int32_t i = 0; attributes && i < attributes->Count() && fControl; ++i)
    if (const rtl::TMemberInfo* property = FindScalarProperty(*fControl, attributes->GetName(i)))
      SetPropertyText(*fControl, *property, attributes->GetValue(i));
}

void TControlElement::StoreProperties() {
  THtAttributes* attributes = Attributes();
  for (int32_t i = 0; attributes && i < attributes->Count() && fControl; ++i)
    if (const rtl::TMemberInfo* property = FindScalarProperty(*fControl, attributes->GetName(i)))
      attributes->SetValue(i, PropertyText(*fControl, *property));
}

void TControlElement::FastInnerHTML(TFastString& FS) const {
  // Saving carries the control's state: the attributes take it before the text is written.
  const_cast<TControlElement*>(this)->StoreProperties();
  TElement::FastInnerHTML(FS);
}

void TControlElement::ApplyFont() {
  if (!fControl || !Document || !Document->Surface || !Style() || !PublishesFont(*fControl)) return;
  vcl::TFont& font = fControl->Font();
  const int32_t points = Document->Surface->Scale(Style()->FontSize.GetFPixels() * kPointsPerPixel);
  if (points != std::abs(font.Size()) || fNaturalHeight == -1) font.SetSize(points);
  if (fNaturalHeight == -1 && fControl->Height() >= 0) fNaturalHeight = fControl->Height();
}

void TControlElement::CalcBoxes(TFlow* Flow) {
  if (!fControl && Document && !Document->Paged) CreateControl();
  TElement::CalcBoxes(Flow);
  // The text inside describes the control; it is never shown.
  if (SelfFlow)
    for (THtLineBlock* B = SelfFlow->FirstBlock; B; B = B->NextBlock())
      B->Flags.Include(trfHidden);
}

bool TControlElement::HasIntrinsicSize(float& Width, float& Height, bool& Proportional) {
  if (!fControl) return false;
  Width = static_cast<float>(fControl->Width());
  Height = static_cast<float>(fControl->Height());
  Proportional = false;
  return true;
}

void TControlElement::BeforeDocumentPaint() {
  if (fControl && Document && Document->Surface) {
    ApplyFont();
    const int32_t left = GetParentCanvasLeft(), top = GetParentCanvasTop();
    if (std::abs(int64_t{left} - fControl->Left()) > 1 || std::abs(int64_t{top} - fControl->Top()) >= 2)
      fControl->SetBounds(left, top, Document->Surface->Scale(InnerWidth),
                          Document->Surface->Scale(static_cast<float>(fNaturalHeight)));
  }
  TElement::BeforeDocumentPaint();
}

}  // namespace vexo
