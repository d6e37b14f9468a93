/*
 * Records drawing calls as a list of records that can be replayed on another canvas. Each drawing
 * method copies its arguments into a record and hands it to Record, which appends it to the
 * current list. NewPage switches that list to the one of the new page, EndPaging fills in the page
 * count, and ExportTo passes the page lists to an exporter. Questions about fonts, measuring and
 * object classes go to a reference back-end, so the recorded objects are mostly of that back-end's
 * classes.
 */
#include "vexo/style/draw/meta_canvas.h"

#include <algorithm>

#include "style/draw/meta_convert.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/meta_image_recs.h"
#include "vexo/style/draw/meta_shape_recs.h"
#include "vexo/style/draw/meta_state_recs.h"
#include "vexo/style/draw/meta_text_rec.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/style/draw/paged_exporter.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtMetaCanvas, THtCanvas, THtMetaCanvasClass)

namespace {
// Generated content writes this where the page count goes; it is known only when paging ends.
constexpr std::u16string_view kPageCountPlaceholder = u"$$|$#";

// The search resumes behind the inserted text, so With may itself contain What. Replacing the
// five-unit marker at index 3 with "12" continues at index 5. What must not be empty, or a
// non-empty With would be inserted forever.
void ReplacePlaceholder(String& Text, std::u16string_view What, const String& With) {
  for (std::size_t at = Text.find(What); at != String::npos; at = Text.find(What, at + With.size()))
    Text.replace(at, What.size(), With);
}

// Clone methods hand over a raw pointer that the caller must free; wrapping it at once gives it an
// owner before the next allocation can throw.
template <class T>
std::unique_ptr<T> OwnedClone(T* Clone) {
  return std::unique_ptr<T>(Clone);
}

// The list of a page, or null for a page that keeps none.
THtMetaList* PageMetaList(THtPage& Page) {
  auto* Meta = dynamic_cast<THtPageMeta*>(&Page);
  return Meta ? Meta->Meta().Get() : nullptr;
}
}  // namespace

// Class operations of the reference back-end

const THtCanvasClass* THtMetaCanvasClass::RefCanvas() const {
  // The FMX class takes precedence over the general default. The lookup is repeated on each call,
  // so a default set later takes effect at once, and the forwarding methods below raise while
  // neither is set.
  if (const THtCanvasClass* FMX = HtFMXDefaultCanvasClass.load()) return FMX;
  if (const THtCanvasClass* Default = HtDefaultCanvasClass.load()) return Default;
  throw rtl::Exception(u"No default canvas class is set");
}

const THtBrushClass* THtMetaCanvasClass::BrushClass() const {
  return RefCanvas()->BrushClass();
}
const THtPenClass* THtMetaCanvasClass::PenClass() const {
  return RefCanvas()->PenClass();
}
const THtFontClass* THtMetaCanvasClass::FontClass() const {
  return RefCanvas()->FontClass();
}
const THtImageClass* THtMetaCanvasClass::ImageClass() const {
  return RefCanvas()->ImageClass();
}
const THtMatrixClass* THtMetaCanvasClass::MatrixClass() const {
  return RefCanvas()->MatrixClass();
}
const THtPathClass* THtMetaCanvasClass::PathClass() const {
  return RefCanvas()->PathClass();
}
// Not forwarded: PageMetaList finds a list only on a THtPageMeta, so pages of the reference class
// would have nothing to export.
const THtPageClass* THtMetaCanvasClass::PageClass() const {
  return &THtPageMeta::StaticClass();
}
const THtBitmapClass* THtMetaCanvasClass::BitmapClass() const {
  return RefCanvas()->BitmapClass();
}

// The reference canvas may offer text layouts, but this canvas must not announce them.
THtCanvasFlags THtMetaCanvasClass::GetFlags() const {
  return RefCanvas()->GetFlags() - THtCanvasFlags{hcfSupportsTextLayouts};
}

void THtMetaCanvasClass::RegisterCustomFont(const String& FontName, const String& FontFile) const {
  RefCanvas()->RegisterCustomFont(FontName, FontFile);
}

void THtMetaCanvasClass::RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const {
  RefCanvas()->RegisterCustomFontData(FontName, FontStream);
}

void THtMetaCanvasClass::GetFonts(rtl::TStrings& List) const {
  RefCanvas()->GetFonts(List);
}

// The font belongs to the reference back-end's class. Replay on a canvas of that back-end uses it
// directly; for others THtMetaTextRec::Draw asks for a matching font.
THtFont* THtMetaCanvasClass::GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                                     float ScaleFactor) const {
  return RefCanvas()->GetFont(FontName, Size, Style, ScaleFactor);
}

bool THtMetaCanvasClass::HasFont(const String& FontName) const {
  return RefCanvas()->HasFont(FontName);
}

rtl::TBytes THtMetaCanvasClass::ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const {
  return RefCanvas()->ImageListItemtoBytes(ImageList, Index);
}

String THtMetaCanvasClass::ImageListItemtoString(const rtl::TObject* ImageList, int32_t Index) const {
  return RefCanvas()->ImageListItemtoString(ImageList, Index);
}

// Widths come from the reference back-end, so text replayed elsewhere keeps the positions computed
// with these measurements.
float THtMetaCanvasClass::MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                                        int32_t ALength) const {
  return RefCanvas()->MeasureString(s, Font, Scale, AFirstChar, ALength);
}

bool THtMetaCanvasClass::PointInPath(float x, float y, const THtPath& Path) const {
  return RefCanvas()->PointInPath(x, y, Path);
}

bool THtMetaCanvasClass::PointOnPath(float x, float y, const THtPath& Path, float w) const {
  return RefCanvas()->PointOnPath(x, y, Path, w);
}

// Scene and recording

void THtMetaCanvas::Record(std::unique_ptr<THtMetaCanvasRec> Rec) {
  // Creating the list on demand lets drawing calls work before BeginScene or NewPage has supplied
  // one. Ownership of Rec passes to the list.
  if (!fList) fList = new THtMetaList;
  fList->Add(std::move(Rec));
}

void THtMetaCanvas::BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX,
                               float OffsetY, float AScale) {
  THtCanvas::BeginScene(AViewPort, AClipRect, OffsetX, OffsetY, AScale);
  // The root matrix is the transform recorded below, so culling sees where records land.
  UpdateRootMatrix(AViewPort, 0, 0, AScale);
  // An existing list is kept, so further scenes append to what is already recorded.
  if (!fList) fList = new THtMetaList;
  // A scale of 1 and a viewport at the origin need no transform, so none is added to the list for
  // them.
  if (AScale != 1) ScaleTransform(AScale, AScale);
  if (AViewPort.Left != 0 || AViewPort.Top != 0)
    TranslateTransform(static_cast<float>(AViewPort.Left), static_cast<float>(AViewPort.Top));
}

void THtMetaCanvas::SaveState() {
  auto Rec = std::make_unique<THtMetaStateRec>();
  Rec->Save = true;
  Record(std::move(Rec));
}

// Save keeps its default here, which THtMetaStateRec::Draw takes as a restore.
void THtMetaCanvas::RestoreState() {
  Record(std::make_unique<THtMetaStateRec>());
}

void THtMetaCanvas::IntersectClip(const rtl::TRectF& R) {
  auto Rec = std::make_unique<THtMetaClipRec>();
  Rec->Clip = R;
  Record(std::move(Rec));
}

// A record with Path set clips to the path on replay; without it the rectangle in Clip counts.
void THtMetaCanvas::IntersectClip(const THtPath& ClipPath) {
  auto Rec = std::make_unique<THtMetaClipRec>();
  Rec->Path = OwnedClone(ClipPath.Clone());
  Record(std::move(Rec));
}

// The Add argument is not kept; THtMetaMatrixRec::Draw replays each matrix with true in its place.
void THtMetaCanvas::MatrixTransform(const THtMatrix& M, bool /*Add*/) {
  auto Rec = std::make_unique<THtMetaMatrixRec>();
  Rec->M = OwnedClone(M.Clone());
  Record(std::move(Rec));
}

// Pen and path are cloned because the record outlives this call, and the caller may change or free
// its own objects. Fill stays at its default, which makes replay use the pen.
void THtMetaCanvas::DrawPath(const THtPen& Pen, const THtPath& Path) {
  auto Rec = std::make_unique<THtMetaPathRec>();
  Rec->Path = OwnedClone(Path.Clone());
  Rec->Pen = OwnedClone(Pen.Clone());
  Record(std::move(Rec));
}

void THtMetaCanvas::FillPath(const THtBrush& Brush, const THtPath& Path) {
  auto Rec = std::make_unique<THtMetaPathRec>();
  Rec->Path = OwnedClone(Path.Clone());
  Rec->Brush = OwnedClone(Brush.Clone());
  // Replay chooses between brush and pen by this flag, so it must be set together with Brush.
  Rec->Fill = true;
  Record(std::move(Rec));
}

namespace {
std::unique_ptr<THtMetaEllipseRec> NewEllipseRec(float x, float y, float w, float h) {
  auto Rec = std::make_unique<THtMetaEllipseRec>();
  Rec->x = x;
  Rec->y = y;
  Rec->w = w;
  Rec->h = h;
  return Rec;
}

std::unique_ptr<THtMetaRectRec> NewRectRec(float x, float y, float w, float h) {
  auto Rec = std::make_unique<THtMetaRectRec>();
  Rec->x = x;
  Rec->y = y;
  Rec->w = w;
  Rec->h = h;
  return Rec;
}

// Turns edges into origin and size: edges 10, 20, 50, 60 give x = 10, y = 20, w = 40, h = 40.
// Replay adds them up again to get the box.
std::unique_ptr<THtMetaRectRec> NewRoundRectRec(const rtl::TRectF& R, float RadiusX, float RadiusY) {
  auto Rec = NewRectRec(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  Rec->rx = RadiusX;
  Rec->ry = RadiusY;
  Rec->Rounded = true;
  return Rec;
}
}  // namespace

// Ellipse and rectangle records carry either a brush or a pen. Replay fills when Brush is set and
// outlines otherwise, so a new kind of record must not set both.
void THtMetaCanvas::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  auto Rec = NewEllipseRec(x, y, w, h);
  Rec->Brush = OwnedClone(Brush.Clone());
  Record(std::move(Rec));
}

void THtMetaCanvas::DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) {
  auto Rec = NewEllipseRec(x, y, w, h);
  Rec->Pen = OwnedClone(Pen.Clone());
  Record(std::move(Rec));
}

void THtMetaCanvas::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  auto Rec = NewRectRec(x, y, w, h);
  Rec->Brush = OwnedClone(Brush.Clone());
  Record(std::move(Rec));
}

void THtMetaCanvas::DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) {
  auto Rec = NewRectRec(x, y, w, h);
  Rec->Pen = OwnedClone(Pen.Clone());
  Record(std::move(Rec));
}

void THtMetaCanvas::RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  auto Rec = NewRoundRectRec(R, RadiusX, RadiusY);
  Rec->Pen = OwnedClone(Pen.Clone());
  Record(std::move(Rec));
}

void THtMetaCanvas::FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  auto Rec = NewRoundRectRec(R, RadiusX, RadiusY);
  Rec->Brush = OwnedClone(Brush.Clone());
  Record(std::move(Rec));
}

void THtMetaCanvas::DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) {
  auto Rec = std::make_unique<THtMetaImageRec>();
  // The record refers to the image itself, not to a clone, so later changes to the image show on
  // replay. The cast is needed because the record's field is not const.
  Rec->Image = const_cast<THtImage*>(&Image);
  Rec->RSource = {0, 0, static_cast<float>(Image.Width), static_cast<float>(Image.Height)};
  Rec->RDest = R;
  Rec->Opacity = Opacity;
  Record(std::move(Rec));
}

void THtMetaCanvas::FillImage(const rtl::TRectF& R, const THtImage& Image, float OriginDeltaX,
                              float OriginDeltaY, const TElementBackground& Background, float Opacity,
                              float Radius) {
  auto Rec = std::make_unique<THtMetaFillImageRec>();
  Rec->Image = const_cast<THtImage*>(&Image);
  Rec->RDest = R;
  Rec->Opacity = Opacity;
  Rec->OriginDeltaX = OriginDeltaX;
  Rec->OriginDeltaY = OriginDeltaY;
  Rec->Radius = Radius;
  // Must go through SetBackground, not a plain assignment: it turns sizes and positions into fixed
  // pixel values while their bases are still valid.
  Rec->SetBackground(Background);
  Record(std::move(Rec));
}

void THtMetaCanvas::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                               int32_t ALength, bool RTL, bool Ellipsis) {
  // Text that would leave no mark is not recorded. The top byte of Color is its alpha, so
  // 0x00FF0000 is skipped and 0xFFFF0000 is kept.
  if (ALength == 0 || Font.Opacity == 0 || (Font.Color >> 24) == 0) return;
  // A negative ALength means up to the end of the string. Only the selected part is stored, so
  // replay draws the record's text in full.
  String Text = rtl::Copy(s, AFirstChar, ALength < 0 ? INT32_MAX : ALength);
  if (Text.empty()) return;
  // No-break spaces become plain spaces, one unit for one, so the text length does not change.
  std::replace(Text.begin(), Text.end(), u'\u00A0', u' ');
  auto Rec = std::make_unique<THtMetaTextRec>();
  Rec->Text = std::move(Text);
  Rec->Font = &Font;
  Rec->RTL = RTL;
  Rec->Ellipsis = Ellipsis;
  Rec->R = R;
  // The font object is shared and may be recoloured for later text, so the colours and opacity of
  // this moment are stored beside it. Draw puts them back before using the font.
  Rec->Color = Font.Color;
  Rec->UnderlineColor = Font.TextDecorationColor;
  Rec->Opacity = Font.Opacity;
  Record(std::move(Rec));
}

void THtMetaCanvas::DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) {
  auto Rec = std::make_unique<THtMetaLinkRec>();
  Rec->R = R;
  Rec->HRef = Href;
  Rec->IsAnchor = IsAnchor;
  Record(std::move(Rec));
}

void THtMetaCanvas::DrawShadow(const THtPath& Path, const THtShadowProps& Props) {
  auto Rec = std::make_unique<THtMetaShadowRec>();
  // The path is kept in two forms: the clone serves a canvas whose path class matches, and the
  // path data lets any other canvas rebuild it.
  Rec->PathData = HtPathData(Path);
  Rec->Props = Props;
  Rec->Path = OwnedClone(Path.Clone());
  Record(std::move(Rec));
}

// Paging and export

void THtMetaCanvas::NewPage(TCSSOrientation Orientation) {
  // The base call must come first, because the new page is then fetched as the last one, at
  // GetPageCount() - 1.
  THtCanvas::NewPage(Orientation);
  THtMetaList* List = PageMetaList(GetPage(GetPageCount() - 1));
  // Sharing the page's own list makes later records land on that page. A page without a list gets
  // a detached one, so drawing still works but ExportTo does not see those records.
  fList = List ? rtl::TRefPtr<THtMetaList>(List) : rtl::TRefPtr<THtMetaList>(new THtMetaList);
}

void THtMetaCanvas::EndPaging() {
  THtCanvas::EndPaging();
  // Runs after the base class has ended paging, when the number of pages is final. Export must
  // follow this call, or the marker would still stand in the text.
  PutPageCount(rtl::IntToStr(GetPageCount()));
}

void THtMetaCanvas::PutPageCount(const String& Count) {
  for (int32_t PageIndex = 0; PageIndex < GetPageCount(); ++PageIndex) {
    const THtMetaList* List = PageMetaList(GetPage(PageIndex));
    if (!List) continue;
    for (int32_t Index = 0; Index < List->Count(); ++Index) {
      THtMetaCanvasRec& Rec = List->GetRec(Index);
      // The exact class is compared, which makes the static_cast valid but passes over classes
      // derived from THtMetaTextRec. The text is changed inside the stored record, and a marker
      // split over two records is not found.
      if (Rec.ClassType() == &THtMetaTextRec::StaticClass())
        ReplacePlaceholder(static_cast<THtMetaTextRec&>(Rec).Text, kPageCountPlaceholder, Count);
    }
  }
}

bool THtMetaCanvas::Print(rtl::TObject* /*PrintDialog*/, const String& /*Title*/) {
  // Raises EAbstractError, so no value is returned.
  HtRaiseAbstractError();
}

// Once BeginDocument has succeeded, EndDocument is called on each way out. A false answer from
// RenderPage skips the remaining pages but still ends the document normally, while an exception
// ends it and is then passed on. Pages without a list are skipped.
void THtMetaCanvas::ExportTo(THtPagedExporter& AExporter) {
  AExporter.BeginDocument();
  try {
    for (int32_t PageIndex = 0; PageIndex < GetPageCount(); ++PageIndex) {
      THtPage& Page = GetPage(PageIndex);
      const THtMetaList* List = PageMetaList(Page);
      if (List && !AExporter.RenderPage(*List, Page.WidthPx, Page.HeightPx)) break;
    }
  } catch (...) {
    AExporter.EndDocument();
    throw;
  }
  AExporter.EndDocument();
}

}  // namespace vexo
