// Pens: colour, width, style, join and a dash pattern kept relative to the width.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

enum THtLineJoin : uint8_t { ljMiter, ljBevel, ljRound };
enum THtPenStyle : uint8_t { hpsSolid, hpsDash, hpsDot, hpsDashDot, hpsDashDotDot, hpsClear };
enum THtLineDrawMode : uint8_t { ldmCopy, ldmXOR };

// The virtual constructor Create(AColor, AWidth).
using THtPenClass = THtClassOf<THtPen, uint32_t, float>;

class VEXO_CORE_API THtPen : public rtl::TObject {
  VEXO_CLASS_META(THtPen, THtPenClass)

 public:
  THtPen(uint32_t AColor, float AWidth) : fColor(AColor), fWidth(AWidth) {}
  THtPen(const THtPen&) = delete;
  THtPen& operator=(const THtPen&) = delete;

  virtual void AfterConstruction() {}

  virtual uint32_t GetColor() const { return fColor; }
  virtual float GetWidth() const { return fWidth; }
  virtual void SetColor(uint32_t Value) { fColor = Value; }
  virtual void SetWidth(float Value) { fWidth = Value; }
  virtual bool GetAlignInset() const { return false; }
  virtual void SetAlignInset(bool /*Value*/) {}
  virtual THtPenStyle GetPenStyle() const { return fPenStyle; }
  virtual void SetPenStyle(THtPenStyle Value) { fPenStyle = Value; }
  virtual THtLineJoin GetLineJoin() const { return fLineJoin; }
  virtual void SetLineJoin(THtLineJoin Value) { fLineJoin = Value; }
  virtual float GetDashOffset() const { return fDashOffset; }
  virtual void SetDashOffset(float Value) { fDashOffset = Value; }
  // Stores each length divided by the current width (as given when the width is 0).
  virtual void SetDashes(const std::vector<float>& ADashes);
  // A pen of the same class with the same settings and the dash pattern as stored.
  virtual THtPen* Clone() const;

  uint32_t Color() const { return GetColor(); }
  float Width() const { return GetWidth(); }
  THtPenStyle Style() const { return GetPenStyle(); }
  THtLineJoin LineJoin() const { return GetLineJoin(); }
  float DashOffset() const { return GetDashOffset(); }

  THtLineDrawMode fMode = ldmCopy;
  // Dash and gap lengths in units of the pen width.
  std::vector<float> Dashes;

 protected:
  THtLineJoin fLineJoin = ljMiter;
  uint32_t fColor;
  float fWidth;
  THtPenStyle fPenStyle = hpsSolid;
  float fDashOffset = 0;
};

}  // namespace vexo
