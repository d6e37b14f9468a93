// The Direct2D-shaped layer's classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo::d2d {

// Lets a header name these classes without pulling in their definitions, which also allows headers
// that refer to each other. Each name stays an incomplete type until its defining header is
// included, so creating an object, deriving from it or calling a member needs that header first.
// Repeating a declaration is harmless.
class TBitmap;
class TBitmap1;
class TBitmapDecoder;
class TBitmapFrameDecode;
class TBitmapRenderTarget;
class TBitmapSource;
class TBrush;
class TCommandList;
class TD2D1Device;
class TD3DDevice;
class TD3DDeviceContext;
class TDCRenderTarget;
class TDeviceContext;
class TDWriteFactory;
class TDXGIAdapter;
class TDXGIDevice;
class TDXGIFactory;
class TDXGISurface;
class TFactory;
class TFactory1;
class TFormatConverter;
class TFont;
class TFontCollection;
class TFontFamily;
class TGeometry;
class TGeometrySink;
class TGradientStopCollection;
class TImage;
class TImagingFactory;
class TLayer;
class TLinearGradientBrush;
class TMetadataQueryReader;
class TPathGeometry;
class TRadialGradientBrush;
class TRenderTarget;
class TRoundedRectangleGeometry;
class TSolidColorBrush;
class TStrokeStyle;
class TSwapChain;
class TTextFormat;
class TTextLayout;
class TTypography;
class TWICBitmap;

}  // namespace vexo::d2d
