// Select elements shown by a headless host control: the options they read, the combo box or list
// box each gets, its size and width, the values read and set through it, and the options' "selected"
// kept in step with the user's choice.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "decoration_fixture.h"
#include "input_page.h"
#include "recording_adapter.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/headless.h"
#include "vexo/view/forms/internal_list_box.h"
#include "vexo/view/forms/select_element.h"
#include "vexo/view/forms/text_area_element.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

TSelectElement& Select(TElement* E) {
  return dynamic_cast<TSelectElement&>(*E);
}

TSelectElement& Select(TInputPage& Page, const String& Id) {
  return Select(&Page.ById(Id));
}

vcl::TComboBox& ComboOf(TInputPage& Page, const String& Id) {
  return dynamic_cast<vcl::TComboBox&>(*Select(Page, Id).Control());
}

TInternalListBox& ListOf(TInputPage& Page, const String& Id) {
  return dynamic_cast<TInternalListBox&>(*Select(Page, Id).Control());
}

std::vector<std::string> Items(const rtl::TStrings& Items) {
  std::vector<std::string> items;
  for (int32_t i = 0; i < Items.Count(); ++i)
    items.push_back(rtl::UTF8Encode(Items.Strings(i)));
  return items;
}

// The ids of the options that carry "selected".
std::vector<std::string> MarkedOptions(TElement& Select) {
  std::vector<std::string> marked;
  for (int32_t i = 0; i < Select.Count(); ++i)
    if (Select.E_(i)->HasAttribute(u"selected"))
      marked.push_back(rtl::UTF8Encode(Select.E_(i)->GetAttribute(u"value")));
  return marked;
}

TEST(SelectElement, WithoutSizeADropDownListOfTheOptionsText) {
  TInputPage page(
      u"<select id=s style='font-size:16px'><option value=a>Fish &amp; <b>Chips</b></option>"
      u"<option value=b selected>B</option><optgroup><option value=x>X</option></optgroup>"
      u"<option value=c selected>C</option><option>Plain &lt;text&gt;</option></select>");
  TSelectElement& select = Select(page, u"s");
  EXPECT_TRUE(select.ComboMode());
  EXPECT_EQ(select.SelectedIndex(), 2);  // the last "selected" wins; the optgroup's option is not read
  EXPECT_EQ(Items(select.DisplayTexts()),
            (std::vector<std::string>{"Fish &amp; <b>Chips</b>", "B", "C", "Plain &lt;text&gt;"}));
  vcl::TComboBox& combo = ComboOf(page, u"s");
  EXPECT_EQ(combo.Parent(), page.Doc().Control());
  EXPECT_EQ(combo.DropDownCount(), 20);
  EXPECT_EQ(combo.Style(), vcl::csDropDownList);
  EXPECT_EQ(Items(combo.Items()), (std::vector<std::string>{"Fish & Chips", "B", "C", "Plain <text>"}));
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(select.Value(), u"c");
  EXPECT_EQ(select.DisplayValue(), u"C");
  // An option without a value gives its text, not its markup.
  vcl::headless::PickItem(combo, 3);
  EXPECT_EQ(select.Value(), u"Plain <text>");
  EXPECT_FALSE(select.Disabled());
  select.SetDisabled(true);
  EXPECT_FALSE(combo.Enabled());
  EXPECT_TRUE(select.Disabled());
}

// Options are mostly written without end tags: each still stands on its own.
TEST(SelectElement, OptionsWithoutEndTagsAreEachRead) {
  TInputPage page(u"<select id=s><option value=a>A<option value=b selected>B<option>C</select>");
  TSelectElement& select = Select(page, u"s");
  EXPECT_EQ(Items(select.DisplayTexts()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(select.SelectedIndex(), 1);
  EXPECT_EQ(select.Value(), u"b");
}

// An item is its option's markup: a line break inside stays, and the item shows two lines.
TEST(SelectElement, MarkupInsideAnOptionIsKept) {
  TInputPage page(u"<select id=s size=2><option>Two<br>lines</option></select>");
  EXPECT_EQ(Items(Select(page, u"s").DisplayTexts()), (std::vector<std::string>{"Two<br/>lines"}));
  EXPECT_EQ(Items(ListOf(page, u"s").Items()), (std::vector<std::string>{"Two<br/>lines"}));
}

TEST(SelectElement, SetValueSelectsTheMatchingOptionOrNone) {
  TInputPage page(
      u"<select id=s><option value=a>A</option><option value=b>B</option></select>"
      u"<select id=l size=2><option value=a>A</option><option value=b>B</option></select>");
  TSelectElement& select = Select(page, u"s");
  select.SetValue(u"b");
  EXPECT_EQ(ComboOf(page, u"s").ItemIndex(), 1);
  EXPECT_EQ(select.Value(), u"b");
  select.SetValue(u"B");  // values compare exactly
  EXPECT_EQ(ComboOf(page, u"s").ItemIndex(), -1);
  EXPECT_EQ(select.Value(), u"");
  // A list box keeps its selection.
  ListOf(page, u"l").SetItemIndex(0);
  Select(page, u"l").SetValue(u"b");
  EXPECT_EQ(Select(page, u"l").Value(), u"a");
}

TEST(SelectElement, WithASizeAListBoxOfHtmlItems) {
  TInputPage page(
      u"<select id=l size=4 style='font-size:16px'><option value=a>A</option><option value=b selected>"
      u"<i>B</i></option></select><select id=m size=x multiple style='font-size:10px'><option value=a "
      u"selected>A</option>"
      u"<option value=b>B</option><option value=c selected>C</option></select><select id=n "
      u"size=-2></select>");
  TInternalListBox& list = ListOf(page, u"l");
  EXPECT_FALSE(Select(page, u"l").ComboMode());
  EXPECT_EQ(list.Style(), vcl::lbOwnerDrawVariable);
  EXPECT_EQ(list.Height(), 64);  // four font heights
  // Widened to the widest option once laid out: the items are measured again.
  EXPECT_EQ(list.Width(), static_cast<int32_t>(Select(page, u"l").DefaultWidth()) + 24);
  EXPECT_EQ(list.RecreateCount(), 1);
  EXPECT_EQ(list.Font().Height(), 16);
  EXPECT_EQ(list.ItemHeight(), 16);
  EXPECT_EQ(list.BorderStyle(), vcl::bsSingle);
  EXPECT_EQ(Items(list.Items()), (std::vector<std::string>{"A", "<i>B</i>"}));
  EXPECT_FALSE(list.MultiSelect());
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(Select(page, u"l").Value(), u"b");

  TInternalListBox& multi = ListOf(page, u"m");
  EXPECT_TRUE(multi.MultiSelect());
  EXPECT_EQ(multi.Height(), 0);  // a size that is no integer counts as 0
  EXPECT_EQ(Select(page, u"m").Value(), u"a,c");
  EXPECT_EQ(ListOf(page, u"n").Height(), 0);
  // A huge size saturates instead of wrapping (the page is painted 100 pixels high).
  TInputPage huge(u"<select id=h size=2000000000></select>", 400, 100);
  EXPECT_GT(ListOf(huge, u"h").Height(), INT32_MAX - 100);
}

// Control pixels are surface pixels: a zoomed page gets a larger list box with larger items.
TEST(SelectElement, AScaledSurfaceScalesTheListBox) {
  TInputPage page(u"<div id=d></div>");
  page.Doc().Surface->SetScale(1.5);
  page.ById(u"d").SetInnerHTML(
      u"<select id=l size=2 style='font-size:16px'><option>A</option><option>B</option></select>");
  page.Paint();
  TInternalListBox& list = ListOf(page, u"l");
  EXPECT_EQ(list.SurfaceScale, 1.5F);
  EXPECT_EQ(list.Font().Height(), 24);
  EXPECT_EQ(list.ItemHeight(), 24);
  EXPECT_EQ(list.Height(), 48);
  EXPECT_EQ(list.Width(), static_cast<int32_t>(std::lround((Select(page, u"l").DefaultWidth() + 24) * 1.5)));
  // The element is the control's size in document pixels.
  float width = 0, height = 0;
  bool proportional = true;
  Select(page, u"l").HasIntrinsicSize(width, height, proportional);
  EXPECT_EQ(height, 48 / 1.5 + 2);
}

TEST(SelectElement, WidthFollowsTheWidestOptionUnlessTheStyleSetsOne) {
  TInputPage page(
      u"<select id=auto><option>Fish &amp; Chips</option><option>x</option></select>"
      u"<select id=same><option>Fish & Chips</option></select>"
      u"<select id=fixed style='width:200px'><option>Fish &amp; Chips</option></select>"
      u"<select id=capped style='max-width:50px'><option>Fish &amp; Chips</option></select>");
  const TSelectElement& automatic = Select(page, u"auto");
  // The entity is measured as the character it stands for.
  EXPECT_GT(automatic.DefaultWidth(), 0);
  EXPECT_EQ(automatic.DefaultWidth(), Select(page, u"same").DefaultWidth());
  EXPECT_EQ(ComboOf(page, u"auto").Width(), static_cast<int32_t>(automatic.DefaultWidth()) + 24);
  EXPECT_EQ(ComboOf(page, u"fixed").Width(), 200);
  EXPECT_EQ(ComboOf(page, u"capped").Width(), 50);
  // The element is as large as its control, 2 pixels taller.
  float width = 0, height = 0;
  bool proportional = true;
  EXPECT_TRUE(Select(page, u"auto").HasIntrinsicSize(width, height, proportional));
  EXPECT_EQ(width, static_cast<float>(ComboOf(page, u"auto").Width()));
  EXPECT_EQ(height, static_cast<float>(ComboOf(page, u"auto").Height() + 2));
  EXPECT_FALSE(proportional);
}

// The list box's own frame gives way to a CSS border and to "border" = "0".
TEST(SelectElement, ListFrameUnlessTheStyleOrTheAttributeRefusesIt) {
  TInputPage page(
      u"<select id=a size=2 border=0></select><select id=b size=2 style='border:1px solid red'>"
      u"</select><select id=c size=2></select>");
  EXPECT_EQ(ListOf(page, u"a").BorderStyle(), vcl::bsNone);
  EXPECT_EQ(ListOf(page, u"b").BorderStyle(), vcl::bsNone);
  EXPECT_EQ(ListOf(page, u"c").BorderStyle(), vcl::bsSingle);
  page.ById(u"c").SetAttribute(u"style", u"border:2px solid blue");
  page.Paint();
  EXPECT_EQ(ListOf(page, u"c").BorderStyle(), vcl::bsNone);
}

TEST(SelectElement, ItemsFollowNewOptionsAddedStringsAndTheLastItem) {
  TInputPage page(
      u"<select id=s><option value=a>A</option></select><select id=l size=3><option>A</option></select>");
  TSelectElement& select = Select(page, u"s");
  select.SetInnerHTML(u"<option value=x>X</option><option value=y selected>Y &amp; Z</option>");
  EXPECT_EQ(Items(ComboOf(page, u"s").Items()), (std::vector<std::string>{"X", "Y & Z"}));
  EXPECT_EQ(select.Value(), u"y");
  EXPECT_EQ(select.DisplayValue(), u"Y & Z");
  select.AddString(u"<b>W</b>");
  EXPECT_EQ(Items(ComboOf(page, u"s").Items()), (std::vector<std::string>{"X", "Y & Z", "W"}));
  select.ScrolltoBottom();  // nothing for a combo box
  EXPECT_EQ(ComboOf(page, u"s").ItemIndex(), 1);

  TSelectElement& list = Select(page, u"l");
  list.AddString(u"<b>B</b>");
  EXPECT_EQ(Items(ListOf(page, u"l").Items()), (std::vector<std::string>{"A", "<b>B</b>"}));
  list.ScrolltoBottom();
  EXPECT_EQ(ListOf(page, u"l").ItemIndex(), 1);
  EXPECT_EQ(list.Value(), u"B");
}

// Without a host control neither a select nor a text area has a control: values are empty and
// setting them changes nothing.
TEST(SelectElement, NoControlsWithoutAHost) {
  THtDocument document;
  document.SetInnerHTML(
      u"<select id=s><option value=a selected>A</option></select><textarea id=t>text</textarea>");
  document.CalcSize(300, 0);
  auto& select = dynamic_cast<TSelectElement&>(*document.GetElementbyId(u"s"));
  EXPECT_EQ(select.Control(), nullptr);
  EXPECT_EQ(select.Value(), u"");
  EXPECT_EQ(select.DisplayValue(), u"A");
  EXPECT_FALSE(select.Disabled());
  auto& area = dynamic_cast<TTextAreaElement&>(*document.GetElementbyId(u"t"));
  EXPECT_EQ(area.Control(), nullptr);
  area.SetValue(u"x");
  EXPECT_EQ(area.Value(), u"");
  EXPECT_FALSE(area.Disabled());
  float width = 1, height = 1;
  bool proportional = true;
  area.HasIntrinsicSize(width, height, proportional);
  // The size of 20 columns and 2 rows.
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 32);
}

// Printing, or a document without a host, has no control: the initially selected option's text is
// drawn in the content box.
TEST(SelectElement, SelectsWithoutAControlShowTheSelectedText) {
  TLoggedDecorations doc(
      u"<select id=s style='height:30px'><option value=a>A</option><option value=b selected>Fish &amp; "
      u"Chips</option></select>");
  doc.Doc->Paged = true;
  doc.Doc->CalcSize(400, 0);
  doc.Log();
  Select(doc.Doc->GetElementbyId(u"s")).DrawInnerElements(nullptr, 0);
  EXPECT_NE(doc.Log().find("Fish & Chips"), std::string::npos);
  doc.Doc->Paged = false;
  Select(doc.Doc->GetElementbyId(u"s")).DrawInnerElements(nullptr, 0);
  EXPECT_NE(doc.Log().find("Fish & Chips"), std::string::npos);
}

// The user's pick raises "change" once and is written into the options, so that saved HTML and a
// reload keep it.
TEST(SelectElement, PickingRaisesChangeAndMarksTheChosenOptions) {
  TInputPage page(
      u"<select id=s onchange=c()><option value=a selected>A</option><option value=b>B</option></select>"
      u"<select id=m size=3 multiple onchange=c()><option value=a>A</option><option value=b "
      u"selected>B</option>"
      u"<option value=c>C</option></select>");
  TRecordingAdapter adapter;
  page.Doc().SetScriptAdapter(&adapter);
  vcl::headless::PickItem(ComboOf(page, u"s"), 1);
  EXPECT_EQ(MarkedOptions(page.ById(u"s")), (std::vector<std::string>{"b"}));
  TInternalListBox& multi = ListOf(page, u"m");
  vcl::headless::PickItem(multi, 0, rtl::TShiftState{rtl::ssCtrl});
  vcl::headless::PickItem(multi, 2, rtl::TShiftState{rtl::ssCtrl});
  EXPECT_EQ(Select(page, u"m").Value(), u"a,b,c");
  EXPECT_EQ(MarkedOptions(page.ById(u"m")), (std::vector<std::string>{"a", "b", "c"}));
  vcl::headless::PickItem(multi, 1, rtl::TShiftState{rtl::ssCtrl});
  EXPECT_EQ(MarkedOptions(page.ById(u"m")), (std::vector<std::string>{"a", "c"}));
  std::vector<std::string> runs;
  for (const TRecordingAdapter::TCall& call : adapter.Calls)
    if (call.What == u"Run")
      runs.push_back(rtl::UTF8Encode(call.Element->GetAttribute(u"id")) + ":" + rtl::UTF8Encode(call.Text));
  EXPECT_EQ(runs, (std::vector<std::string>{"s:change", "m:change", "m:change", "m:change"}));
  // A reload reads the marks back.
  Select(page, u"m").SetInnerHTML(Select(page, u"m").GetInnerHTML());
  EXPECT_EQ(Select(page, u"m").Value(), u"a,c");
}

}  // namespace
}  // namespace vexo::tests
