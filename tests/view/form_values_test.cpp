// The document's form values: the named controls' pairs in document order, lines written back to
// the controls of that name, and the form's validity.
#include <memory>
#include <string>

#include "input_page.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/form_values.h"
#include "vexo/view/forms/base_input_element.h"

namespace vexo::tests {
namespace {

class FormValues : public ::testing::Test {
 protected:
  void Load(const String& Body) { Page = std::make_unique<TInputPage>(Body); }
  THtDocument& Doc() { return Page->Doc(); }
  String ValueOf(const String& Id) { return dynamic_cast<TBaseInputElement&>(Page->ById(Id)).Value(); }

  std::unique_ptr<TInputPage> Page;
};

TEST_F(FormValues, NamedControlsInDocumentOrder) {
  Load(
      u"<input id=a1 name=a value=1><input value=unnamed><p><input id=b name=B value=2></p>"
      u"<select name=s><option value=x>X</option><option value=y selected>Y</option></select>"
      u"<input type=checkbox name=c checked><textarea name=t>text</textarea><input id=a2 name=a value=3>");
  TFormValuesList* values = Doc().GetFormValues();
  EXPECT_EQ(values->Text(), u"a=1\r\nB=2\r\ns=y\r\nc=true\r\nt=text\r\na=3\r\n");
  EXPECT_FALSE(values->Refilling());
  // Refilling wrote nothing back: the two controls named "a" keep their own values.
  EXPECT_EQ(ValueOf(u"a1"), u"1");
  EXPECT_EQ(ValueOf(u"a2"), u"3");
  // The list is the document's, filled again on every read.
  dynamic_cast<TBaseInputElement&>(Page->ById(u"b")).SetValue(u"5");
  EXPECT_EQ(Doc().FormValues(), values);
  EXPECT_EQ(values->Values(u"B"), u"5");
}

TEST_F(FormValues, ALineWrittenSetsEveryControlOfItsNameIgnoringCase) {
  Load(
      u"<input id=a1 name=a value=1><input id=b name=B value=2><input id=a2 name=a value=3>"
      u"<input id=u value=unnamed><textarea id=t name=Text>old</textarea>"
      u"<select id=s name=s><option value=x>X</option><option value=y>Y</option></select>");
  TFormValuesList* values = Doc().GetFormValues();
  values->SetValue(u"b", u"7");
  EXPECT_EQ(ValueOf(u"b"), u"7");
  values->SetValue(u"TEXT", u"new");
  EXPECT_EQ(ValueOf(u"t"), u"new");
  values->SetValue(u"S", u"y");
  EXPECT_EQ(ValueOf(u"s"), u"y");
  values->Put(0, u"A=9");
  EXPECT_EQ(ValueOf(u"a1"), u"9");
  EXPECT_EQ(ValueOf(u"a2"), u"9");
  // A line without a name writes to no control, not to the unnamed ones.
  values->Put(1, u"novalue");
  EXPECT_EQ(ValueOf(u"u"), u"unnamed");
  EXPECT_EQ(ValueOf(u"b"), u"7");
  // An empty value deletes the line and writes nothing.
  values->SetValue(u"A", u"");
  EXPECT_EQ(ValueOf(u"a1"), u"9");
  // While refilling, nothing is written back.
  values->SetRefilling(true);
  values->Put(0, u"a=5");
  values->SetRefilling(false);
  EXPECT_EQ(ValueOf(u"a1"), u"9");
}

TEST_F(FormValues, TheFormIsValidOnceEveryRequiredInputHasAValue) {
  Load(u"<input name=n value=x required><input name=r required><input name=o>");
  EXPECT_FALSE(Doc().FormValid());
  Doc().GetFormValues()->SetValue(u"r", u"filled");
  Page->Paint();
  EXPECT_TRUE(Doc().FormValid());
  Load(u"<input name=o><input type=checkbox required>");
  EXPECT_TRUE(Doc().FormValid());
}

}  // namespace
}  // namespace vexo::tests
