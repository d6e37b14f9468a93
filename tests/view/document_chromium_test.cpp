// The body a document finds or makes, against the DOM headless Chromium builds from the same page
// (tools/chromium_rects.sh PAGE 800 wrote the references): the elements with an id, in document
// order, with their tag, nearest ancestor with an id and data-* attributes, all inside the body.
// The boxes of the references wait for layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chromium_reference.h"
#include "document_fixture.h"
#include "fixtures_dir.h"
#include "vexo/core/html/html_attributes.h"

namespace vexo::tests {
namespace {

struct TIdRow {
  std::string Id;
  std::string Tag;
  std::string Parent;  // "null" when no ancestor has an id
  std::string Data;    // "name=value;" for each data-* attribute

  friend bool operator==(const TIdRow&, const TIdRow&) = default;
  friend std::ostream& operator<<(std::ostream& Out, const TIdRow& R) {
    return Out << R.Id << " " << R.Tag << " in " << R.Parent << " [" << R.Data << "]";
  }
};

String FixturePath(const std::string& Name) {
  return rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/document/" + Name);
}

std::vector<TIdRow> ChromiumRows(const std::string& Name) {
  std::vector<TIdRow> rows;
  for (const TChromiumRow& row : ReadChromiumRows("document/" + Name)) {
    std::string data;
    for (const auto& [name, value] : row.Data)
      data += name + "=" + value + ";";
    rows.push_back({row.Id, row.Tag, row.Parent, data});
  }
  return rows;
}

// The rows of our document, each element with an id checked to lie inside the body.
std::vector<TIdRow> DocumentRows(THtDocument& Doc) {
  std::vector<TIdRow> rows;
  for (TElement* e = Doc.NextElement(); e; e = e->NextElement()) {
    if (!e->HasAttribute(u"id")) continue;
    EXPECT_TRUE(e->HasAsParent(Doc.BodyElement)) << Utf8(e->GetAttribute(u"id"));
    std::string parent = "null";
    for (TElement* up = e->Parent(); up && up != &Doc; up = up->Parent())
      if (up->HasAttribute(u"id")) {
        parent = Utf8(up->GetAttribute(u"id"));
        break;
      }
    std::string data;
    for (int32_t a = 0; a < e->Attributes()->Count(); ++a) {
      const THtAttribute& attribute = e->Attributes()->GetItem(a);
      if (attribute.Name.starts_with(u"data-")) data += Utf8(attribute.Name + u"=" + attribute.Value + u";");
    }
    rows.push_back({Utf8(e->GetAttribute(u"id")), Utf8(e->fTag), parent, data});
  }
  return rows;
}

TEST(DocumentChromium, TheBodyHoldsWhatChromiumsBodyHolds) {
  for (const std::string name : {"generated_body", "body_beside_content"}) {
    SCOPED_TRACE(name);
    THtDocument doc;
    doc.LoadfromFile(FixturePath(name + ".html"));
    const std::vector<TIdRow> expected = ChromiumRows(name + ".json");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(DocumentRows(doc), expected);
  }
}

}  // namespace
}  // namespace vexo::tests
