// The tile panel: its items and palette, the tile and page markup, clicks on tiles and on the close
// button, and drops made with injected pointer input, after which Items, the document and the
// host's move event agree, nothing stays dragged or active, and the moved tiles slide home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../animation/manual_clock.h"
#include "panel_fixture.h"
#include "pixel_compare.h"
#include "vexo/controls/tiles/metro_panel.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/animation/abstract_animation.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/vcl/image_list.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/win/headless.h"
#include "vexo/win/paint.h"

namespace vexo::tests {
namespace {

namespace headless = win::headless;
using Ids = std::vector<std::string>;

std::unique_ptr<THtMetroItem> Item(const char16_t* Id, uint32_t Color = 0, int32_t ImageIndex = 0,
                                   const String& Caption = u"c", const String& Description = u"d") {
  return std::make_unique<THtMetroItem>(Id, Caption, Description, u"i", ImageIndex, Color);
}

rtl::TPoint Offset(rtl::TPoint P, int32_t DX, int32_t DY) {
  return {P.X + DX, P.Y + DY};
}

Ids ItemIds(THtMetroList& L) {
  Ids ids;
  for (int32_t i = 0; i < L.Count(); ++i)
    ids.push_back(rtl::UTF8Encode(L[i]->Id));
  return ids;
}

TEST(TileItems, AnItemWithoutColourTakesThePaletteColourOfItsImage) {
  struct TCase {
    int32_t ImageIndex;
    uint32_t Color, Expected;
  };
  const TCase cases[] = {{0, 0, 0xA4A400}, {10, 0, 0xB81B6C}, {13, 0, 0x1BA1E2}, {-1, 0x123456, 0x123456}};
  for (const TCase& c : cases) {
    THtMetroList list;
    EXPECT_EQ(list.AddItem(Item(u"x", c.Color, c.ImageIndex))->Color, c.Expected) << c.ImageIndex;
  }
}

TEST(TileItems, ANegativeImageWithoutColourRaisesAndTheItemStays) {
  THtMetroList list;
  EXPECT_THROW(list.AddItem(Item(u"x", 0, -1)), rtl::ERangeError);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.FindItem(u"x"), list[0]);
}

TEST(TileItems, FindMoveAndDelete) {
  THtMetroList list;
  for (const char16_t* id : {u"a", u"b", u"c", u"b"})
    list.AddItem(Item(id));
  EXPECT_EQ(list.FindItem(u"b"), list[1]) << "the first match";
  EXPECT_EQ(list.FindItem(u"z"), nullptr);
  list.Move(0, 2);
  EXPECT_EQ(ItemIds(list), (Ids{"b", "c", "a", "b"})) << "taken out, then inserted";
  list.Move(3, 0);
  EXPECT_EQ(ItemIds(list), (Ids{"b", "b", "c", "a"}));
  list.Delete(1);
  EXPECT_EQ(ItemIds(list), (Ids{"b", "c", "a"}));
  EXPECT_THROW(list.Move(0, 3), rtl::EListError);
  EXPECT_EQ(list.IndexOf(list[2]), 2);
}

TEST(TileMarkup, TheTileIsTheFixedAnchorWithItsFieldsInPlace) {
  THtMetroItem item(u"t\"1", u"Mail", u"<b>3</b> new", u"12", 7, 0x1BA1E2);
  EXPECT_EQ(
      rtl::UTF8Encode(item.AsHTML(180, 120)),
      "<a id=\"t&quot;1\" href=\"1\" class=\"panel\" style=\"background-color: #e01BA1E2; width: 180px; "
      "height: 120px;\"><div class=\"info\">12</div><table style=\"width: 100%\"><tr><td "
      "style=\"vertical-align: top\"><img src=\"7\"/></td><td><div class=\"paneltitle\">Mail</div><div "
      "class=\"desc\"><b>3</b> new</div></td></tr></table></a>");
}

TEST(TileMarkup, ALongCaptionOrDescriptionDoublesTheWidth) {
  struct TCase {
    size_t Caption, Description;
    const char* Width;
  };
  const TCase cases[] = {{20, 50, "width: 100px;"}, {21, 0, "width: 200px;"}, {0, 51, "width: 200px;"}};
  for (const TCase& c : cases) {
    THtMetroItem item(u"x", String(c.Caption, u'c'), String(c.Description, u'd'), u"", 0, 1);
    EXPECT_NE(rtl::UTF8Encode(item.AsHTML(100, 50)).find(c.Width), std::string::npos)
        << c.Caption << "/" << c.Description;
  }
}

class TilePanel : public PanelTest {
 protected:
  TilePanel() {
    form.SetBounds(0, 0, 1100, 700);
    images.Add(gfx::TBitmap32(16, 16));
    panel = new THtMetroPanel(&form);
    panel->SetBevelOuter(vcl::bvNone);
    panel->SetBounds(0, 0, 1000, 600);
    panel->SetImages(&images);
    panel->SetParent(&form);
  }

  // Tiles a..d, the second and third wide, 100 x 60: one row.
  void FourTiles() {
    panel->Items().AddItem(Item(u"a", 0, 0));
    panel->Items().AddItem(Item(u"b", 0, 1, String(21, u'c')));
    panel->Items().AddItem(Item(u"c", 0, 2, String(21, u'c')));
    panel->Items().AddItem(Item(u"d", 0, 3));
    panel->SetItemHeight(60);
    panel->SetItemWidth(100);
    vcl::ProcessMessages();
  }

  TElement& Tile(const char16_t* Id) const { return *panel->Doc()->GetElementbyId(Id); }
  // The tiles in document order.
  Ids TileOrder() const {
    Ids ids;
    for (TElement* e = panel->Doc()->NextElement(); e; e = e->NextElement())
      if (e->Tag() == u"a" && e->GetAttribute(u"id") != u"close")
        ids.push_back(rtl::UTF8Encode(e->GetAttribute(u"id")));
    return ids;
  }
  rtl::TPoint Corner(const char16_t* Id) const { return Tile(Id).ClienttoDocument({0, 0}); }
  // The slides run to their end, as the animation clock would take them, and the page is laid out
  // again; the real clock may have stepped them already.
  void FinishSlides() {
    THtDocument& doc = *panel->Doc();
    doc.AddPendingAnimationTime(1000);
    doc.ProcessBackgroundWork(false);
    if (doc.NeedRecalc()) doc.Recalc();
    vcl::ProcessMessages();
  }

  void MoveTo(rtl::TPoint P) {
    const rtl::TPoint at = panel->ClientToScreen(P);
    headless::MoveMouse(at.X, at.Y);
    vcl::ProcessMessages();
  }
  void Click(rtl::TPoint P) {
    MoveTo(P);
    headless::Press(headless::TMouseButton::Left);
    headless::Release(headless::TMouseButton::Left);
    vcl::ProcessMessages();
  }
  // Presses inside tile Id, moves its left edge to X of the document in two steps past the drag
  // threshold, releases there.
  void DragTileTo(const char16_t* Id, int32_t X) {
    const rtl::TPoint from = Offset(Corner(Id), 8, 8);
    const int32_t dx = X - Corner(Id).X;
    MoveTo(from);
    headless::Press(headless::TMouseButton::Left);
    vcl::ProcessMessages();
    MoveTo(Offset(from, dx / 2, 0));
    MoveTo(Offset(from, dx, 0));
    headless::Release(headless::TMouseButton::Left);
    vcl::ProcessMessages();
  }

  // Presses inside tile Id and drags it by (DX, DY) in two moves, without releasing.
  void PressAndDrag(const char16_t* Id, int32_t DX, int32_t DY) {
    const rtl::TPoint from = Offset(Corner(Id), 8, 8);
    MoveTo(from);
    headless::Press(headless::TMouseButton::Left);
    vcl::ProcessMessages();
    MoveTo(Offset(from, DX / 2, DY / 2));
    MoveTo(Offset(from, DX, DY));
  }
  // What the panel's window shows now.
  std::unique_ptr<gfx::TBitmap32> Shown() const { return win::CaptureWindow(panel->Handle()); }
  // The window painted whole again, the document's walks taking no shortcut.
  std::unique_ptr<gfx::TBitmap32> ShownWholeByPlainWalks() {
    panel->Doc()->FastWalks = false;
    panel->Invalidate();
    vcl::ProcessMessages();
    panel->Doc()->FastWalks = true;
    return Shown();
  }
  // Each tile's border box in document coordinates, in document order.
  std::vector<rtl::TRectF> TileBoxes() const {
    std::vector<rtl::TRectF> boxes;
    for (const std::string& id : TileOrder()) {
      const TElement& tile = Tile(rtl::UTF8Decode(id).c_str());
      const float x = tile.GetRealLeft(), y = tile.GetRealTop();
      const rtl::TRectF& box = tile.BorderRect;
      boxes.push_back({box.Left + x, box.Top + y, box.Right + x, box.Bottom + y});
    }
    return boxes;
  }

  vcl::TImageList images{16, 16};
  THtMetroPanel* panel = nullptr;
  std::vector<std::string> moves;
};

TEST_F(TilePanel, RenderWritesTheTitleTheCloseButtonAndTheTiles) {
  panel->SetCaption(u"Apps");
  panel->Items().AddItem(Item(u"a", 0x102030));
  panel->Render();
  const std::string tile = rtl::UTF8Encode(panel->Items()[0]->AsHTML(180, 120));
  EXPECT_EQ(rtl::UTF8Encode(panel->HTML().Text()),
            "<body width=\"100%\"><div class=\"main\"><div class=\"title\">Apps</div>" + tile +
                "</div></body>\r\n");
  panel->SetCloseButtonIndex(2);
  panel->Render();
  EXPECT_NE(rtl::UTF8Encode(panel->HTML().Text())
                .find("<div class=\"main\"><div style=\"float:right; width: 70px\"><a id=\"close\"><img "
                      "src=\"2\"/></a></div><div class=\"title\">"),
            std::string::npos);
}

// The close button's click names the panel, a tile's click names its item before the panel's own
// click events; the background clicks no tile.
TEST_F(TilePanel, ClicksNameTheCloseButtonOrTheItem) {
  panel->SetCloseButtonIndex(0);
  FourTiles();
  std::vector<std::string> events;
  panel->OnCloseClick = [&](rtl::TObject* S) { events.push_back(S == panel ? "close panel" : "close ?"); };
  panel->OnItemClick = [&](rtl::TObject* S) {
    events.push_back("item " + rtl::UTF8Encode(static_cast<THtMetroItem*>(S)->Id));
  };
  panel->OnElementClick = [&](TElement* E) {
    if (E->Tag() == u"a") events.push_back("element " + rtl::UTF8Encode(E->GetAttribute(u"id")));
  };
  Click(Tile(u"close").E_(0)->ClienttoDocument({4, 4}));
  Click(Offset(Corner(u"b"), 6, 6));
  Click({990, 590});
  EXPECT_EQ(events, (std::vector<std::string>{"close panel", "element close", "item b", "element b"}));
}

struct TDropCase {
  const char* Name;
  const char16_t* Dragged;
  const char16_t* Target;
  // Where the dragged tile's left edge lands, as a fraction of the target's width.
  double At;
  Ids Order;
  std::string Move;
};

class TileDrop : public TilePanel, public ::testing::WithParamInterface<TDropCase> {};

// Items, the document and a new Render agree with what the user made; the host's move event says
// the same; nothing stays dragged or active, so the next release elsewhere clicks nothing.
TEST_P(TileDrop, ItemsFollowTheDroppedOrder) {
  const TDropCase& c = GetParam();
  FourTiles();
  panel->OnItemMoved = [&](THtMetroPanel*, THtMetroItem* I, int32_t From, int32_t To) {
    moves.push_back(rtl::UTF8Encode(I->Id) + " " + std::to_string(From) + "->" + std::to_string(To));
  };
  std::vector<std::string> clicks;
  panel->OnItemClick = [&](rtl::TObject* S) {
    clicks.push_back(rtl::UTF8Encode(static_cast<THtMetroItem*>(S)->Id));
  };
  const TElement& target = Tile(c.Target);
  DragTileTo(c.Dragged, Corner(c.Target).X + static_cast<int32_t>(c.At * target.CalcWidth()));

  EXPECT_EQ(ItemIds(panel->Items()), c.Order);
  EXPECT_EQ(TileOrder(), c.Order);
  EXPECT_EQ(moves, c.Move.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Move});
  const TElement& dragged = Tile(c.Dragged);
  EXPECT_FALSE(dragged.Flags.Contains(efDrag) || dragged.Flags.Contains(efDragMoved));
  EXPECT_EQ(panel->Doc()->DragElement, nullptr);
  Click({990, 590});
  EXPECT_TRUE(clicks.empty()) << "a dropped tile is clicked by no later release";
  panel->Render();
  vcl::ProcessMessages();
  EXPECT_EQ(TileOrder(), c.Order) << "a new Render shows the same order";
}

INSTANTIATE_TEST_SUITE_P(
    Drops, TileDrop,
    ::testing::Values(TDropCase{"AfterALaterTile", u"a", u"d", 0.75, {"b", "c", "d", "a"}, "a 0->3"},
                      TDropCase{"BeforeAnEarlierWideTile", u"d", u"b", 0.05, {"a", "d", "b", "c"}, "d 3->1"},
                      TDropCase{"BeforeALaterWideTile", u"a", u"c", 0.05, {"b", "a", "c", "d"}, "a 0->1"},
                      TDropCase{"OntoItself", u"b", u"b", 0.2, {"a", "b", "c", "d"}, ""}),
    [](const ::testing::TestParamInfo<TDropCase>& I) { return std::string(I.param.Name); });

// A host that deleted an item without rendering: the drop on its tile moves nothing, yet the tile
// is released and comes back to be clicked.
TEST_F(TilePanel, ADropOnATileWithoutItemMovesNothingAndReleasesTheTile) {
  FourTiles();
  panel->OnItemMoved = [&](THtMetroPanel*, THtMetroItem*, int32_t, int32_t) { moves.push_back("moved"); };
  panel->Items().Delete(2);
  DragTileTo(u"a", Corner(u"c").X + 10);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(TileOrder(), (Ids{"a", "b", "c", "d"}));
  EXPECT_FALSE(Tile(u"a").Flags.Contains(efDragMoved));
  std::vector<std::string> clicks;
  panel->OnItemClick = [&](rtl::TObject* S) {
    clicks.push_back(rtl::UTF8Encode(static_cast<THtMetroItem*>(S)->Id));
  };
  FinishSlides();
  // Away from the press that began the drag, which would make this a double click.
  Click(Offset(Corner(u"a"), 40, 20));
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

// A host that renders from the move event gets its new document after the drop.
TEST_F(TilePanel, RenderingFromTheMoveEventRebuildsAfterTheDrop) {
  FourTiles();
  panel->OnItemMoved = [&](THtMetroPanel* P, THtMetroItem*, int32_t, int32_t) { P->Render(); };
  DragTileTo(u"a", Corner(u"d").X + 80);
  EXPECT_EQ(TileOrder(), (Ids{"b", "c", "d", "a"}));
  EXPECT_EQ(panel->Doc()->DragElement, nullptr);
}

// A tile that moved starts where it was and reaches its new place through its 0.8 s transition:
// b, second before, takes the first place, a's.
TEST_F(TilePanel, MovedTilesSlideHome) {
  FourTiles();
  const int32_t aWas = Corner(u"a").X, bWas = Corner(u"b").X;
  DragTileTo(u"a", Corner(u"d").X + 80);
  TElementStyle& b = *Tile(u"b").Style();
  TAnimatedFloat* slide = nullptr;
  panel->Doc()->AnyAnimation([&](TAbstractAnimation& A) {
    slide = A.IsProperty(&b.Left) ? dynamic_cast<TAnimatedFloat*>(&A) : nullptr;
    return slide != nullptr;
  });
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->AllTime, 800);
  EXPECT_EQ(slide->StartValue, bWas - aWas) << "it starts at its old place";
  EXPECT_EQ(slide->EndValue, 0);
  FinishSlides();
  EXPECT_EQ(b.Left.GetPixels(), 0);
  EXPECT_EQ(Corner(u"b").X, aWas);
}

// Each move of a drag repaints where the tile was and where it is, not the view; what the window
// then shows, the tile in the drag's own layer, is what a whole repaint by plain walks shows.
TEST_F(TilePanel, ADragRepaintsTheTilesPlacesAloneAndShowsWhatAWholeRepaintShows) {
  FourTiles();
  panel->Doc()->SetEnableAnimations(false);
  std::vector<rtl::TRect> clips;
  panel->AfterPaint = [&](rtl::TObject*) { clips.push_back(panel->Canvas().ClipRect()); };
  PressAndDrag(u"b", 260, 90);

  ASSERT_FALSE(clips.empty());
  const TElement& b = Tile(u"b");
  for (const rtl::TRect& clip : clips) {
    EXPECT_LT(clip.Right - clip.Left, 1000 - b.CalcWidth()) << "not the whole width";
    EXPECT_LT(clip.Bottom - clip.Top, 600 - b.CalcHeight()) << "not the whole height";
  }
  const std::unique_ptr<gfx::TBitmap32> shown = Shown();
  EXPECT_EQ(DifferingPixels(*shown, *ShownWholeByPlainWalks()), 0);
  headless::Release(headless::TMouseButton::Left);
  vcl::ProcessMessages();
}

// A slide frame places the moved tiles at their offsets without a layout: the boxes and pixels
// are those a layout at the same offsets gives. The clock is moved by hand.
TEST_F(TilePanel, ASlideFrameMovesTheTilesWithoutALayout) {
  HtDestroyAnimationThread();
  auto clock = std::make_unique<ManualClock>();
  ManualClock& manual = *clock;
  HtStartAnimationThread(std::move(clock));
  manual.WaitForFirstPass();
  FourTiles();
  const int32_t aWas = Corner(u"a").X, bWas = Corner(u"b").X;
  DragTileTo(u"a", Corner(u"d").X + 80);
  THtDocument& doc = *panel->Doc();
  const int32_t layouts = doc.LayoutCount;

  doc.AddPendingAnimationTime(400);
  doc.ProcessBackgroundWork(false);
  EXPECT_EQ(doc.LayoutCount, layouts);
  EXPECT_FALSE(doc.NeedRecalc());
  const int32_t bNow = Corner(u"b").X;
  EXPECT_LT(bNow, bWas) << "b is on its way";
  EXPECT_GT(bNow, aWas) << "b is not home yet";
  panel->Invalidate();
  vcl::ProcessMessages();
  EXPECT_EQ(Corner(u"b").X, bNow);
  const std::vector<rtl::TRectF> slid = TileBoxes();
  const std::unique_ptr<gfx::TBitmap32> shown = Shown();

  doc.Recalc();
  EXPECT_EQ(TileBoxes(), slid);
  EXPECT_EQ(DifferingPixels(*shown, *ShownWholeByPlainWalks()), 0);
  HtDestroyAnimationThread();
}

}  // namespace
}  // namespace vexo::tests
