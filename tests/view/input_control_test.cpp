// Text inputs shown by a headless host control: the edit box or date picker each gets, placed over
// its content box, its font and frame from the style, moved and shown before each paint, and the
// events and values that pass between control and element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_page.h"
#include "recording_adapter.h"
#include "vexo/rtl/datestrings.h"
#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/date_time_picker.h"
#include "vexo/vcl/edit.h"
#include "vexo/vcl/headless.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/forms/input_element.h"

namespace vexo::tests {
namespace {

// The reference cast throws std::bad_cast when the element is not an input, so a wrong id ends the
// test at once instead of handing on a null.
TInputElement& Input(TInputPage& Page, const String& Id) {
  return dynamic_cast<TInputElement&>(Page.ById(Id));
}

// Usable only once the input has a control, since the pointer is dereferenced before the cast. A
// date input holds a picker, which fails this cast, so the date test casts for itself.
vcl::TEdit& EditOf(TInputPage& Page, const String& Id) {
  return dynamic_cast<vcl::TEdit&>(*Input(Page, Id).Control());
}

TEST(InputControl, TextInputsGetAnEditOverTheirContentBox) {
  TInputPage page(
      u"<body style='margin:0'><div style='height:30px'></div><input id=t value=abc "
      u"placeholder=hint maxlength=5><input id=p type=password maxlength=x border=0>"
      u"<input id=c type=checkbox></body>");
  TInputElement& input = Input(page, u"t");
  vcl::TEdit& edit = EditOf(page, u"t");
  EXPECT_EQ(edit.Owner(), page.Doc().Control());
  EXPECT_EQ(edit.Parent(), page.Doc().Control());
  EXPECT_TRUE(edit.Visible());
  const rtl::TRectF content = input.InnerRect();
  // Controls sit on whole pixels: the sum of surface position and content offset is truncated as
  // one value, not each part by itself.
  EXPECT_EQ(edit.Left(), static_cast<int32_t>(input.GetSurfaceLeft() + content.Left));
  EXPECT_EQ(edit.Top(), static_cast<int32_t>(input.GetSurfaceTop() + content.Top));
  EXPECT_EQ(edit.Width(), 150);
  EXPECT_EQ(edit.Text(), u"abc");
  EXPECT_EQ(edit.TextHint(), u"hint");
  EXPECT_EQ(edit.MaxLength(), 5);
  EXPECT_EQ(edit.BorderStyle(), vcl::bsSingle);
  vcl::TEdit& password = EditOf(page, u"p");
  EXPECT_EQ(password.PasswordChar(), u'*');
  // "maxlength=x" is no number and leaves the limit at 0.
  EXPECT_EQ(password.MaxLength(), 0);
  EXPECT_EQ(password.BorderStyle(), vcl::bsNone);
  EXPECT_EQ(Input(page, u"c").Control(), nullptr);
  // The element's natural height is the edit box's.
  float width = 0, height = 0;
  bool proportional = true;
  // The flag starts out true, so the false expected below has to come from the call.
  EXPECT_TRUE(input.HasIntrinsicSize(width, height, proportional));
  EXPECT_EQ(height, static_cast<float>(edit.Height()));
  EXPECT_FALSE(proportional);
}

TEST(InputControl, FontFrameAndColourFromTheStyle) {
  TInputPage page(
      u"<input id=plain style='font-size:16px;font-family:Serif'>"
      u"<input id=styled style='font-size:24px;border:1px solid red;background:#102030'>");
  vcl::TEdit& plain = EditOf(page, u"plain");
  // The font size comes out at three quarters of the CSS pixels: 16px gives 12 here and 24px gives
  // 18 below.
  EXPECT_EQ(plain.Font().Size(), 12);
  EXPECT_EQ(plain.Font().Name(), Input(page, u"plain").Style()->FontName);
  EXPECT_FALSE(plain.Font().Name().empty());
  vcl::TEdit& styled = EditOf(page, u"styled");
  EXPECT_EQ(styled.Font().Size(), 18);
  // A border in the style replaces the edit's own frame, and the height is then the font's plus 4.
  EXPECT_EQ(styled.BorderStyle(), vcl::bsNone);
  EXPECT_EQ(styled.Height(), styled.Font().Height() + 4);
  // Control colours hold red in the lowest byte, so #102030 turns into 0x302010.
  EXPECT_EQ(styled.Color(), 0x302010);
}

TEST(InputControl, MovedOnlyBeyondAPixelAndHiddenWithTheElement) {
  TInputPage page(u"<body style='margin:0'><div id=d style='height:30px'></div><input id=t></body>");
  vcl::TEdit& edit = EditOf(page, u"t");
  // Forgets the moves made while the page was built, so that the log holds only what the paints
  // below cause.
  edit.ClearMoveLog();
  // One pixel more than the 30 the edit was placed for: within the tolerance, so it stays where it
  // is.
  page.ById(u"d").SetAttribute(u"style", u"height:31px");
  page.Paint();
  EXPECT_TRUE(edit.MoveLog().empty());
  // Now 10 pixels away from where the edit still stands, which takes exactly one move.
  page.ById(u"d").SetAttribute(u"style", u"height:40px");
  page.Paint();
  ASSERT_EQ(edit.MoveLog().size(), 1U);
  EXPECT_EQ(edit.Top(),
            static_cast<int32_t>(Input(page, u"t").GetSurfaceTop() + Input(page, u"t").InnerRect().Top));
  page.ById(u"t").SetAttribute(u"style", u"visibility:hidden");
  page.Paint();
  EXPECT_FALSE(edit.Visible());
}

TEST(InputControl, CreatedOnceAndNotWhileDesigning) {
  TInputPage page(u"<div id=d></div>");
  int created = 0;
  // Set while the page holds no input yet, so that the creation below is counted.
  page.Doc().AfterControlCreated = [&](TElement*, rtl::TObject*) { ++created; };
  page.ById(u"d").SetInnerHTML(u"<input id=t>");
  page.Paint();
  // A second paint would raise the count to 2 if the first one's control were not found again.
  page.Paint();
  EXPECT_EQ(created, 1);
  dynamic_cast<vcl::TComponent*>(page.Doc().Control())->SetDesigning(true);
  page.ById(u"d").SetInnerHTML(u"<input id=u value=v>");
  page.Paint();
  // Without a control the value is read from the attribute.
  EXPECT_EQ(Input(page, u"u").Control(), nullptr);
  EXPECT_EQ(Input(page, u"u").Value(), u"v");
}

// The edit's typing and leaving reach the element's handlers.
TEST(InputControl, TypingRaisesChangeAndKeepsNoPassword) {
  TInputPage page(u"<input id=t onchange=c() onblur=b()><input id=p type=password onchange=c()>");
  TRecordingAdapter adapter;
  page.Doc().SetScriptAdapter(&adapter);
  vcl::headless::EnterText(EditOf(page, u"t"), u"typed");
  vcl::headless::LeaveFocus(EditOf(page, u"t"));
  vcl::headless::EnterText(EditOf(page, u"p"), u"secret");
  std::vector<std::string> runs;
  // Keeps only the handlers run, written as "id:event".
  for (const TRecordingAdapter::TCall& call : adapter.Calls)
    if (call.What == u"Run")
      runs.push_back(rtl::UTF8Encode(call.Element->GetAttribute(u"id")) + ":" + rtl::UTF8Encode(call.Text));
  // The password box never loses the focus here, so it reports no blur.
  EXPECT_EQ(runs, (std::vector<std::string>{"t:change", "t:blur", "p:change"}));
  EXPECT_EQ(Input(page, u"t").GetAttribute(u"value"), u"typed");
  EXPECT_EQ(Input(page, u"p").Value(), u"secret");
  // Typed text is copied to the "value" attribute for plain inputs only; the search of the whole
  // markup also covers any other place it could end up in.
  EXPECT_FALSE(Input(page, u"p").HasAttribute(u"value"));
  EXPECT_EQ(page.Doc().GetOuterHTML().find(u"secret"), String::npos);
}

TEST(InputControl, ValuesAndDisabledGoThroughTheControl) {
  TInputPage page(u"<input id=t><input id=d type=date value='03/04/2024'><input id=bad type=date value=x>");
  TInputElement& text = Input(page, u"t");
  text.SetValue(u"set");
  // With a control present the new value shows in the edit itself.
  EXPECT_EQ(EditOf(page, u"t").Text(), u"set");
  text.SetDisabled(true);
  EXPECT_FALSE(text.Control()->Enabled());
  EXPECT_TRUE(text.Disabled());

  TInputElement& date = Input(page, u"d");
  auto& picker = dynamic_cast<vcl::TDateTimePicker&>(*date.Control());
  // The attribute is read month first: 03/04 is the 4th of March.
  EXPECT_EQ(picker.Date(), rtl::EncodeDate(2024, 3, 4));
  EXPECT_EQ(date.Value(), rtl::DateToStr(rtl::EncodeDate(2024, 3, 4)));
  // The text is converted before anything is stored: after the exception both picker and attribute
  // hold the old date.
  EXPECT_THROW(date.SetValue(u"not a date"), rtl::EConvertError);
  EXPECT_EQ(picker.Date(), rtl::EncodeDate(2024, 3, 4));
  EXPECT_EQ(date.GetAttribute(u"value"), u"03/04/2024");
  date.SetValue(u"12/31/1999");
  EXPECT_EQ(picker.Date(), rtl::EncodeDate(1999, 12, 31));
  // A value that is no date leaves the picker at today.
  EXPECT_EQ(dynamic_cast<vcl::TDateTimePicker&>(*Input(page, u"bad").Control()).Date(), rtl::Date());
}

TEST(InputControl, TheHostMayFreeTheControlFirst) {
  TInputPage page(u"<input id=t>");
  // The element has to notice the deletion and drop its pointer, or Control() would return a
  // dangling one. Value() then finds neither control nor attribute and is empty.
  delete Input(page, u"t").Control();
  EXPECT_EQ(Input(page, u"t").Control(), nullptr);
  EXPECT_EQ(Input(page, u"t").Value(), u"");
}

}  // namespace
}  // namespace vexo::tests
