// Paint and hit walks with their shortcuts (remembered origins, the layer index) against the plain
// walks of the whole tree per layer, on the same pages: the same canvas calls in the same order,
// the same elements under every point and the same targets of a move and a press.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logging_canvas.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// Enough layers for the index: z-index 3 and 4, the floats' layer and the root's.
const String kLayerWalkLayers =
    u"<div style='position:relative;z-index:3;background:#111'>three</div>"
    u"<div style='position:relative;z-index:4;margin-top:-8px'>four</div>"
    u"<div style='float:left;background:#222;width:30px'>float</div>";

// Where E stands in its document: the places in their parents from the root down.
std::string TreePlace(const THtNode* E) {
  // Climbs to the root and puts each index in front, so a node at place 2 in a node at place 1 of
  // the root reads "/1/2". Places are compared instead of pointers because the two walks run on
  // two documents. A null element reads "root" like the root itself.
  std::string place;
  for (; E && E->Parent(); E = E->Parent())
    place = "/" + std::to_string(E->NodeIndex()) + place;
  return place.empty() ? "root" : place;
}

// The calls without the canvas states that held no drawing: a walk that enters a clipped or
// transformed box on a layer it paints nothing of saves, clips and restores for nothing.
std::vector<std::string> DrawingCalls(const std::vector<std::string>& Log) {
  // The calls kept so far. It is cut back when a saved state turns out to have held no drawing.
  std::vector<std::string> calls;
  // The positions in calls of the SaveState lines still open, innermost last.
  std::vector<size_t> saves;
  for (const std::string& line : Log) {
    // A restore without an open save is kept like any other call, so an unbalanced log still shows
    // as a difference.
    if (line == "RestoreState" && !saves.empty()) {
      const size_t save = saves.back();
      saves.pop_back();
      // Looks at what follows the SaveState itself. Clips and transforms alone paint nothing, and
      // a pair with nothing between them counts as empty too.
      const bool empty = std::all_of(calls.begin() + save + 1, calls.end(), [](const std::string& Call) {
        return Call.starts_with("IntersectClip") || Call.starts_with("MatrixTransform");
      });
      if (empty) {
        // Drops the save with all that followed it, and the continue drops the restore. Inner
        // pairs go first, so an outer pair that held only such a pair is empty in its turn: save,
        // clip, save, restore, restore leaves nothing.
        calls.resize(save);
        continue;
      }
    }
    // The position is taken before the line is added, so it is that of the SaveState.
    if (line == "SaveState") saves.push_back(calls.size());
    calls.push_back(line);
  }
  return calls;
}

// More boxes than one run of the hit bounds, whose children stand outside them: shifted, pulled
// up by negative margins, or placed absolutely.
const String& LongFlow() {
  // Built once and kept for the whole run. The table of cases holds c_str() pointers into this
  // string, so it must not be a temporary.
  static const String html = [] {
    String page;
    // Forty boxes of 4 pixels make a flow of about 160, which fits the 200 pixels the tests probe.
    // Every fifth, ninth and eleventh box holds one kind of child that leaves it; box 0 has all
    // three.
    for (int32_t i = 0; i < 40; ++i)
      page += u"<div style='height:4px;margin-left:" + rtl::IntToStr(i % 7) + u"px'>" +
              (i % 5 == 0 ? u"<span style='position:relative;left:120px;top:-30px'>s</span>" : u"") +
              (i % 9 == 0 ? u"<div style='margin-top:-40px;margin-left:150px;width:9px;height:9px'></div>"
                          : u"") +
              (i % 11 == 0 ? u"<div style='position:absolute;left:170px;top:20px'>ab</div>" : u"") +
              u"</div>";
    return page;
  }();
  return html;
}

// Enough layers, each of a box or two of its own, for the layers to be looked up by height: small
// and tall boxes, boxes reaching out of their box, a fixed one that may be hit anywhere.
const String& ManyLayers() {
  // Static for the same reason as LongFlow: the cases keep a pointer to its characters.
  static const String html = [] {
    String page;
    // The steps of 37 and 53 modulo 190 scatter the boxes: number 1 is at 37,53 and number 6 at
    // 32,128. Heights run from 4 to 40, except that numbers 0, 17, 34 and 51 are 190 tall. The
    // z-index goes from -20 to 39 without a repeat, so each box has a layer to itself.
    for (int32_t i = 0; i < 60; ++i) {
      const auto px = [](int32_t N) { return rtl::IntToStr(N) + u"px"; };
      page += u"<div style='position:absolute;left:" + px(i * 37 % 190) + u";top:" + px(i * 53 % 190) +
              u";width:" + px(6 + i % 5 * 9) + u";height:" + px(i % 17 == 0 ? 190 : 4 + i % 7 * 6) +
              u";z-index:" + rtl::IntToStr(i - 20) + u";background:#" + rtl::IntToStr(100 + i) + u"'>" +
              (i % 4 == 0 ? u"<span style='position:relative;top:30px;left:-20px'>s</span>" : u"") +
              u"</div>";
    }
    // At z-index 50 the fixed box is above all the others.
    return page + u"<div style='position:fixed;left:150px;top:150px;z-index:50'>fixed</div>";
  }();
  return html;
}

// More posts than one run, each an image and a check box in a list, as on a news page, beside
// images, form controls and labels handing their hover on, some on layers of their own, and shapes.
const String& ImagesAndControls() {
  // The first part mixes the kinds of element once, some on layers of their own: one label names
  // its check box by "for", the other holds its radio button inside, so hover is handed on in both
  // ways.
  static const String html = [] {
    String page =
        u"<p><img width=20 height=12> <input type=checkbox id=c1> <input value=t style='width:40px'> "
        u"<select><option>o</select></p><label for=c1 style='position:relative;z-index:2;"
        u"background:#eee'>for c1</label> <label style='position:relative;z-index:3'>in <input "
        u"type=radio></label><div style='position:relative;z-index:4;height:30px'><img width=30 "
        u"height=30 style='margin-left:50px'><input type=checkbox style='position:relative;left:30px;"
        u"top:20px'></div><svg width=60 height=40 style='position:relative;z-index:5'><rect x=30 y=10 "
        u"width=20 height=20 fill=red /><circle cx=10 cy=10 r=8 /></svg>";
    // Forty posts of 3 pixels, shifted by 13 more each time up to 149, so that their images and
    // check boxes do not stand in one column.
    for (int32_t i = 0; i < 40; ++i)
      page += u"<div style='height:3px;margin-left:" + rtl::IntToStr(i * 13 % 150) +
              u"px'><ul style='margin:0'><li><img width=6 height=3></ul><input type=checkbox "
              u"style='margin:0;width:5px;height:3px'></div>";
    return page;
  }();
  return html;
}

// More rows than one run, some spanning rows below them, with boxes reaching out of their cells,
// beside a field set, frames, comments and an svg root holding a foreign object.
const String& TablesAndFrames() {
  // The rows leave out the end tags of cells and rows, which HTML allows; the next tag closes
  // them.
  static const String html = [] {
    String rows;
    // Every sixth row starts with a cell reaching over the two rows below it. The last such row is
    // number 36, so its cell still ends inside the table.
    for (int32_t i = 0; i < 40; ++i)
      rows += String(u"<tr style='height:4px'>") + (i % 6 == 0 ? u"<td rowspan=3 style='padding:0'>r" : u"") +
              u"<td style='padding:0'><!-- row --><span style='position:relative;left:" +
              rtl::IntToStr(i * 37 % 120) + u"px'>" + (i % 5 == 0 ? u"c" : u"") + u"</span>";
    // The rest stands below the table, so that the same page also leads the walks through a field
    // set, frames and HTML inside an svg.
    return u"<table style='border-spacing:0'>" + rows +
           u"</table><fieldset style='margin:0'><legend>l</legend><input value=f style='width:30px'>"
           u"</fieldset><frameset cols='20,*'><frame><frame></frameset><svg width=60 height=30><rect "
           u"width=10 height=10 /><foreignObject x=20 y=5 width=40 height=20><div>fo <b>b</b></div>"
           u"</foreignObject></svg>";
  }();
  return html;
}

// One page laid out in a document of its own, walked either with the shortcuts or plainly. The
// tests build one of each from the same markup and give both the same calls, the plain one being
// the reference.
class TWalkedPage {
 public:
  // The canvas class can be chosen because printing needs another one; Paint() works only with the
  // logging canvas.
  TWalkedPage(const String& Html, bool Fast,
              const THtCanvasClass* CanvasClass = &drawtest::TLogCanvas::StaticClass())
      : fDoc(std::make_unique<THtDocument>(CanvasClass)) {
    // Set before the markup and the first layout, so that the page is walked in one mode from the
    // start.
    fDoc->FastWalks = Fast;
    // The log canvas has no bitmaps to buffer in.
    fDoc->DoubleBuffered = false;
    // Fixed margins and font, so that positions do not hang on the defaults.
    fDoc->SetInnerHTML(u"<body style='margin:0;font:12px Arimo'>" + Html + u"</body>");
    // The same width and height Paint() draws, so painting needs no other layout.
    fDoc->CalcSize(400, 300);
  }

  // The drawing calls of one paint of the view scrolled down by ScrollY.
  std::vector<std::string> Paint(float ScrollY) {
    // Scrolling down moves the content up, hence the negative offset.
    fDoc->Draw(&fTarget, rtl::TRect{0, 0, 400, 300}, rtl::TRect{0, 0, 400, 300}, 0, -ScrollY);
    // Throws std::bad_cast for a page made with another canvas class.
    auto& canvas = dynamic_cast<drawtest::TLogCanvas&>(*fDoc->Surface->G);
    // Takes the log and leaves an empty one, so each paint returns only its own calls.
    return DrawingCalls(std::exchange(canvas.Log, {}));
  }

  // Every element under the point, topmost first, the element of the block there, the target, cursor,
  // box to resize and hovered elements a move to it leaves and the target a press there finds.
  std::vector<std::string> Hits(int32_t X, int32_t Y) {
    // This changes the page as well as reading it: hover, cursor and the last event's target stay
    // for the next query. Two pages can be compared only if both got the same points in the same
    // order.
    std::vector<std::string> hits;
    const rtl::TRefPtr<IHtNodeList> under =
        fDoc->ElementsFromPoint(static_cast<float>(X), static_cast<float>(Y));
    for (int32_t i = 0; i < under->GetCount(); ++i)
      hits.push_back(TreePlace(under->GetNode(i)));
    // Finding no element here reads "root", on both pages alike.
    hits.push_back("block of " + TreePlace(fDoc->GetElementAt(X, Y, u"", u"")));
    // The move has to come before the lines that read the event's target, the cursor and the box
    // to resize, as these are what it sets.
    fDoc->OnMouseMove(X, Y, {});
    hits.push_back("moved onto " + TreePlace(fDoc->Event->Target) + ", cursor " +
                   std::to_string(fDoc->Cursor) + ", sizing " + TreePlace(fDoc->SizingElement));
    // Goes through the whole document in tree order, so a hover left behind on some distant
    // element is found too.
    for (const TElement* E = fDoc.get(); E; E = E->NextElement())
      if (E->CurrentPC().Contains(pcHover)) hits.push_back("hovered " + TreePlace(E));
    fDoc->OnMouseDown(X, Y, true, {rtl::ssLeft});
    hits.push_back("pressed " + TreePlace(fDoc->Event->Target));
    // Lets the button go again, so that the next point's move is not taken for dragging or
    // resizing.
    fDoc->OnMouseDown(X, Y, false, {});
    return hits;
  }

  THtDocument& Doc() { return *fDoc; }

 private:
  // Declared before the document, so it is destroyed after it.
  rtl::TObject fTarget;
  std::unique_ptr<THtDocument> fDoc;
};

TEST(LayerWalks, FastWalksPaintAndHitAsThePlainWalks) {
  // Each case joins a few features that decide which layer a box is on or where it can be hit, and
  // its name appears in a failure. A new case needs only a name and markup; the walls of layers
  // and the probing are shared by all.
  const struct {
    const char* Name;
    const char16_t* Html;
  } cases[] = {
      {"z-index ties, negative z-index and a positioned inline",
       u"<div style='position:absolute;left:0;top:0;width:50px;height:50px;z-index:2;background:red'>a</div>"
       u"<div style='position:absolute;left:20px;top:20px;width:50px;height:50px;z-index:2;background:blue'>b"
       u"</div><div style='position:absolute;left:10px;top:10px;width:80px;height:80px;z-index:-1;"
       u"background:green'>c</div><p>text <span "
       u"style='position:relative;z-index:1;background:#ccc'>rel</span>"
       u" more text</p>"},
      {"fixed boxes over a scrolled page",
       u"<div style='position:fixed;right:0;bottom:0;width:40px;height:40px;z-index:5;background:#abc'>fix"
       u"</div><div style='position:fixed;left:0;top:0;width:60px;height:20px;background:#cba'>top</div>"
       u"<div style='height:600px'>tall <span style='position:relative;z-index:-2'>negative</span></div>"},
      {"overflow clips around boxes of other layers",
       u"<div style='overflow:hidden;width:100px;height:60px;position:relative;z-index:1;background:#fee'>"
       u"<div style='position:absolute;left:50px;top:30px;width:100px;height:100px;z-index:3;"
       u"background:#f0f'>clipped</div><div style='position:relative;z-index:2;left:-20px;"
       u"background:#0ff'>x</div></div><div style='overflow:hidden;width:80px;height:40px'>"
       u"<div style='position:absolute;left:120px;top:120px;z-index:6;background:#ff0'>escapes</div>"
       u"<div style='position:relative;z-index:6;height:200px'>cut</div></div>"},
      {"transforms around boxes of other layers",
       u"<div style='transform:rotate(10deg) translate(20px,5px);width:150px;height:90px;background:#eee'>"
       u"<div style='position:absolute;z-index:4;left:10px;top:10px;width:30px;height:30px;"
       u"background:#123'>t</div><span style='position:relative;z-index:2;background:#456'>s</span></div>"
       u"<div style='position:relative;z-index:1;transform:scale(1.5);width:40px;background:#789'>"
       u"<div style='position:relative;z-index:-3;background:#987'>under</div></div>"},
      {"nested stacking boxes and floats",
       u"<div style='position:relative;z-index:1;background:#333'><div style='position:absolute;z-index:-1;"
       u"width:30px;height:30px;background:#321'>n</div><div style='position:relative'><div "
       u"style='position:absolute;left:5px;top:5px;z-index:2;background:#654'>deep</div><div "
       u"style='float:right;background:#456'>fl<div style='float:left;position:relative'>in</div></div>"
       u"</div></div>"},
      {"generated boxes, table cells and list items",
       u"<style>.g::before{content:'b';position:relative;z-index:7;background:#789}</style>"
       u"<div class=g>g</div><table><tr><td style='position:relative;z-index:2;background:#9ab'>c1<td>"
       u"<span style='position:relative;z-index:8;background:#bca'>c2</span></table><ul>"
       u"<li style='position:relative;z-index:1'>item<li>plain</ul>"},
      {"boxes reaching out of their parents along a long flow", LongFlow().c_str()},
      {"a deep list, an inline box over several lines and a cell spanning rows",
       u"<ul><li>a<ul><li>b<ul><li>c<ul><li>d</ul></ul></ul></ul><p style='width:60px'>w <span "
       u"style='background:#cde;padding:4px'>one two three four</span> x</p><table><tr><td rowspan=2 "
       u"style='height:40px'>r<td>s<tr><td>t</table>"},
      {"most of the page in a positioned box, the root's layer walked through the index",
       u"<style>p::first-letter{float:left;font-size:20px;background:#cde}</style><div "
       u"style='position:relative;background:#eee'><p>drop cap</p><p>text <span "
       u"style='position:relative;z-index:3;background:#dce'>up</span> and <b>more</b> text</p><div "
       u"style='float:right;width:40px;background:#edc'>side</div><ul><li>one<li>two<li>three</ul>"
       u"<p>after</p></div>"},
      {"a hover that raises a box into another layer, keeping the layout",
       u"<style>.up:hover{z-index:9 !important}</style><div class=up style='position:relative;z-index:1;"
       u"background:#ddd;height:30px'>up <span class=up style='position:relative'>in</span></div><div "
       u"style='position:relative;z-index:2;margin-top:-20px;background:#bbb;width:60px'>over</div>"},
      {"boxes nested on layers of their own, absolutely placed and floated",
       u"<div style='position:absolute;left:6px;top:6px;background:#a00'>1<div style='position:absolute;"
       u"left:6px;top:6px;background:#b00'>2<div style='position:absolute;left:6px;top:6px;"
       u"background:#c00'>3<div style='float:left;background:#d00'>4<div style='float:left;"
       u"background:#e00'>5<div style='position:absolute;left:6px;top:6px;width:20px;height:20px;"
       u"background:#f00'>6</div></div></div></div></div></div>"},
      {"nested boxes whose way down hides, clips, transforms, fixes, runs or leaves the view",
       u"<div style='position:absolute;left:4px;top:4px'>a<div style='position:absolute;left:4px;top:4px;"
       u"visibility:hidden'>hidden<div style='position:absolute;left:4px;top:4px;visibility:visible;"
       u"background:#0a0'>shown</div></div></div><div style='position:absolute;left:60px;top:4px;"
       u"width:20px;height:20px;overflow:hidden'>c<div style='position:absolute;left:4px;top:4px;"
       u"width:40px;background:#0b0'>clipped<div style='position:absolute;left:4px;top:4px'>in</div>"
       u"</div></div><div style='position:absolute;left:100px;top:4px;transform:rotate(20deg)'>t<div "
       u"style='position:absolute;left:4px;top:4px;background:#0c0'>turned</div></div><div "
       u"style='position:fixed;left:140px;top:4px'>f<div style='position:absolute;left:4px;top:20px;"
       u"background:#0d0'>fixed</div></div><div style='position:absolute;left:4px;top:400px;height:10px'>"
       u"far<div style='position:absolute;left:4px;top:-380px;background:#0e0'>back</div><div "
       u"style='float:left'>f<div style='float:left;background:#0f0'>below</div></div></div><div "
       u"style='position:running(head)'>r<div "
       u"style='position:absolute;left:4px;top:4px'>running</div></div>"},
      {"nested boxes hit from their own roots: one clipping a single axis, one with a clip rectangle, a "
       "box left out of the display and a hidden one holding shown boxes",
       u"<div style='position:absolute;left:4px;top:4px;width:20px;height:20px;overflow-y:hidden'>o<div "
       u"style='position:absolute;left:4px;top:12px;width:40px;height:40px;background:#a0a'>p<div "
       u"style='position:absolute;left:4px;top:4px;width:40px;height:40px'>q</div></div></div><div "
       u"style='position:absolute;left:60px;top:4px;width:40px;height:40px;clip:rect(0,12px,12px,0)'>c<div "
       u"style='position:absolute;left:4px;top:4px;width:30px;height:30px;background:#0aa'>d<div "
       u"style='position:absolute;left:4px;top:4px'>e</div></div></div><div style='position:absolute;"
       u"left:110px;top:4px;display:none'>n<div style='position:absolute;width:30px;height:30px'>none</div>"
       u"</div><div style='position:absolute;left:110px;top:40px;visibility:hidden'>h<div "
       u"style='position:absolute;left:4px;top:4px;visibility:visible;width:30px;height:30px;cursor:move'>v"
       u"<div style='position:absolute;left:4px;top:4px;pointer-events:none'>w</div></div></div>"},
      {"boxes the user may resize on layers of their own, the pointer on and beside their edges",
       u"<div style='position:absolute;left:20px;top:20px;width:40px;height:40px;overflow:auto;resize:both;"
       u"z-index:3;background:#aaa'>r</div><div style='position:absolute;left:90px;top:30px;width:30px;"
       u"height:50px;overflow:auto;resize:vertical;z-index:2'>v</div><div style='position:absolute;"
       u"left:100px;top:100px;width:30px;height:30px;z-index:1;background:#ccc'>plain</div>"},
      {"layers apart from each other, one reaching out of its box and one inside a scrolling box",
       u"<div style='position:absolute;left:10px;top:100px;z-index:5;background:#abc'>five</div><div "
       u"style='position:absolute;left:120px;top:10px;z-index:6;width:20px'>six <span "
       u"style='position:relative;z-index:7;top:60px;left:-90px'>seven</span></div><div "
       u"style='overflow:auto;height:40px;width:80px;margin-top:130px'><div style='height:200px'><span "
       u"style='position:relative;z-index:8;background:#cba'>eight</span></div></div>"},
      {"boxes of other layers below a list item, an inline block, a flex box and a box clipping one axis",
       u"<ol><li>one<div style='position:relative;z-index:2;background:#a1a'>in item</div></ol><span "
       u"style='display:inline-block;width:50px'>ib<span style='position:relative;z-index:3;"
       u"background:#1aa'>up</span></span><div style='display:flex'><div style='position:absolute;"
       u"z-index:5;left:30px;top:150px;background:#aa1'>flex abs</div><div>f</div></div><div "
       u"style='overflow-x:hidden;width:60px'><div style='position:relative;left:40px;z-index:4;"
       u"background:#1a1'>clipped on x</div></div>"},
      {"many layers apart, some tall, one fixed", ManyLayers().c_str()},
      {"images, form controls, labels and shapes", ImagesAndControls().c_str()},
      {"table rows spanning rows, cells, a field set, frames and a foreign object",
       TablesAndFrames().c_str()},
      {"floats nested in transformed boxes, brought into view by the transforms",
       u"<div style='transform:translate(10px,-250px);height:0'><div style='height:260px'></div><div "
       u"style='float:left;background:#a0b'>a<div style='float:left;background:#b0c'>b<div "
       u"style='float:left;transform:rotate(5deg);background:#c0d'>c<div style='float:left;background:#d0e'>"
       u"d</div></div></div></div></div>"},
  };
  for (const auto& c : cases) {
    // The common layers are added to each case, so that even a page with few layers of its own
    // uses the index.
    TWalkedPage fast(String(c.Html) + kLayerWalkLayers, true);
    TWalkedPage plain(String(c.Html) + kLayerWalkLayers, false);
    // Once at the top and once scrolled, so that remembered origins have to follow the offset.
    for (const float scroll : {0.0f, 35.0f}) {
      const std::vector<std::string> calls = plain.Paint(scroll);
      // Two empty logs would be equal too, so the plain walk must have drawn something.
      EXPECT_GT(calls.size(), 5U) << c.Name;
      EXPECT_EQ(fast.Paint(scroll), calls) << c.Name << ", scrolled " << scroll;
    }
    // A grid of 34 by 34 points, 6 pixels apart, covering the upper left 200 pixels. The first
    // difference ends the test: the pages have then drifted apart, and later points would only
    // repeat it.
    for (int32_t y = 0; y < 200; y += 6)
      for (int32_t x = 0; x < 200; x += 6)
        ASSERT_EQ(fast.Hits(x, y), plain.Hits(x, y)) << c.Name << " at " << x << ", " << y;
  }
}

// A layer painted or hit from its own root stops at the walks' depth limit as the walk from the
// document's root does.
TEST(LayerWalks, BoxesNestedPastTheDepthLimitPaintAndHitAsThePlainWalk) {
  // No div is closed, so each one is nested in the one before, eight levels past the limit. Every
  // third is a float and the others are placed absolutely, which mixes both kinds of box along the
  // way down.
  String html;
  for (int32_t i = 0; i < HtMaxLayoutDepth + 8; ++i)
    html += i % 3 == 0 ? u"<div style='float:left;background:#abc'>x"
                       : u"<div style='position:absolute;top:1px'>y";
  TWalkedPage fast(html, true);
  TWalkedPage plain(html, false);
  const std::vector<std::string> calls = plain.Paint(0);
  // Makes sure that the walk really went deep and did not stop after a few boxes.
  EXPECT_GT(calls.size(), 100U);
  EXPECT_EQ(fast.Paint(0), calls);

  // The plain hit walks take the depth cubed: queries start near the limit, so that a shallow tree
  // reaches it.
  String shallow;
  // Again left open, so 60 boxes deep, with a size given to the placed ones so that there is
  // something to hit.
  for (int32_t i = 0; i < 60; ++i)
    shallow += i % 3 == 0 ? u"<div style='float:left;background:#abc'>x"
                          : u"<div style='position:absolute;top:1px;width:40px;height:40px'>y";
  TWalkedPage fastHits(shallow, true);
  TWalkedPage plainHits(shallow, false);
  // Painted before the guard below exists, so that this paint is not cut short by it.
  fastHits.Paint(0);
  plainHits.Paint(0);
  // Counts as that many levels already entered until the test ends. Thirty more reach the limit,
  // about halfway down the 60 boxes, so the walks must stop inside the tree and at the same box.
  const TLayoutDepthGuard nearTheLimit(HtMaxLayoutDepth - 30);
  // Three points are enough here and keep the slow plain walk short.
  for (const int32_t at : {1, 15, 30})
    EXPECT_EQ(fastHits.Hits(at, at), plainHits.Hits(at, at)) << "at " << at;
}

// The index is kept from one walk to the next: every change of the tree, of a z-index or of the
// boxes (a layout, printing's page by page) must leave no walk on a stale one.
TEST(LayerWalks, AKeptIndexFollowsTheTreeStylesAndLayouts) {
  // The ids mark what the edits take hold of: a container whose content is replaced, a layer that
  // moves to another parent and a paragraph whose z-index changes.
  const String html =
      u"<div id=box><div style='position:relative;z-index:2;background:#111'>a</div>"
      u"<div id=moved style='position:absolute;left:30px;top:0;z-index:5;background:#222'>b</div></div>"
      u"<p id=p style='position:relative;z-index:1'>text</p>" +
      kLayerWalkLayers;
  // An edit is a plain function of the document, so the same one can be applied to both pages. It
  // must capture nothing, or it would not convert to the pointer.
  const struct {
    const char* Name;
    void (*Edit)(THtDocument& Doc);
    bool Prints;
  } edits[] = {
      {"the layers' boxes replaced",
       [](THtDocument& Doc) {
         Doc.GetElementbyId(u"box")->SetInnerHTML(
             u"<div style='position:relative;z-index:9;background:#f00;height:40px'>new</div>");
       },
       false},
      {"an element moved to another parent",
       [](THtDocument& Doc) { Doc.GetElementbyId(u"p")->Add(Doc.GetElementbyId(u"moved")); }, false},
      {"a z-index changed",
       [](THtDocument& Doc) { Doc.GetElementbyId(u"p")->SetSelfStyle(u"position:relative;z-index:-4"); },
       false},
      {"the page printed", [](THtDocument& Doc) { Doc.GeneratePagesForPrint(0, 0, false, 0); }, true},
  };
  // Each edit starts from two new pages, so that it meets an index built for the unchanged markup.
  for (const auto& edit : edits) {
    // Printing is given the meta canvas, the others the logging one. The cast is needed because
    // the two branches must have one type.
    const THtCanvasClass* canvas = edit.Prints
                                       ? static_cast<const THtCanvasClass*>(&THtMetaCanvas::StaticClass())
                                       : &drawtest::TLogCanvas::StaticClass();
    TWalkedPage fast(html, true, canvas);
    TWalkedPage plain(html, false, canvas);
    // Compares 15 by 15 points. A failed ASSERT leaves only this lambda, so the later rounds still
    // run and show at which stage the pages differ.
    const auto sameHits = [&](const char* When) {
      for (int32_t y = 0; y < 120; y += 8)
        for (int32_t x = 0; x < 120; x += 8)
          ASSERT_EQ(fast.Hits(x, y), plain.Hits(x, y))
              << edit.Name << ", " << When << ", at " << x << ", " << y;
    };
    // Not only a check of the start: these queries make the fast page build its index, and without
    // them the edit would have nothing to make stale.
    sameHits("before");
    for (TWalkedPage* page : {&fast, &plain})
      edit.Edit(page->Doc());
    // The tree and the styles are new here while no layout has been asked for since the edit. The
    // fast walk must answer as the plain one does in this state too.
    sameHits("before the layout");
    // The layout moves the boxes once more, so an index built by the queries just made has to be
    // given up again.
    for (TWalkedPage* page : {&fast, &plain})
      page->Doc().CalcSize(400, 300);
    sameHits("after the layout");
  }
}

// The hit bounds are kept from one query to the next: a box that scrolls its content or follows
// the view's scrolling moves its boxes without a layout.
TEST(LayerWalks, KeptHitBoundsFollowScrolledBoxes) {
  // The long flow stands twice, inside a scrolling box and straight on the page, with a fixed box
  // between them. So some boxes move with the inner scrolling, some with the view and some with
  // neither.
  const String html =
      u"<div id=box style='overflow:auto;width:100px;height:50px'>" + LongFlow() +
      u"</div><div style='position:fixed;left:0;top:60px;width:50px'><span>fixed</span></div>" + LongFlow();
  TWalkedPage fast(html, true);
  TWalkedPage plain(html, false);
  // The round at 0 fills the kept bounds; the round at 37 has to notice that they moved, as no
  // layout comes between the two.
  for (const int32_t scroll : {0, 37}) {
    for (TWalkedPage* page : {&fast, &plain}) {
      // Scrolls the box's content and the view by the same amount, each through its own call.
      page->Doc().GetElementbyId(u"box")->SetScrollTop(scroll);
      page->Doc().SetViewPortOrigin(0, scroll);
    }
    // Asks only for the element at each point and moves no pointer, so the queries themselves
    // leave no hover behind. Steps of 3 pixels down are finer than the boxes' height of 4, so no
    // row of the flow is skipped.
    for (int32_t y = 0; y < 200; y += 3)
      for (int32_t x = 0; x < 200; x += 7)
        ASSERT_EQ(TreePlace(fast.Doc().GetElementAt(x, y, u"", u"")),
                  TreePlace(plain.Doc().GetElementAt(x, y, u"", u"")))
            << "scrolled " << scroll << ", at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace vexo::tests
