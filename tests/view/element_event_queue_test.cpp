// The element event queue's run: handler order, button codes, the link stop, StopPropagation, and a
// queue that stays sound and bounded while handlers clear it, delete elements, flood it or raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_support.h"
#include "parse_time_fixture.h"
#include "recording_adapter.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/mouse_event.h"

namespace vexo::tests {
namespace {

class TListener : public rtl::TObject {};

class ElementEventQueue : public ParseTimeTest {
 protected:
  ElementEventQueue() {
    Doc.SetInnerHTML(
        u"<div id=outer onclick=\"outer()\"><a id=link onclick=\"link()\">x</a>"
        u"<p id=inner onclick=\"inner()\" onmouseup=\"up()\">y</p></div>");
    Outer = ById(u"outer");
    Link = ById(u"link");
    Inner = ById(u"inner");
    Doc.SetScriptAdapter(&Adapter);
    Adapter.Action = [this](const TRecordingAdapter::TCall& Call) { Log.push_back(Describe(Call)); };
    Doc.OnClick = [this](rtl::TObject* Sender) {
      Log.push_back("OnClick " + Id(static_cast<TElement*>(Sender)));
    };
  }
  TElement* ById(const String& Id) { return static_cast<TElement*>(Doc.FindNodebyAttr(u"", u"id", Id)); }
  static std::string Id(const TElement* E) { return rtl::UTF8Encode(E->GetAttribute(u"id")); }
  static std::string Describe(const TRecordingAdapter::TCall& Call) {
    return rtl::UTF8Encode(Call.What) + " " + Id(Call.Element) + " " + rtl::UTF8Encode(Call.Text);
  }

  TRecordingAdapter Adapter;
  std::vector<std::string> Log;
  TElement* Outer = nullptr;
  TElement* Link = nullptr;
  TElement* Inner = nullptr;
};

TEST_F(ElementEventQueue, EachRecordSeesItsOwnButtonAndShift) {
  struct TCase {
    rtl::TShiftState Shift;
    int32_t Button;
  };
  const TCase cases[] = {{{rtl::ssLeft}, 1},
                         {{rtl::ssRight}, 3},
                         {{rtl::ssMiddle}, 2},
                         {{rtl::ssCtrl}, 0},
                         {{rtl::ssLeft, rtl::ssRight}, 1},
                         {{rtl::ssRight, rtl::ssMiddle}, 3}};
  for (const TCase& c : cases)
    Inner->RunEvent(u"mouseup", c.Shift);
  Doc.RunElementEvents();
  ASSERT_EQ(Adapter.Calls.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Adapter.Calls[i].Button, cases[i].Button) << i;
    EXPECT_EQ(Adapter.Calls[i].Shift, cases[i].Shift) << i;
  }
  EXPECT_TRUE(Doc.ElementEvents().empty());
}

TEST_F(ElementEventQueue, TheAttributeRunsThenTheFirstListenerThenOnClick) {
  TListener first, second;
  Inner->AddEventListener(u"click", &first);
  Inner->AddEventListener(u"click", &second);
  Inner->RunEvent(u"click", {});
  Outer->RunEvent(u"click", {});
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"Run inner click", "RunFunction inner ", "OnClick inner",
                                           "Run outer click", "OnClick outer"}));
  EXPECT_EQ(Adapter.Calls[1].Func, &first);
}

// The link's own handlers run; what was queued after its click is dropped.
TEST_F(ElementEventQueue, ALinkClickStopsTheRecordsAfterIt) {
  Inner->RunEvent(u"mouseup", {rtl::ssLeft});
  Link->RunEvent(u"click", {rtl::ssLeft});
  Outer->RunEvent(u"click", {rtl::ssLeft});
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"Run inner mouseup", "Run link click", "OnClick link"}));
  EXPECT_TRUE(Doc.ElementEvents().empty());
  // A link's other events stop nothing; the next operation starts unstopped.
  Doc.Event->ClearStop();
  Link->RunEvent(u"mouseup", {});
  Outer->RunEvent(u"click", {});
  Log.clear();
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"Run outer click", "OnClick outer"}));
}

TEST_F(ElementEventQueue, StopPropagationEndsTheRun) {
  Adapter.Action = [this](const TRecordingAdapter::TCall& Call) {
    Log.push_back(Describe(Call));
    Doc.Event->StopPropagation();
  };
  Inner->RunEvent(u"click", {});
  Outer->RunEvent(u"click", {});
  Doc.RunElementEvents();
  // The stopped record's own OnClick still follows.
  EXPECT_EQ(Log, (std::vector<std::string>{"Run inner click", "OnClick inner"}));
  EXPECT_TRUE(Doc.ElementEvents().empty());
}

// A handler that deletes the element being run: its later handlers are skipped, its later records
// too, and the document forgets it as the event's target.
TEST_F(ElementEventQueue, AHandlerThatDeletesItsElementEndsThatElementsHandlers) {
  TListener listener;
  Inner->AddEventListener(u"click", &listener);
  Doc.Event->Target = Inner;
  int32_t deleted = 0;
  Doc.OnElementDeleted = [&](TElement* E) { deleted += E == Inner ? 1 : 0; };
  Adapter.Action = [this](const TRecordingAdapter::TCall& Call) {
    Log.push_back(Describe(Call));
    if (Call.Element == Inner) Outer->DeleteChild(Inner);
  };
  Inner->RunEvent(u"click", {});
  Inner->RunEvent(u"mouseup", {});
  Outer->RunEvent(u"click", {});
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"Run inner click", "Run outer click", "OnClick outer"}));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Doc.Event->Target, nullptr);
}

// Editors clear the queue from handlers: the run ends after the record being run, and what the
// handler queued after the clear waits for the next run.
TEST_F(ElementEventQueue, AClearDuringARunKeepsOnlyWhatWasQueuedAfterIt) {
  TListener listener;
  Inner->AddEventListener(u"click", &listener);
  Adapter.Action = [this](const TRecordingAdapter::TCall& Call) {
    Log.push_back(Describe(Call));
    if (Call.What == u"Run" && Call.Element == Inner) {
      Doc.ClearElementsEvents();
      Link->RunEvent(u"mouseup", {});
    }
  };
  Inner->RunEvent(u"click", {});
  Outer->RunEvent(u"click", {});
  Outer->RunEvent(u"click", {});
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"Run inner click", "RunFunction inner ", "OnClick inner"}));
  ASSERT_EQ(Doc.ElementEvents().size(), 1u);
  EXPECT_EQ(Doc.ElementEvents()[0].E, Link);

  Link->SetAttribute(u"onmouseup", u"later()");
  Log.clear();
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"Run link mouseup"}));
  EXPECT_TRUE(Doc.ElementEvents().empty());
}

TEST_F(ElementEventQueue, AFloodFromOneHandlerStaysWithinTheBound) {
  Adapter.Action = [this](const TRecordingAdapter::TCall&) {
    if (Adapter.Calls.size() > 1) return;
    for (int32_t i = 0; i < 100000; ++i)
      Outer->RunEvent(u"mousemove", {});
    EXPECT_EQ(Doc.ElementEvents().size(), THtDocument::kMaxElementEvents);
  };
  Inner->RunEvent(u"click", {});
  Doc.RunElementEvents();
  // Only the run's own record ran; the flood waits, less the one record the run took out.
  EXPECT_EQ(Adapter.Calls.size(), 1u);
  EXPECT_EQ(Doc.ElementEvents().size(), THtDocument::kMaxElementEvents - 1);
}

TEST_F(ElementEventQueue, WithoutAnAdapterClicksStillReachTheHostAndTheQueueEmpties) {
  const TNoScriptAdapterClass noAdapters;
  Doc.SetScriptAdapter(nullptr);
  ASSERT_EQ(Doc.GetScriptAdapter(), nullptr);
  Inner->RunEvent(u"click", {});
  Link->RunEvent(u"click", {});
  Outer->RunEvent(u"click", {});
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"OnClick inner", "OnClick link"}));
  EXPECT_TRUE(Doc.ElementEvents().empty());
}

// The run's records leave the queue on an error too, and the next run starts afresh; a run asked
// for inside a run does nothing.
TEST_F(ElementEventQueue, AHandlerErrorLeavesTheQueueTrimmedAndFree) {
  Adapter.Action = [this](const TRecordingAdapter::TCall& Call) {
    Log.push_back(Describe(Call));
    if (Call.Element != Inner) return;
    Link->RunEvent(u"click", {});
    Doc.RunElementEvents();
    throw rtl::Exception(u"handler failed");
  };
  Inner->RunEvent(u"click", {});
  Outer->RunEvent(u"click", {});
  EXPECT_THROW(Doc.RunElementEvents(), rtl::Exception);
  EXPECT_EQ(Log, (std::vector<std::string>{"Run inner click"}));
  ASSERT_EQ(Doc.ElementEvents().size(), 1u);
  EXPECT_EQ(Doc.ElementEvents()[0].E, Link);

  Log.clear();
  Doc.RunElementEvents();
  EXPECT_EQ(Log, (std::vector<std::string>{"Run link click", "OnClick link"}));
}

}  // namespace
}  // namespace vexo::tests
