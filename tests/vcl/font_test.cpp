// The TrueType test of a font name: the face fontconfig matches, aliases included.
#include <gtest/gtest.h>

#include "vexo/rtl/unicode.h"
#include "vexo/vcl/font.h"

namespace vexo::vcl {
namespace {

TEST(Font, TrueTypeMeansAScalableSfntFace) {
  const struct {
    const char16_t* Name;
    bool TrueType;
  } cases[] = {
      {u"DejaVu Sans", true},
      {u"Tahoma", true},       // bound to DejaVu Sans
      {u"Inconsolata", true},  // CFF outlines in an sfnt
      {u"TestBitmap", false},  // bitmap strikes only
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsTrueTypeFont(c.Name), c.TrueType) << rtl::UTF8Encode(c.Name);
}

}  // namespace
}  // namespace vexo::vcl
