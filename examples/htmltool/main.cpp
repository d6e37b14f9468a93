// vexo-html: reads an HTML file, builds its tree with the lenient tree builder and prints the tree
// as an outline, as HTML written back, or as the text a reader would see; or runs an XPath query on
// the tree and prints the matches or the value.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vexo/core.h>

namespace {

using vexo::String;

enum class THtmlToolOutput { Outline, Html, Text, XPath, Value };

struct THtmlToolOptions {
  THtmlToolOutput Output = THtmlToolOutput::Outline;
  std::string File;  // empty or "-": standard input
  String Path;       // of --xpath and --value
};

constexpr size_t kHtmlToolExcerptLength = 60;

void HtmlToolUsage() {
  std::fputs("usage: vexo-html [--outline | --html | --text | --xpath PATH | --value PATH] [FILE | -]\n",
             stderr);
}

bool HtmlToolReadOptions(int argc, char** argv, THtmlToolOptions& Options) {
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--outline") {
      Options.Output = THtmlToolOutput::Outline;
    } else if (arg == "--html") {
      Options.Output = THtmlToolOutput::Html;
    } else if (arg == "--text") {
      Options.Output = THtmlToolOutput::Text;
    } else if ((arg == "--xpath" || arg == "--value") && i + 1 < argc) {
      Options.Output = arg == "--xpath" ? THtmlToolOutput::XPath : THtmlToolOutput::Value;
      Options.Path = vexo::rtl::UTF8Decode(argv[++i]);
    } else if ((arg.starts_with("-") && arg != "-") || haveFile) {
      return false;
    } else {
      Options.File = arg;
      haveFile = true;
    }
  }
  return true;
}

std::string HtmlToolReadBytes(const std::string& File) {
  if (!File.empty() && File != "-") return vexo::FileToStrA(vexo::rtl::UTF8Decode(File));
  std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (std::cin.bad()) throw vexo::rtl::EReadError("cannot read standard input");
  return bytes;
}

// UTF-8 when the bytes are UTF-8; otherwise the system ANSI code page, which a meta element's
// charset can still correct while the document is parsed.
void HtmlToolParse(vexo::THtmlNode& Root, std::string_view Bytes) {
  if (Bytes.starts_with("\xEF\xBB\xBF")) Bytes.remove_prefix(3);
  if (vexo::rtl::IsValidUTF8(Bytes)) {
    Root.ParseDecoded(vexo::rtl::UTF8Decode(Bytes), vexo::heUTF8);
  } else {
    Root.Parse(vexo::rtl::BytesToString(Bytes, vexo::rtl::CP_ACP));
  }
}

// Text on one line, line breaks shown as "\n", cut after Limit characters with "…".
String HtmlToolOneLine(std::u16string_view Text, size_t Limit) {
  String result;
  size_t characters = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (characters == Limit) return result + u"…";
    const char16_t c = Text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
      result += u"\\n";
    } else {
      result += c;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Text.size()) result += Text[++i];
    }
    ++characters;
  }
  return result;
}

String HtmlToolExcerpt(std::u16string_view Text) {
  return HtmlToolOneLine(Text, kHtmlToolExcerptLength);
}

String HtmlToolNodeLine(const vexo::THtmlNode& Node) {
  switch (Node.TagType) {
    case vexo::htComment:
      return u"<!--" + HtmlToolExcerpt(Node.Content()) + u"-->";
    case vexo::htDirective:
      return u"<?" + HtmlToolExcerpt(Node.Content()) + u"?>";
    case vexo::htCData:
      return u"<![CDATA[" + HtmlToolExcerpt(Node.Content()) + u"]]>";
    default:
      break;
  }
  if (Node.Tag().empty()) return u"\"" + HtmlToolExcerpt(Node.Content()) + u"\"";
  vexo::TFastString tag(256);
  vexo::HtmlWriteTagOpen(Node, tag);
  tag.AddChar(u'>');
  return HtmlToolOneLine(tag.AsString(), String::npos);
}

// One line per node below Root, two spaces per level; a script or style body shows as a line of
// its own below its element.
String HtmlToolOutline(const vexo::THtmlNode& Root) {
  String out;
  std::vector<std::pair<const vexo::THtmlNode*, size_t>> pending;
  for (int32_t i = Root.GetCount() - 1; i >= 0; --i)
    pending.emplace_back(Root.Node(i), 0);
  while (!pending.empty()) {
    const auto [node, level] = pending.back();
    pending.pop_back();
    if (!node) continue;
    out.append(2 * level, u' ').append(HtmlToolNodeLine(*node)).append(u"\n");
    if ((node->TagType == vexo::htScript || node->TagType == vexo::htStyle) && !node->Content().empty())
      out.append(2 * level + 2, u' ').append(u"\"" + HtmlToolExcerpt(node->Content()) + u"\"\n");
    for (int32_t i = node->GetCount() - 1; i >= 0; --i)
      pending.emplace_back(node->Node(i), level + 1);
  }
  return out;
}

// Each match written as HTML on a line of its own.
String HtmlToolQuery(vexo::THtmlNode& Root, const String& Path) {
  String out;
  const vexo::rtl::TRefPtr<vexo::IHtNodeList> matches = Root.XPath(Path);
  for (vexo::THtNode* match : *matches) {
    if (const auto* node = dynamic_cast<const vexo::THtmlNode*>(match)) out += node->GetOuterHTML() + u"\n";
  }
  return out;
}

String HtmlToolRender(vexo::THtmlNode& Root, const THtmlToolOptions& Options) {
  switch (Options.Output) {
    case THtmlToolOutput::XPath:
      return HtmlToolQuery(Root, Options.Path);
    case THtmlToolOutput::Value:
      return Root.XPathValue(Options.Path) + u"\n";
    case THtmlToolOutput::Html:
      return Root.GetOuterHTML() + u"\n";
    case THtmlToolOutput::Text:
      return Root.GetInnerText() + u"\n";
    case THtmlToolOutput::Outline:
      break;
  }
  return HtmlToolOutline(Root);
}

}  // namespace

int main(int argc, char** argv) {
  THtmlToolOptions options;
  if (!HtmlToolReadOptions(argc, argv, options)) {
    HtmlToolUsage();
    return 2;
  }
  std::string bytes;
  try {
    bytes = HtmlToolReadBytes(options.File);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexo-html: %s\n", error.what());
    return 1;
  }
  vexo::THtmlNode root;
  HtmlToolParse(root, bytes);
  const std::string text = vexo::rtl::UTF8Encode(HtmlToolRender(root, options));
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
