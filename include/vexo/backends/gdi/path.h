// THtPathGDI: a path recorded twice, as a GDI path in whole device units (drawing, clipping, hit
// tests) and as a floating-point facade path (anti-aliased drawing, text form).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/region.h"
#include "vexo/gdiplus/graphics_path.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/path.h"
#include "vexo/view/export.h"

namespace vexo {

// The GDI record is a path bracket kept open on a memory context of the path's own, in the
// compatible mode (rectangles without their right and bottom edge, which a clip path adds back).
// Reads see everything added so far and leave the bracket open, so a path can grow after it was
// read. A path marked as one rectangle (or rounded rectangle) replays as that shape alone.
class VEXO_VIEW_API THtPathGDI : public THtPath {
  VEXO_CLASS_META(THtPathGDI, THtPathClass)

 public:
  using THtPath::AddRectangle;
  using THtPath::AddRoundRect;

  explicit THtPathGDI(bool AForClip);
  ~THtPathGDI() override;

  void SetFillModeWinding(bool Value) override;
  // Starts both records anew after EndPath; rtl::Exception "Duplicate call to BeginPath" while the
  // caller's bracket is open.
  void BeginPath() override;
  // Reads the GDI record. What is added afterwards still counts and opens the bracket again.
  void EndPath() override;
  void Clear() override;
  // Same clip flag, facade path, marks and points; no curve mark, so the clone draws through GDI.
  THtPath* Clone() const override;
  void CloseFigure() override;
  void AddLine(float x1, float y1, float x2, float y2) override;
  // Width is not used.
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle, float Width) override;
  void AddRectangle(float x, float y, float w, float h) override;
  void AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY) override;
  void AddBeziers(const TPointFArray& Points) override;
  // Another THtPathGDI's figures, connected; other paths add nothing.
  void AddPath(const THtPath& APath) override;
  // The box of the recorded integer points, all zero without points; M is not used.
  void GetBounds(rtl::TRectF& R, const THtMatrix* M) const override;
  // Maps what is recorded so far in both records; later additions are not mapped.
  void Transform(const THtMatrix& M) override;
  // Only remembers the point: the next LineTo starts a figure there.
  void MoveTo(float cx, float cy) override;
  void LineTo(float x, float y) override;
  bool Empty() const override { return PointCount() == 0; }
  // SVG path data of the facade path: "M", "L", "C" with its three points, "Z" after a closed
  // figure; numbers "0.###" with a point.
  String AsString() const override;

  // Draws the remembered rectangle, else the remembered rounded rectangle, else every point, in
  // DC's own mode; inside a new bracket of DC when OpenBracket. Nothing without points.
  // rtl::EOSError when a GDI call fails.
  void ReplayInto(gdi::TDC& DC, bool OpenBracket) const;
  // The area of the recorded points by the fill mode, made once and kept until the path changes.
  const gdi::TRegion& HitRegion() const;

  const std::vector<rtl::TPoint>& Points() const;
  const std::vector<uint8_t>& PointTypes() const;
  int32_t PointCount() const { return static_cast<int32_t>(Points().size()); }
  bool IsRect() const { return fIsRect; }
  bool IsRoundRect() const { return fIsRoundRect; }
  bool HasCurves() const { return fHasCurves; }
  const gdip::TGraphicsPath& GPPath() const { return fGPath; }

 private:
  // Every addition passes here: the read points and the hit region are out of date, and a bracket
  // closed by a read is open again on its points.
  gdi::TDC& Changing();
  // The same for a change that records the whole bracket anew.
  gdi::TDC& Restarting();
  void ClearMarks();
  // The GDI record read into fRecord; the bracket stays closed until the next change.
  void ReadRecord() const;
  // The rectangle or rounded rectangle mark, when neither is set.
  void Mark(bool RoundRect, const rtl::TRect& R, int32_t RadiusX, int32_t RadiusY);

  std::unique_ptr<gdi::TDC> fTempDC;
  gdip::TGraphicsPath fGPath;
  mutable gdi::TPathData fRecord;
  mutable bool fRecordRead = true;
  mutable bool fBracketClosed = false;
  mutable std::optional<gdi::TRegion> fRegion;
  bool fEnded = false;
  // Nothing added since the path began.
  bool first = true;
  // The point of a MoveTo that no line has started from yet.
  rtl::TPointF fMovedTo;
  bool fMoved = false;
  int32_t fCD;
  rtl::TRect fRect;
  int32_t fRadiusX = 0;
  int32_t fRadiusY = 0;
  bool fIsRoundRect = false;
  bool fIsRect = false;
  bool fHasCurves = false;
};

}  // namespace vexo
