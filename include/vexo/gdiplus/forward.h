// The drawing layer's classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo::gdip {

class TBitmap;
class TBrush;
class TFont;
class TFontFamily;
class TGraphics;
class TPdfDocument;
class TGraphicsPath;
class TImage;
class TImageAttributes;
class TLinearGradientBrush;
class TMatrix;
class TPathGradientBrush;
class TPen;
class TPrivateFontCollection;
class TRegion;
class TSolidBrush;
class TStringFormat;
class TTextureBrush;

}  // namespace vexo::gdip
