// The "iframe" element: the nested page read through the host, drawn where the scene puts the
// frame (scrolled and zoomed), recorded on a recording canvas, the label in editor mode, the
// bounds on nesting, and the local files a frame may reach.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "replaced_fixture.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/meta_image_recs.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/replaced/iframe_element.h"
#include "vexo/view/resources/svg_drawing.h"

namespace vexo::tests {
namespace {

// Pages served by URL through OnGetUrl, each request counted.
struct TPages {
  void Serve(THtDocument& Doc) {
    Doc.OnGetUrl = [this](THtDocument*, const String& Url, TElement*) {
      ++Asked[rtl::UTF8Encode(Url)];
      const auto found = Text.find(rtl::UTF8Encode(Url));
      return found == Text.end() ? String() : found->second;
    };
  }
  std::map<std::string, String> Text;
  std::map<std::string, int> Asked;
};

const char16_t* const kFramedPage =
    u"<body style=\"margin:0\"><div style=\"height:60px;background:#00ff00\"></div>";

// How deep the chain of nested documents below Doc goes.
int NestingDepth(THtDocument& Doc) {
  int depth = 0;
  for (THtDocument* doc = &Doc; doc;) {
    TIFrameElement* frame = nullptr;
    for (TElement* e = doc->NextElement(); e && !frame; e = e->NextElement())
      frame = dynamic_cast<TIFrameElement*>(e);
    doc = frame ? frame->FrameDocument.get() : nullptr;
    if (doc) ++depth;
  }
  return depth;
}

TEST(IFrameElement, EditorModeShowsTheLabelWithTheFrameSize) {
  TReplacedDocument page;
  TPages pages;
  pages.Text["f.html"] = kFramedPage;
  pages.Serve(*page.Doc);
  page.Doc->SetEditorMode(true);
  page.Load(u"<iframe id=f src=f.html style=\"display:block;width:200px;height:100px\"></iframe>");
  EXPECT_FALSE(page.Element<TIFrameElement>(u"f").FrameDocument);
  EXPECT_TRUE(pages.Asked.empty());
  // Every character of the log canvas is 6 px wide: the label is 84 px, centred, 10 px above the middle.
  EXPECT_EQ(page.Paint(),
            "DrawPath FF909090 1.0000\n"
            "DrawString IFRAME 200x100 58.0000 40.0000 200.0000 100.0000 FFFF0000 FFFF0000 1.0000 1 -1");
}

TEST(IFrameElement, FramesWithoutCssSizeDrawNothing) {
  TReplacedDocument page;
  page.Load(u"<iframe id=f src=gone.html></iframe>");
  EXPECT_EQ(page.Paint(), "");
}

TEST(IFrameElement, NestedPageDrawsWhereTheScrolledZoomedSceneShowsTheFrame) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  TPages pages;
  pages.Text["f.html"] = kFramedPage;
  pages.Serve(doc);
  doc.DoubleBuffered = false;
  doc.SetInnerHTML(
      u"<body style=\"margin:0\"><div style=\"height:100px\"></div>"
      u"<iframe id=f src=f.html style=\"display:block;width:100px;height:60px;border:0\"></iframe>"
      u"<div style=\"height:400px\"></div></body>");
  doc.Surface->SetScale(2);
  gfx::TBitmap32 target{300, 300};
  // Scrolled down 40 document pixels at zoom 2: the frame spans 120 to 240 on the target.
  doc.Draw(&target, {0, 0, 300, 300}, {0, 0, 300, 300}, 0, -40);
  ASSERT_TRUE(dynamic_cast<TIFrameElement&>(*doc.GetElementbyId(u"f")).FrameDocument);
  const auto green = [&](int32_t x, int32_t y) { return (target.Pixel(x, y) & 0xFFFFFF) == 0x00FF00; };
  EXPECT_TRUE(green(100, 125));
  EXPECT_TRUE(green(190, 235));
  EXPECT_FALSE(green(100, 110));
  EXPECT_FALSE(green(100, 245));
  EXPECT_FALSE(green(205, 180));
}

// The page is nested while the document draws live, then the document turns to recording (as a
// printout does): the page follows, and the recording holds it as a recorded image.
TEST(IFrameElement, RecordingParentKeepsTheNestedPageAsARecordedImage) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  TPages pages;
  pages.Text["f.html"] = kFramedPage;
  pages.Serve(doc);
  doc.SetInnerHTML(
      u"<body style=\"margin:0\"><iframe src=f.html style=\"display:block;width:100px;height:60px;border:0\">"
      u"</iframe></body>");
  doc.CalcSize(200, 0);
  doc.SetCanvasClass(&THtMetaCanvas::StaticClass());
  const rtl::TRefPtr<THtImage> page = THtImage::StaticClass().Create(rtl::TBytes{});
  HtRecordDocument(doc, *page, {0, 0, 200, 100});
  ASSERT_TRUE(page->Meta());
  const THtMetaImageRec* frame = nullptr;
  for (int32_t i = 0; i < page->Meta()->Count(); ++i)
    if (auto* rec = dynamic_cast<const THtMetaImageRec*>(&page->Meta()->GetRec(i))) frame = rec;
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->Image->IsMeta());
  EXPECT_GT(frame->Image->Meta()->Count(), 0);
}

TEST(IFrameElement, NestingStopsAtCyclesAndAtTheDepthLimit) {
  const auto framing = [](const std::string& Next) {
    return u"<iframe src=" + rtl::UTF8Decode(Next) + u" style=\"width:50px;height:50px\"></iframe>";
  };
  const struct {
    const char* Name;
    std::map<std::string, std::string> Links;  // page -> the page it frames
    int Depth;
  } cases[] = {
      {"a page framing itself", {{"a.html", "a.html"}}, 0},
      {"a to b to a", {{"a.html", "b.html"}, {"b.html", "a.html"}}, 1},
      {"a chain of nine",
       {{"a.html", "p1.html"},
        {"p1.html", "p2.html"},
        {"p2.html", "p3.html"},
        {"p3.html", "p4.html"},
        {"p4.html", "p5.html"},
        {"p5.html", "p6.html"},
        {"p6.html", "p7.html"},
        {"p7.html", "p8.html"},
        {"p8.html", "p9.html"},
        {"p9.html", "p10.html"}},
       HtMaxFrameDepth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TReplacedDocument page;
    TPages pages;
    for (const auto& [from, to] : c.Links)
      pages.Text[from] = framing(to);
    pages.Serve(*page.Doc);
    page.Doc->SetInnerHTML(framing(c.Links.at("a.html")));
    page.Doc->SetCurrentFile(u"https://example.org/a.html");
    page.Doc->CalcSize(400, 0);
    // Each nested page is laid out, and reads its own frame, as it is drawn.
    page.Paint();
    EXPECT_EQ(NestingDepth(*page.Doc), c.Depth);
    for (const auto& [url, count] : pages.Asked)
      EXPECT_EQ(count, 1) << url;
  }
}

TEST(IFrameElement, FramesReachNoFurtherThanThePageAroundThem) {
  namespace fs = std::filesystem;
  const fs::path site = fs::temp_directory_path() / ("replaced-frames-" + std::to_string(::getpid()));
  fs::create_directories(site / "sub");
  std::ofstream(site / "style.css") << "p{}";
  const String sitePage = rtl::UTF8Decode((site / "index.html").string());

  THtDocument local, remote;
  local.SetCurrentFile(sitePage);
  remote.SetCurrentFile(u"https://example.org/index.html");
  THtDocument frame;
  frame.ParentDocument = &local;
  frame.SetCurrentFile(rtl::UTF8Decode((site / "sub" / "frame.html").string()));
  EXPECT_NE(HtLocalFileName(frame, u"../style.css"), u"");
  EXPECT_EQ(HtLocalFileName(frame, u"file:///etc/hostname"), u"");
  // A frame of a remote page reads nothing local, even where its own URL is a local one.
  frame.ParentDocument = &remote;
  frame.SetCurrentFile(u"file:///etc/hostname");
  EXPECT_EQ(HtLocalFileName(frame, u"file:///etc/hostname"), u"");

  TReplacedDocument page;
  page.Doc->SetCurrentFile(u"https://example.org/index.html");
  page.Load(u"<iframe id=f src=\"file:///etc/hostname\" style=\"width:50px;height:50px\"></iframe>");
  EXPECT_FALSE(page.Element<TIFrameElement>(u"f").FrameDocument);
  fs::remove_all(site);
}

}  // namespace
}  // namespace vexo::tests
