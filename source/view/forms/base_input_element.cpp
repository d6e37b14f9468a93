/*
 * Common ground for form fields that either sit under a native control on the document's host or
 * are painted by the document itself. WithoutWidget makes that choice, and the row drawing and the
 * substitute frame act on it. The control helpers work the other way: they carry the style's font
 * over to the control and move it to the place of the content box.
 */
#include "vexo/view/forms/base_input_element.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TBaseInputElement, TElement, TElementClass)

namespace {

constexpr uint32_t kPagedFrameColor = 0xFFAAAAAA;
constexpr float kPointsPerInch = 72;

}  // namespace

TBaseInputElement::TBaseInputElement() = default;

// Null without a document, when the document's control is no windowed control, and in the form
// designer, where fields are therefore painted.
vcl::TWinControl* TBaseInputElement::HostControl() const {
  auto* host = Document ? dynamic_cast<vcl::TWinControl*>(Document->Control()) : nullptr;
  return host && !host->ComponentState().Contains(vcl::csDesigning) ? host : nullptr;
}

rtl::TRectF TBaseInputElement::ValueRect() {
  const rtl::TRectF R = InnerRect();
  const float dx = GetSurfaceLeft() + 1, dy = GetSurfaceTop() + 1;
  return {R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}

void TBaseInputElement::DrawRowsWithoutWidget(const std::vector<String>& Rows, int32_t ZIndex) {
  TElementStyle* style = Style();
  THtCanvas* G = DecorationCanvas(*this);
  THtFont* font = style ? style->GetFont() : nullptr;
  if (!font || !G || style->ZIndex != ZIndex || !WithoutWidget()) return;
  const rtl::TRectF box = ValueRect();
  G->SaveState();
  G->IntersectClip(box);
  rtl::TRectF row = box;
  for (const String& text : Rows) {
    // A row that starts inside the box is drawn even if the clip cuts it: with a box 50 high and
    // lines of 20, the rows at 0, 20 and 40 appear and a fourth does not.
    if (row.Top >= box.Bottom) break;
    row.Bottom = row.Top + font->LineHeight;
    Document->Surface->DrawText(text, row, *font, style->Direction == cdRTL, false);
    row.Top = row.Bottom;
  }
  G->RestoreState();
}

bool TBaseInputElement::WithoutWidget() const {
  return Document && (Document->Paged || !HostControl());
}

void TBaseInputElement::FrameWithoutWidget() {
  if (TElementStyle* style = Style();
      style && WithoutWidget() && GetAttribute(u"border") != u"0" && !style->BorderPresent())
    style->SetSolidBorder(1, kPagedFrameColor);
}

void TBaseInputElement::KeepFontInStep(vcl::TControl& Control) {
  TElementStyle* style = Style();
  if (!style || !Document || !Document->Surface) return;
  vcl::TFont& font = Control.Font();
  // Turns pixels into points before scaling: 16 pixels at 96 per inch are 16 * 72 / 96 = 12
  // points.
  const int32_t size = Document->Surface->Scale(style->IntFontSize * kPointsPerInch /
                                                static_cast<float>(font.PixelsPerInch()));
  if (font.Size() != size) font.SetSize(size);
  if (font.Name() != style->FontName) font.SetName(style->FontName);
}

void TBaseInputElement::PlaceControl(vcl::TControl& Control, const rtl::TPoint& P, bool Shown) {
  // A difference of one pixel is tolerated, so rounding does not move the control back and forth
  // between paints. The subtraction is 64-bit because extreme coordinates would overflow 32 bits.
  if (std::abs(int64_t{P.X} - Control.Left()) > 1 || std::abs(int64_t{P.Y} - Control.Top()) > 1)
    Control.SetBounds(P.X, P.Y, Document->Surface->Scale(InnerWidth), Control.Height());
  Control.SetVisible(Shown);
}

rtl::TPoint TBaseInputElement::ContentOnHost() const {
  const rtl::TRectF content = InnerRect();
  return ClientToDestCanvas({rtl::SaturatedRound(content.Left), rtl::SaturatedRound(content.Top)});
}

void TBaseInputElement::RepaintDocument() {
  if (Document) Document->Repaint();
}

}  // namespace vexo
