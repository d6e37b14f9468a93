// The body a document finds or makes, against the DOM headless Chromium builds from the same page
// (tools/chromium_rects.sh PAGE 800 wrote the references): the elements with an id, in document
// order, with their tag, nearest ancestor with an id and data-* attributes, all inside the body.
// The boxes of the references wait for layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_fixture.h"
#include "vexo/core/base/text_files.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/xml/xml_node.h"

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
  return rtl::UTF8Decode(std::string(VEXO_FIXTURES_DIR) + "/view/document/" + Name);
}

std::vector<TIdRow> ChromiumRows(const std::string& Name) {
  std::vector<TIdRow> rows;
  const auto array = THtXMLNode::CreatefromJSON(FileToStr(FixturePath(Name)));
  for (int32_t i = 0; i < array->GetCount(); ++i) {
    const THtNode& row = *array->GetNode(i);
    std::string data;
    if (const THtNode* values = row.NodebyName(u"data"); values && values->Attributes())
      for (int32_t a = 0; a < values->Attributes()->Count(); ++a)
        data += Utf8(values->Attributes()->GetItem(a).Name + u"=" + values->Attributes()->GetItem(a).Value +
                     u";");
    rows.push_back({Utf8(row.GetAttribute(u"id")), Utf8(row.GetAttribute(u"tag")),
                    Utf8(row.GetAttribute(u"parent")), data});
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
