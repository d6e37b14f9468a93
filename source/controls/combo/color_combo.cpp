/*
 * A combo box that drops down a colour palette and shows the chosen colour in its edit part, both
 * written as HTML. A clicked element arrives through Selected; Change hands it to
 * GetSelectedColor, which tells by its id where the colour comes from. SetSelectedColor stores the
 * value and writes it into the edit part's markup.
 */
#include "vexo/controls/combo/color_combo.h"

#include "controls/combo/combo_pixels.h"
#include "controls/combo/palette_text.h"
#include "vexo/core/base/colors.h"
#include "vexo/core/html/color_text.h"
#include "vexo/vcl/graphics.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"

namespace vexo {
namespace {

constexpr int32_t kPaletteWidth = 190;
constexpr int32_t kComboWidth = 60;
constexpr uint32_t kAutoColor = 0xFF000000;
constexpr std::u16string_view kBackgroundColor = u"background-color";

// Replaces the first background-color declaration of Html by one of Color. A declaration ends with
// its ";", or, as the last one of a style, before the quote or brace that closes it. False when
// there is none, or its end cannot be told.
bool ReplaceFirstBackgroundColor(String& Html, const String& Color) {
  const size_t start = Html.find(kBackgroundColor);
  if (start == String::npos) return false;
  const size_t semicolon = Html.find(u';', start);
  const size_t closing = Html.find_first_of(u"\"'}", start);
  if (semicolon == String::npos && closing == String::npos) return false;
  // A missing character is npos, the largest value, and so loses the comparison. In
  // "background-color:red;" the end lies behind the semicolon; in "background-color:red}" it lies
  // before the brace, which is kept.
  const size_t end = semicolon < closing ? semicolon + 1 : closing;
  Html.replace(start, end - start, String(kBackgroundColor) + u":" + Color + u";");
  return true;
}

}  // namespace

VEXO_IMPLEMENT_CLASS(THtColorCombo, THtComboBox)

THtColorCombo::THtColorCombo(vcl::TComponent* AOwner) : THtComboBox(AOwner) {
  SetDropDownWidth(detail::RoundAtDPI(kPaletteWidth, CurrentDPI));
  SetBounds(Left(), Top(), detail::RoundAtDPI(kComboWidth, CurrentDPI), Height());
  SetTabStop(false);
  HTML().SetText(u"<style>" + detail::PaletteCSS() + u"</style>" + detail::PaletteHTML());
  ComboHTML().SetText(detail::ColorEditHTML());
}

THtColorCombo::~THtColorCombo() = default;

void THtColorCombo::Loaded() {
  THtComboBox::Loaded();
  EnsureItem();
  SetItemIndex(0);
}

void THtColorCombo::SetParent(vcl::TWinControl* AParent) {
  THtComboBox::SetParent(AParent);
  const vcl::TComponentState state = ComponentState();
  // While loading, the item is left to Loaded, and a combo being destroyed gets none.
  if (AParent && !state.Contains(vcl::csDestroying) && !state.Contains(vcl::csLoading)) EnsureItem();
}

// An empty list has no row to select, so it is given one. A list with items is left alone, which
// lets both Loaded and SetParent call this.
void THtColorCombo::EnsureItem() {
  if (Items().Count() > 0) return;
  Items().Add(u"Z");
  SetItemIndex(0);
}

// The colour is stored before the inherited step, so that code reacting to the change already
// finds the new one.
void THtColorCombo::Change() {
  if (Selected()) GetSelectedColor(Selected());
  THtComboBox::Change();
}

// A cell with id "c" gives its own background colour. Once one of the three ids is handled the
// selection is cleared, so the next Change does not handle it again; an element with another id
// stays selected.
void THtColorCombo::GetSelectedColor(TElement* E) {
  const String id = E->GetId();
  if (id == u"c") {
    if (TElementStyle* style = E->Style()) SetSelectedColor(style->Background().Color);
  } else if (id == u"auto") {
    SetSelectedColor(kAutoColor);
  } else if (id == u"other") {
    // The dialog opens on the present colour, and cancelling it leaves that colour in place.
    fColorDialog.SetColor(static_cast<vcl::TColor>(Color2Win(fSelectedColor)));
    if (fColorDialog.Execute())
      SetSelectedColor(Win2Color(static_cast<int32_t>(vcl::ColorToRGB(fColorDialog.Color()))));
  } else {
    return;
  }
  SetSelected(nullptr);
}

void THtColorCombo::SetSelectedColor(uint32_t Value) {
  if (Value == fSelectedColor) return;
  fSelectedColor = Value;
  String html = ComboHTML().Text();
  // The value is already stored here, so markup without a background-color declaration still
  // leaves the new colour selected.
  if (!ReplaceFirstBackgroundColor(html, htmlColortoStr(Value))) return;
  // The edit part is built again from the text.
  ComboHTML().SetText(html);
  Invalidate();
}

}  // namespace vexo
