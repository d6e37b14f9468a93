// TSurface: the drawing surface of one document, binding it to a back-end canvas.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/base_surface.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/page.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/export.h"

namespace vexo {

class TSurface;
// The virtual constructor Create(ACanvasClass).
using TSurfaceClass = THtClassOf<TSurface, const THtCanvasClass*>;

class VEXO_VIEW_API TSurface : public TBaseSurface {
  VEXO_CLASS_META(TSurface, TSurfaceClass)

 public:
  // ScreenScale and ScaleFactor start at 1.
  explicit TSurface(const THtCanvasClass* ACanvasClass);
  ~TSurface() override;
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  virtual void AfterConstruction() {}

  void SetScale(float Value) override;
  using TBaseSurface::InView;
  // Unpaged, R is moved by G's root offset first (by nothing while no target is bound).
  bool InView(const rtl::TRectF& R) const override;
  // Hands the resolved file name to the canvas class.
  void RegisterCustomFont(const String& FontName, const String& FontUrl) override;
  // Frees the cached pen and brush; the document calls it after every paint.
  void ClearCache() override;

  const rtl::TObject* Canvas() const { return fCanvas; }
  // Binds a target: G is made on it by the canvas class (and starts paging when the surface is
  // paged). The same non-null target again keeps G; null frees it.
  void SetCanvas(const rtl::TObject* Value);
  const THtCanvasClass* CanvasClass() const { return FCanvasClass; }
  // Frees the pen, the brush and G: the next SetCanvas makes G of the new class.
  void SetCanvasClass(const THtCanvasClass* Value);

  // x x ScaleFactor, rounded halves to even and saturating.
  int32_t Scale(float x) const;
  // The cached pen or brush recoloured (the pen solid, width 1). Use it at once: the next call
  // recolours it and ClearCache frees it.
  THtPen& GetPen(uint32_t Color);
  THtBrush& GetBrush(uint32_t Color);
  // Through the canvas class, so layout measures before anything is painted.
  float TextWidth(const String& s, const THtFont& Font, int32_t ALength) const;
  // Draws the whole text; blank text only when underlined or struck out.
  void DrawText(const String& Text, const rtl::TRectF& R, THtFont& Font, bool RTL, bool Ellipsis);

  // Paging stays on from here for the surface's life.
  void BeginPaging(float PageWidthMM, float PageHeightMM);
  void NewPage(TCSSOrientation Orientation);

  const rtl::TObject* fCanvas = nullptr;  // not owned
  const THtCanvasClass* FCanvasClass = nullptr;
  std::unique_ptr<THtPen> fPen;
  std::unique_ptr<THtBrush> fBrush;
  // The back-end canvas bound to fCanvas; null while no target is bound.
  std::unique_ptr<THtCanvas> G;
  // Device pixels per canvas pixel.
  float ScreenScale = 1;

 private:
  const THtPenClass& PenClass() const;
  const THtBrushClass& BrushClass() const;
};

}  // namespace vexo
