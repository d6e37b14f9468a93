/*
 * Draws shapes, images and text through a GDI+ graphics object, G. Over a bitmap, BeginScene makes
 * a new G for the scene; a graphics object passed in from outside is used as it is, its state
 * saved by BeginScene and put back by EndScene. StateStack pairs saved GDI+ states with FScale, so
 * SaveState and RestoreState must be balanced within a scene. The shape methods test G for null,
 * and their helpers FillShape and FillRadial rely on that test. Radial brushes take a path of
 * their own through FillRadial, the other kinds become a GDI+ brush.
 */
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/backends/gdiplus/print_canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "backends/gdiplus/companion_casts.h"
#include "backends/gdiplus/globals.h"
#include "backends/gdiplus/radial_stops.h"
#include "backends/gdiplus/rounding.h"
#include "vexo/backends/gdiplus/bitmap.h"
#include "vexo/backends/gdiplus/brush.h"
#include "vexo/backends/gdiplus/font.h"
#include "vexo/backends/gdiplus/image.h"
#include "vexo/backends/gdiplus/matrix.h"
#include "vexo/backends/gdiplus/path.h"
#include "vexo/backends/gdiplus/pen.h"
#include "vexo/core/base/char_classes.h"
#include "vexo/gdiplus/path_gradient_brush.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gdiplus/texture_brush.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvasGP, THtCanvas, THtCanvasGPClass)

namespace {

using gpcanvas::GPBrushOf;
using gpcanvas::GPPathOf;
using gpcanvas::GPPenOf;
using gpcanvas::SetRadialStops;

// A background tile larger than this (a 4096 x 4096 one) is not drawn.
constexpr int64_t kMaxTileBytes = int64_t{4096} * 4096 * 4;

// The links a written document keeps clickable: the web, mail and places in the document.
bool IsExportedLink(const String& Href) {
  // A lone # names no place and is refused. For the schemes below, mailto:a passes and a bare
  // mailto: does not.
  if (Href.size() > 1 && Href.front() == u'#') return true;
  for (const std::u16string_view scheme : {u"http:", u"https:", u"mailto:"})
    if (Href.size() > scheme.size() &&
        rtl::SameText(std::u16string_view(Href).substr(0, scheme.size()), scheme))
      return true;
  return false;
}

// Where the tiling starts before the box edge: Origin modulo Tile, made non-negative.
float TilingPhase(float Origin, float Tile) {
  // The remainder keeps the sign of Origin: with a tile of 100, an origin of 250 gives 50, and -30
  // gives -30, which becomes 70.
  const double phase = std::fmod(static_cast<double>(Origin), static_cast<double>(Tile));
  return static_cast<float>(phase < 0 ? phase + Tile : phase);
}

// The colour matrix of a draw: the canvas's own or the identity, with the opacity as alpha factor.
gdip::TColorMatrix DrawColorMatrix(const THtColorMatrix* CanvasMatrix, float Opacity) {
  gdip::TColorMatrix matrix = CanvasMatrix ? *CanvasMatrix : gdip::IdentityColorMatrix();
  matrix[3][3] = Opacity;
  return matrix;
}

}  // namespace

// Class operations

const THtBrushClass* THtCanvasGPClass::BrushClass() const {
  return &THtBrushGP::StaticClass();
}
const THtPenClass* THtCanvasGPClass::PenClass() const {
  return &THtPenGP::StaticClass();
}
const THtMatrixClass* THtCanvasGPClass::MatrixClass() const {
  return &THtMatrixGP::StaticClass();
}
const THtPathClass* THtCanvasGPClass::PathClass() const {
  return &THtPathGP::StaticClass();
}

const THtBitmapClass* THtCanvasGPClass::BitmapClass() const {
  return &THtBitmapGP::StaticClass();
}

void THtCanvasGPClass::GetFonts(rtl::TStrings& List) const {
  // Names starting with @ are the variants for vertical text, which Windows lists beside the
  // normal ones.
  for (const gfx::TFontFamily& family : gfx::FontFamilies())
    if (family.Scalable && family.IsSfnt && !family.Name.starts_with(u'@')) List.Add(family.Name);
}

const THtFontClass* THtCanvasGPClass::FontClass() const {
  return &THtFontGP::StaticClass();
}
const THtImageClass* THtCanvasGPClass::ImageClass() const {
  return &THtImageGP::StaticClass();
}

void THtCanvasGPClass::RegisterCustomFont(const String& FontName, const String& FontFile) const {
  // The private fonts are shared between canvases, so they are changed under the lock.
  const std::lock_guard lock(gpcanvas::Lock());
  gpcanvas::PrivateFonts().AddFont(FontName, FontFile);
}

void THtCanvasGPClass::RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const {
  const std::lock_guard lock(gpcanvas::Lock());
  gpcanvas::PrivateFonts().AddFontData(FontName, FontStream);
}

const THtCanvasClass* THtCanvasGPClass::PrintCanvasClass() const {
  return &THtCanvasGPMeta::StaticClass();
}

THtCanvasFlags THtCanvasGPClass::GetFlags() const {
  return THtCanvasFlags{hcfNeedBuffer, hcfScaleCanvasDrawing};
}

bool THtCanvasGPClass::PointInPath(float x, float y, const THtPath& Path) const {
  return GPPathOf(Path).Contains(x, y);
}

THtFont* THtCanvasGPClass::GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                                   float ScaleFactor) const {
  return gpcanvas::FontCache(*this).GetFont(FontName, Size, Style, ScaleFactor);
}

THtFont* THtCanvasGPClass::GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                                           float ScaleFactor) const {
  return gpcanvas::FontCache(*this).GetInternedFont(FontName, Size, Style, ScaleFactor);
}

bool THtCanvasGPClass::HasFont(const String& FontName) const {
  // Looks only at a cache that already exists; without one the answer is false.
  THtFontCache* cache = gpcanvas::ExistingFontCache();
  return cache && cache->HasFont(FontName);
}

float THtCanvasGPClass::MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                                      int32_t ALength) const {
  const std::u16string_view range = HtTextRange(s, AFirstChar, ALength);
  // A fixed-pitch font needs no measuring when it can draw the whole range: 12 cells of width 7.2
  // give 86.4.
  if (Font.Fixed && Font.DrawsAll(range))
    return static_cast<float>(FixedPitchCells(range)) * Font.FixedCharWidth;
  const auto& font = dynamic_cast<const THtFontGP&>(Font);
  if (range.empty() || !font.Font()) return 0;
  // Runs are mostly whole strings without a no-break space: those are looked up without a copy.
  String copy;
  // The copy is made only for a part of the string or to replace no-break spaces, which are
  // measured as plain ones.
  const bool asGiven = range.size() == s.size() && range.find(u'\u00A0') == std::u16string_view::npos;
  if (!asGiven) {
    copy.assign(range);
    std::replace(copy.begin(), copy.end(), u'\u00A0', u' ');
  }
  const String& text = asGiven ? s : copy;
  // Measuring is passed as a closure, so it runs only if CachedWidth calls it.
  return font.CachedWidth(text, Scale,
                          [&] { return gpcanvas::MeasureContext().Measure(text, *font.Font(), Scale); });
}

// Construction

// The device object is drawn on: the class's constructor hands it over as const.
THtCanvasGP::THtCanvasGP(const rtl::TObject* ACanvas) : THtCanvas(ACanvas) {
  FScale = 1;
  auto* target = const_cast<rtl::TObject*>(ACanvas);
  // A bitmap gets its graphics object in BeginScene. With an object of neither type G stays null
  // and the shape methods draw nothing.
  if (auto* bitmap = dynamic_cast<gfx::TBitmap32*>(target)) {
    Canvas = bitmap;
  } else if (auto* graphics = dynamic_cast<gdip::TGraphics*>(target)) {
    G = graphics;
    fExternalG = true;
  }
}

THtCanvasGP::~THtCanvasGP() = default;

// Scene

void THtCanvasGP::BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX,
                             float OffsetY, float AScale) {
  THtCanvas::BeginScene(AViewPort, AClipRect, OffsetX, OffsetY, AScale);
  RootMatrix->Reset();
  if (fExternalG) {
    // The entry pushed here holds the state of the outer drawing; fSceneDepth is its index, which
    // EndScene needs to find it again.
    SaveState();
    fSceneDepth = StateStack.size() - 1;
  } else {
    // Saved states belong to the graphics object of the previous scene, so they go together with
    // it.
    StateStack.clear();
    fOwnG.reset();
    if (Canvas) fOwnG = std::make_unique<gdip::TGraphics>(*Canvas);
    G = fOwnG.get();
  }
  if (AScale != 1) RootMatrix->Scale(AScale, AScale);
  // The offsets are in unscaled units and the view port is not: Left 100, OffsetX 10 and scale 2
  // give 120.
  RootMatrix->Translate(static_cast<float>(AViewPort.Left) + OffsetX * AScale,
                        static_cast<float>(AViewPort.Top) + OffsetY * AScale);
  if (!RootMatrix->IsIdentity()) MatrixTransform(*RootMatrix, false);
  Prepare();
}

void THtCanvasGP::Prepare() {
  // Must match the flags set below, which contain no right-to-left flag; DrawString changes the
  // format only when the direction differs from this.
  LastRTL = false;
  // A clone, so that the changes made for this canvas do not reach the shared format.
  SF = gpcanvas::MeasureContext().Format().Clone();
  SF.SetFormatFlags({gdip::TStringFormatFlag::NoClip, gdip::TStringFormatFlag::NoWrap,
                     gdip::TStringFormatFlag::NoFitBlackBox});
  if (!G) return;
  G->SetSmoothingMode(gdip::TSmoothingMode::AntiAlias);
  G->SetTextRenderingHint(gdip::TTextRenderingHint::ClearTypeGridFit);
}

// A canvas constructed on this object takes the external branch: it draws into the same graphics
// and puts its state back when its scene ends.
const rtl::TObject* THtCanvasGP::NestedSceneTarget() const {
  return G;
}

void THtCanvasGP::EndScene() {
  // A scene cut short leaves its groups open: what they drew is dropped.
  if (!fGroups.empty()) {
    // The first group remembers the graphics that was current before any group was opened.
    G = fGroups.front().Outer;
    fGroups.clear();
  }
  // The test skips the restore when the scene's own entry is already gone from the stack.
  if (fExternalG && fSceneDepth < StateStack.size()) {
    // Copied, because the resize below removes the entry. States saved in the scene and not
    // restored are dropped along with it.
    const TSavedState outer = StateStack[fSceneDepth];
    StateStack.resize(fSceneDepth);
    G->Restore(outer.Token);
    FScale = outer.Scale;
  }
  THtCanvas::EndScene();
}

// State

void THtCanvasGP::SaveState() {
  THtCanvas::SaveState();
  // Without G the token is 0, which RestoreState does not use. The entry is pushed all the same,
  // so the calls stay paired.
  StateStack.push_back({G ? G->Save() : 0, FScale});
}

void THtCanvasGP::RestoreState() {
  if (StateStack.empty()) throw rtl::Exception("Restore from empty GDI+ state stack");
  const TSavedState saved = StateStack.back();
  StateStack.pop_back();
  if (G) G->Restore(saved.Token);
  FScale = saved.Scale;
  THtCanvas::RestoreState();
}

void THtCanvasGP::IntersectClip(const rtl::TRectF& R) {
  if (G) G->IntersectClip(R);
}

void THtCanvasGP::IntersectClip(const THtPath& ClipPath) {
  // The path is turned into a region, so the clip is narrowed to its inside.
  if (G) G->IntersectClip(gdip::TRegion(GPPathOf(ClipPath).GPPath()));
}

void THtCanvasGP::SetClip(const rtl::TRectF& R) {
  if (G) G->SetClip(R);
}

void THtCanvasGP::SetSmoothingMode(bool Smooth) {
  if (G) G->SetSmoothingMode(Smooth ? gdip::TSmoothingMode::AntiAlias : gdip::TSmoothingMode::None);
}

// With ModeOver false new pixels replace the old ones, alpha included, instead of being blended
// over them.
void THtCanvasGP::SetCompositingMode(bool ModeOver) {
  if (G)
    G->SetCompositingMode(ModeOver ? gdip::TCompositingMode::SourceOver : gdip::TCompositingMode::SourceCopy);
}

// Shapes

void THtCanvasGP::DrawPath(const THtPen& Pen, const THtPath& Path) {
  const THtPenGP& pen = GPPenOf(Pen);
  if (G && pen.Visible()) G->DrawPath(pen.GPPen(), GPPathOf(Path).GPPath());
}

// For brushes that are not radial. The GDI+ brush is made for this one call and freed after it.
void THtCanvasGP::FillShape(const THtBrush& Brush, const gdip::TGraphicsPath& Shape) {
  G->FillPath(*GPBrushOf(Brush).GPBrush(), Shape);
}

void THtCanvasGP::FillPath(const THtBrush& Brush, const THtPath& Path) {
  if (!G) return;
  const gdip::TGraphicsPath& shape = GPPathOf(Path).GPPath();
  if (Brush.Kind != hbRadial) {
    FillShape(Brush, shape);
    return;
  }
  // FillRadial reads the first and the last colour, so it needs at least one.
  if (Brush.GradientColors.empty()) return;
  const float r = Brush.Radius;
  rtl::TPointF centre{Brush.FX, Brush.FY};
  std::unique_ptr<gdip::TMatrix> matrix;
  // The matrix shapes the ellipse inside FillRadial, but the centre point is passed as a finished
  // coordinate, so it has to be transformed here.
  if (Brush.Matrix) {
    matrix = std::make_unique<gdip::TMatrix>(GPMatrixOf(*Brush.Matrix));
    centre = Brush.Matrix->TransformPoint(centre);
  }
  // The box encloses the full circle: CX 50 and radius 20 start it at 30 with a width of 40.
  FillRadial(GPBrushOf(Brush), shape, MakeRectF(Brush.CX - r, Brush.CY - r, 2 * r, 2 * r), matrix.get(),
             &centre);
}

// Needs G and at least one gradient colour. The area beyond the ellipse and the gradient are
// painted in two steps; a null EllipseMatrix leaves the ellipse upright, and a null Centre leaves
// the brush's own centre point.
void THtCanvasGP::FillRadial(const THtBrushGP& Brush, const gdip::TGraphicsPath& Shape,
                             const rtl::TRectF& Bounds, const gdip::TMatrix* EllipseMatrix,
                             const rtl::TPointF* Centre) {
  gdip::TGraphicsPath ellipse;
  ellipse.AddEllipse(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
  if (EllipseMatrix) ellipse.Transform(*EllipseMatrix);
  // Outside the ellipse the last colour, painted once: the shape's box less the ellipse, inside the shape.
  const rtl::TRectF box = Shape.GetBounds();
  // With the alternate mode an area covered by both box and ellipse counts as outside, which
  // leaves the box less the ellipse. Where the ellipse sticks out of the box it would be filled,
  // but the clip to the shape cuts that off.
  gdip::TGraphicsPath outside(gdip::TFillMode::Alternate);
  outside.AddRectangle(box);
  outside.AddPath(ellipse, false);
  // Saved so that the clip to the shape ends with this step.
  const gdip::TGraphicsState state = G->Save();
  G->IntersectClip(gdip::TRegion(Shape));
  G->FillPath(gdip::TSolidBrush(Brush.GradientColors.back()), outside);
  G->Restore(state);

  gdip::TPathGradientBrush gradient(Bounds, EllipseMatrix);
  if (Centre) gradient.SetCenterPoint(*Centre);
  gradient.SetCenterColor(Brush.GradientColors.front());
  SetRadialStops(gradient, Brush);
  G->FillPath(gradient, Shape);
}

void THtCanvasGP::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  // Empty and negative sizes draw nothing.
  if (!G || w <= 0 || h <= 0) return;
  if (Brush.Kind != hbRadial) {
    G->FillRectangle(*GPBrushOf(Brush).GPBrush(), x, y, w, h);
    return;
  }
  if (Brush.GradientColors.empty()) return;
  gdip::TGraphicsPath shape;
  shape.AddRectangle(MakeRectF(x, y, w, h));
  // The circle is placed relative to the brush's offset: OffsetX 100, CX 50 and radius 20 give a
  // left edge of 130 and a width of 40.
  const float r = Brush.Radius;
  FillRadial(GPBrushOf(Brush), shape,
             MakeRectF(Brush.OffsetX + Brush.CX - r, Brush.OffsetY + Brush.CY - r, 2 * r, 2 * r), nullptr,
             nullptr);
}

void THtCanvasGP::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  if (!G) return;
  if (Brush.Kind != hbRadial) {
    G->FillEllipse(*GPBrushOf(Brush).GPBrush(), x, y, w, h);
    return;
  }
  // The radial fill works on a path, so the ellipse is built as one and handed to FillPath.
  const std::unique_ptr<THtPath> path = NewShapePath();
  path->MoveTo(x, y);
  path->AddArc(x, y, w, h, 0, 360, 1);
  path->CloseFigure();
  FillPath(Brush, *path);
}

void THtCanvasGP::DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) {
  const THtPenGP& pen = GPPenOf(Pen);
  if (G && pen.Visible()) G->DrawLine(pen.GPPen(), x1, y1, x2, y2);
}

void THtCanvasGP::DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
                          float SweepAngle) {
  const THtPenGP& pen = GPPenOf(Pen);
  if (G && pen.Visible()) G->DrawArc(pen.GPPen(), x, y, w, h, StartAngle, SweepAngle);
}

void THtCanvasGP::DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) {
  const THtPenGP& pen = GPPenOf(Pen);
  if (G && pen.Visible()) G->DrawEllipse(pen.GPPen(), x, y, w, h);
}

void THtCanvasGP::DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) {
  // Dashing a huge box costs far more than it shows on a screen.
  StrokeRectangle(Pen, x, y, w, h, false);
}

// Draws the border inside the given box. KeepDashes decides whether a box with a side over 1000
// keeps its dash style or is drawn solid.
void THtCanvasGP::StrokeRectangle(const THtPen& Pen, float x, float y, float w, float h, bool KeepDashes) {
  const THtPenGP& source = GPPenOf(Pen);
  if (!G || !source.Visible()) return;
  // A copy, because the alignment and perhaps the dash style are changed for this call.
  gdip::TPen pen = source.GPPen();
  pen.SetAlignment(gdip::TPenAlignment::Center);
  if (!KeepDashes && (w > 1000 || h > 1000)) pen.SetDashStyle(gdip::TDashStyle::Solid);
  const float W = pen.Width();
  // The stroke is centred on its line, so the line moves in by half the width. With x 10, w 100
  // and a pen of 4 it runs from 12 to 108, and the stroke covers 10 to 110.
  G->DrawRectangle(pen, x + W / 2, y + W / 2, w - W, h - W);
}

// Images

void THtCanvasGP::DrawImage(const THtImage& Image, const rtl::TRectF& R, float Opacity) {
  // Recorded images have no pixels of their own to draw here, so the base class handles them.
  if (Image.IsMeta()) {
    THtCanvas::DrawImage(Image, R, Opacity);
    return;
  }
  const auto* image = dynamic_cast<const THtImageGP*>(&Image);
  if (!G || !image || !image->Image()) return;
  rtl::TRectF dest = R;
  const bool scaled = FScale != 1;
  // On a scaled canvas the image reaches one unit further right and down: 0 to 50 becomes 0 to 51.
  if (scaled) {
    dest.Right += 1;
    dest.Bottom += 1;
    G->SetInterpolationMode(gdip::TInterpolationMode::HighQuality);
  }
  const gdip::TImage& pixels = *image->Image();
  // Attributes are needed only for an opacity other than 1 or a colour matrix; otherwise the image
  // is drawn directly.
  if (Opacity != 1 || HasImageMatrix()) {
    gdip::TImageAttributes attributes;
    attributes.SetColorMatrix(DrawColorMatrix(HasImageMatrix() ? &fImageMatrix : nullptr, Opacity));
    const rtl::TRectF source{0, 0, static_cast<float>(pixels.Width()), static_cast<float>(pixels.Height())};
    G->DrawImage(pixels, dest, source, &attributes);
  } else {
    G->DrawImage(pixels, dest);
  }
  // Put back so that the high quality mode does not carry over to later drawing.
  if (scaled) G->SetInterpolationMode(gdip::TInterpolationMode::Default);
}

// Draws one tile into a bitmap of whole pixels, then fills the box with a texture brush that is
// scaled to the exact tile size and shifted to the origin. Without repetition on an axis the
// filled area ends with the first tile.
void THtCanvasGP::DoFillImage(const THtImage& Image, float TileWidth, float TileHeight, const rtl::TRectF& R,
                              const rtl::TPointF& Origin, bool RepeatX, bool RepeatY, float Opacity, float) {
  const auto* image = dynamic_cast<const THtImageGP*>(&Image);
  // Written as a negated comparison so that NaN is refused too; infinity needs the separate tests.
  if (!G || !image || !image->Image() || !(TileWidth > 0) || !(TileHeight > 0) || !std::isfinite(TileWidth) ||
      !std::isfinite(TileHeight) || !std::isfinite(Origin.X) || !std::isfinite(Origin.Y))
    return;
  // The first tile starts at or before the box edge: R.Left 10, Origin.X 30 and a tile of 100 give
  // -20, so without RepeatX the fill ends at 80 at the latest.
  const float left = R.Left - TilingPhase(Origin.X, TileWidth);
  const float top = R.Top - TilingPhase(Origin.Y, TileHeight);
  const float right = RepeatX ? R.Right : std::min(R.Right, left + TileWidth);
  const float bottom = RepeatY ? R.Bottom : std::min(R.Bottom, top + TileHeight);
  // Nothing is left to fill when a single tile ends before the box begins.
  if (right <= R.Left || bottom <= R.Top) return;
  // The tile is drawn at its size first, as a single image would be: scaling a repeating texture
  // would blend each edge with the opposite one.
  const int32_t tileColumns = std::max(1, rtl::SaturatedRound(TileWidth));
  // A tile of 0.3 would round to 0 rows, so at least one is kept.
  const int32_t tileRows = std::max(1, rtl::SaturatedRound(TileHeight));
  // Widened before multiplying: 50000 x 50000 pixels take 10,000,000,000 bytes, more than 32 bits
  // can hold.
  const int64_t tileBytes = int64_t{tileColumns} * tileRows * 4;
  if (tileBytes > kMaxTileBytes) return;
  gfx::TBitmap32 tilePixels(tileColumns, tileRows);
  {
    // Lives in its own block, so the graphics object is gone before the pixels become a texture.
    gdip::TGraphics tileGraphics(tilePixels);
    const gdip::TImage& pixels = *image->Image();
    const rtl::TRectF dest{0, 0, static_cast<float>(tileColumns), static_cast<float>(tileRows)};
    const rtl::TRectF source{0, 0, static_cast<float>(pixels.Width()), static_cast<float>(pixels.Height())};
    gdip::TImageAttributes attributes;
    attributes.SetColorMatrix(DrawColorMatrix(nullptr, Opacity));
    tileGraphics.DrawImage(pixels, dest, source, Opacity == 1 ? nullptr : &attributes);
  }
  const gdip::TBitmap tile(tilePixels);
  gdip::TTextureBrush brush(tile, gdip::TWrapMode::Tile);
  // Corrects the rounding of the tile: 10.4 drawn in 10 columns is stretched by 1.04. Append puts
  // the shift after the scaling, so left and top are not scaled themselves.
  brush.ScaleTransform(TileWidth / static_cast<float>(tileColumns), TileHeight / static_cast<float>(tileRows),
                       gdip::TMatrixOrder::Append);
  brush.TranslateTransform(left, top, gdip::TMatrixOrder::Append);
  // The fill begins at the box edge, not at left; the brush already carries the offset.
  G->FillRectangle(brush, R.Left, R.Top, right - R.Left, bottom - R.Top);
}

// Text

void THtCanvasGP::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                             int32_t ALength, bool RTL, bool Ellipsis) {
  const auto& font = dynamic_cast<const THtFontGP&>(Font);
  // A font without a brush draws nothing, its underline included.
  if (!G || !font.Font() || !Font.Brush) return;
  if (RTL != LastRTL) {
    gdip::TStringFormatFlags flags = SF.FormatFlags();
    if (RTL) {
      flags.Include(gdip::TStringFormatFlag::DirectionRightToLeft);
    } else {
      flags.Exclude(gdip::TStringFormatFlag::DirectionRightToLeft);
    }
    SF.SetFormatFlags(flags);
    LastRTL = RTL;
  }
  // A length of 0 is passed on as -1, the same as a negative one.
  const std::u16string_view text = HtTextRange(s, AFirstChar, ALength <= 0 ? -1 : ALength);
  if (text.empty()) return;
  // SF serves the following strings as well, so the trimming is taken back at the end.
  if (Ellipsis) SF.SetTrimming(gdip::TStringTrimming::EllipsisCharacter);
  // The baseline lands on a whole pixel; the pen starts at the block's fractional left, where the
  // widths measured before it put it.
  const float x = R.Left;
  // Top 10.3 with ascent 12.4 puts the baseline at 22.7; it is rounded to 23, and y becomes 10.6.
  const float y = static_cast<float>(rtl::SaturatedRound(R.Top + Font.Ascent)) - Font.Ascent;
  // The layout box is 1 wider than the block, and 3 more with an ellipsis.
  const float width = R.Right - R.Left + 1 + (Ellipsis ? 3 : 0);
  const std::unique_ptr<gdip::TBrush> brush = GPBrushOf(*Font.Brush).GPBrush();
  G->DrawString(text, *font.Font(), MakeRectF(x, y, width, R.Bottom - R.Top), SF, *brush);
  if (Font.Style.Contains(hfsUnderline)) {
    const float thickness = std::ceil(Font.Height / 18);
    // Pixel edges lie on whole coordinates here: the line starts on the row above the rounded
    // position, so it fills whole rows instead of blurring across two.
    const float top = static_cast<float>(rtl::SaturatedRound(
                          y + Font.Ascent + Font.Descent / 2 -
                          static_cast<float>(rtl::SaturatedTrunc(Font.Height / 18)) / 2)) -
                      1;
    // The underline spans the block's own width, without the extra width given to the text.
    G->FillRectangle(*GPBrushOf(font.DecorationBrush()).GPBrush(), R.Left, top, R.Right - R.Left, thickness);
  }
  if (Ellipsis) SF.SetTrimming(gdip::TStringTrimming::None);
}

// Transforms

void THtCanvasGP::ScaleTransform(float XScale, float YScale) {
  THtCanvas::ScaleTransform(XScale, YScale);
  // Only the horizontal factor is tracked. DrawImage compares it with 1, and SaveState and
  // RestoreState keep it in step with G.
  FScale *= XScale;
}

void THtCanvasGP::MatrixTransform(const THtMatrix& M, bool Add) {
  if (G) {
    if (Add) {
      // Prepend applies M to the coordinates before the transform already set, so nested
      // transforms work inside the outer ones.
      G->MultiplyTransform(GPMatrixOf(M), gdip::TMatrixOrder::Prepend);
    } else {
      G->SetTransform(GPMatrixOf(M));
    }
  }
  // The base class is told even when there is no G.
  THtCanvas::MatrixTransform(M, Add);
}

void THtCanvasGP::CopyRect(const rtl::TRectF& RSource, const rtl::TRectF& RDest) {
  // Copies pixels within the target, so a target that has none is left alone.
  if (!G || !G->HasPixels()) return;
  const gdip::TMatrix& transform = G->GetTransform();
  // The pixel copy bypasses G's transform, so the corners are mapped by hand: at scale 2, 5 to 10
  // becomes 10 to 20. A mirroring transform swaps the corners, which the minimum and maximum put
  // right.
  const auto device = [&transform](const rtl::TRectF& R) {
    const rtl::TPointF a = transform.TransformPoint({R.Left, R.Top});
    const rtl::TPointF b = transform.TransformPoint({R.Right, R.Bottom});
    return gpcanvas::RoundedRect(
        {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)});
  };
  gfx::TBitmap32& pixels = G->Target();
  gfx::CopyRect(pixels, device(RDest), pixels, device(RSource));
}

void THtCanvasGP::SetImageColorMatrix(const THtColorMatrix& CM) {
  THtCanvas::SetImageColorMatrix(CM);
  // This copy is the matrix that DrawImage combines with the opacity.
  fImageMatrix = CM;
}

// Nothing is printed from this canvas, and the result says so.
bool THtCanvasGP::Print(rtl::TObject*, const String&) {
  return false;
}

void THtCanvasGP::DrawLink(const rtl::TRectF& R, const String& Href, bool IsAnchor) {
  // Links exist only on a target without pixels, such as a written document; on a bitmap there is
  // nothing to click.
  if (!G || G->HasPixels()) return;
  // For an anchor Href is the name of a place that links can lead to. Otherwise it is a link's
  // target, dropped unless IsExportedLink accepts it.
  if (IsAnchor)
    G->AddDestination(R, Href);
  else if (IsExportedLink(Href))
    G->AddLink(R, Href);
}

}  // namespace vexo
