// The fix-ups, ::before and transitions against headless Chromium on the same page
// (tools/chromium_rects.sh PAGE 800 wrote the references, the page's script the data-* values):
// the display of floated and positioned inline elements, the ::before content, and whether a
// change starts a transition.
#include <gtest/gtest.h>

#include <string>

#include "chromium_reference.h"
#include "document_fixture.h"
#include "fixtures_dir.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {
namespace {

std::string DisplayName(TDisplayStyle Display) {
  switch (Display) {
    case dsBlock:
      return "block";
    case dsInline:
      return "inline";
    default:
      return "other";
  }
}

// What Chromium's "content" of ::before reads for the element: none, or the quoted text.
std::string BeforeContent(const TElement& E) {
  const auto* before = dynamic_cast<const TElement*>(E.Before);
  if (!before || before->GetCount() == 0) return "none";
  return "\"" + Utf8(before->E_(0)->Content()) + "\"";
}

int32_t TweensOf(THtDocument& Doc, const TElement& E) {
  int32_t count = 0;
  Doc.AnyAnimation([&](const TAbstractAnimation& A) {
    count += A.Element == &E;
    return false;
  });
  return count;
}

TEST(StyleFixupsChromium, DisplayBeforeContentAndTransitionsAgree) {
  THtDocument doc;
  doc.LoadfromFile(rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/style/fixups.html"));
  const std::vector<TChromiumRow> rows = ReadChromiumRows("style/fixups.json");
  ASSERT_FALSE(rows.empty());
  // The page script's changes.
  const std::pair<const char16_t*, const char16_t*> changes[] = {
      {u"wide", u"width:200px"}, {u"fade", u"opacity:0.5"}, {u"plain", u"width:200px"}};
  for (const auto& [id, style] : changes) {
    TElement* e = doc.GetElementbyId(id);
    ASSERT_NE(e, nullptr);
    e->Flags.Include(efDrawn);
    e->SetSelfStyle(style);
    e->StyleChanged();
  }
  doc.CalcStyle(doc.Styles.get());
  for (const TChromiumRow& row : rows) {
    SCOPED_TRACE(row.Id);
    TElement* e = doc.GetElementbyId(rtl::UTF8Decode(row.Id));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(DisplayName(e->BaseStyle()->fDisplay), row.DataValue("data-display"));
    EXPECT_EQ(BeforeContent(*e), row.DataValue("data-before"));
    if (const std::string tweens = row.DataValue("data-transitions"); !tweens.empty()) {
      EXPECT_EQ(std::to_string(TweensOf(doc, *e)), tweens);
    }
  }
}

}  // namespace
}  // namespace vexo::tests
