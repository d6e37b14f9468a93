// The canvas's state: class operations, scene and root matrix, paging and PDF output.
#include "vexo/style/draw/canvas.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/file_replace.h"
#include "vexo/rtl/unicode.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvas, rtl::TObject, THtCanvasClass)

std::atomic<const THtCanvasClass*> HtDefaultCanvasClass{nullptr};
// Both defaults are null until a class is stored in them, so readers must allow for null.
std::atomic<const THtCanvasClass*> HtFMXDefaultCanvasClass{nullptr};

namespace {
constexpr float kUnitScaleTolerance = 0.0001f;

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

[[noreturn]] void RaisePDFNotImplemented(const String& ClassName) {
  throw rtl::Exception(u"PDF is not implemented for class " + ClassName);
}
}  // namespace

// The values fill the struct by position, so their order must match the order of its fields.
THtShadowProps CreateShadowProps(const rtl::TRectF& R, float MaxBorderRadius, bool OneBorderRadius,
                                 float HOffset, float VOffset, float Blur, uint32_t Color, uint8_t Opacity,
                                 bool Inset) {
  return {R, MaxBorderRadius, OneBorderRadius, HOffset, VOffset, Blur, Color, Opacity, Inset};
}

// Turns a size into far edges: 10, 20, 30, 40 gives right 40 and bottom 60.
rtl::TRectF MakeRectF(float Left, float Top, float Width, float Height) {
  return {Left, Top, Left + Width, Top + Height};
}

// AFirstChar counts from 1 and a negative ALength means up to the end. For "hello", 2 and 3 give
// "ell"; a start of 9 gives an empty range. The result is a view into s, which must outlive it.
std::u16string_view HtTextRange(const String& s, int32_t AFirstChar, int32_t ALength) {
  const auto size = static_cast<int64_t>(s.size());
  // Widened to 64 bits first, so that subtracting 1 from the lowest int32_t cannot overflow.
  const int64_t first = std::clamp<int64_t>(static_cast<int64_t>(AFirstChar) - 1, 0, size);
  const int64_t length = ALength < 0 ? size - first : std::min<int64_t>(ALength, size - first);
  return std::u16string_view(s).substr(static_cast<size_t>(first), static_cast<size_t>(length));
}

// Class operations

const THtBrushClass* THtCanvasClass::BrushClass() const {
  // NewBrush, NewPen, NewMatrix, NewShapePath and NewPage ask these getters, through Meta(), which
  // class to create, so the class named here decides the type of the object they return.
  return &THtBrush::StaticClass();
}
const THtPenClass* THtCanvasClass::PenClass() const {
  return &THtPen::StaticClass();
}
const THtFontClass* THtCanvasClass::FontClass() const {
  return &THtFont::StaticClass();
}
const THtImageClass* THtCanvasClass::ImageClass() const {
  return &THtImage::StaticClass();
}
const THtMatrixClass* THtCanvasClass::MatrixClass() const {
  return &THtMatrix::StaticClass();
}
const THtPathClass* THtCanvasClass::PathClass() const {
  return &THtPath::StaticClass();
}
const THtPageClass* THtCanvasClass::PageClass() const {
  return &THtPage::StaticClass();
}
const THtBitmapClass* THtCanvasClass::BitmapClass() const {
  return &THtBitmap::StaticClass();
}

THtCanvasFlags THtCanvasClass::GetFlags() const {
  return THtCanvasFlags{hcfNeedBuffer, hcfCacheTextWidth, hcfScaleCanvasDrawing};
}

// A path that is missing or is no regular file is passed over without an exception, and the font
// is simply not registered.
void THtCanvasClass::RegisterCustomFont(const String& FontName, const String& FontFile) const {
  // A FIFO or device would block the paint that asked for the font.
  if (!IsRegularFile(rtl::UTF8Encode(FontFile))) return;
  rtl::TFileStream stream(FontFile, rtl::fmOpenRead | rtl::fmShareDenyNone);
  // The stream closes when this function returns, so the callee must have read what it needs by
  // then.
  RegisterCustomFontData(FontName, stream);
}

THtFont* THtCanvasClass::GetFont(const String&, int32_t, THtFontStyles, float) const {
  // A concrete canvas class has to supply this, as well as HasFont and MeasureString; the base
  // versions only raise.
  HtRaiseAbstractError();
}

THtFont* THtCanvasClass::GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                                         float ScaleFactor) const {
  // Only unwraps the name, so by default GetFont serves interned names too.
  return GetFont(FontName.Get(), Size, Style, ScaleFactor);
}

bool THtCanvasClass::HasFont(const String&) const {
  HtRaiseAbstractError();
}

float THtCanvasClass::MeasureString(const String&, const THtFont&, float, int32_t, int32_t) const {
  HtRaiseAbstractError();
}

// Construction and state

THtCanvas::~THtCanvas() = default;

void THtCanvas::AfterConstruction() {
  RootMatrix = NewMatrix(1, 0, 0, 1, 0, 0);
}

THtPage& THtCanvas::GetPage(int32_t Index) const {
  // Checked while still signed: cast first, -1 would become a huge index. Indexes start at 0 but
  // page numbers at 1, so index 0 is page number 1.
  if (Index < 0 || Index >= GetPageCount()) throw rtl::ERangeError("Page index out of range");
  return *fPages[static_cast<std::size_t>(Index)];
}

std::unique_ptr<THtPath> THtCanvas::NewShapePath() const {
  return std::unique_ptr<THtPath>(Meta().PathClass()->Create(false));
}

std::unique_ptr<THtPen> THtCanvas::NewPen(uint32_t AColor, float AWidth) const {
  return std::unique_ptr<THtPen>(Meta().PenClass()->Create(AColor, AWidth));
}

std::unique_ptr<THtBrush> THtCanvas::NewBrush(uint32_t AColor) const {
  return std::unique_ptr<THtBrush>(Meta().BrushClass()->Create(AColor));
}

std::unique_ptr<THtMatrix> THtCanvas::NewMatrix(float m11, float m12, float m21, float m22, float dx,
                                                float dy) const {
  return std::unique_ptr<THtMatrix>(Meta().MatrixClass()->Create(m11, m12, m21, m22, dx, dy));
}

void THtCanvas::SetImageColorMatrix(const THtColorMatrix& CM) {
  // Allocated on first use; later calls overwrite the same object.
  if (!fImageColorMatrix) fImageColorMatrix = std::make_unique<THtColorMatrix>();
  *fImageColorMatrix = CM;
}

// Scene

void THtCanvas::BeginScene(const rtl::TRect&, const rtl::TRect&, float OffsetX, float OffsetY, float AScale) {
  // Only records the values. They reach the root matrix when EndScene runs.
  FScale = AScale;
  FOffsetX = OffsetX;
  FOffsetY = OffsetY;
}

// dx and dy must already include the scale, as they are passed to Translate unchanged; both
// callers multiply their offsets first.
void THtCanvas::ResetRootMatrix(float Scale, float dx, float dy) {
  if (RootMatrix) {
    RootMatrix->Reset();
  } else {
    RootMatrix = NewMatrix(1, 0, 0, 1, 0, 0);
  }
  // A scale within 0.0001 of 1 is skipped, leaving the matrix a pure translation.
  if (std::fabs(Scale - 1) > kUnitScaleTolerance) RootMatrix->Scale(Scale, Scale);
  RootMatrix->Translate(dx, dy);
}

void THtCanvas::EndScene() {
  // With scale 2 and offset 10 the shift passed on is 20.
  ResetRootMatrix(FScale, FOffsetX * FScale, FOffsetY * FScale);
}

void THtCanvas::UpdateRootMatrix(const rtl::TRect& AViewPort, float OffsetX, float OffsetY, float AScale) {
  // The viewport's corner is added unscaled, only the offset is multiplied: left 5, scale 2 and
  // offset 10 give 25. FScale and the stored offsets stay as they were, so a later EndScene goes
  // back to the values from BeginScene.
  ResetRootMatrix(AScale, static_cast<float>(AViewPort.Left) + AScale * OffsetX,
                  static_cast<float>(AViewPort.Top) + AScale * OffsetY);
}

// Transforms

void THtCanvas::ScaleTransform(float XScale, float YScale) {
  // The temporary matrix lives only to the end of this statement.
  MatrixTransform(*NewMatrix(XScale, 0, 0, YScale, 0, 0), true);
}

void THtCanvas::TranslateTransform(float XOffset, float YOffset) {
  // Skipped only when both shifts are negligible; 0 and 5 still go through.
  if (std::fabs(XOffset) <= kUnitScaleTolerance && std::fabs(YOffset) <= kUnitScaleTolerance) return;
  MatrixTransform(*NewMatrix(1, 0, 0, 1, XOffset, YOffset), true);
}

void THtCanvas::RotateTransform(float Angle) {
  const std::unique_ptr<THtMatrix> rotation(Meta().MatrixClass()->CreateRotation(Angle));
  MatrixTransform(*rotation, true);
}

// Paging

void THtCanvas::BeginPaging(float APageWidthMM, float APageHeightMM, int32_t ADPI) {
  FPageWidthMM = APageWidthMM;
  FPageHeightMM = APageHeightMM;
  FDPI = ADPI;
  FPageWidthPixels = HtMMToPixels(APageWidthMM, ADPI);
  FPageHeightPixels = HtMMToPixels(APageHeightMM, ADPI);
  fPaged = true;
  fPages.clear();
  // Must come last: NewPage reads the page size and DPI set above, and numbers the page from the
  // list just emptied, so paging restarts at page 1. coDefault keeps the size as given.
  NewPage(coDefault);
}

// Orientation reorders the two sides rather than always swapping them: 297 by 210 becomes 210 by
// 297 for coPortrait and stays as it is for coLandscape. Any other value keeps the given order.
void THtCanvas::NewPage(TCSSOrientation Orientation) {
  float width = FPageWidthMM;
  float height = FPageHeightMM;
  if (Orientation == coPortrait) {
    width = std::fmin(FPageWidthMM, FPageHeightMM);
    height = std::fmax(FPageWidthMM, FPageHeightMM);
  } else if (Orientation == coLandscape) {
    width = std::fmax(FPageWidthMM, FPageHeightMM);
    height = std::fmin(FPageWidthMM, FPageHeightMM);
  }
  const int32_t number = GetPageCount() + 1;
  fPages.emplace_back(Meta().PageClass()->Create(width, height, number, FDPI));
}

// PDF output

void THtCanvas::SavetoPDF(const String& FileName) {
  // Tested before the file is opened for writing, so a class without PDF support raises without
  // touching an existing file.
  if (!Meta().CanSavetoPDF()) RaisePDFNotImplemented(ClassName());
  rtl::HtWriteFileReplacing(FileName, [this](rtl::TStream& Stream) { SavetoPDFStream(Stream); });
}

void THtCanvas::SavetoPDFStream(rtl::TStream&) {
  // A class whose CanSavetoPDF returns true must override this method, since SavetoPDF writes its
  // file through it.
  RaisePDFNotImplemented(ClassName());
}

}  // namespace vexo
