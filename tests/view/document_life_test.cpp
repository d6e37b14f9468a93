// The document's construction, teardown, canvas class and deletion notice.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document_fixture.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_map.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/document/layout_lock.h"
#include "vexo/view/surface/images.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"

namespace vexo::tests {
namespace {

// Checks what a document holds and lets go of at the turning points of its life: before the first
// parse, without a canvas class, and when an element, the canvas class or the document itself
// goes. Each test builds its own document on the stack, so leaving its scope runs the teardown
// too. The canvas class comes from the process-wide HtDefaultCanvasClass or from
// ProbeCanvasClass(), whose Flags are writable. Both outlive a single test, so a test puts the
// default back after changing it and sets the probe's flags before relying on them.
TEST(DocumentLife, StartsWithItsDefaults) {
  THtDocument doc;
  EXPECT_EQ(doc.Options(), (THtDocumentOptions{hoAddColMarks, hoAddRowMarks}));
  EXPECT_EQ(doc.ContentZoom, 1.0f);
  EXPECT_TRUE(doc.EnableResize());
  EXPECT_EQ(doc.CanvasClass(), HtDefaultCanvasClass.load());
  EXPECT_EQ(doc.Document, &doc);
  ASSERT_NE(doc.Selection, nullptr);
  EXPECT_EQ(doc.Selection->Document(), &doc);
  EXPECT_TRUE(doc.Selection->Empty());
  EXPECT_EQ(doc.ElementWeights().Capacity(), 16);
  EXPECT_EQ(doc.DefaultTextColor, 0xFF000000u);
  EXPECT_EQ(doc.DesignerSelectionColor(), 0x50E0E060u);
  EXPECT_TRUE(doc.EnableAnimations());
  EXPECT_EQ(doc.Encoding, heUTF16);
  EXPECT_EQ(doc.Pen().Color(), 0xFF000000u);
  EXPECT_EQ(doc.Pen().Width(), 1.0f);
  EXPECT_EQ(doc.Pen().ClassType(), doc.CanvasClass()->PenClass());
  EXPECT_EQ(doc.MaxNonBreakPart, 10);
  const TBaseElementStyle& root = *doc.BaseStyle();
  EXPECT_EQ(root.Display(), dsBlock);
  EXPECT_EQ(root.FontSize.Value(), 13.0f);
  EXPECT_EQ(root.FontSize.MUnit(), muPt);
  EXPECT_EQ(root.FontName, u"Times New Roman");
  // The root style does not follow this size yet: 16 px at 96 DPI is 12 pt, while the style above
  // still holds 13 pt.
  EXPECT_EQ(doc.DefaultFontSize, 16.0f);
  ASSERT_NE(doc.Styles, nullptr);
  ASSERT_NE(doc.Styles->Pseudo, nullptr);
  EXPECT_TRUE(doc.Styles->Pseudo->IsPseudo);
  EXPECT_EQ(doc.Styles->Pseudo->PseudoSet, HTML4StyleSheet()->Pseudo->PseudoSet);
  // Without this check the comparison above would also pass for two empty sets.
  EXPECT_FALSE(doc.Styles->Pseudo->PseudoSet.Empty());
  ASSERT_NE(doc.Surface, nullptr);
  EXPECT_EQ(doc.Surface->CanvasClass(), doc.CanvasClass());
  EXPECT_EQ(doc.Surface->ScaleFactor(), 1.0f);
  EXPECT_EQ(doc.Surface->DPI, 96);
  EXPECT_TRUE(doc.NeedRecalc());
  // Until a parse finds or makes a body, the document itself answers as the body.
  EXPECT_EQ(doc.BodyElement, &doc);
  EXPECT_EQ(doc.Body(), &doc);
  EXPECT_EQ(doc.Opacity, 1.0f);
  EXPECT_EQ(doc.DoubleBuffered, doc.CanvasClass()->GetFlags().Contains(hcfNeedBuffer));
  EXPECT_TRUE(doc.Visible);
  EXPECT_TRUE(doc.ShowImages());
  ASSERT_EQ(doc.LayerList().Count(), 1);
  EXPECT_EQ(doc.LayerList().Get(0), 0);
  EXPECT_EQ(doc.Container, &doc);
  EXPECT_EQ(doc.HighlightTextColor, 0xFFFFEF80u);
  EXPECT_TRUE(doc.QuirksMode());
  EXPECT_EQ(doc.DefaultBackgroundColor, 0u);
  EXPECT_EQ(doc.ProcessingInstructins(), nullptr);
  EXPECT_EQ(doc.GetRealTop(), 0.0f);
  EXPECT_TRUE(doc.fTag.empty());
  EXPECT_EQ(doc.Images().Count(), 0);
  EXPECT_EQ(doc.AnimationCount(), 0);
  EXPECT_FALSE(doc.SubscribedtoAnimation);
}

TEST(DocumentLife, WithoutAnyCanvasClassNothingIsMade) {
  // The default is process-wide, so the old value is kept and nothing may leave the test before it
  // is put back.
  const THtCanvasClass* saved = HtDefaultCanvasClass.exchange(nullptr);
  try {
    THtDocument doc;
    ADD_FAILURE() << "made without a canvas class";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"No canvas class provided to HTML document");
  }
  // Put back before the next document is built, so that the argument there competes with a real
  // default.
  HtDefaultCanvasClass = saved;
  // The argument wins over the default.
  THtDocument doc(&ProbeCanvasClass());
  EXPECT_EQ(doc.CanvasClass(), &ProbeCanvasClass());
}

// A document freed with elements, a selection, animations and a running element in it calls no
// host event and touches nothing of what it already freed (the sanitizer build watches).
TEST(DocumentLife, TeardownCallsNoHostEvent) {
  // Declared outside the inner block because the handlers hold it by reference and must not
  // outlive it.
  int calls = 0;
  {
    THtDocument doc;
    doc.OnElementDeleted = [&calls](TElement*) { ++calls; };
    doc.OnAnimationEnd = [&calls](THtDocument*, rtl::TObject*) { ++calls; };
    doc.Parse(u"<p id=a>one</p><p id=b>two</p>");
    TElement* a = doc.GetElementbyId(u"a");
    doc.Selection->SetStartElement(a);
    doc.Selection->SetEndElement(doc.GetElementbyId(u"b"));
    // The same element is now held by the selection, the running elements and the active table, so
    // teardown meets it through all three.
    doc.AddRunningElement(a);
    doc.ActiveTable = a;
  }
  EXPECT_EQ(calls, 0);
}

TEST(DocumentLife, DeletingAnElementDropsTheDocumentsReferences) {
  THtDocument doc;
  doc.Parse(u"<div id=d><p id=p>x</p></div><p id=keep>y</p>");
  TElement* div = doc.GetElementbyId(u"d");
  TElement* p = doc.GetElementbyId(u"p");
  TElement* keep = doc.GetElementbyId(u"keep");
  doc.Selection->SetStartElement(keep);
  // Only this end lies inside the div. Losing one end has to clear both, though the start element
  // lives on.
  doc.Selection->SetEndElement(p);
  doc.Selection->EndPos = 3;
  doc.AddRunningElement(p);
  doc.AddRunningElement(keep);
  // Adding p again neither repeats nor moves it: the list stays p, keep.
  doc.AddRunningElement(p);
  EXPECT_EQ(doc.RunningElements(), (std::vector<TElement*>{p, keep}));
  doc.ActiveTable = div;
  // Set by hand to the element about to go. Afterwards the document takes its place, not the body
  // the parse made.
  doc.BodyElement = div;
  std::vector<TElement*> deleted;
  doc.OnElementDeleted = [&deleted](TElement* E) { deleted.push_back(E); };

  // This frees the whole subtree, so div and p dangle from here on and the checks below do not use
  // them.
  div->Parent()->DeleteChild(div);
  EXPECT_EQ(deleted.size(), 3u);  // div, p, the text
  EXPECT_EQ(doc.Selection->StartElement(), nullptr);
  EXPECT_EQ(doc.Selection->EndElement(), nullptr);
  EXPECT_EQ(doc.Selection->EndPos, 0);
  EXPECT_EQ(doc.RunningElements(), std::vector<TElement*>{keep});
  EXPECT_EQ(doc.ActiveTable, nullptr);
  EXPECT_EQ(doc.BodyElement, &doc);
}

TEST(DocumentLife, ChangingTheCanvasClassRenewsItsObjects) {
  THtDocument doc;
  doc.Parse(u"<p>x</p>");
  TElement* p = doc.BodyElement->E_(0);
  // A matrix belongs to the canvas class that made it, so the change of class below has to drop
  // it.
  p->M.reset(doc.CanvasClass()->MatrixClass()->CreateIdentity());
  // Kept only to compare addresses, as the change of class replaces the object.
  const THtPen* oldPen = &doc.Pen();
  const THtImages* oldImages = &doc.Images();
  const TDocProbeCanvasClass& probe = ProbeCanvasClass();

  // Set before the change, because the document takes DoubleBuffered from the flags when it
  // switches class.
  probe.Flags = {hcfNeedBuffer};
  doc.SetCanvasClass(&probe);
  EXPECT_EQ(doc.CanvasClass(), &probe);
  EXPECT_EQ(doc.Surface->CanvasClass(), &probe);
  EXPECT_NE(&doc.Pen(), oldPen);
  EXPECT_EQ(doc.Pen().Color(), 0xFF000000u);
  EXPECT_NE(&doc.Images(), oldImages);
  EXPECT_TRUE(doc.DoubleBuffered);
  EXPECT_EQ(p->M, nullptr);

  // The same class again changes nothing; another flag set follows the next change.
  p->M.reset(HtDefaultCanvasClass.load()->MatrixClass()->CreateIdentity());
  doc.SetCanvasClass(&probe);
  EXPECT_NE(p->M, nullptr);
  probe.Flags = {};
  // The detour is needed: the probe is still the current class, and setting it again would return
  // without reading the cleared flags.
  doc.SetCanvasClass(HtDefaultCanvasClass.load());
  doc.SetCanvasClass(&probe);
  EXPECT_FALSE(doc.DoubleBuffered);

  // With background loading on and every image loaded, the change goes through.
  doc.BackgroundImageLoading = true;
  doc.SetCanvasClass(HtDefaultCanvasClass.load());
  EXPECT_EQ(doc.CanvasClass(), HtDefaultCanvasClass.load());
  // A null class is refused with an exception, and the document keeps the class it had.
  EXPECT_THROW(doc.SetCanvasClass(nullptr), rtl::Exception);
  EXPECT_EQ(doc.CanvasClass(), HtDefaultCanvasClass.load());
}

// The tests here compare only its address; the colour is overwritten in place, whatever it was.
void ConvertToRed(uint32_t& Color) {
  Color = 0xFFFF0000;
}

TEST(DocumentLife, ColorConversionReachesTheWeightLists) {
  THtDocument doc;
  doc.SetColorConversion(&ConvertToRed);
  EXPECT_EQ(doc.OnColorConversion(), &ConvertToRed);
  for (TCSSWeightList* list : {&doc.ElementWeights(), &doc.BeforeWeights(), &doc.AfterWeights()})
    EXPECT_EQ(list->ColorConversion, &ConvertToRed);
}

TEST(DocumentLife, QuirksModeOfElementsIsTheirDocuments) {
  THtDocument doc;
  doc.Parse(u"<!DOCTYPE html><p>x</p>");
  TElement* p = doc.BodyElement->E_(0);
  EXPECT_FALSE(p->QuirksMode());
  doc.Parse(u"<p>x</p>");
  // Fetched anew because the second parse deleted the element p pointed to.
  EXPECT_TRUE(doc.BodyElement->E_(0)->QuirksMode());
  // An element without a document answers false, although a fresh document is in quirks mode.
  std::unique_ptr<TElement> loose(TElement::StaticClass().CreateElement());
  EXPECT_FALSE(loose->QuirksMode());
}

TEST(DocumentLife, LayersAreSortedAndDistinct) {
  THtDocument doc;
  // Layer 0 is there from construction, so three of the six calls add nothing: 0, the second 5 and
  // the second -3.
  for (int32_t z : {5, -3, 0, 5, 12, -3})
    doc.AddLayer(z);
  std::vector<int32_t> layers;
  for (int32_t i = 0; i < doc.LayerList().Count(); ++i)
    layers.push_back(doc.LayerList().Get(i));
  EXPECT_EQ(layers, (std::vector<int32_t>{-3, 0, 5, 12}));
}

}  // namespace
}  // namespace vexo::tests
