// Reads arbitrary text as JSON, writes the tree in all four forms, copies it and frees it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz_text.h"
#include "vexo/core/xml/json_parser_exception.h"
#include "vexo/core/xml/xml_node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  const vexo::String& Text = input.Text;
  std::unique_ptr<vexo::THtXMLNode> Node;
  try {
    Node = vexo::THtXMLNode::CreatefromJSON(Text);
  } catch (const vexo::EHtJSONParserException&) {
    return 0;
  }
  if (Node->Clone()->Code() != Node->Code()) std::abort();
  (void)Node->FormattedCode();
  (void)Node->UTF8Code(true);
  (void)Node->UTF8FormattedCode(true);
  return 0;
}
