// The Direct2D-shaped layer's classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo::d2d {

class TBitmap;
class TBitmap1;
class TBitmapRenderTarget;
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
class TGeometry;
class TGeometrySink;
class TGradientStopCollection;
class TImage;
class TLayer;
class TLinearGradientBrush;
class TPathGeometry;
class TRadialGradientBrush;
class TRenderTarget;
class TRoundedRectangleGeometry;
class TSolidColorBrush;
class TStrokeStyle;
class TSwapChain;

}  // namespace vexo::d2d
