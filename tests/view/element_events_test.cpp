// Element events: the queue, immediate handlers (attribute, then the first listener), script
// callbacks of node lists, change notices, and the mouse event's published properties.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "parse_time_fixture.h"
#include "published_member.h"
#include "recording_adapter.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/mouse_event.h"

namespace vexo::tests {
namespace {

// Stands in for a script function; the tests care about its address alone.
class TProbeHandler : public rtl::TObject {};

// A page of two paragraphs, of which the first has an onclick attribute, with a recording adapter
// in place of a script engine. P and Q point into the parsed tree, so a test that sets new HTML
// must look its elements up again.
class ElementEventsTest : public ParseTimeTest {
 protected:
  ElementEventsTest() {
    Doc.SetInnerHTML(u"<p id=t onclick=\"clicked()\">x</p><p id=u>y</p>");
    P = ById(u"t");
    Q = ById(u"u");
    Doc.SetScriptAdapter(&Adapter);
  }
  // Gives null when no element has the id, which the deletion test uses to see that its element is
  // gone.
  TElement* ById(const String& Id) { return static_cast<TElement*>(Doc.FindNodebyAttr(u"", u"id", Id)); }

  TRecordingAdapter Adapter;
  TElement* P = nullptr;
  TElement* Q = nullptr;
};

// Event names match whatever their case: the listener added for "CLICK" answers "Click" and, being
// the first, shuts out the one added for "click". The adapter still receives the name as the
// caller spelled it.
TEST_F(ElementEventsTest, TheAttributeThenTheFirstListenerRun) {
  TProbeHandler first, second, other;
  P->AddEventListener(u"CLICK", &first);
  P->AddEventListener(u"click", &second);
  P->AddEventListener(u"mouseup", &other);

  P->RunImmediateEvent(u"Click");
  ASSERT_EQ(Adapter.Calls.size(), 2u);
  EXPECT_EQ(Adapter.Calls[0].What, u"Run");
  EXPECT_EQ(Adapter.Calls[0].Element, P);
  EXPECT_EQ(Adapter.Calls[0].Text, u"Click");
  EXPECT_EQ(Adapter.Calls[0].Extra, u"clicked()");
  EXPECT_EQ(Adapter.Calls[1].What, u"RunFunction");
  EXPECT_EQ(Adapter.Calls[1].Func, &first);
  EXPECT_TRUE(Adapter.Calls[1].Params.empty());

  // No attribute for this one.
  P->RunImmediateEvent(u"mouseup");
  ASSERT_EQ(Adapter.Calls.size(), 3u);
  EXPECT_EQ(Adapter.Calls[2].Func, &other);

  // Once the event is stopped, the attribute is skipped as well as the listener, so the count
  // stays at 3.
  Doc.Event->StopPropagation();
  P->RunImmediateEvent(u"click");
  EXPECT_EQ(Adapter.Calls.size(), 3u);
}

// A handler that deletes its own element ends the element's handlers, and the caller learns it.
TEST_F(ElementEventsTest, AHandlerThatDeletesItsElementEndsItsHandlers) {
  TProbeHandler listener;
  // The first round deletes from the attribute's script, so the listener must not run; the second
  // deletes from the listener, after the attribute has run. Each round parses the page anew
  // because the previous one removed the element.
  for (const char16_t* deletingCall : {u"Run", u"RunFunction"}) {
    SCOPED_TRACE(rtl::UTF8Encode(deletingCall));
    Doc.SetInnerHTML(u"<p id=t onclick=\"clicked()\">x</p>");
    TElement* p = ById(u"t");
    p->AddEventListener(u"click", &listener);
    Adapter.Calls.clear();
    Adapter.Action = [&](const TRecordingAdapter::TCall& Call) {
      if (Call.What == deletingCall) p->Parent()->DeleteChild(p);
    };
    // False tells the caller that the element no longer exists, so p must not be used from here
    // on.
    EXPECT_FALSE(p->RunImmediateEvent(u"click"));
    ASSERT_FALSE(Adapter.Calls.empty());
    EXPECT_EQ(Adapter.Calls.back().What, deletingCall) << "nothing ran after the deletion";
    EXPECT_EQ(ById(u"t"), nullptr);
  }
  // The action refers to p and deletingCall, which ended with the loop, so it has to go before
  // another event runs.
  Adapter.Action = nullptr;
  Doc.SetInnerHTML(u"<p id=t onclick=\"clicked()\">x</p>");
  EXPECT_TRUE(ById(u"t")->RunImmediateEvent(u"click"));
}

// A null adapter makes the calls do nothing, and the comparison gives 0, which a sort reads as
// equal.
TEST_F(ElementEventsTest, NothingRunsWithoutAnAdapter) {
  TProbeHandler handler;
  P->AddEventListener(u"click", &handler);
  Doc.SetScriptAdapter(nullptr);
  P->RunImmediateEvent(u"click");
  P->CallScriptFunction(&handler);
  EXPECT_EQ(P->ScriptCompare(&handler, Q), 0);
  EXPECT_TRUE(Adapter.Calls.empty());
}

// RunEvent just adds a record with the element, event and shift state; the adapter stays untouched
// until the queue is run.
TEST_F(ElementEventsTest, RunEventQueuesTheEvent) {
  P->RunEvent(u"click", {rtl::ssCtrl});
  ASSERT_EQ(Doc.ElementEvents().size(), 1u);
  EXPECT_EQ(Doc.ElementEvents()[0].E, P);
  EXPECT_EQ(Doc.ElementEvents()[0].Event, u"click");
  EXPECT_TRUE(Doc.ElementEvents()[0].Shift.Contains(rtl::ssCtrl));
  EXPECT_TRUE(Adapter.Calls.empty());
  // Outside a document there is no queue.
  std::unique_ptr<TElement> loose(TElement::StaticClass().CreateElement());
  loose->RunEvent(u"click", {});
  EXPECT_EQ(Doc.ElementEvents().size(), 1u);
}

TEST_F(ElementEventsTest, ScriptCallbacksGetElementsByTheirFullAddress) {
  TProbeHandler func;
  P->CallScriptFunction(&func);
  ASSERT_EQ(Adapter.Calls.size(), 1u);
  EXPECT_EQ(Adapter.Calls[0].Element, P);
  EXPECT_EQ(Adapter.Calls[0].Func, &func);
  ASSERT_EQ(Adapter.Calls[0].Params.size(), 1u);
  EXPECT_EQ(Adapter.Calls[0].Params[0].VarType(), rtl::varScriptObject);
  // The whole pointer must be in the variant's data word; cut to 32 bits, it would name another
  // address in a 64-bit process.
  EXPECT_EQ(Adapter.Calls[0].Params[0].DataWord(), reinterpret_cast<uintptr_t>(P));

  Adapter.Answer = int32_t{-1};
  EXPECT_EQ(P->ScriptCompare(&func, Q), -1);
  ASSERT_EQ(Adapter.Calls.back().Params.size(), 2u);
  // The element that ScriptCompare is called on goes first and the other second, so the sign of
  // the answer keeps its meaning.
  EXPECT_EQ(Adapter.Calls.back().Params[0].DataWord(), reinterpret_cast<uintptr_t>(P));
  EXPECT_EQ(Adapter.Calls.back().Params[1].VarType(), rtl::varScriptObject);
  EXPECT_EQ(Adapter.Calls.back().Params[1].DataWord(), reinterpret_cast<uintptr_t>(Q));
}

TEST_F(ElementEventsTest, AComparisonThatIsNoNumberCountsAsEqual) {
  TProbeHandler func;
  // Null, an empty variant, text that is no number and an object each have to give 0 instead of a
  // conversion error. Text that holds a number does count: "7" gives 7.
  const rtl::Variant answers[] = {rtl::Variant::Null(), rtl::Variant(), rtl::Variant(u"later"),
                                  rtl::Variant::ScriptObject(&func)};
  for (const rtl::Variant& answer : answers) {
    Adapter.Answer = answer;
    EXPECT_EQ(P->ScriptCompare(&func, Q), 0) << answer.VarType();
  }
  Adapter.Answer = String(u"7");
  EXPECT_EQ(P->ScriptCompare(&func, Q), 7);
  // A sort through the base adapter's Null answers goes through.
  Adapter.Answer = rtl::Variant::Null();
  std::unique_ptr<THtNodeList> paragraphs = Doc.GetJQueryList(u"p", false);
  // Two elements are the fewest that make the sort compare a pair.
  ASSERT_EQ(paragraphs->Count(), 2);
  EXPECT_NO_THROW(paragraphs->SortElements(&func, true));
}

TEST_F(ElementEventsTest, AdapterErrorsReachTheCaller) {
  // Fails in the attribute's script, the first handler to run, so the exception has to pass
  // through RunImmediateEvent.
  class TFailingAdapter : public TRecordingAdapter {
    void Run(TElement*, const String&, const String&) override { throw rtl::Exception(u"script failed"); }
  } failing;
  Doc.SetScriptAdapter(&failing);
  EXPECT_THROW(P->RunImmediateEvent(u"click"), rtl::Exception);
}

class TNoticeDocument : public THtDocument {
 public:
  struct TNotice {
    TElement* Sender;
    THtChangeOperation Operation;
    int32_t Value;
  };
  // Keeps the notice instead of handing it to the base class, so the test can see what arrived at
  // the top of the tree.
  void ChangeNotification(TElement* Sender, THtChangeOperation Operation, int32_t Value) override {
    Notices.push_back({Sender, Operation, Value});
  }
  std::vector<TNotice> Notices;
};

TEST(ElementChangeNotification, ADeepLeafReachesItsDocument) {
  TNoticeDocument doc;
  TElement* leaf = &doc;
  // Each step goes one level down from the document. At a depth of 100000, a climb that used a
  // stack frame per level could exhaust the stack, and so could freeing the tree when doc ends.
  for (int depth = 0; depth < 100000; ++depth)
    leaf = leaf->AddChild(&TElement::StaticClass());
  leaf->ChangeNotification(leaf, hcoColumnAdded, 3);
  ASSERT_EQ(doc.Notices.size(), 1u);
  EXPECT_EQ(doc.Notices[0].Sender, leaf);
  EXPECT_EQ(doc.Notices[0].Operation, hcoColumnAdded);
  EXPECT_EQ(doc.Notices[0].Value, 3);

  // Without a document above, the notice ends.
  std::unique_ptr<TElement> loose(TElement::StaticClass().CreateElement());
  // The notice climbs from the child to a root that is no document and stops there, so the count
  // in doc stays at 1.
  loose->AddChild(&TElement::StaticClass())->ChangeNotification(nullptr, hcoSize, 0);
  EXPECT_EQ(doc.Notices.size(), 1u);
}

TEST(MouseEvent, PublishedProperties) {
  const rtl::TTypeInfo* info = rtl::TypeInfoOf<THtMouseEvent>();
  ASSERT_NE(info, nullptr);
  THtDocument doc;
  THtMouseEvent& event = *doc.Event;
  event.Target = &doc;
  event.Button = 3;
  // A negative coordinate shows that the sign survives the way through the published property.
  event.PageY = -20;
  event.SetShift({rtl::ssShift, rtl::ssLeft});
  EXPECT_EQ(Member(*info, u"Target")->GetValue(&event).AsObject(), &doc);
  EXPECT_EQ(Member(*info, u"Button")->GetValue(&event).AsOrdinal(), 3);
  EXPECT_EQ(Member(*info, u"PageY")->GetValue(&event).AsOrdinal(), -20);
  Member(*info, u"ClientX")->SetValue(&event, rtl::TValue::From(int32_t{42}));
  EXPECT_EQ(event.ClientX, 42);
  const rtl::TMemberInfo* shift = Member(*info, u"Shift");
  ASSERT_NE(shift, nullptr);
  EXPECT_TRUE(shift->IsReadOnly());
  // A set is read as bits placed by the enum's ordinals; the count of 2 rules out stray bits
  // beside the two tested.
  const rtl::TSetBits bits = shift->GetValue(&event).AsSet();
  EXPECT_TRUE(bits.test(rtl::ssShift) && bits.test(rtl::ssLeft));
  EXPECT_EQ(bits.count(), 2u);
  // The set's type leads to its element type, whose enum information turns an ordinal back into a
  // name.
  EXPECT_EQ(shift->TypeInfo()->ElementType()->EnumInfo()->Name(rtl::ssLeft), u"ssLeft");
  EXPECT_FALSE(event.Stopped());
  event.StopPropagation();
  EXPECT_TRUE(event.Stopped());
}

}  // namespace
}  // namespace vexo::tests
