// Builds an HTML tree from arbitrary bytes, writes it, builds a tree from what was written and
// checks that writing that one gives the same text, then frees both trees. Script and style bodies
// are written as they stand and trimmed again when read back, so they are compared as read twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "core/html/html_raw_body.h"
#include "core/html/html_tree_rules.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace {

// UTF-8 when the bytes are UTF-8, else the system ANSI code page, as a loader reads a page.
vexo::String FuzzHtmlTreeDecode(std::string_view Bytes) {
  if (vexo::rtl::IsValidUTF8(Bytes)) return vexo::rtl::UTF8Decode(Bytes);
  return vexo::rtl::BytesToString(Bytes, vexo::rtl::CP_ACP);
}

// The tokenizer skips the blanks that start a text; a written tree that starts with blanks loses
// them once.
vexo::String FuzzHtmlTreeWithoutLeadingBlanks(const vexo::String& Text) {
  size_t start = 0;
  while (start < Text.size() && Text[start] <= u' ')
    ++start;
  return Text.substr(start);
}

// Element and attribute names that the tokenizer reads back as they were: it takes a control
// character or a "/" after a tag name into the name, yet skips or splits them where the writer
// puts them.
bool FuzzHtmlTreeIsPlainName(std::u16string_view Name) {
  for (const char16_t c : Name)
    if (c <= u' ' || c == u'/') return false;
  return true;
}

bool FuzzHtmlTreeHasPlainNames(const vexo::THtNode& Node) {
  if (!FuzzHtmlTreeIsPlainName(Node.fTag)) return false;
  if (Node.fAttributes)
    for (const vexo::THtAttribute& attribute : Node.fAttributes->List())
      if (!FuzzHtmlTreeIsPlainName(attribute.Name)) return false;
  return true;
}

// Whether a second parse must give the same tree: no element was cut at the depth limit (which
// may never be passed) and every name reads back.
bool FuzzHtmlTreeReadsBack(const vexo::THtNode& Root) {
  std::vector<std::pair<const vexo::THtNode*, int32_t>> pending{{&Root, 0}};
  bool result = true;
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (depth > vexo::HtMaxParseDepth + 1) std::abort();
    if (depth > vexo::HtMaxParseDepth || !FuzzHtmlTreeHasPlainNames(*node)) result = false;
    for (int32_t i = 0; i < node->GetCount(); ++i)
      pending.emplace_back(node->GetNode(i), depth + 1);
  }
  return result;
}

// Gives every script and style body of the tree what reading it once more keeps.
void FuzzHtmlTreeRereadBodies(vexo::THtNode& Root) {
  std::vector<vexo::THtNode*> pending{&Root};
  while (!pending.empty()) {
    vexo::THtNode* node = pending.back();
    pending.pop_back();
    if (node->fTag == u"script") node->fContent = vexo::HtmlScriptBodyAsRead(node->fContent);
    if (node->fTag == u"style") node->fContent = vexo::HtmlStyleBodyAsRead(node->fContent);
    for (int32_t i = 0; i < node->GetCount(); ++i)
      pending.push_back(node->GetNode(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const vexo::String text = FuzzHtmlTreeDecode(std::string_view(reinterpret_cast<const char*>(Data), Size));
  vexo::THtmlNode first;
  first.Parse(text);
  const vexo::String written = FuzzHtmlTreeWithoutLeadingBlanks(first.GetOuterHTML());
  vexo::THtmlNode second;
  second.Parse(written);
  // Two parses agree only where neither re-decodes the text for a meta charset nor cuts the tree
  // at the depth limit (both change the tree on purpose), and where the names read back.
  const bool comparable =
      vexo::rtl::LowerCase(text).find(u"<meta") == vexo::String::npos && FuzzHtmlTreeReadsBack(first);
  if (!comparable) return 0;
  FuzzHtmlTreeRereadBodies(first);
  if (second.GetOuterHTML() != FuzzHtmlTreeWithoutLeadingBlanks(first.GetOuterHTML())) std::abort();
  return 0;
}
