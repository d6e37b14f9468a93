// The "textarea" element: the memo that shows and edits its text.
#include "vexo/view/forms/text_area_element.h"

#include <cmath>
#include <cstdint>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/font.h"
#include "vexo/vcl/memo.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TTextAreaElement, TBaseInputElement, TElementClass)

namespace {

// An average character is about half the font size wide.
constexpr double kCharWidthPerFontSize = 0.5;

// The size of a text area that gives no "cols" or "rows".
constexpr int32_t kDefaultCols = 20;
// These defaults serve HasIntrinsicSize when there is no memo. A memo without the attributes takes
// the element's inner width and keeps its own height.
constexpr int32_t kDefaultRows = 2;

// A positive integer attribute; 0 when missing, not an integer, or not above 0.
int32_t CountAttribute(const TElement& E, const String& Name) {
  // Since 0 stands for no usable count, callers can test the result directly and fall back to
  // another size.
  int32_t count = 0;
  return rtl::TryStrToInt(E.GetAttribute(Name), count) && count > 0 ? count : 0;
}

// For font size 16 and 20 columns this is 16 * 20 * 0.5 = 160.
double ColsWidth(const TElementStyle& Style, int32_t Cols) {
  return Style.IntFontSize * Cols * kCharWidthPerFontSize;
}

// One row is as high as the font size, so 2 rows at 16 give 32. The product is taken in double, so
// a huge "rows" does not overflow and is limited later by SaturatedRound.
double RowsHeight(const TElementStyle& Style, int32_t Rows) {
  return double{Style.IntFontSize} * Rows;
}

}  // namespace

TTextAreaElement::TTextAreaElement() = default;

// The cast is unchecked, so fControl must hold nothing but a memo or null here.
vcl::TMemo* TTextAreaElement::Control() const {
  return static_cast<vcl::TMemo*>(fControl.Get());
}

// The memo must exist before the base step, since HasIntrinsicSize takes the box size from it.
void TTextAreaElement::CalcBoxes(TFlow* Flow) {
  CreateControl();
  TBaseInputElement::CalcBoxes(Flow);
}

// Makes the memo once. Without a host window or a style it returns, and a later layout tries
// again.
void TTextAreaElement::CreateControl() {
  vcl::TWinControl* host = HostControl();
  TElementStyle* style = Style();
  if (Control() || !host || !style) return;
  auto* memo = new vcl::TMemo(host);
  fControl.Set(memo);
  memo->SetParent(host);
  memo->OnChange = [this](rtl::TObject*) { OnChange(); };
  KeepFontInStep(*memo);
  memo->SetScrollBars(style->OverflowY == eoHidden ? vcl::ssNone : vcl::ssVertical);
  if (GetAttribute(u"border") == u"0") memo->SetBorderStyle(vcl::bsNone);
  const rtl::TRectF content = InnerRect();
  // Inner width and the memo's own height are the starting size, and each attribute replaces its
  // own axis. With font size 16, cols="40" makes the width 320 and leaves the height alone.
  int32_t width = rtl::SaturatedRound(InnerWidth), height = memo->Height();
  if (const int32_t cols = CountAttribute(*this, u"cols"))
    width = rtl::SaturatedRound(ColsWidth(*style, cols));
  if (const int32_t rows = CountAttribute(*this, u"rows"))
    height = rtl::SaturatedRound(RowsHeight(*style, rows));
  memo->SetBounds(rtl::SaturatedRound(GetSurfaceLeft() + content.Left),
                  rtl::SaturatedRound(GetSurfaceTop() + content.Top), width, height);
  memo->ClearMoveLog();
  memo->SetText(InnerText());
  // Comes last, so the host finds the memo placed and filled with the element's text.
  if (Document->AfterControlCreated) Document->AfterControlCreated(this, memo);
}

// The memo is a control of its own and is not painted with the element, so an opacity of 0 has to
// hide it. The font is refreshed before each placing, and the base step runs with or without a
// memo.
void TTextAreaElement::BeforeDocumentPaint() {
  if (vcl::TMemo* memo = Control(); memo && Document && Document->Surface) {
    KeepFontInStep(*memo);
    const TElementStyle* style = Style();
    PlaceControl(*memo, {GetParentCanvasLeft(), GetParentCanvasTop()},
                 Visible() && style && style->Opacity() != 0);
  }
  TBaseInputElement::BeforeDocumentPaint();
}

// The memo's pixels are converted back to layout units: 300 by 96 at scale 1.5 give 200 by 66,
// with the 2 added to the height. With neither memo nor style the size is 0 by 0.
bool TTextAreaElement::HasIntrinsicSize(float& Width, float& Height, bool& Proportional) {
  Proportional = false;
  Width = 0;
  Height = 0;
  if (const vcl::TMemo* memo = Control()) {
    const float scale = Document && Document->Surface ? Document->Surface->ScaleFactor() : 1;
    Width = static_cast<float>(memo->Width()) / scale;
    Height = static_cast<float>(memo->Height()) / scale + 2;
  } else if (const TElementStyle* style = Style()) {
    // Without a memo (no host window, or printing) the box keeps the size the attributes ask for.
    const int32_t cols = CountAttribute(*this, u"cols"), rows = CountAttribute(*this, u"rows");
    Width = static_cast<float>(ColsWidth(*style, cols ? cols : kDefaultCols));
    Height = static_cast<float>(RowsHeight(*style, rows ? rows : kDefaultRows));
  }
  return true;
}

void TTextAreaElement::FinishStyle() {
  // Before the base step, which flags the element for the border it finds.
  FrameWithoutWidget();
  TBaseInputElement::FinishStyle();
}

void TTextAreaElement::DrawInnerElements(TFlow* /*Flow*/, int32_t ZIndex) {
  std::vector<String> rows;
  const String text = InnerText();
  // The test is <= so that empty text still gives one row and a trailing line break gives an empty
  // last row. For "ab\r\nc" the rows are "ab" and "c", the carriage return being dropped; start
  // then becomes 6, past the size of 5, and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(u'\n', start);
    if (end == String::npos) end = text.size();
    rows.push_back(text.substr(start, end - start));
    if (!rows.back().empty() && rows.back().back() == u'\r') rows.back().pop_back();
    start = end + 1;
  }
  DrawRowsWithoutWidget(rows, ZIndex);
}

void TTextAreaElement::Focus() {
  TBaseInputElement::Focus();
  // A hidden or disabled memo cannot take the focus; the element keeps it.
  if (vcl::TMemo* memo = Control(); memo && memo->CanFocus()) memo->SetFocus();
}

// The memo holds the edited text, while InnerText only supplies what it starts with. Without a
// memo the value is empty.
String TTextAreaElement::GetValue() {
  return Control() ? Control()->Text() : String();
}

void TTextAreaElement::SetValue(const String& Value) {
  if (vcl::TMemo* memo = Control()) memo->SetText(Value);
}

bool TTextAreaElement::GetDisabled() {
  // Without a memo the element counts as enabled, since the state is kept in the memo.
  return Control() && !Control()->Enabled();
}

void TTextAreaElement::SetDisabled(bool Value) {
  if (vcl::TMemo* memo = Control()) memo->SetEnabled(!Value);
}

// Raises the event and leaves the tree as it is; the edited text is not written back to the
// element.
void TTextAreaElement::OnChange() {
  RunImmediateEvent(u"change");
}

}  // namespace vexo
