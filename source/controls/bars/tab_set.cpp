/*
 * A tab set whose captions are HTML documents. Measuring, painting and entering a tab get the
 * document through CheckDoc, which builds it on first use and again when the tab's text has
 * changed. DrawTab also records where the caption lies in the control, and MouseMove subtracts
 * that origin to give the document its own coordinates, so the origin is as recent as the tab's
 * last painting.
 */
#include "vexo/controls/bars/tab_set.h"

#include "controls/bars/item_title_hint.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/standard/caption_paint.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

// What a tab has beside its caption, and the inset of the caption from either side.
constexpr int32_t kTabRoom = 10;
// Two insets make up kTabRoom, so a caption at its measured width just fits between them; change
// the two together.
constexpr int32_t kCaptionInset = 5;

}  // namespace

VEXO_IMPLEMENT_CLASS(THtTabSet, vcl::TTabSet)

THtTabSet::THtTabSet(vcl::TComponent* AOwner)
    : vcl::TTabSet(AOwner),
      fStyles(std::make_unique<rtl::TStringList>()),
      fBHint(std::make_unique<THtBalloonHint>(nullptr)) {
  SetStyle(vcl::tsOwnerDraw);
}

THtTabSet::~THtTabSet() {
  detail::HideItemTitle(*fBHint);
}

std::unique_ptr<THtDocument> THtTabSet::NewTabDoc(const String& Text) {
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  doc->SetControl(this);
  doc->OnRepaint = [this](rtl::TObject*) { Invalidate(); };
  doc->DefaultFontSize = HtFontPixels(Font());
  doc->DefaultFontName = Font().Name();
  doc->Styles->Parse(fStyles->Text());
  // Parsed after the user's styles, so that it wins over an equally specific rule there and
  // captions stay on one line.
  doc->Styles->Parse(u"body {white-space: nowrap}");
  if (fOnGetURL) doc->OnGetUrl = fOnGetURL;
  doc->Parse(Text, heDefault, 0);
  return doc;
}

// Documents are kept by index and checked by text. When a tab is inserted or removed in front, the
// entries behind it no longer match their texts and are rebuilt on their next use.
THtDocument* THtTabSet::CheckDoc(int32_t Index) {
  if (Index < 0 || Index >= Tabs().Count()) return nullptr;
  if (static_cast<size_t>(Index) >= Docs.size()) Docs.resize(static_cast<size_t>(Index) + 1);
  // Taken after the resize, which may move the entries and would leave an earlier reference
  // dangling.
  TTabDoc& tab = Docs[static_cast<size_t>(Index)];
  const String& text = Tabs().Strings(Index);
  if (!tab.Doc || tab.Source != text) {
    tab.Doc = NewTabDoc(text);
    tab.Source = text;
  }
  return tab.Doc.get();
}

// Adds the room beside the caption to its natural width: 42.4 gives 52. For an index without a
// tab, TabWidth stays as the caller set it.
void THtTabSet::MeasureTab(int32_t Index, int32_t& TabWidth) {
  THtDocument* doc = CheckDoc(Index);
  if (!doc) return;
  doc->CalcSize(0, 0);
  TabWidth = rtl::SaturatedRound(doc->ContentWidth) + kTabRoom;
}

void THtTabSet::DrawTab(vcl::TCanvas& TabCanvas, const rtl::TRect& R, int32_t Index, bool) {
  THtDocument* doc = CheckDoc(Index);
  if (!doc) return;
  // Centres the caption: a tab 24 high with a document of 16 leaves 4 above it. A document taller
  // than the tab gives a negative offset and starts above R.
  const int32_t offset = rtl::SaturatedRound((R.Bottom - R.Top - doc->CalcHeight()) / 2);
  const int32_t left = R.Left + kCaptionInset, top = R.Top + offset;
  if (gfx::TBitmap32* target = TabCanvas.Target())
    HtDrawOver(*doc, *target, {left, top, left + rtl::SaturatedRound(doc->CalcWidth()), R.Bottom},
               {left, top, R.Right - kCaptionInset, R.Bottom});
  // R is where the tab is painted, while the pointer is reported in control coordinates. If R.Left
  // is 0 and the tab lies at 80, the delta is 80 and the origin's X becomes 85.
  LeftDelta = ItemRect(Index).Left - R.Left;
  Docs[static_cast<size_t>(Index)].Origin = {left + LeftDelta, top};
}

// Looks just at what is stored, so that leaving a tab does not build a document for it.
THtDocument* THtTabSet::LastMouseDoc() const {
  if (LastMouseTab < 0 || static_cast<size_t>(LastMouseTab) >= Docs.size()) return nullptr;
  return Docs[static_cast<size_t>(LastMouseTab)].Doc.get();
}

void THtTabSet::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TTabSet::MouseMove(Shift, X, Y);
  const int32_t index = ItemAtPos({X, Y});
  if (index == LastMouseTab) return;
  if (THtDocument* left = LastMouseDoc()) {
    left->OnMouseMove(detail::kItemAwayPoint, detail::kItemAwayPoint, {});
    detail::HideItemTitle(*fBHint);
  }
  LastMouseTab = index;
  THtDocument* doc = CheckDoc(index);
  if (!doc) return;
  const rtl::TPoint origin = Docs[static_cast<size_t>(index)].Origin;
  doc->OnMouseMove(X - origin.X, Y - origin.Y, Shift);
  Invalidate();
  detail::ShowItemTitle(*fBHint, *doc, *this, ItemRect(index), *fStyles, fOnGetURL);
}

void THtTabSet::WndProc(vcl::TMessage& Message) {
  vcl::TTabSet::WndProc(Message);
  if (Message.Msg != vcl::CM_MOUSELEAVE) return;
  if (THtDocument* doc = LastMouseDoc())
    doc->OnMouseMove(detail::kControlAwayPoint, detail::kControlAwayPoint, {});
  detail::HideItemTitle(*fBHint);
  // Reset after LastMouseDoc has used it. Otherwise MouseMove would return early when the pointer
  // comes back to the same tab, and no title would show.
  LastMouseTab = -1;
}

}  // namespace vexo
