// The drop of a dragged tile: the tile goes before or after the tile under the drop point, Items
// follows the order the user made, and every tile slides from its old place to its new one.
#include <cmath>
#include <cstdint>

#include "vexo/controls/tiles/metro_panel.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "view/input/slide_places.h"

namespace vexo {
namespace {

constexpr char16_t kTileTag[] = u"a";

String IdOf(const TElement& E) {
  return E.GetAttribute(u"id");
}

// Among the lines from the second on, the one whose top is nearest Y: the first of equals, the
// second line when none is nearer; -1 when the flow has fewer than two lines.
int32_t NearestTileLine(TFlow& Flow, float Y) {
  if (Flow.LineCount() < 2) return -1;
  int32_t nearest = 1;
  float distance = std::fabs(Flow.GetLine(1)->Y - Y);
  for (int32_t i = 2; i < Flow.LineCount(); ++i) {
    if (const float d = std::fabs(Flow.GetLine(i)->Y - Y); d < distance) {
      nearest = i;
      distance = d;
    }
  }
  return nearest;
}

// Each tile's place before the drop, in its Old style's left and top.
void RecordTilePlaces(TElement& Main) {
  for (int32_t i = 0; i < Main.Count(); ++i) {
    TElement& tile = *Main.E_(i);
    if (tile.Tag() != kTileTag || !tile.Style()) continue;
    if (!tile.Style()->Old) tile.SaveOldStyle();
    const rtl::TPoint P = tile.ClienttoDocument({0, 0});
    tile.Style()->Old->Left.SetPixels(P.X);
    tile.Style()->Old->Top.SetPixels(P.Y);
  }
}

// The tile under the drop point (X, Y) of the tiles' flow; null when there is none.
TElement* DropTarget(TElement& Main, float X, float Y) {
  TFlow* flow = Main.SelfFlow.get();
  const int32_t line = flow ? NearestTileLine(*flow, Y) : -1;
  return line < 0 ? nullptr : flow->GetLineElement(line, X);
}

}  // namespace

void THtMetroPanel::MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  THtDocument* doc = Doc();
  TElement* tile = doc && Button == vcl::mbLeft ? doc->DragElement : nullptr;
  if (!tile) {
    THtPanel::MouseUp(Button, Shift, X, Y);
    return;
  }
  doc->DragElement = nullptr;
  THtMetroItem* item = tile->Flags.Contains(efDragMoved) ? fItems.FindItem(IdOf(*tile)) : nullptr;
  if (!item) {
    tile->Flags.Exclude(efDrag);
    THtPanel::MouseUp(Button, Shift, X, Y);
    return;
  }
  {
    // A host that renders from OnItemMoved rebuilds the document after the drop, not under it.
    fInDocEvent = true;
    const rtl::TScopeExit left([this] { fInDocEvent = false; });
    DropTile(*tile, *item);
  }
  if (fHTMLChanged) RunDeferredRebuild();
}

void THtMetroPanel::DropTile(TElement& Tile, THtMetroItem& Item) {
  THtDocument& doc = *Doc();
  TElement* main = AsElement(Tile.Container);
  if (main) RecordTilePlaces(*main);
  Tile.Flags.Exclude(efDrag);

  // The drop point in the space of the tiles' flow.
  const TElementStyle& style = *Tile.Style();
  const int32_t x =
      rtl::SaturatedRound(static_cast<double>(style.Left.GetPixels()) + Tile.OuterRect.Left + doc.DragX);
  const int32_t y =
      rtl::SaturatedRound(static_cast<double>(style.Top.GetPixels()) + Tile.OuterRect.Top + doc.DragY);
  TElement* target = main ? DropTarget(*main, static_cast<float>(x), static_cast<float>(y)) : nullptr;
  // A target whose item the host deleted moves nothing, but the tile still settles below.
  THtMetroItem* targetItem = target && target != &Tile ? fItems.FindItem(IdOf(*target)) : nullptr;
  if (targetItem) MoveTile(Tile, Item, *target, *targetItem, static_cast<float>(x));

  doc.Recalc();
  if (main) SettleSlidePlaces(*main, kTileTag);
  doc.SetStyleCalculated(false);
  doc.CalcStyle(doc.Styles.get());

  Tile.Flags.Exclude(efDragMoved);
  doc.DragX = doc.DragY = 0;
  // The document never sees this release: without it the tile would stay active, and the next
  // release anywhere would click it.
  doc.SetPseudoClass(pcActive, false, true);
}

// Before the target when its middle lies right of the dropped tile's middle, else after it. Taking
// the tile out first shifts a later target down by one, so "before" a later target is one less.
void THtMetroPanel::MoveTile(TElement& Tile, THtMetroItem& Item, TElement& Target,
                             const THtMetroItem& TargetItem, float X) {
  const int32_t oldIndex = fItems.IndexOf(&Item);
  const int32_t targetIndex = fItems.IndexOf(&TargetItem);
  const float middle = Target.GetRealLeft() + Target.OuterRect.Left + Target.CalcWidth() / 2;
  int32_t newIndex = targetIndex;
  if (middle > X + Tile.CalcWidth() / 2) {
    Target.Parent()->InsertBefore(&Target, &Tile);
    if (targetIndex > oldIndex) --newIndex;
  } else {
    Target.Parent()->InsertAfter(&Target, &Tile);
    if (targetIndex < oldIndex) ++newIndex;
  }
  fItems.Move(oldIndex, newIndex);
  if (OnItemMoved) OnItemMoved(this, &Item, oldIndex, newIndex);
}

}  // namespace vexo
