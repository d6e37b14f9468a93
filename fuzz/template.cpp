// Parses a template from arbitrary bytes and renders it twice over a small fixed data tree, then
// frees it. The engine may reject a template with its own exceptions (EHtTemplate and the other
// rtl::Exception kinds); any other exception escapes and fails the run.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_text.h"
#include "vexo/core/template/template_include.h"
#include "vexo/core/template/templates.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/exceptions.h"

namespace {

vexo::THtXMLNode& FuzzTemplateData() {
  static vexo::THtXMLNode* data = [] {
    // Includes are read from a folder that does not exist: they fail as a missing file does.
    vexo::HtTemplateIncludeFolder = u"/nonexistent/vexo-fuzz-template";
    return new vexo::THtXMLNode(
        u"<data title=\"T &amp; co\" n=\"3\" when=\"2024-03-05\">"
        u"<items><item id=\"1\" price=\"2.5\">one</item><item id=\"2\" price=\"-7\">two &lt;b&gt;</item>"
        u"<item id=\"3\"><name>three</name><tags><tag>x</tag><tag>y</tag></tags></item></items>"
        u"<flag>true</flag><off>false</off><empty/><ref>title</ref></data>");
  }();
  return *data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  vexo::THtXMLNode& data = FuzzTemplateData();
  try {
    vexo::THtTemplate tpl(input.Text);
    tpl.SetVariable(u".", &data);
    if (input.Flags & 2) tpl.SetVariable(u"other", &data);
    tpl.Render();
    tpl.Render();
  } catch (const vexo::rtl::Exception&) {
    // The engine's own rejection of the template.
  }
  return 0;
}
