/*
 * Builds the documents that decoration tests draw on. The constructor parses the markup while div
 * and span are registered as probes, computes styles, then sets document size, viewport and clip
 * directly. Place and PlaceLines write geometry into a probe by hand, reading margins from those
 * computed styles. Log drains what the logging canvas collected, and DecorationLog chains the
 * whole path for one operation on one div.
 */
#include "decoration_fixture.h"

#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TBoxProbe, TElement, TElementClass)

rtl::TRectF TBoxProbe::Rects(int32_t Line) {
  // A negative line falls back to the border box too, as does any line while Lines is empty.
  return Line >= 0 && Line < static_cast<int32_t>(Lines.size()) ? Lines[Line] : BorderRect;
}

TProbeRegistration::TProbeRegistration() {
  HtRegisterElementClass(u"div", &TBoxProbe::StaticClass());
  HtRegisterElementClass(u"span", &TBoxProbe::StaticClass());
}

// Registers TElement again rather than whatever was there before, so two guards must not overlap.
TProbeRegistration::~TProbeRegistration() {
  HtRegisterElementClass(u"div", &TElement::StaticClass());
  HtRegisterElementClass(u"span", &TElement::StaticClass());
}

TDecorationDocument::TDecorationDocument(const String& Html, const THtCanvasClass& CanvasClass,
                                         const rtl::TObject& Target, float Width, float Height) {
  {
    // Must live through SetInnerHTML, which creates the elements; they stay probes after the
    // registry is put back.
    const TProbeRegistration probes;
    Doc = std::make_unique<THtDocument>(&CanvasClass);
    Doc->SetInnerHTML(Html);
  }
  Doc->CalcStyle(Doc->Styles.get());
  Doc->OuterRect = Doc->BorderRect = {0, 0, Width, Height};
  Doc->ViewPort = {0, 0, Width, Height};
  Doc->Surface->SetCanvas(&Target);
  // Painted as the paint driver paints the whole viewport: everything in it is in view.
  Doc->Surface->ClipRect = {0, 0, rtl::SaturatedRound(Width), rtl::SaturatedRound(Height)};
}

TBoxProbe& TDecorationDocument::Box(const String& Id) const {
  // Id must name an existing div or span: the result is dereferenced and downcast unchecked.
  return static_cast<TBoxProbe&>(*Doc->GetElementbyId(Id));
}

TBoxProbe& TDecorationDocument::Place(TBoxProbe& box, const rtl::TRectF& R) {
  const TElementStyle& style = *box.Style();
  box.BorderRect = R;
  // Margins are indexed top, right, bottom, left from 0: with 5-pixel margins, {10, 20, 110, 70}
  // gives {5, 15, 115, 75}.
  box.OuterRect = {R.Left - style.Margin[3].GetFPixels(), R.Top - style.Margin[0].GetFPixels(),
                   R.Right + style.Margin[1].GetFPixels(), R.Bottom + style.Margin[2].GetFPixels()};
  const rtl::TRectF inner = box.InnerRect();
  box.InnerWidth = inner.Right - inner.Left;
  box.InnerHeight = inner.Bottom - inner.Top;
  return box;
}

TBoxProbe& TDecorationDocument::PlaceLines(const String& Id, const std::vector<rtl::TRectF>& Lines) const {
  TBoxProbe& box = Place(Id, Lines.front());
  box.Lines = Lines;
  // Drops blocks of an earlier placement. The new ones number lines from 1, while Rects indexes
  // Lines from 0. Lines must not be empty.
  box.LineBlocks.Clear();
  for (size_t i = 0; i < Lines.size(); ++i)
    box.LineBlocks.CreateBlock(&box)->Line = static_cast<int32_t>(i) + 1;
  return box;
}

TLoggedDecorations::TLoggedDecorations(const String& Html, float Width, float Height)
    : TDecorationDocument(Html, drawtest::TLogCanvas::StaticClass(), fTarget, Width, Height) {}

std::string TLoggedDecorations::Log() const {
  std::string text;
  for (const std::string& line : LogCanvas().Log)
    text += (text.empty() ? "" : "\n") + line;
  LogCanvas().Log.clear();
  return text;
}

std::string DecorationLog(const char16_t* Style, void (TElement::*Operation)()) {
  TLoggedDecorations doc(u"<div id=a style=\"" + String(Style) + u"\"></div>");
  (doc.Place(u"a", {10, 20, 110, 70}).*Operation)();
  return doc.Log();
}

THtLineBlock& AddToFlow(TElement& Parent, TElement& Child, const rtl::TRectF& R) {
  TFlow& flow = Parent.CheckSelfFlow();
  THtLineBlock* B = Child.LineBlocks.CreateBlock(&Child);
  // The geometry is filled in before the flow takes the block, since UpdateContentRect works from
  // B->R().
  B->Left = R.Left;
  B->Top = R.Top;
  B->Width = R.Right - R.Left;
  B->Height = R.Bottom - R.Top;
  flow.AddBlock(B);
  flow.UpdateContentRect(B->R());
  return *B;
}

}  // namespace vexo::tests
