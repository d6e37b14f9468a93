/*
 * Binds a drawing target to a canvas made by the current canvas class and passes drawing,
 * measuring and paging on to it. SetCanvas creates G, and SetCanvasClass drops it, so a target
 * must be bound again after the class changes. G may be null at any time, and the methods here
 * allow for that. Paging settings are stored, so they can be given before a target exists. One pen
 * and one brush are kept and reused.
 */
#include "vexo/view/surface/surface.h"

#include <algorithm>

#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Text far off to the left or top is drawn from here: back-ends lose precision beyond it.
constexpr float kFarthestTextOrigin = -1000000;

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSurface, TBaseSurface, TSurfaceClass)

TSurface::TSurface(const THtCanvasClass* ACanvasClass) : FCanvasClass(ACanvasClass) {
  fScaleFactor = 1;
}

TSurface::~TSurface() = default;

void TSurface::SetScale(float Value) {
  if (Value != fScaleFactor) fScaleFactor = Value;
}

bool TSurface::InView(const rtl::TRectF& R) const {
  // A paged surface tests the rectangle as given. Otherwise the canvas's root offset is added
  // first: with an offset of 10, a span of 0 to 5 is tested as 10 to 15.
  if (fPaged) return TBaseSurface::InView(R);
  const rtl::TPointF offset = G ? G->RootOffset : rtl::TPointF{};
  return TBaseSurface::InView(
      rtl::TRectF{R.Left + offset.X, R.Top + offset.Y, R.Right + offset.X, R.Bottom + offset.Y});
}

void TSurface::RegisterCustomFont(const String& FontName, const String& FontUrl) {
  if (FCanvasClass) FCanvasClass->RegisterCustomFont(FontName, FontUrl);
}

void TSurface::ClearCache() {
  fPen.reset();
  fBrush.reset();
}

void TSurface::SetCanvas(const rtl::TObject* Value) {
  // Binding the same live target again keeps its canvas and state. Null does not return here, so
  // it always drops G.
  if (Value == fCanvas && Value && G) return;
  fCanvas = Value;
  G.reset();
  if (!Value || !FCanvasClass) return;
  G.reset(FCanvasClass->CreateFromCanvas(Value));
  // Paging asked for before this target was bound, or on an earlier one, is started again on the
  // new canvas.
  if (fPaged) G->BeginPaging(fPageWidthMM, fPageHeightMM, DPI);
}

void TSurface::SetCanvasClass(const THtCanvasClass* Value) {
  FCanvasClass = Value;
  // The cached pen and brush were made by the old class and must not reach a canvas of the new
  // one.
  ClearCache();
  G.reset();
}

int32_t TSurface::Scale(float x) const {
  const float product = x * fScaleFactor;
  return rtl::SaturatedRound(product);
}

const THtPenClass& TSurface::PenClass() const {
  return FCanvasClass ? *FCanvasClass->PenClass() : THtPen::StaticClass();
}

const THtBrushClass& TSurface::BrushClass() const {
  return FCanvasClass ? *FCanvasClass->BrushClass() : THtBrush::StaticClass();
}

THtPen& TSurface::GetPen(uint32_t Color) {
  if (!fPen) {
    fPen.reset(PenClass().Create(Color, 1.0f));
    return *fPen;
  }
  // The one pen is shared: a reference from an earlier call changes with this one. Style and width
  // are set back because a previous user may have altered them.
  fPen->SetColor(Color);
  if (fPen->GetPenStyle() != hpsSolid) fPen->SetPenStyle(hpsSolid);
  fPen->SetWidth(1.0f);
  return *fPen;
}

THtBrush& TSurface::GetBrush(uint32_t Color) {
  if (!fBrush) {
    fBrush.reset(BrushClass().Create(Color));
    return *fBrush;
  }
  fBrush->SetColor(Color);
  return *fBrush;
}

float TSurface::TextWidth(const String& s, const THtFont& Font, int32_t ALength) const {
  // Measuring needs only the canvas class, so it works before a target is bound.
  if (s.empty() || !FCanvasClass) return 0;
  return FCanvasClass->MeasureString(s, Font, fScaleFactor, 1, ALength);
}

void TSurface::DrawText(const String& Text, const rtl::TRectF& R, THtFont& Font, bool RTL, bool Ellipsis) {
  if (Text.empty() || !G) return;
  // Blank text still shows its underline or strike-out line.
  if (BlankString(Text) && !Font.Style.Contains(hfsUnderline) && !Font.Style.Contains(hfsStrikeOut)) return;
  rtl::TRectF r = R;
  r.Left = std::max(r.Left, kFarthestTextOrigin);
  r.Top = std::max(r.Top, kFarthestTextOrigin);
  G->DrawString(Text, r, Font, 1, int32_t(Text.size()), RTL, Ellipsis);
}

void TSurface::BeginPaging(float PageWidthMM, float PageHeightMM) {
  fPaged = true;
  fPageWidthMM = PageWidthMM;
  fPageHeightMM = PageHeightMM;
  if (!G) {
    // No target yet: the sizes the canvas will compute when one is bound.
    PageWidthPixels = HtMMToPixels(PageWidthMM, DPI);
    PageHeightPixels = HtMMToPixels(PageHeightMM, DPI);
    return;
  }
  G->BeginPaging(PageWidthMM, PageHeightMM, DPI);
  PageWidthPixels = G->PageWidthPixels();
  PageHeightPixels = G->PageHeightPixels();
}

void TSurface::NewPage(TCSSOrientation Orientation) {
  if (!G) return;
  G->NewPage(Orientation);
  // Sizes are read back from the page just added, as its orientation can differ from the one
  // before. With no pages the old sizes stay.
  if (G->GetPageCount() == 0) return;
  const THtPage& last = G->GetPage(G->GetPageCount() - 1);
  PageWidthPixels = last.WidthPx;
  PageHeightPixels = last.HeightPx;
}

}  // namespace vexo
