// Parses a small page and prints its elements, two spaces per level.
#include <cstdio>

#include <vexo/core.h>

namespace {

void PrintOutline(const vexo::THtmlNode& node, int level) {
  for (int32_t i = 0; i < node.GetCount(); ++i) {
    const vexo::THtmlNode* child = node.Node(i);
    if (child == nullptr || child->Tag().empty()) continue;
    std::printf("%*s%s\n", 2 * level, "", vexo::rtl::UTF8Encode(child->Tag()).c_str());
    PrintOutline(*child, level + 1);
  }
}

}  // namespace

int main() {
  vexo::THtmlNode root;
  root.Parse(u"<title>Outline</title><h1>Tarnwick</h1><p>One <b>bold</b></p><ul><li>a</li><li>b</li></ul>");
  PrintOutline(root, 0);
  return 0;
}
