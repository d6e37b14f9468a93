#include "vexo/win/frame_control.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vexo/gfx/pixels.h"
#include "vexo/win/system.h"

namespace vexo::win {

namespace {

// Draws into a bitmap, never outside one rectangle.
class TFramePainter {
 public:
  TFramePainter(gfx::TBitmap32& bitmap, const rtl::TRect& limit) : fBitmap(bitmap), fLimit(limit) {}

  void Fill(const rtl::TRect& r, uint32_t color) {
    const rtl::TRect cut{std::max(r.Left, fLimit.Left), std::max(r.Top, fLimit.Top),
                         std::min(r.Right, fLimit.Right), std::min(r.Bottom, fLimit.Bottom)};
    if (cut.Left < cut.Right && cut.Top < cut.Bottom) gfx::Fill(fBitmap, cut, color);
  }

  // A one-pixel ring: the top row and left column (less the far corners) in `topLeft`, the bottom
  // row and right column in `bottomRight`.
  void Ring(const rtl::TRect& r, uint32_t topLeft, uint32_t bottomRight) {
    Fill({r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
    Fill({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topLeft);
    Fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    Fill({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
  }

  // Two rings, outer then inner, each in its top-left and bottom-right colours.
  void Edge(const rtl::TRect& r, const std::array<uint32_t, 4>& colors) {
    Ring(r, colors[0], colors[1]);
    Ring(Inset(r, 1), colors[2], colors[3]);
  }

  // Two rings; a sunken edge is dark at the top left, a raised one at the bottom right.
  void Edge(const rtl::TRect& r, bool sunken) {
    if (sunken) {
      Ring(r, GetSysColorArgb(COLOR_BTNSHADOW), GetSysColorArgb(COLOR_BTNHIGHLIGHT));
      Ring(Inset(r, 1), GetSysColorArgb(COLOR_3DDKSHADOW), GetSysColorArgb(COLOR_3DLIGHT));
    } else {
      Ring(r, GetSysColorArgb(COLOR_BTNHIGHLIGHT), GetSysColorArgb(COLOR_3DDKSHADOW));
      Ring(Inset(r, 1), GetSysColorArgb(COLOR_3DLIGHT), GetSysColorArgb(COLOR_BTNSHADOW));
    }
  }

  static rtl::TRect Inset(const rtl::TRect& r, int32_t by) {
    return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
  }

 private:
  gfx::TBitmap32& fBitmap;
  rtl::TRect fLimit;
};

// A tick three pixels thick across the face: down to the right for a third of its width, then up
// to the face's right edge, one row per column, centred in the face.
void DrawTick(TFramePainter& painter, const rtl::TRect& face, uint32_t color) {
  const int32_t width = face.Right - face.Left - 2;
  if (width < 3) return;
  const int32_t turn = (width - 1) / 3;
  const int32_t height = width + 2 - turn;
  const int32_t left = face.Left + 1;
  // The bottom row of the first column, so that the lowest row is the tick's last.
  const int32_t firstBottom = face.Top + (face.Bottom - face.Top - height) / 2 + height - 1 - turn;
  for (int32_t i = 0; i < width; ++i) {
    const int32_t bottom = firstBottom + (i <= turn ? i : 2 * turn - i);
    painter.Fill({left + i, bottom - 2, left + i + 1, bottom + 1}, color);
  }
}

// The square of the rectangle's smaller side, centred in it.
rtl::TRect CentredSquare(const rtl::TRect& rect) {
  const int32_t side = std::min(rect.Right - rect.Left, rect.Bottom - rect.Top);
  const int32_t left = rect.Left + (rect.Right - rect.Left - side) / 2;
  const int32_t top = rect.Top + (rect.Bottom - rect.Top - side) / 2;
  return {left, top, left + side, top + side};
}

// The face of a check box or radio button: the window's colour, the button face when dimmed.
uint32_t FaceColor(TFrameControlStates states) {
  const bool dimmed =
      states.Contains(TFrameControlState::Inactive) || states.Contains(TFrameControlState::Pushed);
  return GetSysColorArgb(dimmed ? COLOR_BTNFACE : COLOR_WINDOW);
}

// The sunken edge of a check box or radio button, as Edge takes it. Hot draws the outer ring in the
// hot-tracking colour and inactive greys the inner one, so that every state shows.
std::array<uint32_t, 4> SunkenEdgeColors(TFrameControlStates states) {
  const bool hot = states.Contains(TFrameControlState::Hot);
  const bool inactive = states.Contains(TFrameControlState::Inactive);
  return {GetSysColorArgb(hot ? COLOR_HOTLIGHT : COLOR_BTNSHADOW),
          GetSysColorArgb(hot ? COLOR_HOTLIGHT : COLOR_BTNHIGHLIGHT),
          GetSysColorArgb(inactive ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW),
          GetSysColorArgb(inactive ? COLOR_BTNFACE : COLOR_3DLIGHT)};
}

uint32_t MarkColor(TFrameControlStates states) {
  return GetSysColorArgb(states.Contains(TFrameControlState::Inactive) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

void DrawCheckBox(TFramePainter& painter, const rtl::TRect& rect, TFrameControlStates states) {
  const rtl::TRect box = CentredSquare(rect);
  const rtl::TRect face = TFramePainter::Inset(box, 2);
  painter.Fill(face, FaceColor(states));
  painter.Edge(box, SunkenEdgeColors(states));
  if (states.Contains(TFrameControlState::Checked)) DrawTick(painter, face, MarkColor(states));
}

// Pixel by pixel by the distance of its centre from the circle's: the outer pixel ring and the one
// inside it are the sunken edge, split between its colours along the diagonal through the centre.
void DrawRadioButton(TFramePainter& painter, const rtl::TRect& rect, TFrameControlStates states) {
  const rtl::TRect box = CentredSquare(rect);
  const double radius = (box.Right - box.Left) / 2.0;
  const double cx = box.Left + radius, cy = box.Top + radius;
  const bool checked = states.Contains(TFrameControlState::Checked);
  const double dot = (box.Right - box.Left) / 6.0;
  const uint32_t face = FaceColor(states), mark = MarkColor(states);
  const std::array<uint32_t, 4> edge = SunkenEdgeColors(states);
  for (int32_t y = box.Top; y < box.Bottom; ++y)
    for (int32_t x = box.Left; x < box.Right; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double distance = std::hypot(dx, dy);
      if (distance > radius) continue;
      const bool upperLeft = dx + dy < 0;
      uint32_t color = face;
      if (distance > radius - 1) {
        color = upperLeft ? edge[0] : edge[1];
      } else if (distance > radius - 2) {
        color = upperLeft ? edge[2] : edge[3];
      } else if (checked && distance <= dot) {
        color = mark;
      }
      painter.Fill({x, y, x + 1, y + 1}, color);
    }
}

void DrawPushButton(TFramePainter& painter, const rtl::TRect& rect, TFrameControlStates states) {
  painter.Fill(TFramePainter::Inset(rect, 2), GetSysColorArgb(COLOR_BTNFACE));
  painter.Edge(rect, states.Contains(TFrameControlState::Pushed));
}

}  // namespace

void DrawFrameControl(gfx::TBitmap32& bitmap, const rtl::TRect& rect, TFrameControlKind kind,
                      TFrameControlStates states) {
  TFramePainter painter(bitmap, rect);
  switch (kind) {
    case TFrameControlKind::CheckBox:
      DrawCheckBox(painter, rect, states);
      break;
    case TFrameControlKind::PushButton:
      DrawPushButton(painter, rect, states);
      break;
    case TFrameControlKind::RadioButton:
      DrawRadioButton(painter, rect, states);
      break;
  }
}

void DrawCheckedPattern(gfx::TBitmap32& bitmap, const rtl::TRect& rect) {
  const gfx::TRGBA face = gfx::PremultiplyColor(GetSysColorArgb(COLOR_BTNFACE));
  const gfx::TRGBA light = gfx::PremultiplyColor(GetSysColorArgb(COLOR_BTNHIGHLIGHT));
  const int32_t right = std::min(rect.Right, bitmap.Width()), bottom = std::min(rect.Bottom, bitmap.Height());
  for (int32_t y = std::max(rect.Top, 0); y < bottom; ++y) {
    gfx::TRGBA* row = bitmap.ScanLine(y);
    for (int32_t x = std::max(rect.Left, 0); x < right; ++x)
      row[x] = (x + y) % 2 == 0 ? light : face;
  }
}

}  // namespace vexo::win
