// vexo-doc: loads an HTML page into a document and prints its element tree: one line per element,
// two spaces per level, with the element's class, tag, id, computed display and order key. A page read from a
// file may read the style sheets beside it; one read from standard input reads no local file.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vexo/core.h>
#include <vexo/view.h>

namespace {

using vexo::String;

void DocToolUsage() {
  std::fputs("usage: vexo-doc [FILE | -]\n", stderr);
}

void DocToolLoad(vexo::THtDocument& Document, const std::string& File) {
  if (!File.empty() && File != "-") {
    Document.LoadfromFile(vexo::rtl::UTF8Decode(File));
    return;
  }
  const std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (std::cin.bad()) throw vexo::rtl::EReadError("cannot read standard input");
  vexo::rtl::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  Document.LoadfromStream(stream, vexo::heUTF8, 0);
}

// Whole units, with the ten-thousandths an inserted element's key has.
std::string DocToolKey(int64_t Key) {
  std::string text = std::to_string(Key / 10000);
  if (const int64_t fraction = (Key < 0 ? -Key : Key) % 10000) {
    std::string digits = std::to_string(10000 + fraction).substr(1);
    while (digits.back() == '0')
      digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string DocToolLine(vexo::TElement& E, size_t Level) {
  std::string line(2 * Level, ' ');
  line += vexo::rtl::UTF8Encode(E.ClassType()->ClassName());
  if (E.IsText()) {
    line += " #text (" + std::to_string(E.Content().size()) + ")";
  } else {
    line += " " + vexo::rtl::UTF8Encode(E.Tag());
    if (E.HasAttribute(u"id")) line += " id=" + vexo::rtl::UTF8Encode(E.GetAttribute(u"id"));
    if (const vexo::TBaseElementStyle* style = E.BaseStyle())
      line += " " + vexo::rtl::UTF8Encode(vexo::rtl::EnumInfo<vexo::TDisplayStyle>().Name(style->fDisplay));
  }
  return line + " key=" + DocToolKey(E.Index) + "\n";
}

// One walk with its own stack, so deep pages print as well as flat ones.
std::string DocToolTree(vexo::THtDocument& Document) {
  std::string out;
  std::vector<std::pair<vexo::TElement*, size_t>> pending{{&Document, 0}};
  while (!pending.empty()) {
    const auto [element, level] = pending.back();
    pending.pop_back();
    out += DocToolLine(*element, level);
    for (int32_t i = element->GetCount() - 1; i >= 0; --i)
      pending.emplace_back(element->E_(i), level + 1);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 ||
      (argc == 2 && std::string_view(argv[1]).starts_with("-") && std::string_view(argv[1]) != "-")) {
    DocToolUsage();
    return 2;
  }
  vexo::THtDocument document;
  try {
    DocToolLoad(document, argc == 2 ? argv[1] : "-");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexo-doc: %s\n", error.what());
    return 1;
  }
  // Without a layout, a page styled by width is styled here, as at width 0.
  if (document.Changed()) document.CalcStyle(document.Styles.get());
  const std::string text = DocToolTree(document);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
