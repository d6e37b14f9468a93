/*
 * Holds a computed style's state around the applying of declarations: it resets the style, fills
 * it from the parent's, and answers questions about alignment, borders, shadows and scaling.
 * Inherit copies the parent's values, binds the bases that percentages refer to through
 * SetPointers, then settles the text, with a special path for tables in quirks mode. Those bases
 * are raw pointers into the parent's style and into element boxes, so they must be bound again
 * when the element, its parent or its position changes. Border, background, shadows, transform and
 * animation are made on first demand, and Reset keeps those objects for reuse.
 */
#include "vexo/style/computed/element_style.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "style/computed/element_style_font.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/style/draw/base_surface.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {
namespace {

// A length that inherits as computed: an em of the parent's font stays the parent's pixels.
void InheritComputedLength(TMeasure& Own, const TMeasure& Parent) {
  // An auto parent length leaves Own as it was.
  if (!Parent.GetAuto()) Own.SetFPixels(Parent.GetFPixels());
}

// What a style without a border answers for every side: no colour, no width, no line. Built once,
// never written.
const THtBorderStyle& EmptyBorderSide() {
  static const THtBorderStyle side = [] {
    THtBorderStyle empty;
    empty.Width.SetPixels(0);
    return empty;
  }();
  return side;
}

// Without an element, or where the root is no styled node, the answer is false.
bool StyleQuirks(const TStyledHTMLNode* Element) {
  const TStyledHTMLNode* root = Element ? AsStyledNode(Element->Root()) : nullptr;
  return root && root->QuirksMode();
}

// What a child of S's element records when it inherits from S: the root's parts come from S's own
// record, so only a style without one (the root's) looks for the root.
TBaseElementStyle::TInheritedSizes StyleSizesBelow(const TBaseElementStyle& S) {
  TBaseElementStyle::TInheritedSizes sizes;
  sizes.ParentFontPixels = S.FontSize.GetPixels();
  sizes.ParentFontFPixels = S.FontSize.GetFPixels();
  // The record passes down one level at a time, which saves a walk to the root for each element.
  // The font size above is S's own all the same: with a root of 16px and S at 20px, the child
  // records 20 as its parent's size and 16 as the root's.
  if (S.fInherited) {
    sizes.RootFontPixels = S.fInherited->RootFontPixels;
    sizes.RootTextColor = S.fInherited->RootTextColor;
    sizes.Quirks = S.fInherited->Quirks;
    return sizes;
  }
  const TStyledHTMLNode* root = S.fElement ? AsStyledNode(S.fElement->Root()) : nullptr;
  // If the root has no style yet, its size and colour stay unset, and TakeRootText then looks for
  // the root itself.
  if (const TBaseElementStyle* rootStyle = root ? root->BaseStyle() : nullptr) {
    sizes.RootFontPixels = rootStyle->FontSize.GetPixels();
    sizes.RootTextColor = rootStyle->fTextColor;
  }
  sizes.Quirks = StyleQuirks(S.fElement);
  return sizes;
}

// Visit(Style), then Visit on the style of every descendant element that has its own style (text
// nodes share their parent's), with an explicit stack instead of a native frame per level.
template <class Visit>
void VisitOwnStyles(TBaseElementStyle& Style, Visit visit) {
  visit(Style);
  if (!Style.fElement) return;
  // Each node is queued with its style so that its children can be compared with it. Siblings are
  // visited together, then the last sibling's subtree is opened first, so visit must not count on
  // document order.
  std::vector<std::pair<THtNode*, const TBaseElementStyle*>> pending{{Style.fElement, &Style}};
  while (!pending.empty()) {
    const auto [node, nodeStyle] = pending.back();
    pending.pop_back();
    for (int32_t i = 0; i < node->GetCount(); ++i) {
      TStyledHTMLNode* child = AsStyledNode(node->GetNode(i));
      TBaseElementStyle* style = child ? child->BaseStyle() : nullptr;
      // A child that shares the node's style is skipped along with whatever stands below it;
      // visiting it would apply the change to the same style twice.
      if (!style || style == nodeStyle) continue;
      visit(*style);
      pending.emplace_back(child, style);
    }
  }
}

// The largest corner radius in whole pixels; 0 without a border.
int32_t MaxCornerRadius(const THtBorder* Border, TBoundMeasure THtBorderStyle::*Radius) {
  // Radius selects the horizontal or the vertical radius of each corner. Starting from 0 means a
  // negative radius never wins.
  int32_t result = 0;
  if (Border)
    for (const THtBorderStyle& side : Border->B)
      result = std::max(result, (side.*Radius).GetPixels());
  return result;
}

// These two positions take their percentages from AbsoluteParent in SetPointers; every other
// position uses Container.
bool IsPositioned(TElementPosition Position) {
  return Position == epAbsolute || Position == epFixed;
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TBaseElementStyle, rtl::TObject, TElementStyleClass)

TBaseElementStyle::TBaseElementStyle() {
  ClearMeasures();
}

TBaseElementStyle::~TBaseElementStyle() = default;

// Every measure (0, px, auto), then the margins 0 and not auto.
void TBaseElementStyle::ClearMeasures() {
  for (int32_t i = 0; i < kCount; ++i) {
    TMeasure& m = Measure(i);
    m.fValue = 0;
    m.fMUnit = muPX;
    m.Flags = {};
  }
  // Empty flags read as auto, and the loop above clears the margins too, so this step has to come
  // second.
  for (TMeasure& m : Margin)
    m.Flags = {mfNotAuto, mfInitial};
}

// Null means there is nothing to inherit from: no element, no styled parent, or a parent without a
// style. A node that shares its parent's style also gets null, since otherwise the style would
// inherit from itself.
const TBaseElementStyle* TBaseElementStyle::ParentStyle() const {
  if (!fElement) return nullptr;
  const TStyledHTMLNode* parent = AsStyledNode(fElement->THtNode::Parent());
  const TBaseElementStyle* style = parent ? parent->BaseStyle() : nullptr;
  return style != this ? style : nullptr;
}

// Only the font size's base is bound here; the bases taken from boxes wait for SetPointers.
void TBaseElementStyle::SetElement(TStyledHTMLNode* Value) {
  fElement = Value;
  BindFontSize();
}

// A font size in percent refers to the parent's IntFontSize, so 150% below a parent of 20 is 30.
// Without a parent style it refers to this style's own IntFontSize. The pointer leads into the
// parent's style and is good only while that style lives.
void TBaseElementStyle::BindFontSize() {
  const TBaseElementStyle* parent = ParentStyle();
  SetPercentBase(FontSize, parent ? &parent->IntFontSize : &IntFontSize);
}

// The table gives each measure a kind of base. Own font size and none are answered directly; the
// other kinds read the slot that SetPercentBase filled.
const float* TBaseElementStyle::MeasureBase(int32_t Index) const {
  switch (const TPercentBase base = kStyleMeasureBases[Index]) {
    case TPercentBase::OwnFontSize:
      return &IntFontSize;
    case TPercentBase::None:
      return nullptr;
    default:
      return fPercentBases[static_cast<size_t>(base)];
  }
}

// The slot belongs to the kind of base, not to M alone, so binding one measure binds all that
// share its kind. Kinds from kBoundCount on have no slot, and the test keeps them from writing
// past the array.
void TBaseElementStyle::SetPercentBase(const TMeasure& M, const float* Base) {
  const TPercentBase base = kStyleMeasureBases[M.GroupIndex()];
  if (base < TPercentBase::kBoundCount) fPercentBases[static_cast<size_t>(base)] = Base;
}

// Corner radii and background sizes refer to the element's own box, not its container's, and hold
// their own pointers instead of using the slots. That is why CreateBorder and GetBackground call
// this as soon as they make an object. A radius of 50% on a box of 200 by 100 gives 100 across and
// 50 down.
void TBaseElementStyle::BindOwnBoxBases() {
  const float* width = fElement ? &fElement->InnerWidth : nullptr;
  const float* height = fElement ? &fElement->InnerHeight : nullptr;
  if (fBorder) {
    for (THtBorderStyle& side : fBorder->B) {
      side.Radius.Parent = width;
      side.Radius2.Parent = height;
    }
  }
  if (fBackground) {
    fBackground->SizeX.Parent = fBackground->PositionX.Parent = width;
    fBackground->SizeY.Parent = fBackground->PositionY.Parent = height;
  }
}

void TBaseElementStyle::SetPointers() {
  BindFontSize();
  const TStyledHTMLNode* container = nullptr;
  if (fElement) container = IsPositioned(fPosition) ? fElement->AbsoluteParent() : fElement->Container;
  const float* width = container ? &container->InnerWidth : nullptr;
  const float* height = container ? &container->InnerHeight : nullptr;
  // One measure stands in for each kind of base here.
  for (const TMeasure* m : {&Margin[0], &Left, &Width})
    SetPercentBase(*m, width);
  for (const TMeasure* m : {&Top, &Height, &MinHeight})
    SetPercentBase(*m, height);
  BindOwnBoxBases();
  if (Transform) {
    Transform->Style = this;
    Transform->OriginX.Style = Transform->OriginY.Style = this;
    for (TTransformItem& item : Transform->Items)
      for (TBoundMeasure& value : item.Values)
        value.Style = this;
  }
  if (BoxShadow) BoxShadow->HOffset.Style = BoxShadow->VOffset.Style = BoxShadow->Blur.Style = this;
}

void TBaseElementStyle::Inherit(const TBaseElementStyle& S) {
  // S may be some style other than the parent's; the record is then left alone, because it must
  // describe the real parent.
  if (&S == ParentStyle()) fInherited = StyleSizesBelow(S);
  InheritFontFace(S);
  Quotes = S.Quotes;
  CustomProperties = S.CustomProperties;
  ZIndex = S.ZIndex;
  fOpacity = S.fOpacity;
  ListStyleType = S.ListStyleType;
  ListStylePosition = S.ListStylePosition;
  CaptionSide = S.CaptionSide;
  EmptyCells = S.EmptyCells;
  BorderCollapse = S.BorderCollapse;
  if (S.Zoom != 1) Zoom = S.Zoom;
  if (S.TextShadow) CreateTextShadow().Assign(*S.TextShadow);

  SetPointers();
  // The size has to be taken and its base bound before this. TakeRootText sets both FontSize and
  // IntFontSize again for a table in quirks mode.
  IntFontSize = static_cast<float>(FontSize.GetPixels());

  const bool table = fElement && fElement->Tag() == u"table";
  const bool quirks = fInherited ? fInherited->Quirks : StyleQuirks(fElement);
  // thXCenter reaches an ordinary child as thCenter, while a table below either kind of centring
  // starts afresh at thStart. A parent's thRightJustify does reach a table, except in quirks mode.
  if (!table) {
    HAlign = S.HAlign == thXCenter ? thCenter : S.HAlign;
  } else if (S.HAlign == thCenter || S.HAlign == thXCenter || quirks) {
    HAlign = thStart;
  } else {
    HAlign = S.HAlign;
  }

  if (!(table && quirks)) {
    InheritText(S);
  } else {
    TakeRootText();
  }

  InheritComputedLength(LetterSpacing, S.LetterSpacing);
  InheritComputedLength(WordSpacing, S.WordSpacing);
  Direction = S.Direction;
  WritingMode = S.WritingMode;
  TextTransform = S.TextTransform;
  ContentEditable = S.ContentEditable;
  TextDecorationColor = S.TextDecorationColor;
  PointerEvents = S.PointerEvents;
  // Only "avoid" is handed down; any other value of the parent leaves this style's own.
  if (S.PageBreakInside == pbAvoid) PageBreakInside = pbAvoid;
}

// IntFontSize is not updated here, so each caller sets it from FontSize afterwards.
void TBaseElementStyle::InheritFontFace(const TBaseElementStyle& S) {
  FontName = S.FontName;
  GenericMonospace = S.GenericMonospace;
  FontSizeAbsolute = S.FontSizeAbsolute;
  StyleTakeParentFontSize(FontSize, S.FontSize);
}

void TBaseElementStyle::InheritFont() {
  const TBaseElementStyle* parent = ParentStyle();
  if (!parent) return;
  InheritFontFace(*parent);
  IntFontSize = static_cast<float>(FontSize.GetPixels());
  // The root's line height is auto: what it hands down is "normal".
  if (parent->LineHeight.GetAuto()) {
    // InheritText leaves the line height alone in this case; here an earlier line height must give
    // way, so "normal" is set outright.
    StyleSetNormalLineHeight(LineHeight);
  } else {
    StyleTakeParentLineHeight(LineHeight, parent->LineHeight);
  }
  TextStyle = parent->TextStyle;
}

// Browsers' quirks start a table's text afresh: the root's colour and font size, whatever the
// table stands in.
void TBaseElementStyle::TakeRootText() {
  // Inherit comes here only for a table, which guarantees that fElement is set. The recorded root
  // values go first, and the root's live style serves where the record lacks them.
  const TBaseElementStyle* rootStyle = AsStyledNode(fElement->Root())->BaseStyle();
  if (fInherited && fInherited->RootTextColor) {
    fTextColor = *fInherited->RootTextColor;
  } else if (rootStyle) {
    fTextColor = rootStyle->fTextColor;
  }
  if (fInherited && fInherited->RootFontPixels) {
    FontSize.SetPixels(*fInherited->RootFontPixels);
  } else if (rootStyle) {
    FontSize.SetPixels(rootStyle->FontSize.GetPixels());
  } else {
    // With no root size to be had, FontSize and IntFontSize keep the matching values Inherit gave
    // them.
    return;
  }
  IntFontSize = static_cast<float>(FontSize.GetPixels());
}

// What the text of an element takes from its parent, unless it is a table in quirks mode.
void TBaseElementStyle::InheritText(const TBaseElementStyle& S) {
  if (!S.LineHeight.GetAuto()) StyleTakeParentLineHeight(LineHeight, S.LineHeight);
  WhiteSpace = S.WhiteSpace;
  WordWrap = S.WordWrap;
  // The indent is handed down in whole pixels: 2em at a font of 20px is 40px, and a child with a
  // 10px font still indents by 40px, not 20px.
  if (!S.TextIndent.GetAuto()) TextIndent.SetPixels(S.TextIndent.GetPixels());
  fTextColor = S.fTextColor;
  TextStyle = S.TextStyle;
  if (S.VAlign == vaSub || S.VAlign == vaSuper) VAlign = S.VAlign;
}

void TBaseElementStyle::Reset() {
  fInherited.reset();
  Quotes.reset();
  CustomProperties = nullptr;
  if (fBackground) fBackground->Reset();
  if (fBorder) fBorder->Reset();
  if (Transform) Transform->Reset();
  ClearMeasures();
  LayoutGroup() = {};
  PaintGroup() = {};
  TransitionDelay = 0;
  if (BoxShadow) BoxShadow->Reset();
  if (TextShadow) TextShadow->Reset();
  Outline.reset();
  Clip.reset();
  if (Animation) Animation->Present = false;
}

// Returns whether the set changed. Adding a class already present or removing an absent one does
// not report a style change to the element.
bool TBaseElementStyle::ApplyPseudoClass(TCSSPseudoClass PClass, bool Add) {
  if (CurrentPC.Contains(PClass) == Add) return false;
  if (Add) {
    CurrentPC.Include(PClass);
  } else {
    CurrentPC.Exclude(PClass);
  }
  if (fElement) fElement->StyleChanged();
  return true;
}

// Takes the nearest ancestor's alignment that is not thInherit, passing over nodes without a
// style, and falls back to start. Start and end then follow this style's own Direction, not the
// ancestor's: an inherited thStart in a right-to-left element gives thRightJustify.
THAlign TBaseElementStyle::GetAlign() const {
  THAlign align = HAlign;
  for (THtNode* node = fElement ? fElement->Parent() : nullptr; node && align == thInherit;
       node = node->Parent()) {
    const TStyledHTMLNode* styled = AsStyledNode(node);
    if (const TBaseElementStyle* style = styled ? styled->BaseStyle() : nullptr) align = style->HAlign;
  }
  const bool rtl = Direction == cdRTL;
  switch (align) {
    case thInherit:
    case thStart:
      return rtl ? thRightJustify : thLeftJustify;
    case thEnd:
      return rtl ? thLeftJustify : thRightJustify;
    default:
      return align;
  }
}

const THtBorderStyle& TBaseElementStyle::GetBorder(int32_t Index) const {
  if (Index < 0 || Index >= 4) throw rtl::ERangeError("Border side index out of range");
  return fBorder ? fBorder->B[Index] : EmptyBorderSide();
}

uint32_t TBaseElementStyle::BorderSideColor(int32_t Index) const {
  // After ReleaseColorOnlyBorder has dropped the border, fBorderColor answers for all sides. The
  // index is range-checked only on this path.
  if (fBorder || fBorderColor == 0) return GetBorder(Index).Color;
  return fBorderColor;
}

void TBaseElementStyle::ReleaseColorOnlyBorder() {
  // References to the border or its sides taken earlier are invalid once it is dropped.
  if (fBorder && fBorderColor != 0 && fBorderRadius == 0 && fBorder->OnlyColor(fBorderColor)) fBorder.reset();
}

THtBorder& TBaseElementStyle::CreateBorder() {
  if (fBorder) return *fBorder;
  fBorder = std::make_unique<THtBorder>(this);
  for (THtBorderStyle& side : fBorder->B) {
    side.Color = kBorderColorUnset;
    side.Width.SetAuto(true);
    side.Width.Flags.Include(mfInitial);
    side.Width.Parent = fElement ? &fElement->InnerWidth : nullptr;
    // SetBorderRadius only stores its value while there is no border, and this picks it up: a
    // radius of 8 set first gives every corner 8 by 8 once the border is made.
    side.Radius.SetFPixels(fBorderRadius);
    side.Radius2.SetFPixels(fBorderRadius);
  }
  BindOwnBoxBases();
  return *fBorder;
}

void TBaseElementStyle::SetSolidBorder(int32_t AWidth, uint32_t AColor) {
  for (THtBorderStyle& side : CreateBorder().B) {
    side.LineStyle = lsSolid;
    side.Width.SetPixels(AWidth);
    side.Color = AColor;
  }
}

void TBaseElementStyle::SetBorderColor(uint32_t Value) {
  fBorderColor = Value;
  // These two values are stored but neither make a border nor recolour the sides of an existing
  // one.
  if (Value == 0 || Value == kBorderColorUnset) return;
  for (THtBorderStyle& side : CreateBorder().B)
    side.Color = Value;
}

void TBaseElementStyle::SetBorderRadius(float Value) {
  fBorderRadius = Value;
  if (!fBorder) return;
  for (THtBorderStyle& side : fBorder->B) {
    side.Radius.SetFPixels(Value);
    side.Radius2.SetFPixels(Value);
  }
}

// Asking creates the background, so code that only wants to know whether there is one tests
// fBackground.
TElementBackground& TBaseElementStyle::GetBackground() {
  if (!fBackground) {
    fBackground = std::make_unique<TElementBackground>(this);
    BindOwnBoxBases();
  }
  return *fBackground;
}

void TBaseElementStyle::SetBackgroundColor(uint32_t Value) {
  GetBackground().Color = Value;
  if (fElement) fElement->Flags.Include(efHasBackground);
}

void TBaseElementStyle::SetShadowColor(uint32_t Value) {
  // Old's shadow is copied before the colour is set, since the copy would otherwise overwrite it.
  // Old->NoShadow() being false also guarantees that Old->BoxShadow exists.
  if (Old && !Old->NoShadow()) CreateBoxShadow().Assign(*Old->BoxShadow);
  CreateBoxShadow().Color = Value;
}

TTransform& TBaseElementStyle::CreateTransform() {
  if (!Transform) Transform = std::make_unique<TTransform>(this);
  return *Transform;
}

TElementShadow& TBaseElementStyle::CreateBoxShadow() {
  if (!BoxShadow) BoxShadow = std::make_unique<TElementShadow>(this);
  return *BoxShadow;
}

TElementShadow& TBaseElementStyle::CreateTextShadow() {
  if (!TextShadow) TextShadow = std::make_unique<TElementShadow>(this);
  return *TextShadow;
}

TCSSAnimation& TBaseElementStyle::CreateAnimation() {
  if (!Animation) {
    Animation = std::make_unique<TCSSAnimation>();
    Animation->IterationCount = 1;
  }
  // Reset keeps the object and only clears Present, so it is set on every call, not just on
  // creation.
  Animation->Present = true;
  return *Animation;
}

TFastStringList& TBaseElementStyle::CreateTransitions() {
  if (!Transitions) {
    Transitions = std::make_unique<TFastStringList>();
    Transitions->SetSorted(true);
    Transitions->SetOwnsObjects(true);
  }
  return *Transitions;
}

bool TBaseElementStyle::NoShadow() const {
  return !BoxShadow || BoxShadow->Opacity == 0 || BoxShadow->NoShadow();
}

// How far painting may extend beyond the box; the largest single reach counts, not the sum.
// Offsets of 3 and -5 with a blur of 4 reach 5 + 2 * 4 = 13. Inset shadows are left out because
// they paint inside the box.
float TBaseElementStyle::PaintReach() const {
  float reach = 0;
  for (const TElementShadow* shadow : {BoxShadow.get(), TextShadow.get()})
    if (shadow && shadow->Opacity != 0 && !shadow->NoShadow() && !shadow->Inset)
      reach = std::max(
          reach, std::max(std::abs(shadow->HOffset.GetFPixels()), std::abs(shadow->VOffset.GetFPixels())) +
                     2 * std::abs(shadow->Blur.GetFPixels()));
  if (Outline && Outline->Line.LineStyle != lsNone)
    reach = std::max(reach, std::abs(Outline->Offset.GetFPixels()) + Outline->Line.FW());
  return reach;
}

void TBaseElementStyle::SetZoom(float Value) {
  // Inherit copies the zoom into each style, so a change has to be written to every descendant's
  // style as well, replacing any zoom of its own.
  VisitOwnStyles(*this, [Value](TBaseElementStyle& S) { S.Zoom = Value; });
}

void TBaseElementStyle::SetOpacity(float Value) {
  VisitOwnStyles(*this, [Value](TBaseElementStyle& S) { S.fOpacity = Value; });
}

bool TBaseElementStyle::BorderPresent() const {
  if (!fBorder) return false;
  const auto& sides = fBorder->B;
  return std::any_of(sides.begin(), sides.end(),
                     [](const THtBorderStyle& s) { return s.LineStyle != lsNone; }) &&
         std::any_of(sides.begin(), sides.end(), [](const THtBorderStyle& s) { return s.Width.fValue > 0; });
}

// No border counts as uniform. Radii are not compared here; BorderOneRadius does that.
bool TBaseElementStyle::BorderOneStyle() const {
  if (!fBorder) return true;
  const THtBorderStyle& first = fBorder->B[0];
  return std::all_of(fBorder->B.begin(), fBorder->B.end(), [&first](const THtBorderStyle& s) {
    return s.Color == first.Color && s.LineStyle == first.LineStyle && s.Width.fValue == first.Width.fValue;
  });
}

bool TBaseElementStyle::BorderOneRadius(int32_t RX, int32_t RY) const {
  if (!fBorder) return true;
  return std::all_of(fBorder->B.begin(), fBorder->B.end(), [RX, RY](const THtBorderStyle& s) {
    return s.Radius.GetPixels() == RX && s.Radius2.GetPixels() == RY;
  });
}

int32_t TBaseElementStyle::MaxBorderRadiusX() const {
  return MaxCornerRadius(fBorder.get(), &THtBorderStyle::Radius);
}

int32_t TBaseElementStyle::MaxBorderRadiusY() const {
  return MaxCornerRadius(fBorder.get(), &THtBorderStyle::Radius2);
}

int32_t TBaseElementStyle::MaxBorderRadius() const {
  return std::max(MaxBorderRadiusX(), MaxBorderRadiusY());
}

float TBaseElementStyle::SurfaceScaleFactor() const {
  return fSurface ? fSurface->ScaleFactor() : 1;
}

// Each edge is scaled and rounded by itself, so rectangles that share an edge still meet. At 1.25,
// edges 1 and 3 become 1 and 4: the width is 3, not a rounded 2.5. Without a surface the factor is
// 1.
rtl::TRect TBaseElementStyle::ScaleRect(const rtl::TRect& R) const {
  const double scale = SurfaceScaleFactor();
  return {MathRound(R.Left * scale), MathRound(R.Top * scale), MathRound(R.Right * scale),
          MathRound(R.Bottom * scale)};
}

}  // namespace vexo
