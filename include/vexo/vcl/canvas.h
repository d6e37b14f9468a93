// TCanvas: drawing with a pen, a brush and a font through a device context: a window's paint
// buffer, its client buffer outside painting, or a bitmap. Without one, drawing raises.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gdi/text.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/graphics.h"

namespace vexo::vcl {

// TextRect's format: DT_LEFT, DT_CENTER and DT_RIGHT place each line across the rectangle; with
// DT_SINGLELINE DT_TOP, DT_VCENTER and DT_BOTTOM place the line down it. DT_WORDBREAK breaks lines
// at spaces to the rectangle's width, and a line break always breaks but with DT_SINGLELINE.
// DT_CALCRECT draws nothing and sets the rectangle's right and bottom to what the text covers.
// DT_NOCLIP lets text leave the rectangle; DT_NOPREFIX draws "&" as it stands, else "&&" draws
// one "&" and a lone "&" is left out and underlines the character after it (on a single line);
// DT_END_ELLIPSIS ends a line too wide with "...".
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

class VEXO_VCL_API TPen {
 public:
  TColor Color() const { return fColor; }
  void SetColor(TColor Value) { fColor = Value; }
  int32_t Width() const { return fWidth; }
  void SetWidth(int32_t Value) { fWidth = Value; }
  TPenStyle Style() const { return fStyle; }
  void SetStyle(TPenStyle Value) { fStyle = Value; }

 private:
  TColor fColor = clBlack;
  int32_t fWidth = 1;
  TPenStyle fStyle = psSolid;
};

class VEXO_VCL_API TBrush {
 public:
  TColor Color() const { return fColor; }
  // A colour makes a clear brush solid.
  void SetColor(TColor Value);
  TBrushStyle Style() const { return fStyle; }
  void SetStyle(TBrushStyle Value) { fStyle = Value; }

 private:
  TColor fColor = clWhite;
  TBrushStyle fStyle = bsSolid;
};

class VEXO_VCL_API TCanvas : public rtl::TObject {
  VEXO_CLASS(TCanvas)

 public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device context drawn through; null while the canvas has none.
  gdi::TDC* Handle() const { return fDC; }
  // Draws through DC, which the caller keeps (null: none).
  void SetHandle(gdi::TDC* DC);
  // Draws on Bitmap through a context of the canvas's own, clipped to Clip when given.
  void BindBitmap(gfx::TBitmap32& Bitmap, const rtl::TRect* Clip = nullptr);
  bool HandleAllocated() const { return fDC != nullptr; }
  // The bitmap drawn on; null without one.
  gfx::TBitmap32* Target() const;
  // The box of what may be drawn, in the canvas's coordinates; empty without a context.
  rtl::TRect ClipRect() const;

  TPen& Pen() { return fPen; }
  TBrush& Brush() { return fBrush; }
  TFont& Font() { return fFont; }
  rtl::TPoint PenPos() const;

  // With the brush: R's columns and rows up to its right and bottom edges, left out.
  void FillRect(const rtl::TRect& R);
  // A one-pixel frame just inside R, in the brush's colour.
  void FrameRect(const rtl::TRect& R);
  // Filled with the brush and outlined with the pen, right and bottom edges left out.
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const rtl::TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void MoveTo(int32_t X, int32_t Y);
  // With the pen, the end point left out.
  void LineTo(int32_t X, int32_t Y);
  // Copies Source of Canvas into Dest of this canvas, stretched when the sizes differ.
  void CopyRect(const rtl::TRect& Dest, TCanvas& Canvas, const rtl::TRect& Source);
  // The graphic at its own size with its top-left corner at (X, Y); an empty one draws nothing.
  void Draw(int32_t X, int32_t Y, const TGraphic& Graphic);
  // The graphic stretched into R.
  void StretchDraw(const rtl::TRect& R, const TGraphic& Graphic);
  // A dotted frame just inside R, every other pixel inverted: drawn twice, it is gone.
  void DrawFocusRect(const rtl::TRect& R);

  // Text in the font's face, size, style and colour, its cell's top-left corner at (X, Y), over
  // the brush unless the brush is clear; the pen moves to the end of the text.
  void TextOut(int32_t X, int32_t Y, const String& Text);
  // The advance and the cell height of Text in the font; zero without a context.
  gdi::TSize TextExtent(const String& Text);
  int32_t TextWidth(const String& Text) { return TextExtent(Text).cx; }
  int32_t TextHeight(const String& Text) { return TextExtent(Text).cy; }
  // Text laid out in R by Format (DT_ flags above), over the brush unless it is clear; answers the
  // height of the text. With DT_CALCRECT R takes the text's size and nothing is drawn.
  int32_t TextRect(rtl::TRect& R, const String& Text, uint32_t Format);

 private:
  gdi::TDC& DC();
  void SelectPen();
  void SelectBrush();
  // The font, text colour and background mode of the canvas's font and brush.
  void SelectFont();
  // Underlines the character a lone "&" of Text marks, Text drawn from Left with prefixes, at Y.
  void UnderlinePrefix(const String& Text, int32_t Left, int32_t Y);

  gdi::TDC* fDC = nullptr;
  std::unique_ptr<gdi::TDC> fOwnDC;
  TPen fPen;
  TBrush fBrush;
  TFont fFont;
  // The context's font as last made from fFont, remade when fFont differs from what it asked.
  std::shared_ptr<const gdi::TFont> fGdiFont;
};

// Where the character a lone "&" marks stands in Text as drawn with prefixes ("&&" being one "&");
// -1 when none is marked.
VEXO_VCL_API int32_t PrefixIndex(std::u16string_view Text);

// A one-pixel edge just inside R: TopColor along the top and left, BottomColor along the bottom and
// right, drawn with the canvas's brush.
VEXO_VCL_API void Frame3D(TCanvas& Canvas, const rtl::TRect& R, TColor TopColor, TColor BottomColor);

}  // namespace vexo::vcl
