// The plain records the layer's calls take and give, laid out as the drawing interface has them.
#pragma once

#include <cstdint>

#include "vexo/win/window.h"

namespace vexo::d2d {

// Carries settings and coordinates between callers and the drawing layer as plain values, with
// small records nested in larger ones, down to the swap chain description. Fields start from their
// own default or from that of their record type, so an empty brace initialiser leaves nothing
// indeterminate. Field order matters beyond layout: the builders in helpers.h fill several of
// these records by position, so swapping two fields of the same type would still compile and
// silently exchange their values. Nothing is validated here; ranges are left to the code that
// takes a record.
enum class DXGI_FORMAT : uint32_t { UNKNOWN = 0, B8G8R8A8_UNORM = 87 };
// Ignore: the pixels are opaque (alpha read as 1, written as 1).
enum class D2D1_ALPHA_MODE : uint32_t { UNKNOWN, PREMULTIPLIED, STRAIGHT, IGNORE };

struct D2D1_PIXEL_FORMAT {
  DXGI_FORMAT format = DXGI_FORMAT::UNKNOWN;
  D2D1_ALPHA_MODE alphaMode = D2D1_ALPHA_MODE::UNKNOWN;
  friend bool operator==(const D2D1_PIXEL_FORMAT&, const D2D1_PIXEL_FORMAT&) = default;
};

struct TD2D_POINT_2F {
  float x = 0;
  float y = 0;
  // Exact memberwise comparison with no tolerance: points that differ by a rounding error are
  // unequal, and a NaN coordinate makes a point unequal even to itself.
  friend bool operator==(const TD2D_POINT_2F&, const TD2D_POINT_2F&) = default;
};
struct TD2D_POINT_2U {
  uint32_t x = 0;
  uint32_t y = 0;
};
struct TD2D_SIZE_F {
  float width = 0;
  float height = 0;
  friend bool operator==(const TD2D_SIZE_F&, const TD2D_SIZE_F&) = default;
};
struct D2D_SIZE_U {
  uint32_t width = 0;
  uint32_t height = 0;
  friend bool operator==(const D2D_SIZE_U&, const D2D_SIZE_U&) = default;
};
// Holds edges, not an origin and a size: {10, 20, 30, 50} is 20 wide and 30 high. Nothing here
// keeps left below right or top below bottom.
struct TD2D_RECT_F {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  friend bool operator==(const TD2D_RECT_F&, const TD2D_RECT_F&) = default;
};
struct TD2D_RECT_U {
  uint32_t left = 0;
  uint32_t top = 0;
  uint32_t right = 0;
  uint32_t bottom = 0;
};

// Row vectors: x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
struct TD2D_MATRIX_3X2_F {
  // The defaults form the identity, which IdentityMatrix() relies on by returning an empty
  // initialiser. Scaling by 2 about (10, 0) gives m11 = 2 and dx = 10 - 2 * 10 = -10, so x = 10
  // maps to 20 - 10 = 10 and stays in place.
  float m11 = 1;
  float m12 = 0;
  float m21 = 0;
  float m22 = 1;
  float dx = 0;
  float dy = 0;
  friend bool operator==(const TD2D_MATRIX_3X2_F&, const TD2D_MATRIX_3X2_F&) = default;
};

// Straight (not premultiplied) colour, each channel 0..1.
struct TD3DCOLORVALUE {
  float r = 0;
  float g = 0;
  float b = 0;
  // Defaults to 0, so an untouched colour is fully transparent; opaque black has to be spelled {0,
  // 0, 0, 1}.
  float a = 0;
  friend bool operator==(const TD3DCOLORVALUE&, const TD3DCOLORVALUE&) = default;
};

// Holds no start point, because a curve continues from where the figure stands: point1 and point2
// are the controls and point3 is the end.
struct D2D1_BEZIER_SEGMENT {
  TD2D_POINT_2F point1;
  TD2D_POINT_2F point2;
  TD2D_POINT_2F point3;
};

struct D2D1_ROUNDED_RECT {
  TD2D_RECT_F rect;
  float radiusX = 0;
  float radiusY = 0;
};

// The radii are half axes around the centre `point`: a centre x of 50 with radiusX 10 spans 40 to
// 60.
struct D2D1_ELLIPSE {
  TD2D_POINT_2F point;
  float radiusX = 0;
  float radiusY = 0;
};

enum class D2D1_RENDER_TARGET_TYPE : uint32_t { DEFAULT, SOFTWARE, HARDWARE };
enum class D2D1_RENDER_TARGET_USAGE : uint32_t { NONE = 0, FORCE_BITMAP_REMOTING = 1, GDI_COMPATIBLE = 2 };
enum class D2D1_FEATURE_LEVEL : uint32_t { DEFAULT = 0, LEVEL_9 = 0x9100, LEVEL_10 = 0xA000 };

// A DPI of 0 stands for the system's, which is 96 here.
struct D2D1_RENDER_TARGET_PROPERTIES {
  D2D1_RENDER_TARGET_TYPE type = D2D1_RENDER_TARGET_TYPE::DEFAULT;
  D2D1_PIXEL_FORMAT pixelFormat;
  float dpiX = 0;
  float dpiY = 0;
  D2D1_RENDER_TARGET_USAGE usage = D2D1_RENDER_TARGET_USAGE::NONE;
  D2D1_FEATURE_LEVEL minLevel = D2D1_FEATURE_LEVEL::DEFAULT;
};

// Each option except NONE is a separate bit, so a new one must take an unused power of two to stay
// distinguishable after combining.
enum class D2D1_BITMAP_OPTIONS : uint32_t { NONE = 0, TARGET = 1, CANNOT_DRAW = 2, CPU_READ = 4 };
constexpr D2D1_BITMAP_OPTIONS operator|(D2D1_BITMAP_OPTIONS a, D2D1_BITMAP_OPTIONS b) {
  // Scoped enums have no built-in |, hence the casts. TARGET | CANNOT_DRAW gives 1 | 2 = 3, which
  // has no enumerator but is a valid value because the underlying type is fixed.
  return static_cast<D2D1_BITMAP_OPTIONS>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasOption(D2D1_BITMAP_OPTIONS options, D2D1_BITMAP_OPTIONS option) {
  // True when at least one bit is shared: 3 tested for TARGET gives 3 & 1 = 1. Testing for NONE is
  // therefore always false, and testing for a combination does not prove that all of its bits are
  // set.
  return (static_cast<uint32_t>(options) & static_cast<uint32_t>(option)) != 0;
}

struct D2D1_BITMAP_PROPERTIES {
  D2D1_PIXEL_FORMAT pixelFormat;
  float dpiX = 96;
  float dpiY = 96;
};

// No colour contexts are made here, so the record has no field for one.
struct TD2D1_BITMAP_PROPERTIES1 {
  D2D1_PIXEL_FORMAT pixelFormat;
  float dpiX = 96;
  float dpiY = 96;
  D2D1_BITMAP_OPTIONS bitmapOptions = D2D1_BITMAP_OPTIONS::NONE;
};

// The ways an image meets what lies under it (the shadow effects compose with the same four).
enum class TCompositeMode { SourceOver, SourceCopy, DestinationIn, DestinationOut };
enum class D2D1_ANTIALIAS_MODE : uint32_t { PER_PRIMITIVE, ALIASED };
enum class D2D1_TEXT_ANTIALIAS_MODE : uint32_t { DEFAULT, CLEARTYPE, GRAYSCALE, ALIASED };
enum class D2D1_BITMAP_INTERPOLATION_MODE : uint32_t { NEAREST_NEIGHBOR, LINEAR };
enum class D2D1_LAYER_OPTIONS : uint32_t { NONE, INITIALIZE_FOR_CLEARTYPE };

enum class D2D1_CAP_STYLE : uint32_t { FLAT, SQUARE, ROUND, TRIANGLE };
enum class D2D1_LINE_JOIN : uint32_t { MITER, BEVEL, ROUND, MITER_OR_BEVEL };
enum class D2D1_DASH_STYLE : uint32_t { SOLID, DASH, DOT, DASH_DOT, DASH_DOT_DOT, CUSTOM };

struct D2D1_STROKE_STYLE_PROPERTIES {
  D2D1_CAP_STYLE startCap = D2D1_CAP_STYLE::FLAT;
  D2D1_CAP_STYLE endCap = D2D1_CAP_STYLE::FLAT;
  D2D1_CAP_STYLE dashCap = D2D1_CAP_STYLE::FLAT;
  D2D1_LINE_JOIN lineJoin = D2D1_LINE_JOIN::MITER;
  float miterLimit = 10;
  D2D1_DASH_STYLE dashStyle = D2D1_DASH_STYLE::SOLID;
  float dashOffset = 0;
};

struct D2D1_GRADIENT_STOP {
  float position = 0;
  TD3DCOLORVALUE color;
};

enum class D2D1_GAMMA : uint32_t { GAMMA_2_2, GAMMA_1_0 };
enum class D2D1_EXTEND_MODE : uint32_t { CLAMP, WRAP, MIRROR };

struct D2D1_BRUSH_PROPERTIES {
  float opacity = 1;
  TD2D_MATRIX_3X2_F transform;
};
struct D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES {
  TD2D_POINT_2F startPoint;
  TD2D_POINT_2F endPoint;
};
// The gradient origin is an offset from the centre.
struct D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES {
  TD2D_POINT_2F center;
  // Zero by default, which puts the origin on the centre; a centre of (50, 50) with an offset of
  // (10, 0) puts it at (60, 50).
  TD2D_POINT_2F gradientOriginOffset;
  float radiusX = 0;
  float radiusY = 0;
};
struct D2D1_BITMAP_BRUSH_PROPERTIES {
  D2D1_EXTEND_MODE extendModeX = D2D1_EXTEND_MODE::CLAMP;
  D2D1_EXTEND_MODE extendModeY = D2D1_EXTEND_MODE::CLAMP;
  D2D1_BITMAP_INTERPOLATION_MODE interpolationMode = D2D1_BITMAP_INTERPOLATION_MODE::LINEAR;
};

enum class DXGI_SWAP_EFFECT : uint32_t { DISCARD = 0, SEQUENTIAL = 1 };
constexpr uint32_t DXGI_USAGE_RENDER_TARGET_OUTPUT = 0x20;

// A rate kept as a fraction so that 60000/1001 stays exact. The default is 0/0, so check the
// denominator before dividing.
struct DXGI_RATIONAL {
  uint32_t Numerator = 0;
  uint32_t Denominator = 0;
};
struct DXGI_MODE_DESC {
  uint32_t Width = 0;
  uint32_t Height = 0;
  DXGI_RATIONAL RefreshRate;
  DXGI_FORMAT Format = DXGI_FORMAT::UNKNOWN;
  uint32_t ScanlineOrdering = 0;
  uint32_t Scaling = 0;
};
struct DXGI_SAMPLE_DESC {
  uint32_t Count = 1;
  uint32_t Quality = 0;
};
struct TDXGI_SWAP_CHAIN_DESC {
  DXGI_MODE_DESC BufferDesc;
  DXGI_SAMPLE_DESC SampleDesc;
  uint32_t BufferUsage = 0;
  // Starts at 0, as do the usage and the buffer's width and height, so a default description does
  // not yet describe a usable buffer.
  uint32_t BufferCount = 0;
  win::HWND OutputWindow{};
  bool Windowed = true;
  DXGI_SWAP_EFFECT SwapEffect = DXGI_SWAP_EFFECT::DISCARD;
  uint32_t Flags = 0;
};

}  // namespace vexo::d2d
