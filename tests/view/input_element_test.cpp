// The "input" and "label" elements: the type read from the attributes, values and the checked
// state without a control, radio groups, validity, clicks and hover through the document's input,
// and what the drawn inputs ask of the canvas.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "decoration_fixture.h"
#include "flagged_canvas_class.h"
#include "input_page.h"
#include "input_support.h"
#include "recording_adapter.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/forms/input_element.h"
#include "vexo/view/forms/label_element.h"

namespace vexo::tests {
namespace {

using Events = std::vector<std::string>;

// The pointer cast gives null both for a missing id and for an element of another class, so one
// check covers the two and the exception names the id.
TInputElement& InputById(THtDocument& Doc, const String& Id) {
  auto* input = dynamic_cast<TInputElement*>(Doc.GetElementbyId(Id));
  if (!input) throw rtl::Exception(u"no input " + Id);
  return *input;
}

// A parsed document whose script adapter records the "on..." attributes run, as "id:event".
class TRecordedForm {
 public:
  // The adapter goes in before the markup is parsed, so a handler run during parsing would be
  // recorded as well. The test of "checked" while parsing depends on this order.
  explicit TRecordedForm(const String& Html) {
    Doc.SetScriptAdapter(&Adapter);
    Doc.SetInnerHTML(Html);
  }
  TInputElement& Input(const String& Id) { return InputById(Doc, Id); }
  // Empties the record after reading it, so each call returns only the runs since the one before.
  Events TakeRuns() {
    Events runs;
    for (const TRecordingAdapter::TCall& call : Adapter.Calls)
      if (call.What == u"Run")
        runs.push_back(rtl::UTF8Encode(call.Element->GetAttribute(u"id")) + ":" + rtl::UTF8Encode(call.Text));
    Adapter.Calls.clear();
    return runs;
  }

  // Declared before the document and so destroyed after it: the document holds a pointer to the
  // adapter for its whole life.
  TRecordingAdapter Adapter;
  THtDocument Doc;
};

TEST(InputElement, RegisteredForTheirTags) {
  // Compares the addresses of the class objects, so a derived class would not pass. The tags are
  // given in lower and upper case because the lookup ignores case.
  EXPECT_EQ(HtGetElementClass(u"input"), &TInputElement::StaticClass());
  EXPECT_EQ(HtGetElementClass(u"LABEL"), &THtLabelElement::StaticClass());
}

TEST(InputElement, TypeAndCaptionFromTheAttributes) {
  struct TCase {
    const char16_t* Attributes;
    TInputType Type;
    const char16_t* Caption;
  };
  // Each row gives the attributes of one input, the type they must lead to and the caption. Only
  // buttons have a caption: "type=Email value=a" keeps it empty, and a button without "value"
  // falls back to a text of its type, if it has one.
  const TCase cases[] = {
      {u"", itText, u""},
      {u"type=checkbox", itCheck, u""},
      {u"type=check", itCheck, u""},
      {u"type=RADIO", itRadio, u""},
      {u"type=Email value=a", itText, u""},
      {u"type=password", itText, u""},
      {u"type=date", itText, u""},
      {u"type=submit", itButton, u"Submit"},
      {u"type=reset", itButton, u"Reset"},
      {u"type=button value=Go", itButton, u"Go"},
      {u"type=color", itButton, u""},
      {u"type=unknown", itText, u""},
      // The caption follows "value" whichever comes first.
      {u"value=Send type=submit", itButton, u"Send"},
      // "checked" makes any input but a radio button a check box.
      {u"type=text checked", itCheck, u""},
      {u"type=radio checked", itRadio, u""},
  };
  for (const TCase& c : cases) {
    // A new document for each row, so that no state or id carries over from the row before.
    THtDocument doc;
    doc.SetInnerHTML(String(u"<input id=i ") + c.Attributes + u">");
    TInputElement& input = InputById(doc, u"i");
    SCOPED_TRACE(rtl::UTF8Encode(c.Attributes));
    EXPECT_EQ(input.InputType(), c.Type);
    // Compared as UTF-8 so that a failure prints readable text.
    EXPECT_EQ(rtl::UTF8Encode(input.Content()), rtl::UTF8Encode(c.Caption));
  }
}

TEST(InputElement, OnlyANumericSizeBecomesAWidth) {
  THtDocument doc;
  // The second size begins with a digit but goes on with a declaration. Copied into the style as
  // it stands it would add a "position", so a size that is not a number as a whole must add
  // nothing, not even a width of 1.
  doc.SetInnerHTML(u"<input id=n size=10><input id=css size='1;position:fixed'>");
  EXPECT_NE(InputById(doc, u"n").VirtualSelfStyle().find(u"width"), String::npos);
  EXPECT_EQ(InputById(doc, u"css").VirtualSelfStyle().find(u"position"), String::npos);
  EXPECT_EQ(InputById(doc, u"css").VirtualSelfStyle().find(u"width"), String::npos);
}

TEST(InputElement, ValuesWithoutAControl) {
  THtDocument doc;
  doc.SetInnerHTML(
      u"<input id=t value=abc><input id=c type=checkbox checked><input id=r type=radio disabled>");
  TInputElement& text = InputById(doc, u"t");
  EXPECT_EQ(text.Value(), u"abc");
  // With no control to hold it, the new value goes into the attribute and is shown from there.
  text.SetValue(u"new");
  EXPECT_EQ(text.GetAttribute(u"value"), u"new");
  EXPECT_EQ(text.DisplayValue(), u"new");
  // The value of a check box or radio button is its checked state as text, "true" or "false".
  EXPECT_EQ(InputById(doc, u"c").Value(), u"true");
  EXPECT_TRUE(InputById(doc, u"c").CurrentPC().Contains(pcChecked));
  EXPECT_EQ(InputById(doc, u"r").Value(), u"false");
  EXPECT_TRUE(InputById(doc, u"r").Disabled());
  EXPECT_FALSE(text.Disabled());
  text.SetDisabled(true);
  EXPECT_TRUE(text.Disabled());
}

// Names that would break a query built from them still find their group, and only it.
TEST(InputElement, CheckingARadioUnchecksItsGroup) {
  // The double quote is written as an entity because the attribute below is itself in double
  // quotes; the parser turns it back into the character.
  for (const char16_t* name : {u"g", u"a'b", u"a&quot;b", u"x]|//input"}) {
    SCOPED_TRACE(rtl::UTF8Encode(name));
    const String group = String(u"name=\"") + name + u"\" onchange=c()";
    // Buttons a, b and c share the name under test; "other" has a name of its own and starts
    // checked, so it shows whether the group reaches too far.
    TRecordedForm form(
        u"<input id=a type=radio " + group + u" checked><input id=b type=radio " + group +
        u"><input id=other type=radio name=other onchange=c() checked><input id=c type=radio " + group +
        u">");
    EXPECT_TRUE(form.Input(u"a").Checked());
    form.Input(u"b").SetChecked(true);
    EXPECT_FALSE(form.Input(u"a").Checked());
    // The pseudo class is checked beside the state, as selectors on checked inputs go by it.
    EXPECT_FALSE(form.Input(u"a").CurrentPC().Contains(pcChecked));
    EXPECT_TRUE(form.Input(u"b").Checked());
    EXPECT_TRUE(form.Input(u"other").Checked());
    // The button that loses its mark reports first, then the one that gains it. Button c was not
    // checked before and reports nothing, and neither do the "checked" attributes read by the
    // parser.
    EXPECT_EQ(form.TakeRuns(), (Events{"a:change", "b:change"}));
  }
}

// The parser's "checked" settles the group but runs no handler in the half-built tree.
TEST(InputElement, CheckedWhileParsingRaisesNoChange) {
  // Both buttons claim the mark; b is parsed last and wins, which unchecks a without a change
  // event for either.
  TRecordedForm form(
      u"<input id=a type=radio name=g onchange=c() checked><input id=b type=radio name=g onchange=c() "
      u"checked>");
  EXPECT_FALSE(form.Input(u"a").Checked());
  EXPECT_TRUE(form.Input(u"b").Checked());
  EXPECT_EQ(form.TakeRuns(), Events{});
}

TEST(InputElement, RequiredTextInputsAreInvalidWhenEmpty) {
  TInputPage page(
      u"<input id=empty required><input id=filled required value=x><input id=free>"
      u"<input id=box type=checkbox required>");
  // Joins the two pseudo classes into one word, so an input with both would read "validinvalid"
  // and one with neither is empty.
  const auto state = [&](const String& Id) {
    const TCSSPseudo pc = page.ById(Id).CurrentPC();
    return std::string(pc.Contains(pcValid) ? "valid" : "") + (pc.Contains(pcInvalid) ? "invalid" : "");
  };
  EXPECT_EQ(state(u"empty"), "invalid");
  EXPECT_EQ(state(u"filled"), "valid");
  // An empty input that is not required counts as valid, while a check box gets neither state even
  // when required.
  EXPECT_EQ(state(u"free"), "valid");
  EXPECT_EQ(state(u"box"), "");
  InputById(page.Doc(), u"empty").SetValue(u"now");
  // The state is looked at again only after a paint that follows the new value.
  page.Paint();
  EXPECT_EQ(state(u"empty"), "valid");
}

TEST(InputElement, PagedInputsGetAFrameUnlessTheyHaveOneOrRefuseIt) {
  THtDocument doc;
  // Set before parsing and the style calculation, so that both see a paged document.
  doc.Paged = true;
  doc.SetInnerHTML(
      u"<input id=plain><input id=refused border=0><input id=styled style='border: 3px solid red'>");
  // Only the styles are calculated; the frame has to be there without a layout or paint.
  doc.CalcStyle(doc.Styles.get());
  // Describes the top border as width, colour and flag: "1 grey flagged" is one pixel of
  // 0xFFAAAAAA on an element that also carries efHasBorder. The flag is reported apart because a
  // frame in the style alone does not set it as far as this check can tell.
  const auto frame = [&](const String& Id) {
    const TElement& input = InputById(doc, Id);
    const TElementStyle* style = input.Style();
    if (!style || !style->BorderPresent()) return std::string("none");
    const THtBorderStyle& top = style->GetBorder(0);
    return std::to_string(top.Width.GetPixels()) + (top.Color == 0xFFAAAAAA ? " grey" : " own") +
           (input.Flags.Contains(efHasBorder) ? " flagged" : "");
  };
  EXPECT_EQ(frame(u"plain"), "1 grey flagged");
  // "border=0" refuses the frame, and a border in the style keeps its own width and colour.
  EXPECT_EQ(frame(u"refused"), "none");
  EXPECT_EQ(frame(u"styled"), "3 own flagged");
}

TEST(InputElement, IntrinsicSizes) {
  TInputPage page(
      u"<body style='margin:0'><input id=c type=checkbox><input id=t>"
      u"<input id=z type=checkbox style='zoom:2'></body>");
  const rtl::TRectF check = page.ById(u"c").InnerRect();
  EXPECT_EQ(check.Right - check.Left, 12);
  // Zoom is applied once, by layout.
  const rtl::TRectF zoomed = page.ById(u"z").InnerRect();
  // The check box is 12 wide, so zoom 2 must give 24. Applied to the natural size and again by the
  // layout it would give 48.
  EXPECT_EQ(zoomed.Right - zoomed.Left, 2 * (check.Right - check.Left));
  EXPECT_EQ(zoomed.Bottom - zoomed.Top, 2 * (check.Bottom - check.Top));
  const rtl::TRectF text = page.ById(u"t").InnerRect();
  // The same width the edit box gets in a page with controls.
  EXPECT_EQ(text.Right - text.Left, 150);
}

// Clicks go in through the document's host calls at the inputs' places.
class InputClicks : public ::testing::Test {
 protected:
  // The inputs stand 40 pixels apart and a click goes 5 pixels in from a corner: (5,5) is box,
  // (45,5) ro, (5,45) r1 and (45,45) r2. The label covers x 0 to 100 and y 80 to 100, away from
  // the box it names. Moving an element means changing the points in the tests.
  InputClicks()
      : page(
            u"<body style='margin:0'>"
            u"<input id=box type=checkbox onchange=c() style='position:absolute;left:0;top:0'>"
            u"<input id=ro type=checkbox readonly style='position:absolute;left:40px;top:0'>"
            u"<input id=r1 type=radio name=g onchange=c() style='position:absolute;left:0;top:40px'>"
            u"<input id=r2 type=radio name=g onchange=c() style='position:absolute;left:40px;top:40px'>"
            u"<label id=lab for=box style='position:absolute;left:0;top:80px;width:100px;height:20px;"
            u"display:block'>label</label></body>") {
    page.Doc().SetScriptAdapter(&adapter);
  }
  TInputElement& Input(const String& Id) { return InputById(page.Doc(), Id); }
  // Returns the ids alone, since only change events are kept, and clears the record for the next
  // step.
  Events Changes() {
    Events runs;
    for (const TRecordingAdapter::TCall& call : adapter.Calls)
      if (call.What == u"Run" && call.Text == u"change")
        runs.push_back(rtl::UTF8Encode(call.Element->GetAttribute(u"id")));
    adapter.Calls.clear();
    return runs;
  }

  // Has to stay before the page: members are destroyed in reverse order, and the page's document
  // points to the adapter.
  TRecordingAdapter adapter;
  TInputPage page;
};

TEST_F(InputClicks, CheckBoxToggles) {
  Click(page.Doc(), 5, 5);
  EXPECT_TRUE(Input(u"box").Checked());
  // The state is mirrored in the attribute: checking writes "true", and unchecking below removes
  // the attribute rather than writing "false".
  EXPECT_EQ(Input(u"box").GetAttribute(u"checked"), u"true");
  EXPECT_EQ(Changes(), Events{"box"});
  Click(page.Doc(), 5, 5);
  EXPECT_FALSE(Input(u"box").Checked());
  EXPECT_FALSE(Input(u"box").HasAttribute(u"checked"));
  EXPECT_EQ(Changes(), Events{"box"});
}

TEST_F(InputClicks, ReadonlyAndDisabledIgnoreClicks) {
  Click(page.Doc(), 45, 5);
  EXPECT_FALSE(Input(u"ro").Checked());
  // Disabled from code after the page was built, while "readonly" above comes from the markup;
  // both must stop the click.
  Input(u"box").SetDisabled(true);
  Click(page.Doc(), 5, 5);
  EXPECT_FALSE(Input(u"box").Checked());
}

TEST_F(InputClicks, RadiosOfOneNameUncheckEachOther) {
  Click(page.Doc(), 5, 45);
  EXPECT_TRUE(Input(u"r1").Checked());
  EXPECT_EQ(Changes(), Events{"r1"});
  Click(page.Doc(), 45, 45);
  EXPECT_FALSE(Input(u"r1").Checked());
  EXPECT_TRUE(Input(u"r2").Checked());
  // One click, two events: r1 loses its mark first, then r2 gains it.
  EXPECT_EQ(Changes(), (Events{"r1", "r2"}));
  // A checked radio button stays checked when clicked again.
  Click(page.Doc(), 45, 45);
  EXPECT_TRUE(Input(u"r2").Checked());
}

TEST_F(InputClicks, LabelClicksAndHoversItsInput) {
  // The point lies in the label only, so the change can reach the box only by way of "for".
  Click(page.Doc(), 50, 90);
  EXPECT_TRUE(Input(u"box").Checked());
  EXPECT_EQ(Changes(), Events{"box"});
  Move(page.Doc(), 50, 90);
  // Hover is handed on in the same way, although the pointer is nowhere near the box.
  EXPECT_TRUE(Input(u"box").CurrentPC().Contains(pcHover));
  // Both points are outside the label and the inputs; once the pointer has left, the hover handed
  // on must go too.
  Move(page.Doc(), 300, 300);
  Move(page.Doc(), 301, 300);
  EXPECT_FALSE(Input(u"box").CurrentPC().Contains(pcHover));
}

// Logs the native controls it is asked to draw, with their rectangle and states.
class TControlLogCanvas : public drawtest::TLogCanvas {
  // Gives the class its own StaticClass(), which DrawnControls passes on so that the document can
  // create its canvas from it.
  VEXO_CLASS_META(TControlLogCanvas, drawtest::TLogCanvasClass)

 public:
  using TLogCanvas::TLogCanvas;
  // The three overrides draw nothing and differ only in the name they log.
  void DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) override {
    LogControl("DrawCheck", R, Checked, Active, Hover, Disabled);
  }
  void DrawRadio(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) override {
    LogControl("DrawRadio", R, Checked, Active, Hover, Disabled);
  }
  void DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) override {
    LogControl("DrawButton", R, Checked, Active, Hover, Disabled);
  }

 private:
  // Coordinates are cut to whole numbers and a state is named only when set, so a hovered radio
  // button reads "DrawRadio 0,0,16,16 hover" and one without states ends after the numbers.
  void LogControl(const char* What, const rtl::TRectF& R, bool Checked, bool Active, bool Hover,
                  bool Disabled) {
    const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    Log.push_back(std::string(What) + " " + n(R.Left) + "," + n(R.Top) + "," + n(R.Right) + "," +
                  n(R.Bottom) + (Checked ? " checked" : "") + (Active ? " active" : "") +
                  (Hover ? " hover" : "") + (Disabled ? " disabled" : ""));
  }
};

VEXO_IMPLEMENT_CLASS_OF(TControlLogCanvas, drawtest::TLogCanvas, drawtest::TLogCanvasClass)

// The controls, captions and fills drawn painting Input of Html (its background too when
// WithBackground), laid out on the logging canvas of a document without a host window.
std::string DrawnControls(const String& Html, const String& Input,
                          const std::function<void(TInputElement&)>& Before = {},
                          bool WithBackground = false) {
  // Declared before the document, so it outlives the document that is given it to draw on.
  rtl::TObject target;
  TDecorationDocument doc(Html, TControlLogCanvas::StaticClass(), target, 400, 300);
  doc.Doc->CalcSize(400, 0);
  // No paint is run that would set the clip, so it is set by hand to the size of the view.
  doc.Doc->Surface->SetClipRect(0, 0, 400, 300);
  TInputElement& input = InputById(*doc.Doc, Input);
  // Runs after the layout, so it changes states without moving boxes, and before the log is
  // cleared, so that its own calls are not counted.
  if (Before) Before(input);
  auto& log = static_cast<drawtest::TLogCanvas&>(doc.Canvas()).Log;
  log.clear();
  if (WithBackground) input.FillBackground();
  // Draws on the input's own z-index layer; on another one its content would be left out.
  input.DrawInnerElements(nullptr, input.Style()->ZIndex);
  std::string calls;
  // Keeps only drawing and filling calls and cuts each at the first " (", so that the expectations
  // need not know the details that follow. Lines are joined with a line break and without one at
  // the end, which makes "nothing drawn" an empty string.
  for (const std::string& line : log)
    if (line.rfind("Draw", 0) == 0 || line.rfind("Fill", 0) == 0)
      calls += (calls.empty() ? "" : "\n") + line.substr(0, line.find(" ("));
  return calls;
}

TEST(InputElement, DrawnControlsAskTheCanvas) {
  const String body = u"<body style='margin:0'>";
  // The first line rectangle one pixel down, with the states of the element.
  EXPECT_EQ(DrawnControls(body + u"<input id=c type=checkbox checked disabled>", u"c"),
            "DrawCheck 0,0,16,16 checked disabled");
  // Sets the state directly, as no mouse is moved here.
  EXPECT_EQ(DrawnControls(body + u"<input id=r type=radio>", u"r",
                          [](TInputElement& E) { E.SetPseudoClass(pcHover, true, false); }),
            "DrawRadio 0,0,16,16 hover");
  // Radio buttons drawn as boxes and transparent inputs ask for no control.
  EXPECT_EQ(DrawnControls(body + u"<input id=r type=radio style='appearance:none'>", u"r"), "");
  EXPECT_EQ(DrawnControls(body + u"<input id=c type=checkbox style='opacity:0'>", u"c"), "");
  // A button gets the native face and its caption; a styled one only the caption.
  const std::string button = DrawnControls(body + u"<input id=b type=submit>", u"b");
  // The first line has to be the native face, since a caption drawn before it would be covered.
  EXPECT_EQ(button.substr(0, button.find('\n')).rfind("DrawButton ", 0), 0U) << button;
  EXPECT_NE(button.find("DrawString Submit"), std::string::npos) << button;
  const std::string styled =
      DrawnControls(body + u"<input id=b type=button value=Go style='border:1px solid red'>", u"b");
  // A border in the style takes the native face away, but the caption stays.
  EXPECT_EQ(styled.find("DrawButton"), std::string::npos) << styled;
  EXPECT_NE(styled.find("DrawString Go"), std::string::npos) << styled;
}

TEST(InputElement, TextInputsWithoutAnEditBoxDrawTheirOwnFace) {
  const String body = u"<body style='margin:0'>";
  // Asks for the background too, because the fill behind the text is part of this face.
  const std::string text =
      DrawnControls(body + u"<input id=t value=hello style='background:#00ff00'>", u"t", {}, true);
  // An rfind limited to position 0 tests for a prefix: the green fill, opaque in ARGB order, comes
  // before any text.
  EXPECT_EQ(text.rfind("FillPath FF00FF00", 0), 0U) << text;
  EXPECT_NE(text.find("DrawString hello"), std::string::npos) << text;
  // A password never shows in the clear, on screen or on paper.
  const std::string password = DrawnControls(body + u"<input id=p type=password value=secret>", u"p");
  // One asterisk for each of the six letters of the value.
  EXPECT_NE(password.find("DrawString ******"), std::string::npos) << password;
  EXPECT_EQ(password.find("secret"), std::string::npos) << password;
}

TEST(InputElement, LabelTargetIsForElseFirstInputInside) {
  THtDocument doc;
  doc.SetInnerHTML(
      u"<label id=a for=x><input id=inner></label><label id=b><span><input id=nested></span>"
      u"</label><label id=c></label><input id=x>");
  // This label has an input inside as well, and "for" wins over it. The target stands after the
  // label in the markup, so it cannot be known yet when the label is parsed.
  EXPECT_EQ(dynamic_cast<THtLabelElement*>(doc.GetElementbyId(u"a"))->Target(), doc.GetElementbyId(u"x"));
  // Without "for" the search goes below the direct children: the input is inside a span.
  EXPECT_EQ(dynamic_cast<THtLabelElement*>(doc.GetElementbyId(u"b"))->Target(),
            doc.GetElementbyId(u"nested"));
  // Neither "for" nor an input inside gives null, not an error.
  EXPECT_EQ(dynamic_cast<THtLabelElement*>(doc.GetElementbyId(u"c"))->Target(), nullptr);
}

}  // namespace
}  // namespace vexo::tests
