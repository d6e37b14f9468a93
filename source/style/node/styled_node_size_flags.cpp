// Which sizes of a styled node are known before its content is laid out. A fixed size is known
// absolutely; a definite one once the container's is known.
#include "style/node/box_values.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

bool IsPercent(const TMeasure& M) {
  return M.MUnit() == muPercent;
}

bool IsSet(const TMeasure& M) {
  return !M.GetAuto();
}

// A minimum and maximum that pin the size: both set, in the same unit, with the same value.
bool PinSize(const TMeasure& Min, const TMeasure& Max) {
  return IsSet(Min) && IsSet(Max) && Min.MUnit() == Max.MUnit() && Min.Value() == Max.Value();
}

// The fixed flag of a size always comes with its definite flag.
struct TSizeFlagPair {
  TCSSSizeFlag Fixed;
  TCSSSizeFlag Definite;
};

constexpr TSizeFlagPair kWidthFlags{sfFixedWidth, sfDefiniteWidth};
constexpr TSizeFlagPair kMinWidthFlags{sfFixedMinWidth, sfDefiniteMinWidth};
constexpr TSizeFlagPair kMaxWidthFlags{sfFixedMaxWidth, sfDefiniteMaxWidth};
constexpr TSizeFlagPair kOuterDeltaFlags{sfFixedOuterDelta, sfDefiniteOuterDelta};
constexpr TSizeFlagPair kHeightFlags{sfFixedHeight, sfDefiniteHeight};
constexpr TSizeFlagPair kMinHeightFlags{sfFixedMinHeight, sfDefiniteMinHeight};
constexpr TSizeFlagPair kMaxHeightFlags{sfFixedMaxHeight, sfDefiniteMaxHeight};
constexpr TSizeFlagPair kOuterVDeltaFlags{sfFixedOuterVDelta, sfDefiniteOuterVDelta};

// Adds the flags of one node's sizes along one axis; ContainerDefinite is the container's
// definite flag of that axis.
class TSizeFlagBuilder {
 public:
  TSizeFlagBuilder(TCSSSizeFlags& Flags, bool ContainerDefinite)
      : fFlags(Flags), fDefinite(ContainerDefinite) {}

  void AddFixed(TSizeFlagPair Pair) {
    fFlags.Include(Pair.Fixed);
    fFlags.Include(Pair.Definite);
  }
  // Definite when the container's size is.
  void AddDefinite(TSizeFlagPair Pair) {
    if (fDefinite) fFlags.Include(Pair.Definite);
  }
  // A set measure: fixed unless in percent, definite in percent.
  void AddForMeasure(const TMeasure& M, TSizeFlagPair Pair) {
    if (!IsSet(M)) return;
    if (IsPercent(M))
      AddDefinite(Pair);
    else
      AddFixed(Pair);
  }
  // Margins and paddings that depend on the container make the delta definite; otherwise fixed.
  void AddOuterDelta(bool DependsOnContainer, TSizeFlagPair Pair) {
    if (DependsOnContainer)
      AddDefinite(Pair);
    else
      AddFixed(Pair);
  }
  bool ContainerDefinite() const { return fDefinite; }

 private:
  TCSSSizeFlags& fFlags;
  bool fDefinite;
};

bool AnyPercent(std::initializer_list<const TMeasure*> Measures) {
  for (const TMeasure* m : Measures)
    if (IsPercent(*m)) return true;
  return false;
}

bool HorizontalEdgesInPercent(const TBaseElementStyle& S) {
  return AnyPercent({&S.Margin[bsRight], &S.Margin[bsLeft], &S.Padding[bsRight], &S.Padding[bsLeft]});
}

bool VerticalEdgesInPercent(const TBaseElementStyle& S) {
  return AnyPercent({&S.Margin[bsTop], &S.Margin[bsBottom], &S.Padding[bsTop], &S.Padding[bsBottom]});
}

bool IsAbsoluteOrFixed(TElementPosition Position) {
  return Position == epAbsolute || Position == epFixed;
}

// The items of a flex container take the sizes its layout gives them, not their container's width.
bool IsFlexItemOf(const TStyledHTMLNode& Container) {
  const TDisplayStyle display = StyleOrDefault(&Container).Display();
  return display == dsFlex || display == dsInlineFlex;
}

}  // namespace

void TStyledHTMLNode::GrowtoContainer() {
  for (TStyledHTMLNode* node = this;;) {
    const bool hadFixedWidth = node->SizeFlags.Contains(sfFixedWidth);
    node->SizeFlags.Include(sfGrowToContainer);
    if (hadFixedWidth || !node->Container || node->Container == node) return;
    node = node->Container;
  }
}

void TStyledHTMLNode::CalcSizeFlags(bool Reset) {
  if (!Container || IsText()) return;
  const TBaseElementStyle& style = StyleOrDefault(this);
  if (Reset)
    SizeFlags = Container == this
                    ? TCSSSizeFlags{sfFixedWidth, sfDefiniteWidth, sfFixedHeight, sfDefiniteHeight}
                    : TCSSSizeFlags{};
  TSizeFlagBuilder width(SizeFlags, Container->SizeFlags.Contains(sfDefiniteWidth));
  TSizeFlagBuilder height(SizeFlags, Container->SizeFlags.Contains(sfDefiniteHeight));
  if (FUserWidth != 0) width.AddFixed(kWidthFlags);
  TDisplayStyle display = style.Display();
  if (display == dsInline && IsReplacedElement()) display = dsInlineBlock;
  const TElementPosition position = style.Position();

  switch (display) {
    case dsInline:
      width.AddFixed(kWidthFlags);
      width.AddOuterDelta(HorizontalEdgesInPercent(style), kOuterDeltaFlags);
      break;
    case dsBlock:
    case dsInlineBlock:
    case dsTable:
    case dsListItem:
    case dsFlex:
    case dsInlineFlex:
    case dsInlineTable: {
      width.AddForMeasure(
          PinSize(style.MinWidth, style.MaxWidth) && style.Width.GetAuto() ? style.MinWidth : style.Width,
          kWidthFlags);
      const bool fillsContainer = (display == dsBlock || display == dsListItem || display == dsFlex) &&
                                  style.Float == fNone && !IsFlexItemOf(*Container) &&
                                  (position == epStatic || position == epRelative);
      if (width.ContainerDefinite() && fillsContainer) {
        SizeFlags.Include(sfDefiniteWidth);
        if (Container->SizeFlags.Contains(sfFixedWidth)) SizeFlags.Include(sfFixedWidth);
      } else if (width.ContainerDefinite() && IsAbsoluteOrFixed(position) && IsSet(style.Left) &&
                 IsSet(style.Right)) {
        SizeFlags.Include(sfDefiniteWidth);
      } else if (position == epRunning) {
        SizeFlags = {sfFixedWidth, sfDefiniteWidth};
      }
      width.AddForMeasure(style.MinWidth, kMinWidthFlags);
      width.AddForMeasure(style.MaxWidth, kMaxWidthFlags);
      width.AddOuterDelta(style.Margin[bsRight].GetAuto() || style.Margin[bsLeft].GetAuto() ||
                              HorizontalEdgesInPercent(style),
                          kOuterDeltaFlags);
      break;
    }
    case dsTableRow:
    case dsTableRowGroup:
      SizeFlags = Container->SizeFlags;
      break;
    default:
      break;
  }

  switch (display) {
    case dsInline:
      for (TSizeFlagPair pair : {kHeightFlags, kMinHeightFlags, kMaxHeightFlags})
        height.AddFixed(pair);
      height.AddOuterDelta(VerticalEdgesInPercent(style), kOuterVDeltaFlags);
      break;
    case dsBlock:
    case dsInlineBlock:
    case dsTable:
    case dsTableCell:
    case dsListItem:
    case dsFlex:
    case dsInlineFlex:
    case dsInlineTable:
      height.AddForMeasure(style.Height, kHeightFlags);
      // A percentage of the body's height is a percentage of the page.
      if (IsSet(style.Height) && IsPercent(style.Height) && Container->Tag() == u"body")
        height.AddFixed(kHeightFlags);
      if (PinSize(style.MinHeight, style.MaxHeight)) height.AddForMeasure(style.MinHeight, kHeightFlags);
      if (height.ContainerDefinite() && IsAbsoluteOrFixed(position) && IsSet(style.Top) &&
          IsSet(style.Bottom))
        SizeFlags.Include(sfDefiniteHeight);
      height.AddForMeasure(style.MinHeight, kMinHeightFlags);
      height.AddForMeasure(style.MaxHeight, kMaxHeightFlags);
      height.AddOuterDelta(
          style.Margin[bsTop].GetAuto() || style.Margin[bsBottom].GetAuto() || VerticalEdgesInPercent(style),
          kOuterVDeltaFlags);
      break;
    default:
      break;
  }
}

}  // namespace vexo
