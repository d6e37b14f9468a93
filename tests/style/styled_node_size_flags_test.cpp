// The size flags of styled nodes: which widths and heights are known before layout of the content.
#include <gtest/gtest.h>

#include <string>

#include "styled_test_node.h"

namespace vexo::tests {
namespace {

// Checks which sizes CalcSizeFlags marks as fixed or definite from a node's style and the flags of
// its Container. In these cases pixels give both marks, while a percentage mostly depends on what
// the container knows. The table test builds a small tree per case, lets the case adjust a block,
// runs the calculation and compares the flags as names, so that a failure is readable. Later tests
// cover the reset, nodes that get no flags and the upward walk of GrowtoContainer.
std::string Names(TCSSSizeFlags Flags) {
  // Indexed by the value of TCSSSizeFlag, so the names must keep the order of the enumeration up
  // to sfGrowToContainer, the last one read.
  static const char* const names[] = {
      "FixedWidth",        "DefiniteWidth",       "FixedOuterDelta",  "DefiniteOuterDelta", "FixedMinWidth",
      "DefiniteMinWidth",  "FixedMaxWidth",       "DefiniteMaxWidth", "FixedHeight",        "DefiniteHeight",
      "FixedOuterVDelta",  "DefiniteOuterVDelta", "FixedMinHeight",   "DefiniteMinHeight",  "FixedMaxHeight",
      "DefiniteMaxHeight", "GrowToContainer"};
  std::string text;
  for (int32_t i = 0; i <= sfGrowToContainer; ++i)
    if (Flags.Contains(static_cast<TCSSSizeFlag>(i))) text += std::string(text.empty() ? "" : " ") + names[i];
  return text;
}

// Clears the auto state as well as storing value and unit, so that the measure counts as set.
void Percent(TMeasure& M, float Value) {
  M.SetAuto(false);
  M.fValue = Value;
  M.SetMUnit(muPercent);
}

using Setup = void (*)(TTestStyledNode& Node);

// Prepare runs on a div that is already a block with its Container set, so a case states just its
// differences. ContainerFlags are assigned directly and not calculated, which lets a case combine
// them freely.
struct SizeFlagCase {
  const char* Name;
  Setup Prepare;
  TCSSSizeFlags ContainerFlags;
  TCSSSizeFlags Expected;
  // Matters for the percent height inside body, which counts as fixed even though the container
  // has no flags.
  const char16_t* ContainerTag = u"div";
};

// Fixed and definite outer deltas, as margins and paddings in pixels give them.
const TCSSSizeFlags kOuterDeltas{sfFixedOuterDelta, sfDefiniteOuterDelta, sfFixedOuterVDelta,
                                 sfDefiniteOuterVDelta};
// An inline box gets the full set of height flags, whatever its container knows.
const TCSSSizeFlags kInlineHeights{sfFixedHeight,       sfDefiniteHeight, sfFixedMinHeight,
                                   sfDefiniteMinHeight, sfFixedMaxHeight, sfDefiniteMaxHeight};

TEST(SizeFlags, ByDisplayAndBranch) {
  const SizeFlagCase cases[] = {
      {"block in flow fills a fixed container",
       [](TTestStyledNode&) {},
       {sfFixedWidth, sfDefiniteWidth},
       kOuterDeltas + TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth}},
      {"block in flow in a definite container",
       [](TTestStyledNode&) {},
       {sfDefiniteWidth},
       kOuterDeltas + TCSSSizeFlags{sfDefiniteWidth}},
      {"block in flow, container unknown", [](TTestStyledNode&) {}, {}, kOuterDeltas},
      {"percent width, container not definite",
       [](TTestStyledNode& n) { Percent(n.Style().Width, 50); },
       {},
       kOuterDeltas},
      {"percent width of a float, definite container",
       [](TTestStyledNode& n) {
         // Half of a definite width is definite, but a percentage does not make it fixed.
         Percent(n.Style().Width, 50);
         n.Style().Float = fLeft;
       },
       {sfDefiniteWidth},
       kOuterDeltas + TCSSSizeFlags{sfDefiniteWidth}},
      {"pixel width",
       [](TTestStyledNode& n) { n.Style().Width.SetPixels(100); },
       {},
       kOuterDeltas + TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth}},
      {"equal min and max pin an auto width",
       [](TTestStyledNode& n) {
         // The container has no flags, so the width flags can come only from the limits: with both
         // at 80 px, the width has one possible value.
         n.Style().fDisplay = dsInlineBlock;
         n.Style().MinWidth.SetPixels(80);
         n.Style().MaxWidth.SetPixels(80);
       },
       {},
       kOuterDeltas + TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth, sfFixedMinWidth, sfDefiniteMinWidth,
                                    sfFixedMaxWidth, sfDefiniteMaxWidth}},
      {"min and max in another unit pin nothing",
       [](TTestStyledNode& n) {
         // The numbers are equal but the units differ, so nothing is pinned. The percent maximum
         // gets no flags either, because the container's width is unknown.
         n.Style().fDisplay = dsInlineBlock;
         n.Style().MinWidth.SetPixels(80);
         Percent(n.Style().MaxWidth, 80);
       },
       {},
       kOuterDeltas + TCSSSizeFlags{sfFixedMinWidth, sfDefiniteMinWidth}},
      {"equal percentages pin a definite width",
       [](TTestStyledNode& n) {
         // Equal percentages pin the width too, but it is only as certain as their base: definite,
         // not fixed.
         n.Style().fDisplay = dsTable;
         Percent(n.Style().MinWidth, 50);
         Percent(n.Style().MaxWidth, 50);
       },
       {sfDefiniteWidth},
       kOuterDeltas + TCSSSizeFlags{sfDefiniteWidth, sfDefiniteMinWidth, sfDefiniteMaxWidth}},
      {"inline image counts as inline-block",
       [](TTestStyledNode& n) {
         n.Style().fDisplay = dsInline;
         // Without this the node would get the width and height flags of the plain inline case
         // that follows.
         n.Replaced = true;
       },
       {},
       kOuterDeltas},
      {"inline",
       [](TTestStyledNode& n) { n.Style().fDisplay = dsInline; },
       {},
       kOuterDeltas + kInlineHeights + TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth}},
      {"inline with percent padding, definite container",
       [](TTestStyledNode& n) {
         n.Style().fDisplay = dsInline;
         // Index 3 is the left side. A percentage there costs the horizontal delta its fixed flag
         // but leaves it definite, as the container's width is; the vertical delta is not touched.
         Percent(n.Style().Padding[3], 10);
       },
       {sfDefiniteWidth},
       kInlineHeights + TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth, sfDefiniteOuterDelta, sfFixedOuterVDelta,
                                      sfDefiniteOuterVDelta}},
      {"inline with percent margin, container unknown",
       [](TTestStyledNode& n) {
         n.Style().fDisplay = dsInline;
         // Index 0 is the top side. With the container's width unknown, the vertical delta loses
         // both flags, while the horizontal one keeps them.
         Percent(n.Style().Margin[0], 10);
       },
       {},
       kInlineHeights +
           TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth, sfFixedOuterDelta, sfDefiniteOuterDelta}},
      {"absolute with all four sides set",
       [](TTestStyledNode& n) {
         n.Style().fPosition = epAbsolute;
         // With both sides of an axis set, the size follows from the container, so its definite
         // flags carry over to width and height.
         for (TMeasure* m : {&n.Style().Left, &n.Style().Right, &n.Style().Top, &n.Style().Bottom})
           m->SetPixels(0);
       },
       {sfDefiniteWidth, sfDefiniteHeight},
       kOuterDeltas + TCSSSizeFlags{sfDefiniteWidth, sfDefiniteHeight}},
      {"absolute with the left side only",
       [](TTestStyledNode& n) {
         n.Style().fPosition = epFixed;
         // One side per axis fixes the position but not the size, so the container's definite
         // flags do not carry over. The case uses epFixed, which follows the same rule.
         n.Style().Left.SetPixels(0);
         n.Style().Top.SetPixels(0);
       },
       {sfDefiniteWidth, sfDefiniteHeight},
       kOuterDeltas},
      {"running is exactly fixed at that point",
       [](TTestStyledNode& n) {
         n.Style().fPosition = epRunning;
         // Elsewhere 50% of a definite container is definite only; a running element gets the
         // fixed flag as well.
         Percent(n.Style().Width, 50);
         n.SizeFlags = {sfGrowToContainer};  // kept without Reset, dropped by running
         // An auto margin takes the fixed flag from the horizontal delta, which stays definite
         // because the width is known.
         n.Style().Margin[1].SetAuto(true);
       },
       {sfDefiniteWidth},
       TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth, sfDefiniteOuterDelta, sfFixedOuterVDelta,
                     sfDefiniteOuterVDelta}},
      {"table row copies its container",
       [](TTestStyledNode& n) {
         n.Style().fDisplay = dsTableRow;
         // The row's own 20 px height adds no flag; the result is exactly the container's set.
         n.Style().Height.SetPixels(20);
       },
       {sfFixedWidth, sfDefiniteHeight, sfGrowToContainer},
       {sfFixedWidth, sfDefiniteHeight, sfGrowToContainer}},
      {"table cell has height flags only",
       [](TTestStyledNode& n) {
         n.Style().fDisplay = dsTableCell;
         // The cell's width is ignored even in pixels, and no horizontal delta is marked, while
         // the height below counts as usual.
         n.Style().Width.SetPixels(100);
         n.Style().Height.SetPixels(20);
       },
       {sfDefiniteWidth},
       {sfFixedHeight, sfDefiniteHeight, sfFixedOuterVDelta, sfDefiniteOuterVDelta}},
      {"flex fills a definite container as a block does",
       [](TTestStyledNode& n) { n.Style().fDisplay = dsFlex; },
       {sfDefiniteWidth},
       kOuterDeltas + TCSSSizeFlags{sfDefiniteWidth}},
      {"none has none", [](TTestStyledNode& n) { n.Style().fDisplay = dsNone; }, {sfDefiniteWidth}, {}},
      {"percent height inside body is fixed",
       [](TTestStyledNode& n) { Percent(n.Style().Height, 50); },
       {},
       kOuterDeltas + TCSSSizeFlags{sfFixedHeight, sfDefiniteHeight},
       u"body"},
      {"percent height in a definite container",
       [](TTestStyledNode& n) { Percent(n.Style().Height, 50); },
       {sfDefiniteHeight},
       kOuterDeltas + TCSSSizeFlags{sfDefiniteHeight}},
      {"percent height, container unknown",
       [](TTestStyledNode& n) { Percent(n.Style().Height, 50); },
       {},
       kOuterDeltas},
      {"equal min and max heights in percent",
       [](TTestStyledNode& n) {
         // As with the widths, equal percentages of a definite height pin it as definite but not
         // as fixed.
         Percent(n.Style().MinHeight, 50);
         Percent(n.Style().MaxHeight, 50);
       },
       {sfDefiniteHeight},
       kOuterDeltas + TCSSSizeFlags{sfDefiniteHeight, sfDefiniteMinHeight, sfDefiniteMaxHeight}},
      {"equal min and max heights in pixels",
       [](TTestStyledNode& n) {
         // Pixels need no base, so the height is fixed and definite although the container has no
         // flags.
         n.Style().MinHeight.SetPixels(40);
         n.Style().MaxHeight.SetPixels(40);
       },
       {},
       kOuterDeltas + TCSSSizeFlags{sfFixedHeight, sfDefiniteHeight, sfFixedMinHeight, sfDefiniteMinHeight,
                                    sfFixedMaxHeight, sfDefiniteMaxHeight}},
      {"auto top margin, definite height",
       [](TTestStyledNode& n) { n.Style().Margin[0].SetAuto(true); },
       {sfDefiniteHeight},
       {sfFixedOuterDelta, sfDefiniteOuterDelta, sfDefiniteOuterVDelta}},
      {"auto left margin, width unknown",
       [](TTestStyledNode& n) { n.Style().Margin[3].SetAuto(true); },
       {},
       {sfFixedOuterVDelta, sfDefiniteOuterVDelta}},
      {"user width",
       [](TTestStyledNode& n) { n.SetUserWidth(120); },
       {},
       kOuterDeltas + TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth}},
  };
  for (const SizeFlagCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestStyledNode root;
    TTestStyledNode& container = *root.Add(c.ContainerTag);
    TTestStyledNode& node = *container.Add(u"div");
    // Set before Prepare, so that a case can replace the display.
    node.Style().fDisplay = dsBlock;
    node.Container = &container;
    container.SizeFlags = c.ContainerFlags;
    c.Prepare(node);
    // A case that puts sfGrowToContainer on the node asks for a run without reset; the running
    // case does so to show that the flag is dropped even then.
    const bool keep = node.SizeFlags.Contains(sfGrowToContainer);
    node.CalcSizeFlags(!keep);
    EXPECT_EQ(Names(node.SizeFlags), Names(c.Expected));
  }
}

TEST(SizeFlags, ResetStartsFromTheOwnContainerOrNothing) {
  TTestStyledNode root;
  // A node that is its own container has nothing above to measure against, and its width and
  // height come out fixed.
  root.Container = &root;
  root.Style().fDisplay = dsBlock;
  root.SizeFlags = {sfGrowToContainer};
  root.CalcSizeFlags(true);
  EXPECT_EQ(Names(root.SizeFlags), Names(kOuterDeltas + TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth,
                                                                      sfFixedHeight, sfDefiniteHeight}));
  TTestStyledNode& child = *root.Add(u"div");
  child.Style().fDisplay = dsBlock;
  child.Container = &root;
  child.SizeFlags = {sfGrowToContainer};
  // Without reset the earlier flag stays and the new ones join it. The fixed width comes from
  // filling root, so root's flags must have been calculated first.
  child.CalcSizeFlags(false);
  EXPECT_EQ(Names(child.SizeFlags),
            Names(kOuterDeltas + TCSSSizeFlags{sfGrowToContainer, sfFixedWidth, sfDefiniteWidth}));
}

TEST(SizeFlags, NothingForTextOrWithoutContainer) {
  TTestStyledNode root;
  TTestStyledNode& node = *root.Add(u"div");
  // The node has a parent but no Container. The flag survives a call with reset, so the
  // calculation must leave before it clears anything.
  node.SizeFlags = {sfGrowToContainer};
  node.CalcSizeFlags(true);
  EXPECT_EQ(Names(node.SizeFlags), "GrowToContainer");
  TTestStyledNode& text = *root.AddText(u"x");
  text.Container = &root;
  text.CalcSizeFlags(true);
  EXPECT_EQ(Names(text.SizeFlags), "");
}

TEST(SizeFlags, GrowtoContainerStopsAtAFixedWidth) {
  TTestStyledNode root;
  TTestStyledNode& outer = *root.Add(u"div");
  TTestStyledNode& middle = *outer.Add(u"div");
  TTestStyledNode& inner = *middle.Add(u"div");
  root.Container = &root;
  outer.Container = &root;
  middle.Container = &outer;
  inner.Container = &middle;
  // The walk marks this node and goes no further, because a fixed width cannot grow with its
  // content.
  middle.SizeFlags = {sfFixedWidth};
  inner.GrowtoContainer();
  EXPECT_TRUE(inner.SizeFlags.Contains(sfGrowToContainer));
  EXPECT_TRUE(middle.SizeFlags.Contains(sfGrowToContainer));
  EXPECT_FALSE(outer.SizeFlags.Contains(sfGrowToContainer));
  // Starts above the fixed width and reaches root, whose Container is root itself; without a stop
  // there the walk would go round forever.
  outer.GrowtoContainer();
  EXPECT_TRUE(root.SizeFlags.Contains(sfGrowToContainer)) << "and ends at its own container";
}

}  // namespace
}  // namespace vexo::tests
