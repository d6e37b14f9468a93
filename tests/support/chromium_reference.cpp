/*
 * Loads a JSON reference into plain rows: the file is parsed into a node tree, and each child of
 * its root becomes one row, in file order, with its text converted to UTF-8.
 */
#include "chromium_reference.h"
#include "fixtures_dir.h"

#include <algorithm>
#include <memory>

#include "vexo/core/base/text_files.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {

// Names must match exactly and the first match wins; an attribute present with an empty value
// answers the same as an absent one.
std::string TChromiumRow::DataValue(const std::string& Name) const {
  for (const auto& [name, value] : Data)
    if (name == Name) return value;
  return {};
}

std::vector<TChromiumRow> ReadChromiumRows(const std::string& Name) {
  const auto utf8 = [](const String& s) { return rtl::UTF8Encode(s); };
  std::vector<TChromiumRow> rows;
  const String path = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/" + Name);
  const auto array = THtXMLNode::CreatefromJSON(FileToStr(path));
  for (int32_t i = 0; i < array->GetCount(); ++i) {
    const THtNode& row = *array->GetNode(i);
    TChromiumRow result{
        utf8(row.GetAttribute(u"id")), utf8(row.GetAttribute(u"tag")), utf8(row.GetAttribute(u"parent")), {}};
    // Without a box the four values stay 0; a fifth or later value is ignored, as Box holds four.
    if (const THtNode* box = row.NodebyName(u"box"))
      for (int32_t k = 0; k < std::min<int32_t>(box->GetCount(), 4); ++k)
        result.Box[k] = rtl::StrToFloat(box->GetNode(k)->Content());
    if (const THtNode* values = row.NodebyName(u"data"); values && values->Attributes())
      for (int32_t a = 0; a < values->Attributes()->Count(); ++a)
        result.Data.emplace_back(utf8(values->Attributes()->GetItem(a).Name),
                                 utf8(values->Attributes()->GetItem(a).Value));
    rows.push_back(std::move(result));
  }
  return rows;
}

}  // namespace vexo::tests
