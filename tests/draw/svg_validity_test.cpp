// The writer's elements make an SVG document that an XML parser (libxml2) accepts and an SVG
// renderer (rsvg-convert, when installed) draws.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/pen.h"
#include "vexo/style/draw/svg_writer.h"

#ifndef VEXO_RSVG_CONVERT
#define VEXO_RSVG_CONVERT ""
#endif

namespace vexo {
namespace {

namespace fs = std::filesystem;

// Mixes characters that need escaping in XML with a no-break space, a dash and a character outside
// the basic plane, which takes two UTF-16 units and four UTF-8 bytes.
const String kSceneText = u"a < b & c\u00A0d \u2014 e \U0001F600";
const String kSceneStyle = u"font-family:\"Liberation Sans\";font-size:20px";

// The order and text of these elements are fixed twice: byte for byte by the fixture, and by the
// list of element names in SceneParsesAsXML. A change here needs both brought in line.
std::string Scene() {
  std::unique_ptr<THtPen> pen(THtPen::StaticClass().Create(0xFF336699, 1.5f));
  THtSVGWriter body(1024);
  body.S(u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\">\n");
  body.Rect(0, 0, 200, 120, 0xFFFFFFFF, 0, 0, u"").S(u"\n");
  body.Rect(10.5, 10.5, 60, 30, 0x80FF0000, 0xFF000000, 1, u"opacity:0.75").S(u"\n");
  body.Line(0, 0, 200, 120, 0xFF00AA00, 2.25).S(u"\n");
  body.Circle(150, 40, 25.125, 0xFF0000FF, 0xFF000000, 0.5).S(u"\n");
  // BeginPath leaves the d attribute open and EndPath closes it, so just path data may be written
  // between them.
  body.BeginPath(0, 0xFF990099, 1, u"", true, u"id=\"p1\"")
      .Move(10, 100)
      .LineTo(40, 80)
      .H(60)
      .V(110)
      .HRel(-10)
      .VRel(-5)
      .LineRel(-5, 5)
      .MoveRel(1, 1)
      .Arc(10, 5, 30, true, false, 90, 100)
      .Z()
      .EndPath()
      .S(u"\n");
  body.BeginPath(0xFFFFCC00, 0, 0, u"stroke:\"x\"", false, u"").S(u"M0 0 L5 5 z").EndPath().S(u"\n");
  // Stroke writes attributes only, so the tag around it is put together by hand with S, which
  // escapes nothing.
  body.S(u"<path").Stroke(*pen).S(u" fill=\"none\" d=\"M100 100 L190 110\"/>\n");
  body.Path(u"M120 60 l10 10 h-10 z", 0xFF00FFFF, 0xFF000000, 1).S(u"\n");
  body.Text(20, 60, u"start", kSceneText, kSceneStyle, u"rotate(-5 20 60)", u"id=\"t1\"").S(u"\n");
  body.Text(100, 115, u"", u"plain", u"", u"", u"").S(u"\n");
  body.S(u"</svg>\n");
  return rtl::UTF8Encode(body.AsString());
}

// libxml2 returns null for a missing attribute, and a std::string must not be built from null.
std::string Text(const xmlChar* s) {
  return s ? reinterpret_cast<const char*>(s) : "";
}

TEST(SVGWriterValidity, SceneIsTheFixture) {
  // Binary mode keeps line ends as stored, as the comparison is byte for byte.
  std::ifstream in(fs::path(vexo::tests::FixturesDir()) / "draw" / "svg_scene.svg", std::ios::binary);
  ASSERT_TRUE(in) << "fixture missing";
  const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Scene(), fixture);
}

TEST(SVGWriterValidity, SceneParsesAsXML) {
  const std::string svg = Scene();
  std::vector<std::string> errors;
  // The context pointer carries the vector into the callback. The auto parameter lets the lambda
  // convert to the handler type whether libxml2 declares the error const or not.
  xmlSetStructuredErrorFunc(&errors, [](void* context, auto error) {
    static_cast<std::vector<std::string>*>(context)->push_back(error->message ? error->message : "?");
  });
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlReadMemory(svg.data(), static_cast<int>(svg.size()), nullptr, "utf-8", XML_PARSE_NONET), xmlFreeDoc);
  // The handler holds the address of a local vector, so it must be removed before this test
  // returns.
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  ASSERT_NE(doc, nullptr) << svg;
  // The streamed message is evaluated only on failure, so front() is never called on an empty
  // vector.
  EXPECT_TRUE(errors.empty()) << errors.front();

  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  ASSERT_EQ(Text(root->name), "svg");
  std::vector<std::string> names;
  xmlNodePtr text = nullptr;
  for (xmlNodePtr child = root->children; child; child = child->next) {
    // The line feeds between the elements are text nodes of their own and are passed over.
    if (child->type != XML_ELEMENT_NODE) continue;
    names.push_back(Text(child->name));
    if (!text && Text(child->name) == "text") text = child;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"rect", "rect", "line", "circle", "path", "path", "path", "path",
                                             "text", "text"}));
  ASSERT_NE(text, nullptr);
  // libxml2 hands over a copy of the content that the caller must release with xmlFree.
  std::unique_ptr<xmlChar, void (*)(void*)> content(xmlNodeGetContent(text), xmlFree);
  EXPECT_EQ(Text(content.get()), rtl::UTF8Encode(kSceneText)) << "the text reads back as written";
  std::unique_ptr<xmlChar, void (*)(void*)> style(xmlGetProp(text, BAD_CAST "style"), xmlFree);
  EXPECT_EQ(Text(style.get()), rtl::UTF8Encode(kSceneStyle)) << "a quote in a style stays inside its value";
  std::unique_ptr<xmlChar, void (*)(void*)> id(xmlGetProp(text, BAD_CAST "id"), xmlFree);
  EXPECT_EQ(Text(id.get()), "t1");
}

TEST(SVGWriterValidity, SceneRendersWithRsvg) {
  const std::string rsvg = VEXO_RSVG_CONVERT;
  if (rsvg.empty() || !fs::exists(rsvg)) GTEST_SKIP() << "rsvg-convert is not installed";
  // The process id keeps runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("vexo-svg-scene-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path svg = dir / "scene.svg", png = dir / "scene.png";
  {
    // The block closes the stream, so the whole scene is on disk before the converter reads it.
    std::ofstream out(svg, std::ios::binary);
    out << Scene();
  }
  // The quotes keep paths with spaces together as one shell argument.
  const std::string command = "'" + rsvg + "' -o '" + png.string() + "' '" + svg.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << command;
  ASSERT_TRUE(fs::exists(png));
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(bytes.size(), 100u);
  // A PNG file begins with these eight bytes, so an output of another format fails here even if
  // the exit status was 0.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vexo
