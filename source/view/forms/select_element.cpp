// The "select" element: its options read from the tree, the combo box or list box that shows them,
// its value from the control's selection, and the options' "selected" kept in step with it.
#include "vexo/view/forms/select_element.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/forms/internal_list_box.h"
#include "vexo/view/surface/surface.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TSelectElement, TBaseInputElement, TElementClass)

namespace {

// How many items an open drop-down list shows.
constexpr int32_t kDropDownCount = 20;
// Room for the combo box's button beside the widest option.
constexpr float kButtonRoom = 24;

// Visit(option, position) for each direct "option" child, in order; options inside other
// elements are not the select's.
template <class TVisit>
void ForEachOption(const TElement& Select, TVisit Visit) {
  // Counts options, not child nodes, so text between options does not shift it: for text, option,
  // text, option the positions are 0 and 1. The text lists and the control's items use the same
  // numbering.
  int32_t position = 0;
  for (int32_t i = 0; i < Select.Count(); ++i)
    if (auto* option = dynamic_cast<THtmlNode*>(Select.GetNode(i)); option && option->Tag() == u"option")
      Visit(*option, position++);
}

// "size" as an integer; 0 when it is none.
int32_t SizeAttribute(const TElement& E) {
  // A negative number passes through unchanged, so the callers clamp it before they use it as a
  // row count.
  int32_t size = 0;
  return rtl::TryStrToInt(E.GetAttribute(u"size"), size) ? size : 0;
}

}  // namespace

TSelectElement::TSelectElement() = default;

// Parses the markup into a temporary node and reads its text back, so "<b>One</b>" gives "One".
String TSelectElement::OptionText(const String& Html) {
  THtmlNode node;
  node.SetInnerHTML(Html);
  return node.GetInnerText();
}

// Null both without a control and when the control is a combo box, so callers use this as their
// test for list mode.
TInternalListBox* TSelectElement::ListBox() const {
  return dynamic_cast<TInternalListBox*>(Control());
}

vcl::TComboBox* TSelectElement::ComboBox() const {
  return dynamic_cast<vcl::TComboBox*>(Control());
}

// Control sizes are in surface pixels and layout sizes are not: multiply by this on the way to the
// control and divide on the way back.
float TSelectElement::SurfaceScale() const {
  return Document && Document->Surface ? Document->Surface->ScaleFactor() : 1;
}

// Rebuilds the three lists from the tree, with one entry per option at the same index in each.
// They are cleared first, so a second call does not double them. When several options carry
// "selected", the last one sets fSelectedIndex.
void TSelectElement::AfterParse() {
  TBaseInputElement::AfterParse();
  fSelectedIndex = -1;
  fValues.Clear();
  fDisplayTexts.Clear();
  fPlainTexts.Clear();
  ForEachOption(*this, [this](THtmlNode& Option, int32_t Position) {
    fValues.AddObject(Option.GetAttribute(u"value"), &Option);
    fDisplayTexts.Add(Option.GetInnerHTML());
    fPlainTexts.Add(Option.GetInnerText());
    if (Option.HasAttribute(u"selected")) fSelectedIndex = Position;
  });
}

// The lists must be read again before the width is measured and the items loaded, since both steps
// work from them. Without a control the new lists are enough, as MakeControl loads them later.
void TSelectElement::SetInnerHTML(const String& Value) {
  TBaseInputElement::SetInnerHTML(Value);
  AfterParse();
  if (!Control()) return;
  CalcDefaultWidth();
  UpdateControlWidth();
  LoadItemstoControl();
}

// Adds texts but no option node and no entry in fValues, so fValues may be shorter than the item
// list; GetValue checks its count for that reason. The combo box takes plain text, the list box
// the markup.
void TSelectElement::AddString(const String& s) {
  fDisplayTexts.Add(s);
  fPlainTexts.Add(OptionText(s));
  if (vcl::TComboBox* combo = ComboBox()) combo->Items().Add(fPlainTexts.Strings(fPlainTexts.Count() - 1));
  if (TInternalListBox* list = ListBox()) list->Items().Add(s);
}

// Moves to the end by selecting the last item. An empty list gives index -1, which selects
// nothing.
void TSelectElement::ScrolltoBottom() {
  if (TInternalListBox* list = ListBox()) list->SetItemIndex(list->Items().Count() - 1);
}

void TSelectElement::FinishStyle() {
  FrameWithoutWidget();
  TBaseInputElement::FinishStyle();
  CalcDefaultWidth();
  FrameListBox();
}

// The list box draws its own border unless the element already has one or border="0" asks for
// none. Also called from MakeControl, because at the first FinishStyle there may be no list box
// yet.
void TSelectElement::FrameListBox() {
  if (TInternalListBox* list = ListBox())
    list->SetBorderStyle(!Flags.Contains(efHasBorder) && GetAttribute(u"border") != u"0" ? vcl::bsSingle
                                                                                         : vcl::bsNone);
}

// Measures the plain texts at scale 1 and rounds each width up, so 57.2 counts as 58 and the text
// is not cut. Without a font, document or canvas class the earlier width stays; without any text
// it becomes 0.
void TSelectElement::CalcDefaultWidth() {
  TElementStyle* style = Style();
  THtFont* font = style ? style->GetFont() : nullptr;
  if (!font || !Document || !Document->CanvasClass()) return;
  float widest = 0;
  for (int32_t i = 0; i < fPlainTexts.Count(); ++i) {
    const String& text = fPlainTexts.Strings(i);
    if (text.empty()) continue;
    const float width =
        Document->CanvasClass()->MeasureString(text, *font, 1, 1, static_cast<int32_t>(text.size()));
    widest = std::max(widest, std::ceil(width));
  }
  fDefaultWidth = widest;
}

// The control must exist before the base step lays out the box, because HasIntrinsicSize reads the
// control's size.
void TSelectElement::CalcBoxes(TFlow* Flow) {
  CreateControl();
  TBaseInputElement::CalcBoxes(Flow);
}

// Runs at every layout. The control is made once, as soon as there is a host, while the content
// width and FollowControl's font and height are brought up to date each time.
void TSelectElement::CreateControl() {
  fComboMode = !HasAttribute(u"size");
  TElementStyle* style = Style();
  if (!style) return;
  ContentWidth = style->Width.GetAuto() ? fDefaultWidth : style->Width.GetFPixels();
  if (vcl::TWinControl* host = HostControl(); host && !Control()) MakeControl(*host, *style);
  FollowControl();
}

void TSelectElement::MakeControl(vcl::TWinControl& Host, const TElementStyle& Style) {
  vcl::TWinControl* control = fComboMode ? MakeComboBox(Host) : MakeListBox(Host);
  // Set before the steps below, which find the control through Control() and would do nothing
  // without it.
  fControl.Set(control);
  control->SetParent(&Host);
  FrameListBox();
  // Puts the font in before the height is read, as a combo box's own height depends on its font.
  FollowControl();
  // A negative "size" makes no negative height.
  const int32_t height = fComboMode
                             ? control->Height()
                             : std::max(0, rtl::SaturatedRound(static_cast<double>(SizeAttribute(*this)) *
                                                               Style.IntFontSize * SurfaceScale()));
  // The list height above is rows times font size times scale: size="4" with font size 16 at scale
  // 1.5 gives 96 pixels. A missing or unreadable "size" gives 0.
  const rtl::TRectF content = InnerRect();
  control->SetBounds(rtl::SaturatedRound(GetSurfaceLeft() + content.Left),
                     rtl::SaturatedRound(GetSurfaceTop() + content.Top + Style.IntFontSize / 4),
                     rtl::SaturatedRound(ContentWidth), height);
  control->ClearMoveLog();
  LoadItemstoControl();
  // Called last, so the host receives a control that already has its place, font and items.
  if (Document->AfterControlCreated) Document->AfterControlCreated(this, control);
}

vcl::TWinControl* TSelectElement::MakeComboBox(vcl::TWinControl& Host) {
  auto* combo = new vcl::TComboBox(&Host);
  // The handler holds a bare pointer to this element, so the control must not raise the event
  // after the element is gone.
  combo->OnChange = [this](rtl::TObject*) { OnChange(); };
  if (GetAttribute(u"border") == u"0") combo->SetBevelKind(vcl::bkNone);
  return combo;
}

vcl::TWinControl* TSelectElement::MakeListBox(vcl::TWinControl& Host) {
  auto* list = new TInternalListBox(&Host);
  list->OnClick = [this](rtl::TObject*) { OnChange(); };
  // Must be set before the items are loaded: LoadItemstoControl asks MultiSelect to decide how to
  // restore the selection.
  list->SetMultiSelect(HasAttribute(u"multiple"));
  if (GetAttribute(u"border") == u"0") list->SetBevelKind(vcl::bkNone);
  return list;
}

// Brings font and scale to the control and its height back to the layout. The height is divided by
// the scale: 48 pixels at scale 1.5 become a ContentHeight of 32. Without a surface nothing
// changes.
void TSelectElement::FollowControl() {
  vcl::TWinControl* control = Control();
  TElementStyle* style = Style();
  if (!control || !style || !Document || !Document->Surface) return;
  KeepFontInStep(*control);
  const float scale = SurfaceScale();
  if (TInternalListBox* list = ListBox()) {
    // The items are laid out at an exact pixel size.
    list->SurfaceScale = scale;
    list->Font().SetHeight(rtl::SaturatedRound(style->IntFontSize * scale));
  }
  ContentHeight = static_cast<float>(control->Height()) / scale;
}

// Fills the control from the lists and restores the parsed selection. The combo box gets plain
// texts, the list box the markup it lays out itself.
void TSelectElement::LoadItemstoControl() {
  if (vcl::TComboBox* combo = ComboBox()) {
    combo->SetDropDownCount(kDropDownCount);
    combo->SetStyle(vcl::csDropDownList);
    combo->Items().Assign(fPlainTexts);
    if (fSelectedIndex != -1) combo->SetItemIndex(fSelectedIndex);
    return;
  }
  TInternalListBox* list = ListBox();
  if (!list) return;
  list->Items().Assign(fDisplayTexts);
  // Drops the selection first, so that a list without a selected option ends up with none.
  list->SetItemIndex(-1);
  if (!list->MultiSelect()) {
    if (fSelectedIndex != -1) list->SetItemIndex(fSelectedIndex);
    return;
  }
  // fSelectedIndex holds one position only, so a multiple list goes back to the options' own
  // attributes. Positions match item indexes because AfterParse filled the lists in the same
  // order.
  ForEachOption(*this, [list](const THtmlNode& Option, int32_t Position) {
    if (Option.HasAttribute(u"selected")) list->SetSelected(Position, true);
  });
}

// Applies to an automatic width only; a width given by the style stays as MakeControl set it. With
// a widest text of 100 and scale 1.5 the control becomes (100 + 24) * 1.5 = 186 pixels wide,
// unless the maximum width is smaller.
void TSelectElement::UpdateControlWidth() {
  vcl::TWinControl* control = Control();
  TElementStyle* style = Style();
  if (!control || !style || !style->Width.GetAuto()) return;
  int32_t width = rtl::SaturatedRound((fDefaultWidth + kButtonRoom) * SurfaceScale());
  if (!style->MaxWidth.GetAuto()) width = std::min(width, style->MaxWidth.GetPixels());
  const int32_t old = control->Width();
  if (width == old) return;
  control->SetBounds(control->Left(), control->Top(), width, control->Height());
  // Variable item heights were measured for the narrower window.
  if (TInternalListBox* list = ListBox(); list && old < width) list->RecreateWnd();
}

// With a control, its width is updated first and its size then converted to layout units. Without
// one the size is computed: size="5" and a line height of 18 give 5 * 18 + 2 = 92, a missing size
// counts as one row, and 50 is held to 20.
bool TSelectElement::HasIntrinsicSize(float& Width, float& Height, bool& Proportional) {
  Proportional = false;
  if (vcl::TWinControl* control = Control()) {
    UpdateControlWidth();
    const float scale = SurfaceScale();
    Width = std::round(static_cast<float>(control->Width()) / scale);
    Height = std::round(static_cast<float>(control->Height()) / scale + 2);
  } else if (TElementStyle* style = Style(); style && style->GetFont()) {
    // No control (printing, no host window): the widest option beside the drop button, as many
    // rows as the list shows.
    Width = fDefaultWidth + kButtonRoom;
    Height = static_cast<float>(std::clamp(SizeAttribute(*this), 1, kDropDownCount)) *
                 style->GetFont()->LineHeight +
             2;
  } else {
    Width = 0;
    Height = 0;
  }
  return true;
}

void TSelectElement::BeforeDocumentPaint() {
  if (!FirstRun() || !Document || !Document->Surface) return;
  if (vcl::TWinControl* control = Control()) {
    // The scale or font may have changed since the last layout, so both are refreshed before the
    // control is placed. The item height below is read from the font this sets.
    FollowControl();
    PlaceControl(*control, ContentOnHost(), Visible());
    if (TInternalListBox* list = ListBox()) list->SetItemHeight(list->Font().Height());
  }
  TBaseInputElement::BeforeDocumentPaint();
}

void TSelectElement::DrawInnerElements(TFlow* /*Flow*/, int32_t ZIndex) {
  // A drop-down shows its selected option, else its first; a list its first rows.
  std::vector<String> rows;
  // A drop-down with no options still yields one row, the empty string from GetDisplayValue.
  if (!fComboMode)
    for (int32_t i = 0; i < fPlainTexts.Count(); ++i)
      rows.push_back(fPlainTexts.Strings(i));
  else if (fSelectedIndex >= 0 || fPlainTexts.Count() == 0)
    rows.push_back(GetDisplayValue());
  else
    rows.push_back(fPlainTexts.Strings(0));
  DrawRowsWithoutWidget(rows, ZIndex);
}

void TSelectElement::Focus() {
  TBaseInputElement::Focus();
  // A hidden or disabled control cannot take the focus; the element keeps it.
  if (vcl::TWinControl* control = Control(); control && control->CanFocus()) control->SetFocus();
}

// Reads the live selection from the control; without a control the result is empty. An option
// whose value is empty or missing answers with its text.
String TSelectElement::GetValue() {
  if (vcl::TComboBox* combo = ComboBox()) {
    const int32_t index = combo->ItemIndex();
    const String value = index >= 0 && index < fValues.Count() ? fValues.Strings(index) : String();
    return value.empty() ? combo->Text() : value;
  }
  TInternalListBox* list = ListBox();
  if (!list) return String();
  // Joins the values of the selected items with commas: items 0 and 2 with values "a" and "c" give
  // "a,c". An item past the end of fValues came from AddString and has no value to add.
  if (list->MultiSelect()) {
    String joined;
    for (int32_t i = 0; i < list->Items().Count(); ++i) {
      if (!list->Selected(i)) continue;
      if (!joined.empty()) joined += u',';
      if (i < fValues.Count()) joined += fValues.Strings(i);
    }
    return joined;
  }
  const int32_t index = list->ItemIndex();
  if (index < 0 || index >= list->Items().Count()) return String();
  if (index < fValues.Count() && !fValues.Strings(index).empty()) return fValues.Strings(index);
  // The item's text as shown, not its markup.
  return index < fPlainTexts.Count() ? fPlainTexts.Strings(index) : OptionText(list->Items().Strings(index));
}

// Selects the first option with this value in the combo box. No match leaves found at -1, which
// clears the selection. A list box is not changed.
void TSelectElement::SetValue(const String& Value) {
  vcl::TComboBox* combo = ComboBox();
  if (!combo) return;
  int32_t found = -1;
  for (int32_t i = 0; i < fValues.Count() && found < 0; ++i)
    if (fValues.Strings(i) == Value) found = i;
  combo->SetItemIndex(found);
}

// The state is kept in the control itself, so without one the element counts as enabled.
bool TSelectElement::GetDisabled() {
  return Control() && !Control()->Enabled();
}

void TSelectElement::SetDisabled(bool Value) {
  if (vcl::TWinControl* control = Control()) control->SetEnabled(!Value);
}

// Gives the text of the option selected at the last parse, not of the control's current item. The
// range check covers -1, which stands for no selection.
String TSelectElement::GetDisplayValue() {
  return fSelectedIndex >= 0 && fSelectedIndex < fPlainTexts.Count() ? fPlainTexts.Strings(fSelectedIndex)
                                                                     : String();
}

// The handlers run first, and a false result ends the work before the element is touched again.
// The options are marked from the value read after the event, so a selection changed by a handler
// counts.
void TSelectElement::OnChange() {
  if (!RunImmediateEvent(u"change")) return;
  StyleChanged();
  MarkSelectedOptions(GetValue());
  RepaintDocument();
}

// Brings the tree in line with the control. The attribute is removed rather than set to "false",
// because AfterParse and LoadItemstoControl test only whether it is present.
void TSelectElement::MarkSelectedOptions(const String& Value) {
  TInternalListBox* list = ListBox();
  const bool multi = list && list->MultiSelect();
  ForEachOption(*this, [&](THtmlNode& Option, int32_t Position) {
    // A joined value matches no option: each selected item marks its own.
    const bool selected = multi ? list->Selected(Position) : Option.GetAttribute(u"value") == Value;
    if (selected)
      Option.SetAttribute(u"selected", u"true");
    else if (THtAttributes* attributes = Option.Attributes())
      attributes->ClearAttr(u"selected");
  });
}

}  // namespace vexo
