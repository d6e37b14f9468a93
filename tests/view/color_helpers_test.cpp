/*
 * Tests the conversion of colour values with red in the low byte to opaque ARGB, first directly,
 * then through ControlColortoARGB with and without an installed style. The system button colour
 * and the style services outlive a single test, so the fixture saves the colour beforehand and
 * resets both afterwards. The fake style records its questions, so a test can check what it was
 * asked as well as the final colour.
 */
#include "vexo/view/surface/color_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/vcl/graphics.h"
#include "vexo/vcl/style_services.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

// A system colour is an index under a high byte of FF, which makes the value negative once cast to
// int32_t.
constexpr int32_t kBtnFace = int32_t(0xFF000000u | win::COLOR_BTNFACE);

// Maps one colour, remembers what it was asked.
class TTestStyle : public vcl::TCustomStyleServices {
 public:
  explicit TTestStyle(bool System = false) : fSystem(System) {}
  bool IsSystemStyle() const override { return fSystem; }
  uint32_t GetSystemColor(uint32_t Color) const override {
    Asked.push_back(Color);
    if (Color == 0x112233) return 0x7FCCBBAA;  // a stray high byte
    return uint32_t(vcl::clNone);
  }
  mutable std::vector<uint32_t> Asked;

 private:
  bool fSystem;
};

// Restores the system colour and the style a test changes.
class ColorHelpers : public ::testing::Test {
 protected:
  void SetUp() override { fSaved = win::GetSysColor(win::COLOR_BTNFACE); }
  void TearDown() override {
    win::SetSysColor(win::COLOR_BTNFACE, fSaved);
    vcl::SetStyleServices(nullptr);
  }

 private:
  uint32_t fSaved = 0;
};

TEST_F(ColorHelpers, ColorRefToARGB) {
  EXPECT_EQ(ColorRefToARGB(0x00332211), 0xFF112233u);
  // The input's top byte is discarded and FF takes its place, so AB000000 gives opaque black.
  EXPECT_EQ(ColorRefToARGB(0xAB000000), 0xFF000000u);
  EXPECT_EQ(ColorRefToARGB(0x1FFFFFFF), 0xFFFFFFFFu);
}

TEST_F(ColorHelpers, WithoutAStyleSystemColoursResolveOpaque) {
  EXPECT_FALSE(vcl::StyleServices()->Enabled());
  EXPECT_TRUE(vcl::StyleServices()->IsSystemStyle());
  win::SetSysColor(win::COLOR_BTNFACE, 0x00332211);
  EXPECT_EQ(ControlColortoARGB(nullptr, kBtnFace), 0xFF112233u);
  EXPECT_EQ(ControlColortoARGB(nullptr, 0x00654321), 0xFF214365u);
}

TEST_F(ColorHelpers, AnInstalledStyleReceivesRedAndBlueExchanged) {
  win::SetSysColor(win::COLOR_BTNFACE, 0x00332211);
  auto style = std::make_shared<TTestStyle>();
  vcl::SetStyleServices(style);
  EXPECT_TRUE(vcl::StyleServices()->Enabled());
  // Resolved to 00332211, asked as 00112233, answered CCBBAA.
  EXPECT_EQ(ControlColortoARGB(nullptr, kBtnFace), 0xFFAABBCCu);
  // clNone: the resolved colour.
  EXPECT_EQ(ControlColortoARGB(nullptr, 0x00654321), 0xFF214365u);
  // Both colours reach the style in order, 332211 as 112233 and 654321 as 214365, even though the
  // second gets clNone back.
  EXPECT_EQ(style->Asked, (std::vector<uint32_t>{0x112233, 0x214365}));

  // A style that calls itself the system style is not asked.
  auto system = std::make_shared<TTestStyle>(true);
  vcl::SetStyleServices(system);
  EXPECT_EQ(ControlColortoARGB(nullptr, kBtnFace), 0xFF112233u);
  EXPECT_TRUE(system->Asked.empty());

  vcl::SetStyleServices(nullptr);
  EXPECT_FALSE(vcl::StyleServices()->Enabled());
}

}  // namespace
}  // namespace vexo
