// The style pass against headless Chromium on the same page (tools/chromium_rects.sh PAGE 800
// wrote the references, the page's script the data-* values): the tree pseudo-classes, the text
// colour, bold text and visibility of every element with an id.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chromium_reference.h"
#include "document_fixture.h"
#include "fixtures_dir.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {
namespace {

// "rgb(r, g, b)" as an opaque ARGB colour; 0 for anything else.
uint32_t ChromiumColor(const std::string& Text) {
  unsigned r, g, b;
  if (std::sscanf(Text.c_str(), "rgb(%u, %u, %u)", &r, &g, &b) != 3) return 0;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

std::string Flag(bool Value) {
  return Value ? "1" : "0";
}

TEST(StylePassChromium, PseudoClassesColoursAndVisibilityAgree) {
  THtDocument doc;
  doc.LoadfromFile(rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/style/structural.html"));
  const std::vector<TChromiumRow> rows = ReadChromiumRows("style/structural.json");
  ASSERT_FALSE(rows.empty());
  const struct {
    const char* Data;
    TCSSPseudoClass Member;
  } pseudo[] = {{"data-first-child", pcFirstChild},
                {"data-last-child", pcLastChild},
                {"data-only-child", pcOnlyChild},
                {"data-first-of-type", pcFirstOfType},
                {"data-empty", pcEmpty},
                {"data-link", pcLink}};
  for (const TChromiumRow& row : rows) {
    SCOPED_TRACE(row.Id);
    TElement* e = doc.GetElementbyId(rtl::UTF8Decode(row.Id));
    ASSERT_NE(e, nullptr);
    for (const auto& p : pseudo)
      EXPECT_EQ(Flag(e->CurrentPC().Contains(p.Member)), row.DataValue(p.Data)) << p.Data;
    const TBaseElementStyle& style = *e->BaseStyle();
    EXPECT_EQ(style.fTextColor, ChromiumColor(row.DataValue("data-color")));
    EXPECT_EQ(Flag(style.TextStyle.Contains(hfsBold)), row.DataValue("data-bold"));
    EXPECT_EQ(Flag(e->Visible()), row.DataValue("data-visible"));
  }
}

}  // namespace
}  // namespace vexo::tests
