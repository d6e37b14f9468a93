/*
 * Draws check boxes, push buttons and radio buttons into a transparent bitmap and compares chosen
 * pixels with the system colours. Check boxes and push buttons share a table of states, whose
 * probes CheckFrame resolves against two box sizes, so that one row serves both. Radio buttons are
 * tested apart because their outline is a circle, and the tick is compared pixel by pixel with a
 * drawn pattern.
 */
#include "vexo/win/frame_control.h"

#include <gtest/gtest.h>

#include <string>

#include "vexo/win/system.h"

namespace vexo::win {
namespace {

// One pixel to look at and the system colour expected there. Places that differ between the two
// box sizes, such as the tick's, need a Side.
struct TProbe {
  int X, Y;  // relative to the control's box; negative counts from the right or bottom (-1: last)
  int32_t SysColor;
  int Side = 0;  // the box size the probe is for; 0: any
};

struct TFrameCase {
  std::string Name;
  TFrameControlKind Kind;
  TFrameControlStates States;
  std::vector<TProbe> Probes;
};

// Checks the probes on a 13 x 13 and a 20 x 20 box placed at (3, 4) on a larger transparent bitmap,
// and that nothing outside the box changed.
void CheckFrame(const TFrameCase& c, int side) {
  SCOPED_TRACE(c.Name + ", side " + std::to_string(side));
  gfx::TBitmap32 bitmap(30, 30);
  const rtl::TRect rect{3, 4, 3 + side, 4 + side};
  DrawFrameControl(bitmap, rect, c.Kind, c.States);
  for (const TProbe& p : c.Probes) {
    if (p.Side != 0 && p.Side != side) continue;
    // An X of -2 becomes 18 on side 20 and 11 on side 13: the inner ring of the right edge in
    // both.
    const int x = p.X < 0 ? side + p.X : p.X, y = p.Y < 0 ? side + p.Y : p.Y;
    EXPECT_EQ(bitmap.Pixel(rect.Left + x, rect.Top + y), GetSysColorArgb(p.SysColor))
        << "probe " << p.X << "," << p.Y;
  }
  for (int x = 0; x < 30; ++x) {
    for (int y = 0; y < 30; ++y) {
      const bool inside = x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
      // Opaque inside, untouched outside.
      const uint32_t seen = inside ? bitmap.Pixel(x, y) >> 24 : bitmap.Pixel(x, y);
      // An assertion, so that a wrong fill stops at its first pixel instead of reporting up to
      // 900. It leaves CheckFrame, not the test: the caller goes on with the next size.
      ASSERT_EQ(seen, inside ? 0xFFu : 0u) << x << "," << y;
    }
  }
}

TEST(FrameControl, ClassicCheckBoxesAndPushButtons) {
  using enum TFrameControlState;
  // Two rings: shadow around dark shadow at the top and left, highlight around light at the bottom
  // and right. Offset 5 is clear of the corners on both sizes. The last two probes settle the top
  // right and bottom left corners, where the edges meet: they take the bottom-right colour.
  const std::vector<TProbe> sunken = {{0, 5, COLOR_BTNSHADOW},     {5, 0, COLOR_BTNSHADOW},
                                      {1, 5, COLOR_3DDKSHADOW},    {5, 1, COLOR_3DDKSHADOW},
                                      {-1, 5, COLOR_BTNHIGHLIGHT}, {5, -1, COLOR_BTNHIGHLIGHT},
                                      {-2, 5, COLOR_3DLIGHT},      {5, -2, COLOR_3DLIGHT},
                                      {-1, 0, COLOR_BTNHIGHLIGHT}, {0, -1, COLOR_BTNHIGHLIGHT}};
  // Takes the probes by value, so sunken stays unchanged for the next case.
  const auto with = [](std::vector<TProbe> probes, std::initializer_list<TProbe> more) {
    probes.insert(probes.end(), more);
    return probes;
  };
  // The tick's left arm starts at (3, 5) on 13 and (3, 9) on 20; its lowest points are (5, 9) and
  // (7, 15).
  const TFrameCase cases[] = {
      {"check box",
       TFrameControlKind::CheckBox,
       {},
       with(sunken, {{3, 3, COLOR_WINDOW}, {5, 8, COLOR_WINDOW}})},
      {"check box, hot",
       TFrameControlKind::CheckBox,
       {Hot},
       {{0, 5, COLOR_HOTLIGHT},
        {5, 0, COLOR_HOTLIGHT},
        {-1, 5, COLOR_HOTLIGHT},
        {5, -1, COLOR_HOTLIGHT},
        {1, 5, COLOR_3DDKSHADOW},
        {-2, 5, COLOR_3DLIGHT},
        {5, 8, COLOR_WINDOW}}},
      {"check box, checked",
       TFrameControlKind::CheckBox,
       {Checked},
       with(sunken, {{3, 3, COLOR_WINDOW},
                     {3, 5, COLOR_WINDOWTEXT, 13},
                     {3, 9, COLOR_WINDOWTEXT, 20},
                     {5, 9, COLOR_WINDOWTEXT, 13},
                     {7, 15, COLOR_WINDOWTEXT, 20},
                     {2, 2, COLOR_WINDOW},
                     {3, 8, COLOR_WINDOW, 13},
                     {3, 12, COLOR_WINDOW, 20}})},
      {"check box, checked and pushed",
       TFrameControlKind::CheckBox,
       {Checked, Pushed},
       with(sunken, {{3, 3, COLOR_BTNFACE}, {5, 9, COLOR_WINDOWTEXT, 13}, {7, 15, COLOR_WINDOWTEXT, 20}})},
      {"check box, checked and inactive",
       TFrameControlKind::CheckBox,
       {Checked, Inactive},
       {{0, 5, COLOR_BTNSHADOW},
        {-1, 5, COLOR_BTNHIGHLIGHT},
        {1, 5, COLOR_BTNSHADOW},
        {5, 1, COLOR_BTNSHADOW},
        {-2, 5, COLOR_BTNFACE},
        {5, -2, COLOR_BTNFACE},
        {3, 3, COLOR_BTNFACE},
        {5, 9, COLOR_GRAYTEXT, 13},
        {7, 15, COLOR_GRAYTEXT, 20}}},
      {"push button",
       TFrameControlKind::PushButton,
       {},
       {{0, 5, COLOR_BTNHIGHLIGHT},
        {1, 5, COLOR_3DLIGHT},
        {-1, 5, COLOR_3DDKSHADOW},
        {-2, 5, COLOR_BTNSHADOW},
        {-1, 0, COLOR_3DDKSHADOW},
        {5, 5, COLOR_BTNFACE}}},
      {"push button, pushed", TFrameControlKind::PushButton, {Pushed}, with(sunken, {{5, 5, COLOR_BTNFACE}})},
  };
  for (const TFrameCase& c : cases) {
    CheckFrame(c, 13);
    CheckFrame(c, 20);
  }
}

// A 13-pixel circle centred in a wider rectangle: sunken rings, face and dot by pixel, nothing
// outside the circle touched, everything inside it opaque.
TEST(FrameControl, ClassicRadioButtons) {
  using enum TFrameControlState;
  // The states and the colours they give. Without a check Dot equals Face, so the probe at the
  // centre then shows that no dot is drawn.
  struct TCase {
    TFrameControlStates States;
    int32_t Face, Dot;
    // The edge's outer ring, top-left then bottom-right, and its inner ring.
    int32_t Outer[2] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    int32_t Inner[2] = {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  };
  // Rows that leave out Outer and Inner get the sunken defaults. Hot replaces the outer ring
  // alone, while inactive changes the inner one.
  for (const TCase& c :
       {TCase{{}, COLOR_WINDOW, COLOR_WINDOW}, TCase{{Checked}, COLOR_WINDOW, COLOR_WINDOWTEXT},
        TCase{{Checked, Pushed}, COLOR_BTNFACE, COLOR_WINDOWTEXT},
        TCase{{Hot}, COLOR_WINDOW, COLOR_WINDOW, {COLOR_HOTLIGHT, COLOR_HOTLIGHT}},
        TCase{{Checked, Inactive},
              COLOR_BTNFACE,
              COLOR_GRAYTEXT,
              {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
              {COLOR_BTNSHADOW, COLOR_BTNFACE}}}) {
    SCOPED_TRACE(::testing::Message() << "states " << c.Face << "/" << c.Dot);
    gfx::TBitmap32 bitmap(30, 30);
    // The rectangle is 19 wide and 13 high, so the circle takes the height as its side and starts
    // at 3 + (19 - 13) / 2 = 6.
    DrawFrameControl(bitmap, {3, 4, 22, 17}, TFrameControlKind::RadioButton, c.States);
    // The circle's box is (6, 4)-(19, 17), its centre (12.5, 10.5).
    const auto at = [&bitmap](int x, int y) { return bitmap.Pixel(6 + x, 4 + y); };
    EXPECT_EQ(at(0, 6), GetSysColorArgb(c.Outer[0]));
    EXPECT_EQ(at(6, 0), GetSysColorArgb(c.Outer[0]));
    EXPECT_EQ(at(1, 6), GetSysColorArgb(c.Inner[0]));
    EXPECT_EQ(at(12, 6), GetSysColorArgb(c.Outer[1]));
    EXPECT_EQ(at(6, 12), GetSysColorArgb(c.Outer[1]));
    EXPECT_EQ(at(11, 6), GetSysColorArgb(c.Inner[1]));
    EXPECT_EQ(at(6, 3), GetSysColorArgb(c.Face));
    EXPECT_EQ(at(6, 6), GetSysColorArgb(c.Dot));
    EXPECT_EQ(at(3, 6), GetSysColorArgb(c.Face)) << "the dot is a third of the side across";
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        // Measured from pixel centres: in row 10, x = 6 is 6 away from the centre and within the
        // radius of 6.5, while x = 5 is 7 away and outside.
        const double dx = x + 0.5 - 12.5, dy = y + 0.5 - 10.5;
        const bool inside = dx * dx + dy * dy <= 6.5 * 6.5;
        ASSERT_EQ(bitmap.Pixel(x, y) >> 24, inside ? 0xFFu : 0u) << x << "," << y;
      }
  }
}

TEST(FrameControl, TickOnThirteenPixels) {
  gfx::TBitmap32 bitmap(13, 13);
  DrawFrameControl(bitmap, {0, 0, 13, 13}, TFrameControlKind::CheckBox, {TFrameControlState::Checked});
  const char* expected[] = {
      "......X",  //
      ".....XX",  //
      "X...XXX",  //
      "XX.XXX.",  //
      "XXXXX..",  //
      ".XXX...",  //
      "..X....",
  };
  // The 7 x 7 pattern is the box without the 3 outer pixels of each side. Its row 2, column 0 is
  // pixel (3, 5), where the tick's left arm starts.
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) {
      const bool tick = bitmap.Pixel(3 + x, 3 + y) == GetSysColorArgb(COLOR_WINDOWTEXT);
      EXPECT_EQ(tick, expected[y][x] == 'X') << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace vexo::win
