// The base script adapter: the document's default adapter and the "form." handlers it runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/rtl/typeregistry.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/resources/script_adapter.h"

namespace vexo::tests {
namespace {

// Keeps the sender of each OnOk call, so a test can check how often the handler ran and for which
// element.
class TAdapterTestForm : public vcl::TComponent {
 public:
  TAdapterTestForm() : vcl::TComponent(nullptr) {}
  void OnOk(rtl::TObject* Sender) { Senders.push_back(Sender); }
  std::vector<rtl::TObject*> Senders;
};

// The static's initialiser runs on the first call only, so further calls do not register the class
// again.
void RegisterFormOnce() {
  static const bool registered = [] {
    rtl::RegisterClassInfo<TAdapterTestForm, vcl::TComponent>(u"TAdapterTestForm")
        .NotifyMethod(u"OnOk", &TAdapterTestForm::OnOk);
    return true;
  }();
  (void)registered;
}

// Counts its live instances, which shows when a document creates or frees its adapter.
class TCountedAdapter : public THtScriptAdapter {
  VEXO_CLASS_META(TCountedAdapter, THtScriptAdapterClass)

 public:
  TCountedAdapter() { ++Alive; }
  ~TCountedAdapter() override { --Alive; }
  static inline int Alive = 0;
};
VEXO_IMPLEMENT_CLASS_OF(TCountedAdapter, THtScriptAdapter, THtScriptAdapterClass)

// The global adapter class as it was, back after the test.
struct TAdapterClassKept {
  ~TAdapterClassKept() { HtGlobal()->SetScriptAdapterClass(Saved); }
  const CHtScriptAdapter Saved = HtGlobal()->GetScriptAdapterClass();
};

TEST(ScriptAdapterTest, FormHandlersRunOnlyAsNotifyMethodsOfTheControlsOwner) {
  RegisterFormOnce();
  THtDocument doc;
  doc.SetInnerHTML(u"<p id=p>x</p>");
  TElement* p = doc.GetElementbyId(u"p");
  TAdapterTestForm form;
  vcl::TControl control(&form);
  vcl::TControl orphan(nullptr);
  THtScriptAdapter& adapter = *doc.GetScriptAdapter();

  struct TCase {
    vcl::TControl* Control;
    const char16_t* Script;
    size_t Calls;
  };
  // Prefix and method name match in any letter case, but only the bare name may follow "form.":
  // the parentheses in "form.OnOk()" are enough to run nothing. A control without an owner, or no
  // control at all, leaves no form to look the method up in.
  const TCase cases[] = {
      {&control, u"FORM.OnOk", 1},     {&control, u"form.onok", 1}, {&control, u"Form.ONOK", 1},
      {&control, u"form.OnCancel", 0}, {&control, u"OnOk", 0},      {&control, u"form.", 0},
      {&control, u"form.OnOk()", 0},   {&control, u"alert(1)", 0},  {&orphan, u"form.OnOk", 0},
      {nullptr, u"form.OnOk", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Script));
    form.Senders.clear();
    doc.SetControl(c.Control);
    adapter.Run(p, u"click", c.Script);
    EXPECT_EQ(form.Senders.size(), c.Calls);
    if (c.Calls) {
      EXPECT_EQ(form.Senders[0], p);
    }
  }
  // The document is declared before the controls and outlives them, so it must let go of them
  // here, whichever row comes last in the table.
  doc.SetControl(nullptr);
  EXPECT_TRUE(adapter.RunFunction(p, &form, {}).IsNull());
}

TEST(ScriptAdapterTest, DocumentsMakeAndOwnAnAdapterOfTheGlobalClass) {
  // Declared first and so destroyed last: the saved class returns even when an exception ends the
  // test early.
  const TAdapterClassKept kept;
  {
    THtDocument doc;
    EXPECT_EQ(doc.GetScriptAdapter()->ClassType(), &THtScriptAdapter::StaticClass());
  }
  HtGlobal()->SetScriptAdapterClass(&TCountedAdapter::StaticClass());
  {
    THtDocument doc;
    THtScriptAdapter* made = doc.GetScriptAdapter();
    EXPECT_EQ(made->ClassType(), &TCountedAdapter::StaticClass());
    EXPECT_EQ(doc.GetScriptAdapter(), made);
    EXPECT_EQ(TCountedAdapter::Alive, 1);
    // A given adapter replaces the document's own, which goes; the given one stays the caller's.
    TCountedAdapter given;
    doc.SetScriptAdapter(&given);
    EXPECT_EQ(TCountedAdapter::Alive, 1);
    EXPECT_EQ(doc.GetScriptAdapter(), &given);
    doc.SetScriptAdapter(nullptr);
    EXPECT_EQ(doc.GetScriptAdapter()->ClassType(), &TCountedAdapter::StaticClass());
    // The two are "given" and the adapter the document made anew after the null. At the end of the
    // block "given" is destroyed first, then the document with its own, which brings the count to
    // 0.
    EXPECT_EQ(TCountedAdapter::Alive, 2);
  }
  EXPECT_EQ(TCountedAdapter::Alive, 0);
  HtGlobal()->SetScriptAdapterClass(nullptr);
  THtDocument doc;
  EXPECT_EQ(doc.GetScriptAdapter(), nullptr);
}

}  // namespace
}  // namespace vexo::tests
