// The "input" element: its type from the attributes, its value and checked state, the check boxes,
// radio buttons and buttons it draws, and the clicks that toggle them.
#include "vexo/view/forms/input_element.h"

#include <cmath>
#include <cstdint>

#include "vexo/core/base/colors.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/datestrings.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/values/background.h"
#include "vexo/vcl/date_time_picker.h"
#include "vexo/vcl/edit.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TInputElement, TBaseInputElement, TElementClass)

namespace {

// The natural size of a check box or radio button; layout applies the zoom.
constexpr float kCheckWidth = 12;
constexpr float kCheckHeight = 14;
// Room around a button's caption, and the natural width of a text input.
constexpr float kButtonCaptionRoom = 16;
constexpr float kTextInputWidth = 150;
constexpr float kButtonTopMargin = 5;
// What a password shows in place of each character.
constexpr char16_t kPasswordChar = u'*';
// An edit box without a frame of its own is its font's height and this much more.
constexpr int32_t kFramelessEditRoom = 4;

// Expects lower case, which ParseAttribute provides. Types not named here, among them password and
// date, count as text and are told apart later by reading the attribute again.
TInputType TypeFromAttribute(const String& Type) {
  if (Type == u"check" || Type == u"checkbox") return itCheck;
  if (Type == u"radio") return itRadio;
  if (Type == u"button" || Type == u"submit" || Type == u"reset" || Type == u"color") return itButton;
  return itText;
}

// The caption of a button input: its "value", else the default of a submit or reset input.
String ButtonCaption(const String& Type, const String& Value) {
  if (!Value.empty()) return Value;
  if (Type == u"submit") return u"Submit";
  if (Type == u"reset") return u"Reset";
  return Value;
}

// The value reads as a number, so it cannot add declarations of its own to CSS text.
bool IsNumeric(const String& Value) {
  double number = 0;
  return rtl::TryStrToFloat(Value, number) && std::isfinite(number);
}

// The top byte is cleared because in a TColor it marks system and palette colours; what stays is
// the plain colour without its alpha.
vcl::TColor ARGBToColor(uint32_t ARGB) {
  return static_cast<vcl::TColor>(Color2Win(ARGB) & 0x00FFFFFFu);
}

}  // namespace

TInputElement::TInputElement() = default;

// Attributes arrive one at a time and in any order, so the type and the button caption are worked
// out anew at each one from what is stored so far. The base call has to come first, because it
// takes in the attribute that GetAttribute then reads back.
void TInputElement::ParseAttribute(const String& Param, const String& Value) {
  TBaseInputElement::ParseAttribute(Param, Value);
  const String type = rtl::LowerCase(GetAttribute(u"type"));
  fInputType = TypeFromAttribute(type);
  if (fInputType == itButton) SetContent(ButtonCaption(type, GetAttribute(u"value")));
  if (fInputType != itRadio && HasAttribute(u"checked")) fInputType = itCheck;
  if (Param == u"checked") {
    // State that comes from the markup is applied without notice, so parsing a page raises no
    // change events.
    ApplyChecked(true, false);
  } else if (Param == u"disabled") {
    fDisabled = true;
  } else if (Param == u"size" && IsNumeric(Value)) {
    AddVirtualCSS2(u"width", Value + u"em");
  }
}

void TInputElement::SetChecked(bool Value) {
  ApplyChecked(Value, true);
}

// The flag, the pseudo-class and the rest of a radio group are settled before OnChange, so a
// handler for this input sees the group in its final state. The recursion through
// UncheckGroupMates goes one level deep: mates are called with false, and false does not reach
// that call again.
void TInputElement::ApplyChecked(bool Value, bool Notify) {
  if (Value)
    Flags.Include(efChecked);
  else
    Flags.Exclude(efChecked);
  if (TBaseElementStyle* style = BaseStyle()) style->ApplyPseudoClass(pcChecked, Value);
  if (Value && fInputType == itRadio) UncheckGroupMates(Notify);
  if (Notify) OnChange();
}

void TInputElement::UncheckGroupMates(bool Notify) {
  if (!Document) return;
  const String name = GetAttribute(u"name");
  for (TElement* E = Document->NextElement(); E; E = E->NextElement()) {
    auto* input = dynamic_cast<TInputElement*>(E);
    if (input && input != this && input->GetChecked() && input->GetAttribute(u"name") == name)
      input->ApplyChecked(false, Notify);
  }
}

bool TInputElement::IsPassword() const {
  return rtl::LowerCase(GetAttribute(u"type")) == u"password";
}

// Sets a mark on the document and draws nothing itself, unlike RepaintDocument, which calls the
// document's Repaint at once.
void TInputElement::Repaint() {
  if (Document) Document->NeedRepaint = true;
}

void TInputElement::OnChange() {
  // A false result from the event ends the change here: no restyling, no copy to the attribute, no
  // repaint.
  if (!RunImmediateEvent(u"change")) return;
  StyleChanged();
  // Copies the typed text back to the attribute, which is what GetValue reads when there is no
  // control. A typed password is not copied.
  if (fInputType == itText && !IsPassword()) SetAttribute(u"value", GetValue());
  RepaintDocument();
}

void TInputElement::OnExit() {
  RunImmediateEvent(u"blur");
}

void TInputElement::StyleChanged() {
  TBaseInputElement::StyleChanged();
  // Check boxes, radio buttons and buttons are painted by the document, so a new state needs a
  // repaint; a text input has its control for that.
  if (fInputType != itText) Repaint();
}

// A live control has the last word, since the user may have edited it. Without one, check boxes
// and radio buttons answer with their state as "true" or "false", and the rest with the attribute.
String TInputElement::GetValue() {
  if (auto* edit = dynamic_cast<vcl::TEdit*>(Control())) return edit->Text();
  if (auto* picker = dynamic_cast<vcl::TDateTimePicker*>(Control())) return rtl::DateToStr(picker->Date());
  if (fInputType == itCheck || fInputType == itRadio) return GetChecked() ? u"true" : u"false";
  return GetAttribute(u"value");
}

void TInputElement::SetValue(const String& Value) {
  if (auto* edit = dynamic_cast<vcl::TEdit*>(Control())) edit->SetText(Value);
  if (auto* picker = dynamic_cast<vcl::TDateTimePicker*>(Control())) picker->SetDate(rtl::StrToDate(Value));
  // The attribute is written whether or not there is a control, because a control created later
  // takes its first value from it.
  SetAttribute(u"value", Value);
  // Validity follows the value.
  StyleChanged();
}

bool TInputElement::GetDisabled() {
  if (fInputType == itText && Control()) return !Control()->Enabled();
  return fDisabled;
}

void TInputElement::SetDisabled(bool Value) {
  if (fInputType == itText && Control())
    Control()->SetEnabled(!Value);
  else
    fDisabled = Value;
  RepaintDocument();
}

void TInputElement::CalcBoxes(TFlow* Flow) {
  // The control has to exist before the base lays out the boxes, since HasIntrinsicSize takes the
  // height from it.
  if (fInputType == itText) CreateEdit();
  TBaseInputElement::CalcBoxes(Flow);
  TElementStyle* style = Style();
  const THtFont* font = style ? style->GetFont() : nullptr;
  // Sets the baseline of the run so that the text in the edit box lines up with the text beside
  // it. A font ascent of 12 with a top border of 1 gives 12 + 4 - 1 = 15.
  if (THtLineBlock* first = FirstRun(); first && font && fInputType == itText)
    first->Ascent = font->Ascent + kFramelessEditRoom - static_cast<float>(TopBorder());
}

// Runs at each layout of a text input but creates a control once; without a host, or in a paged
// document, it creates none and DrawValue paints the value instead.
void TInputElement::CreateEdit() {
  vcl::TWinControl* host = HostControl();
  if (Control() || !host || Document->Paged) return;
  vcl::TWinControl* control = nullptr;
  if (rtl::LowerCase(GetAttribute(u"type")) == u"date") {
    auto* picker = new vcl::TDateTimePicker(host);
    SetUpDatePicker(*picker);
    control = picker;
  } else {
    auto* edit = new vcl::TEdit(host);
    SetUpEdit(*edit);
    control = edit;
  }
  // The control is registered before CheckFont, which finds it through Control(). It is hidden
  // before it gets a parent, so it does not appear at a provisional place; BeforeDocumentPaint
  // shows it.
  fControl.Set(control);
  control->Hide();
  control->SetParent(host);
  CheckFont();
  const rtl::TRectF content = InnerRect();
  control->SetBounds(rtl::SaturatedRound(GetSurfaceLeft() + content.Left),
                     rtl::SaturatedRound(GetSurfaceTop() + content.Top), rtl::SaturatedRound(InnerWidth),
                     control->Height());
  control->ClearMoveLog();
  // The host's callback comes last, so it meets a control with its value, font and bounds set and
  // can override them.
  if (Document->AfterControlCreated) Document->AfterControlCreated(this, control);
}

void TInputElement::SetUpEdit(vcl::TEdit& Edit) {
  Edit.OnChange = [this](rtl::TObject*) { OnChange(); };
  Edit.OnExit = [this](rtl::TObject*) { OnExit(); };
  if (GetAttribute(u"border") == u"0") Edit.SetBorderStyle(vcl::bsNone);
  if (IsPassword()) Edit.SetPasswordChar(kPasswordChar);
  Edit.SetTextHint(GetAttribute(u"placeholder"));
  // A length that is no integer is ignored.
  if (int32_t length = 0; rtl::TryStrToInt(GetAttribute(u"maxlength"), length) && length >= 0)
    Edit.SetMaxLength(length);
  Edit.SetText(GetAttribute(u"value"));
}

void TInputElement::SetUpDatePicker(vcl::TDateTimePicker& Picker) {
  Picker.OnChange = [this](rtl::TObject*) { OnChange(); };
  Picker.OnExit = [this](rtl::TObject*) { OnExit(); };
  const String value = GetAttribute(u"value");
  if (value.empty()) return;
  // A value that is no date leaves the picker's own.
  try {
    Picker.SetDate(rtl::StrToDate(value));
  } catch (const rtl::EConvertError&) {
  }
}

// Called when the control is created and again after each style step, so it must bear repetition.
// A date picker gets the font alone; colour and frame below are for edit boxes.
void TInputElement::CheckFont() {
  vcl::TWinControl* control = Control();
  TElementStyle* style = Style();
  if (!control || !style || !Document || !Document->Surface) return;
  KeepFontInStep(*control);
  vcl::TFont& font = control->Font();
  auto* edit = dynamic_cast<vcl::TEdit*>(control);
  if (!edit) return;
  if (Flags.Contains(efHasBackground) && style->fBackground)
    edit->SetColor(ARGBToColor(style->fBackground->Color));
  // With a border from the style, the element draws the frame, and the edit box gives up its own
  // so that there are not two. Otherwise it has the native frame, unless border="0" asks for none.
  if (Flags.Contains(efHasBorder)) {
    edit->SetBorderStyle(vcl::bsNone);
    edit->SetBounds(edit->Left(), edit->Top(), edit->Width(), font.Height() + kFramelessEditRoom);
  } else if (GetAttribute(u"border") != u"0") {
    edit->SetBorderStyle(vcl::bsSingle);
  }
}

void TInputElement::BeforeDocumentPaint() {
  // Without a first run the element has not been laid out, and there is no place to put the
  // control.
  if (!FirstRun() || !Document || !Document->Surface) return;
  // Kept for HasIntrinsicSize, which turns the control's height on screen back into unscaled
  // units.
  fSurfaceScale = Document->Surface->ScaleFactor();
  // Placed again at each paint, because the control is a window of its own and does not move with
  // the painted content.
  if (vcl::TWinControl* control = Control()) PlaceControl(*control, ContentOnHost(), Visible());
  TBaseInputElement::BeforeDocumentPaint();
}

// Gives sizes before zoom. A false result means the style, font or surface needed for measuring is
// absent. Check boxes and radio buttons have a fixed size and keep their proportions.
bool TInputElement::HasIntrinsicSize(float& Width, float& Height, bool& Proportional) {
  if (fInputType == itCheck || fInputType == itRadio) {
    Width = kCheckWidth;
    Height = kCheckHeight;
    Proportional = true;
    return true;
  }
  Proportional = false;
  TElementStyle* style = Style();
  if (!style) return false;
  if (fInputType == itButton) {
    const THtFont* font = style->GetFont();
    if (!font || !Document || !Document->Surface) return false;
    // A caption 40 wide makes a button of 40 + 16 = 56.
    Width = std::round(Document->Surface->TextWidth(Content(), *font, -1) + kButtonCaptionRoom);
    Height = style->IntFontSize + 2;
    return true;
  }
  Width = kTextInputWidth;
  if (const vcl::TWinControl* control = Control())
    Height = static_cast<float>(control->Height()) / fSurfaceScale +
             (Flags.Contains(efHasBorder) ? kFramelessEditRoom : 0);
  else
    Height = style->IntFontSize + 2;
  return true;
}

TOwnStyleResult TInputElement::CalcOwnStyle(const TStyleStep& Step) {
  if (TBaseElementStyle* style = BaseStyle(); style && fInputType == itText) {
    // Validity is settled before the base step so that the cascade can match rules for valid and
    // invalid inputs. An input is invalid when it is required and its value is empty.
    const bool valid = !HasAttribute(u"required") || !GetValue().empty();
    style->ApplyPseudoClass(pcValid, valid);
    style->ApplyPseudoClass(pcInvalid, !valid);
  }
  const TOwnStyleResult result = TBaseInputElement::CalcOwnStyle(Step);
  // Set after the cascade, so for a button shown as inline-block it replaces the top margin the
  // style sheets gave.
  if (TElementStyle* style = Style(); style && fInputType == itButton && style->Display() == dsInlineBlock)
    style->Margin[0].SetPixels(static_cast<int32_t>(kButtonTopMargin));
  return result;
}

void TInputElement::FinishStyle() {
  // Before the base step, which flags the element for the border it finds. On screen only the
  // edit box's place needs one: buttons and boxes draw their own faces.
  if (fInputType == itText || (Document && Document->Paged)) FrameWithoutWidget();
  TBaseInputElement::FinishStyle();
  // Has to follow the base step, because it chooses the frame of the edit box by the border flag
  // set there.
  CheckFont();
}

void TInputElement::FillBackground() {
  const TElementStyle* style = Style();
  // The others need no fill: check boxes and standard radio buttons draw a complete face, and a
  // live edit box covers its own area.
  if (fInputType == itButton || (fInputType == itRadio && style && style->Appearance != caRadio) ||
      (fInputType == itText && WithoutWidget()))
    TBaseInputElement::FillBackground();
}

void TInputElement::DrawInnerElements(TFlow* Flow, int32_t ZIndex) {
  TElementStyle* style = Style();
  if (!style) return;
  // A radio button whose appearance the style has changed is treated as an ordinary box, with its
  // background and inner elements but without the standard circle.
  if (fInputType == itRadio && style->Appearance != caRadio) {
    TBaseInputElement::DrawInnerElements(Flow, ZIndex);
    return;
  }
  // Drawing goes layer by layer, and the input takes part in the pass for its own ZIndex.
  if (style->ZIndex != ZIndex || style->Opacity() == 0) return;
  if (fInputType == itText) {
    if (WithoutWidget()) DrawValue();
    return;
  }
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  rtl::TRectF R = FirstLineSurfaceRect(*this);
  R.Top += 1;
  R.Bottom += 1;
  const TCSSPseudo state = CurrentPC();
  const bool active = state.Contains(pcActive), hover = state.Contains(pcHover);
  if (fInputType == itCheck)
    G->DrawCheck(R, GetChecked(), active, hover, GetDisabled());
  else if (fInputType == itRadio)
    G->DrawRadio(R, GetChecked(), active, hover, GetDisabled());
  else
    DrawButtonFace(*G, R);
}

void TInputElement::DrawButtonFace(THtCanvas& G, const rtl::TRectF& R) {
  TElementStyle* style = Style();
  const TCSSPseudo state = CurrentPC();
  // A border or background from the style takes the place of the standard face; the caption is
  // drawn in either case.
  if (!Flags.Contains(efHasBorder) && !Flags.Contains(efHasBackground))
    G.DrawButton(R, false, state.Contains(pcActive), state.Contains(pcHover), GetDisabled());
  THtFont* font = style->GetFont();
  if (!font) return;
  TSurface& surface = *Document->Surface;
  const float width = surface.TextWidth(Content(), *font, -1);
  // Centres the caption: in a face 100 wide, a text of 60 starts 20 from the left. The vertical
  // offset is rounded to a whole number.
  const float left = R.Left + (R.Right - R.Left - width) / 2;
  const float top = R.Top + std::round((R.Bottom - R.Top - font->LineHeight) / 2);
  surface.DrawText(Content(), {left, top, left + width, top + font->LineHeight}, *font,
                   style->Direction == cdRTL, false);
}

void TInputElement::DrawValue() {
  TElementStyle* style = Style();
  if (!Document || !DecorationCanvas(*this)) return;
  THtFont* font = style->GetFont();
  if (!font) return;
  rtl::TRectF R = FirstLineSurfaceRect(*this);
  // Moves the text down by 3/16 of the font size, which is 3 for a font of 16.
  R.Top += style->IntFontSize * 3 / 16;
  const String value = GetValue();
  // The mask has one star for each UTF-16 unit of the value, so a character stored as a surrogate
  // pair shows two.
  Document->Surface->DrawText(IsPassword() ? String(value.size(), kPasswordChar) : value, R, *font,
                              style->Direction == cdRTL, false);
}

void TInputElement::MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                              bool Outside) {
  // The document walks a release once, on layer 0: the press, which found the topmost target on
  // its own layer, left the input active.
  if (!Down && !GetDisabled() && CurrentPC().Contains(pcActive) &&
      HitTest(static_cast<float>(X), static_cast<float>(Y), true, Outside)) {
    bool ignore = false;
    DoMouseDown(X, Y, Down, ignore, Shift);
  }
  // The base still gets the event after a toggle, so its own handling of the release goes on as
  // for other elements.
  TBaseInputElement::MouseDown(X, Y, Down, ZIndex, Shift, Outside);
}

void TInputElement::DoMouseDown(int32_t X, int32_t Y, bool Down, bool& Ignore, rtl::TShiftState Shift) {
  TBaseInputElement::DoMouseDown(X, Y, Down, Ignore, Shift);
  // The state changes on release, not on press, and a read-only input keeps its state.
  if (Down || HasAttribute(u"readonly")) return;
  if (fInputType != itCheck && fInputType != itRadio) return;
  // A click flips a check box but can only switch a radio button on; that one goes off when
  // another of its group is chosen.
  const bool checked = fInputType == itCheck ? !GetChecked() : true;
  SetChecked(checked);
  // Brings the attribute in line with the new state. SetChecked has run by then, so a change
  // handler is called before the attribute is updated.
  if (checked)
    SetAttribute(u"checked", u"true");
  else if (THtAttributes* attributes = Attributes())
    attributes->ClearAttr(u"checked");
  if (!Document) return;
  Document->SetChanged(true);
  Document->NeedRepaint = true;
  if (TElementStyle* style = Style()) ++style->StyleCounter;
}

}  // namespace vexo
