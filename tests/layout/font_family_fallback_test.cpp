// A page's font families as browsers resolve them: a family that no installed font answers to lays
// text out in the document's default family, whatever fontconfig would fall back to for it (a serif
// face for Georgia, a monospaced one for Consolas, DejaVu Sans for a name it does not know).
#include <gtest/gtest.h>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

// From the left of the span's first text block to the right of its last.
float WidthOf(THtDocument& Doc, const char16_t* Id) {
  const THtLineBlocks& blocks = Doc.GetElementbyId(Id)->E_(0)->LineBlocks;
  const THtLineBlock& first = *blocks.GetBlock(0);
  const THtLineBlock& last = *blocks.GetBlock(blocks.Count() - 1);
  return last.Left + last.Width - first.Left;
}

constexpr const char16_t* kFamilies =
    u"<body style='margin:0;font-size:16px'>"
    u"<span id=arial style='font-family:Arial'>Sphinx of black quartz</span><br>"
    u"<span id=serif style='font-family:\"Times New Roman\"'>Sphinx of black quartz</span><br>"
    u"<span id=unknown style='font-family:NoSuchFamily'>Sphinx of black quartz</span><br>"
    u"<span id=list style='font-family:NoSuchFamily, Other Missing'>Sphinx of black quartz</span><br>"
    u"<span id=georgia style='font-family:Georgia'>Sphinx of black quartz</span><br>"
    u"<span id=consolas style='font-family:Consolas'>Sphinx of black quartz</span>";

TEST(FontFamilyFallback, UnknownFamiliesLayOutInTheDefaultFamily) {
  const std::unique_ptr<THtDocument> doc = ParseAndStyle(kFamilies, 800);
  LayOut(*doc, 800);
  const float serif = WidthOf(*doc, u"serif");
  EXPECT_GT(serif, 100);
  EXPECT_NE(WidthOf(*doc, u"arial"), serif);  // a family that is installed keeps its own widths
  for (const char16_t* id : {u"unknown", u"list", u"georgia", u"consolas"})
    EXPECT_FLOAT_EQ(WidthOf(*doc, id), serif) << rtl::UTF8Encode(id);
}

// The default family is the host's choice where it made one.
TEST(FontFamilyFallback, UnknownFamiliesFollowTheHostsDefaultFamily) {
  auto doc = std::make_unique<THtDocument>();
  doc->DefaultFontName = u"Arial";
  doc->Parse(kFamilies);
  doc->CalcStyle(doc->Styles.get());
  doc->Container = doc.get();
  LayOut(*doc, 800);
  EXPECT_FLOAT_EQ(WidthOf(*doc, u"unknown"), WidthOf(*doc, u"arial"));
}

}  // namespace
}  // namespace vexo::tests
