// The panel's life cycle: when a document exists, what it takes from the panel, how a rebuild
// fails, the click queue, and the orders in which panels, forms and hints go.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>

#include "panel_fixture.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/hints/float_window.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/streams.h"
#include "vexo/vcl/component_text.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/system.h"

namespace vexo::tests {
namespace {

// The text set before SetParent is only stored: the panel builds its document when it gets a
// parent, and from then on each change of HTML builds the page anew. Until then the accessors must
// cope with a null document.
TEST_F(PanelTest, NoDocumentUntilThePanelHasAParentThenOneForEachChange) {
  THtPanel panel(nullptr);
  panel.HTML().SetText(u"<p>one</p>");
  EXPECT_EQ(panel.Doc(), nullptr);
  EXPECT_EQ(panel.GetScale(), 100) << "the scale reads 100 without a document";
  // With no document to map into, the answer is the origin, whatever point is asked for.
  EXPECT_EQ(panel.Screen2Doc(10, 10), (rtl::TPoint{0, 0}));
  panel.SetParent(&form);
  ASSERT_NE(panel.Doc(), nullptr);
  EXPECT_EQ(panel.Doc()->Control(), &panel);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"one");
  // The page itself gives no width, so 37 can only come from the panel's Styles reaching the
  // document.
  panel.Styles().SetText(u"p { width: 37px }");
  panel.HTML().SetText(u"<p id=p>one</p>");
  EXPECT_EQ(panel.Doc()->GetElementbyId(u"p")->CalcWidth(), 37) << "Styles are the document's";
  panel.HTML().SetText(u"<p>two</p>");
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"two");
}

TEST_F(PanelTest, DefaultsOfANewPanel) {
  THtPanel panel(nullptr);
  EXPECT_TRUE(panel.ControlStyle().Contains(vcl::csCaptureMouse));
  EXPECT_TRUE(panel.ControlState().Contains(vcl::csCustomPaint));
  EXPECT_TRUE(panel.Active() && panel.AllowFocus() && panel.WebLoading() && panel.CleartypeText() &&
              panel.AllowScaling() && panel.TouchScroll());
  EXPECT_FALSE(panel.TouchEnabled());
  EXPECT_EQ(panel.Font().Height(), 17);
  EXPECT_EQ(panel.Font().Name(), u"Tahoma");
  EXPECT_EQ(panel.CurrentDPI, 96);
  EXPECT_EQ(panel.HighlightTextColor(), 0xFFFFEF80u);
  EXPECT_EQ(panel.DocumentClass(), &THtDocument::StaticClass());
  EXPECT_FALSE(panel.HtHint->Showing());
  // The balloon has no owner to free it, so the panel has to; the float window below is owned by
  // the panel and goes with its components.
  EXPECT_EQ(panel.HtHint->Owner(), nullptr);
  EXPECT_EQ(panel.HtFloatHint->Owner(), &panel);
  EXPECT_FALSE(panel.HtFloatHint->WebLoading);
  EXPECT_EQ(panel.Touch().InteractiveGestures(),
            (vcl::TInteractiveGestures{vcl::igZoom, vcl::igPan, vcl::igPressAndTap}));
  EXPECT_EQ(panel.Touch().TabletOptions(),
            (vcl::TTabletOptions{vcl::toPressAndHold, vcl::toSmoothScrolling}));
}

// The digitizer metric is a bit mask, and both bits must be set to change the defaults:
// multi-input alone or ready alone leaves TouchScroll on and TouchEnabled off.
TEST_F(PanelTest, AReadyMultiTouchDigitizerTurnsTouchScrollingIntoTouchInput) {
  const struct {
    int32_t Digitizer;
    bool TouchScroll;
  } cases[] = {{0, true},
               {win::NID_MULTI_INPUT, true},
               {win::NID_READY, true},
               {win::NID_MULTI_INPUT | win::NID_READY, false}};
  for (const auto& c : cases) {
    // The metric is set before the panel is constructed, and each case gets a new panel, so no
    // flag carries over from the case before.
    win::SetSystemMetrics(win::SM_DIGITIZER, c.Digitizer);
    THtPanel panel(nullptr);
    EXPECT_EQ(panel.TouchScroll(), c.TouchScroll) << c.Digitizer;
    EXPECT_EQ(panel.TouchEnabled(), !c.TouchScroll) << c.Digitizer;
  }
  // The metric outlives the panels, so it goes back to 0 or later tests would start with touch
  // input on.
  win::SetSystemMetrics(win::SM_DIGITIZER, 0);
}

// Everything is set while the panel has no parent, so the values can reach the document only
// through the build that SetParent starts, not through setters writing to a live document.
TEST_F(PanelTest, TheDocumentTakesThePanelsSettings) {
  // Declared before the panel, so it is destroyed after it and the pointer in TagObject never
  // dangles.
  rtl::TObject tag;
  THtPanel panel(nullptr);
  panel.SetBounds(0, 0, 300, 200);
  panel.SetCurrentFile(u"/pages/index.html");
  panel.SetLazyImageLoading(true);
  panel.SetBackgroundImageLoading(true);
  panel.SetCleartype(false);
  panel.SetSelectHandleStyle(shiOS);
  panel.TagObject = &tag;
  panel.SetEditorMode(true);
  panel.SetEnableSelection(true);
  panel.SetHighlightTextColor(0xFF112233);  // set before the first build: still the document's
  panel.PrintedTextMap = true;
  panel.SetParent(&form);
  const THtDocument& doc = *panel.Doc();
  EXPECT_EQ(doc.CurrentFile(), u"/pages/index.html");
  EXPECT_TRUE(doc.LazyImageLoading);
  EXPECT_TRUE(doc.BackgroundImageLoading);
  EXPECT_FALSE(doc.Surface->ClearType());
  EXPECT_EQ(doc.SelectHandleStyle(), shiOS);
  EXPECT_EQ(doc.TagObject(), &tag);
  EXPECT_TRUE(doc.EditorMode());
  EXPECT_TRUE(doc.EnableSelection);
  EXPECT_EQ(doc.HighlightTextColor, 0xFF112233u);
  EXPECT_TRUE(doc.EnablePrintedTextMap);
  EXPECT_EQ(doc.Surface->DPI, 96);
  EXPECT_EQ(doc.DeviceWidth, vcl::Screen().Width());
  EXPECT_EQ(doc.ClientWidth, 300);
  // Tahoma is a TrueType face here; 13 points at 96 DPI are 17.333 pixels.
  EXPECT_EQ(doc.DefaultFontName, u"Tahoma");
  // The size goes through whole points: the font's 17 pixels are 12.75 points, taken as 13, and 13
  // * 96 / 72 gives 17.333 instead of 17.
  EXPECT_NEAR(doc.DefaultFontSize, 17.333, 0.001);
  EXPECT_EQ(doc.DefaultBackgroundColor, ControlColortoARGB(&panel, panel.Color()));
}

// One reference to the document is kept throughout: these setters must change the live document in
// place. A setter that rebuilt it would leave the reference dangling.
TEST_F(PanelTest, SettersWriteThroughToTheDocument) {
  THtPanel& panel = MakePanel(200, 100);
  THtDocument& doc = *panel.Doc();
  panel.SetTransparent(true);
  EXPECT_EQ(doc.Opacity, 0.5f);
  panel.SetTransparent(false);
  EXPECT_EQ(doc.Opacity, 1.0f);
  panel.SetCleartype(false);
  EXPECT_FALSE(doc.Surface->ClearType());
  panel.SetEnableSelection(true);
  EXPECT_TRUE(doc.EnableSelection);
  panel.SetHighlightTextColor(0xFF445566);
  EXPECT_EQ(doc.HighlightTextColor, 0xFF445566u);
  // Green is the middle byte whichever end red is on, so only the opaque alpha is added: 0x00FF00
  // becomes 0xFF00FF00.
  panel.SetColor(0x00FF00);
  EXPECT_EQ(doc.DefaultBackgroundColor, 0xFF00FF00u) << "a colour change reaches the document";
  panel.Hide();
  EXPECT_FALSE(doc.Visible.load()) << "the document hears the change before it is made";
  panel.Show();
  EXPECT_TRUE(doc.Visible.load());
  const int32_t recreated = panel.RecreateCount();
  panel.SetVScrollBar(hsbNone);
  EXPECT_EQ(panel.RecreateCount(), recreated) << "the same mode keeps the window";
  panel.SetVScrollBar(hsbAlways);
  EXPECT_EQ(panel.RecreateCount(), recreated + 1);
  // The handle is asked for again here, because the recreation replaced the window and a handle
  // kept from before would name the old one.
  EXPECT_NE(win::GetWindowStyle(panel.Handle()) & win::WS_VSCROLL, 0u);
}

// The two ways a font name reaches the document differ: the build leaves the name empty for a face
// that is not TrueType, while a later change of font passes it on as it is.
TEST_F(PanelTest, TheFontNameGoesToTheDocumentOnlyWhenTrueType) {
  THtPanel panel(nullptr);
  panel.Font().SetName(u"TestBitmap");
  panel.SetParent(&form);
  EXPECT_TRUE(panel.Doc()->DefaultFontName.empty());
  panel.Font().SetName(u"TestBitmap");
  panel.Font().SetSize(9);  // a change of font takes the name without the test
  EXPECT_EQ(panel.Doc()->DefaultFontName, u"TestBitmap");
  // 9 points at 96 DPI are 9 * 96 / 72 = 12 pixels.
  EXPECT_NEAR(panel.Doc()->DefaultFontSize, 12, 0.001);
  panel.Font().SetPixelsPerInch(120);  // 9 pt at 120 for a 96 DPI panel
  // The font's own DPI scales the size first: 9 * 120 / 96 = 11.25 points, and 11.25 * 4 / 3 = 15
  // pixels.
  EXPECT_NEAR(panel.Doc()->DefaultFontSize, 9 * 120.0 / 96 * 4 / 3, 0.001);
}

// A document whose parse fails whatever the text. It carries class metadata because the panel is
// given a class reference and creates the document from it.
class TRaisingDocument : public THtDocument {
  VEXO_CLASS_META(TRaisingDocument, TElementClass)

 public:
  void Parse(const String& HTML, THtmlEncoding AEncoding, int32_t ACodePage) override {
    throw rtl::Exception(u"bad page");
  }
};
VEXO_IMPLEMENT_CLASS_OF(TRaisingDocument, THtDocument, TElementClass)

// Raises when the document is first laid out.
class TRaisingAdapter : public THtScriptAdapter {
 public:
  void OnLoad(THtDocument*) override { throw rtl::Exception(u"bad layout"); }
};

TEST_F(PanelTest, RebuildErrorsReachTheCallerAndTheWindowRedrawsAfterwards) {
  THtPanel& panel = MakePanel(200, 100, hsbNone, u"<p>ok</p>");
  // TElement is a valid class but not a document class, so it is refused when assigned and not at
  // the next build.
  EXPECT_THROW(panel.SetDocumentClass(&TElement::StaticClass()), rtl::EInvalidCast);
  panel.SetDocumentClass(&TRaisingDocument::StaticClass());
  EXPECT_THROW(panel.HTML().SetText(u"<p>x</p>"), rtl::Exception);
  // The document that failed to parse remains the panel's; the earlier page is not brought back.
  EXPECT_EQ(panel.Doc()->ClassType(), &TRaisingDocument::StaticClass());

  panel.SetDocumentClass(&THtDocument::StaticClass());
  TRaisingAdapter adapter;
  panel.SetScriptAdapter(&adapter);
  // A try block instead of EXPECT_THROW, since the message has to be checked: it tells the
  // layout's error from the parse error raised above.
  try {
    panel.HTML().SetText(u"<p>y</p>");
    ADD_FAILURE() << "the layout's error reaches the caller";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"bad layout");
  }
  // The adapter is a local and the panel outlives it, so it is detached before it goes out of
  // scope.
  panel.SetScriptAdapter(nullptr);
  int32_t paints = 0;
  // Counting starts after both failures. If an exception had skipped switching drawing back on,
  // the Invalidate below would paint nothing and the count would stay 0.
  panel.AfterPaint = [&](rtl::TObject*) { ++paints; };
  panel.Invalidate();
  vcl::ProcessMessages();
  EXPECT_GT(paints, 0) << "drawing is on again";
}

// Exposes the mouse handlers' flag, which the input handlers set around document calls.
class TInputPanel : public THtPanel {
 public:
  using THtPanel::fHTMLChanged;
  using THtPanel::fInDocEvent;
  using THtPanel::THtPanel;
};

TEST_F(PanelTest, ARebuildInsideADocumentCallWaitsForItsEnd) {
  auto* panel = new TInputPanel(&form);
  panel->SetParent(&form);
  panel->HTML().SetText(u"<p>old</p>");
  // Stands in for an input handler that is inside a document call. A rebuild now would free the
  // document whose method is still running, so the change is only noted in fHTMLChanged.
  panel->fInDocEvent = true;
  panel->HTML().SetText(u"<p>new</p>");
  EXPECT_EQ(panel->Doc()->GetInnerText(), u"old");
  EXPECT_TRUE(panel->fHTMLChanged);
  // The flag is cleared before HTMLChange is called; with it still set, the call would only put
  // the rebuild off again.
  panel->fInDocEvent = false;
  panel->HTMLChange(nullptr);
  EXPECT_EQ(panel->Doc()->GetInnerText(), u"new");
  EXPECT_FALSE(panel->fHTMLChanged);
}

TEST_F(PanelTest, TheClickQueueForgetsDeletedElementsAndEachDocument) {
  THtPanel& panel = MakePanel(200, 100, hsbNone, u"<a id=a>x</a><b id=b>y</b>");
  TElement* a = panel.Doc()->GetElementbyId(u"a");
  TElement* b = panel.Doc()->GetElementbyId(u"b");
  // The queue keeps order and duplicates, so a stands in it twice, and the null click adds
  // nothing.
  panel.DoClick(a);
  panel.DoClick(b);
  panel.DoClick(a);
  panel.DoClick(nullptr);
  EXPECT_EQ(panel.ClickQueue(), (std::vector<TElement*>{a, b, a}));
  // The document's deletion notice reaches the slot.
  b->Parent()->DeleteChild(b);
  EXPECT_EQ(panel.ClickQueue(), (std::vector<TElement*>{a, a}));
  a->Parent()->DeleteChild(a);
  EXPECT_TRUE(panel.ClickQueue().empty()) << "every occurrence goes";
  panel.DoClick(panel.Doc()->Body());
  // Body is still alive here: the notice empties the whole queue, not just the entries whose
  // elements are gone.
  panel.NotifyDocumentChanged();
  EXPECT_TRUE(panel.ClickQueue().empty());
  panel.DoClick(panel.Doc()->Body());
  // A rebuild replaces every element of the page, so an entry left in the queue would point into
  // the freed document.
  panel.HTML().SetText(u"<p>new</p>");
  EXPECT_TRUE(panel.ClickQueue().empty());
}

TEST_F(PanelTest, ComponentTextSetsThePublishedProperties) {
  THtPanel panel(nullptr);
  // The text is read into the panel passed in; properties are found by name, and enum values are
  // given by their identifiers.
  vcl::ReadComponentText(
      u"object P: THtPanel\n"
      u"  VerticalScrollBar = hsbAuto\n"
      u"  HighlightTextColor = 255\n"
      u"  AllowScaling = False\n"
      u"  SelectHandleStyle = shWindows\n"
      u"end",
      &panel, nullptr, nullptr);
  EXPECT_EQ(panel.VerticalScrollBar(), hsbAuto);
  // 255 is 0x000000FF, with a zero alpha byte: the number is taken as written and not made opaque.
  EXPECT_EQ(panel.HighlightTextColor(), 255u);
  EXPECT_FALSE(panel.AllowScaling());
  EXPECT_EQ(panel.SelectHandleStyle(), shWindows);
}

// A showing balloon has no owner: it is freed with the panel all the same (the leak checker
// watches), and so are the float window and the document, whichever goes first.
TEST_F(PanelTest, DestructionOrders) {
  {
    THtPanel& panel = MakePanel(100, 50, hsbAuto, BlockPage(50, 400));
    panel.HtHint->ShowHint({5, 5});
    // The float window is given the panel's document, so when the panel goes neither may reach for
    // the other once it has been freed.
    panel.HtFloatHint->Show(0, 0, 200, 200, u"<b>x</b>", panel.Doc(), true);
    delete &panel;
  }
  {
    auto* owner = new vcl::TForm(nullptr);
    auto* panel = new THtPanel(owner);
    panel->SetParent(owner);
    panel->HTML().SetText(BlockPage(10, 10));
    panel->HtHint->ShowHint({1, 1});
    delete owner;  // frees the panel it owns
  }
  THtPanel& panel = MakePanel(100, 50);
  // The panel had a document while on the form; it is taken off first, so its destructor runs
  // without a parent.
  panel.SetParent(nullptr);
  delete &panel;
}

TEST_F(PanelTest, LoadingFromAFileOrAStringTakesTheirEncodings) {
  // The process id keeps test processes that run side by side from sharing a file.
  const std::string path = "/tmp/vexo_panel_" + std::to_string(::getpid()) + ".html";
  {
    rtl::TMemoryStream bytes;
    const std::string page = "\xEF\xBB\xBF<p>caf\xC3\xA9</p>";
    bytes.WriteBuffer(page.data(), static_cast<int64_t>(page.size()));
    bytes.SaveToFile(rtl::UTF8Decode(path));
  }
  THtPanel& panel = MakePanel(200, 100);
  panel.LoadFromFile(rtl::UTF8Decode(path));
  // The file can go at once, because the load has already read it; CurrentFile still reports its
  // path.
  std::remove(path.c_str());
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"caf\u00E9");
  EXPECT_EQ(panel.CurrentFile(), rtl::UTF8Decode(path));
  EXPECT_EQ(panel.Doc()->Encoding, heUTF8);
  // The encoding and code page come from the caller here. CurrentFile is left alone, which is why
  // the last check still expects the temporary file's path.
  panel.LoadFromString(u"<p>s</p>", heANSI, 1252);
  EXPECT_EQ(panel.Doc()->Codepage, 1252);
  // Nothing listens on port 1: the failed download keeps the page and its name.
  EXPECT_THROW(panel.LoadFromFile(u"http://127.0.0.1:1/page.html"), rtl::Exception);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"s");
  EXPECT_EQ(panel.CurrentFile(), rtl::UTF8Decode(path));
}

}  // namespace
}  // namespace vexo::tests
