// Reads arbitrary text as XML, writes the tree in all four forms, copies it, reads the compact form
// again and frees everything. A copy writes what the original writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz_text.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/core/xml/xml_node.h"

namespace {

void FuzzXmlReadWrite(const vexo::THtXMLNode& Node) {
  const vexo::String Code = Node.Code();
  if (Node.Clone()->UTF8Code(false) != Node.UTF8Code(false)) std::abort();
  (void)Node.FormattedCode();
  (void)Node.UTF8FormattedCode(true);
  (void)Node.InnerCode();
  // Names are written as read, so text that is not XML may read back otherwise, or not at all.
  try {
    vexo::THtXMLNode Again(Code);
  } catch (const vexo::EHtmlParserException&) {
  } catch (const vexo::EHtXML&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  const vexo::String& Text = input.Text;
  std::unique_ptr<vexo::THtXMLNode> Node;
  try {
    Node = std::make_unique<vexo::THtXMLNode>(Text);
  } catch (const vexo::EHtmlParserException&) {
    return 0;
  } catch (const vexo::EHtXML&) {
    return 0;
  }
  FuzzXmlReadWrite(*Node);
  return 0;
}
