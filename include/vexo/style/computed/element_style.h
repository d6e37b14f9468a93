// TBaseElementStyle, the computed style of one element, and its class reference
// TElementStyleClass, whose factory is the virtual constructor the styled node creates styles with.
//
// The plain fields live in four groups the style derives from: measures, layout, paint and state.
// Reset, Assign and Same work group by group, so a field added to a group is reset, copied and
// compared without further code; a field added to the style itself must be placed by hand (the
// tests hold the style's size against a mirror of its fields).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

#include "vexo/core/base/fast_string_list.h"
#include "vexo/core/base/interned_string.h"
#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_custom_properties.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/css/css_value.h"
#include "vexo/style/css/forward.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/node/forward.h"
#include "vexo/style/values/background.h"
#include "vexo/style/values/border.h"
#include "vexo/style/values/box_reflect.h"
#include "vexo/style/values/clip.h"
#include "vexo/style/values/content_quotes.h"
#include "vexo/style/values/css_animation.h"
#include "vexo/style/values/css_transition.h"
#include "vexo/style/values/measure.h"
#include "vexo/style/values/shadow.h"
#include "vexo/style/values/transform.h"

namespace vexo {

// The named page selectors of TBaseElementStyle::Page: "last", "odd", "even" and "last-" (every
// page but the last).
constexpr int32_t kPageLast = -9991;
constexpr int32_t kPageOdd = -9992;
constexpr int32_t kPageEven = -9993;
constexpr int32_t kPageAllButLast = -9994;

// The 27 lengths of a style, in field order. Reset, Assign, Same and the binding of their bases
// walk them through Measure(i).
struct TStyleMeasures {
  THtMeasureRect Margin;   // top, right, bottom, left
  THtMeasureRect Padding;  // top, right, bottom, left
  TMeasure FontSize;
  TMeasure Left;
  TMeasure Top;
  TMeasure Right;
  TMeasure Bottom;
  TMeasure Width;
  TMeasure Height;
  TMeasure MinHeight;
  TMeasure MaxHeight;
  TMeasure MinWidth;
  TMeasure MaxWidth;
  TMeasure LineHeight;
  TMeasure BorderSpacingX;
  TMeasure BorderSpacingY;
  TMeasure TextIndent;
  // Auto is "normal", no spacing.
  TMeasure LetterSpacing;
  TMeasure WordSpacing;
  // Auto until flex-basis or flex gives a length or a percentage of the flex container's main size.
  TMeasure FlexBasis;
  // vertical-align given as a length or a percentage (of the element's own line-height): how far
  // the box's baseline stands above its parent's. Auto for the keywords.
  TMeasure BaselineShift;

  static constexpr int32_t kCount = 27;
  static constexpr int32_t kFontSizeIndex = 8;

  // Every measure learns its place, by which it finds this group.
  TStyleMeasures();
  TStyleMeasures(const TStyleMeasures&) = delete;
  TStyleMeasures& operator=(const TStyleMeasures&) = delete;

  // 0..3 the margins, 4..7 the paddings, then FontSize through FlexBasis.
  TMeasure& Measure(int32_t i);
  const TMeasure& Measure(int32_t i) const { return const_cast<TStyleMeasures*>(this)->Measure(i); }

  // The style whose group holds M, one of its own measures.
  static TBaseElementStyle& OwnerOf(const TMeasure& M);
};

// The live values a style's percentages refer to. Measures that always share theirs share one
// base; those that layout sometimes binds apart (Width, Height) have one each.
enum class TPercentBase : uint8_t {
  ContainerWidth,  // margins, paddings, text-indent
  BoxWidth,        // left, right, min- and max-width
  Width,
  OffsetHeight,  // top, bottom
  Height,
  HeightLimits,    // min- and max-height
  ParentFontSize,  // font-size
  kBoundCount,     // the count of bases a style binds; those below need no binding
  OwnFontSize,     // line-height, letter- and word-spacing
  None             // border-spacing, flex-basis, the baseline shift (layout resolves it)
};

// The measures after the margins and paddings, in field order.
inline constexpr TMeasure TStyleMeasures::*kStyleSingleMeasures[] = {
    &TStyleMeasures::FontSize,       &TStyleMeasures::Left,           &TStyleMeasures::Top,
    &TStyleMeasures::Right,          &TStyleMeasures::Bottom,         &TStyleMeasures::Width,
    &TStyleMeasures::Height,         &TStyleMeasures::MinHeight,      &TStyleMeasures::MaxHeight,
    &TStyleMeasures::MinWidth,       &TStyleMeasures::MaxWidth,       &TStyleMeasures::LineHeight,
    &TStyleMeasures::BorderSpacingX, &TStyleMeasures::BorderSpacingY, &TStyleMeasures::TextIndent,
    &TStyleMeasures::LetterSpacing,  &TStyleMeasures::WordSpacing,    &TStyleMeasures::FlexBasis,
    &TStyleMeasures::BaselineShift};
static_assert(sizeof(TStyleMeasures) == TStyleMeasures::kCount * sizeof(TMeasure) &&
                  8 + std::size(kStyleSingleMeasures) == TStyleMeasures::kCount,
              "every measure of the group is in the walk");
static_assert(std::is_standard_layout_v<TStyleMeasures> &&
                  offsetof(TStyleMeasures, FontSize) == TStyleMeasures::kFontSizeIndex * sizeof(TMeasure) &&
                  offsetof(TStyleMeasures, BaselineShift) == (TStyleMeasures::kCount - 1) * sizeof(TMeasure),
              "measure i stands i measures from the start of the group");

// The base of each measure of the group, by its index.
inline constexpr TPercentBase kStyleMeasureBases[TStyleMeasures::kCount] = {
    TPercentBase::ContainerWidth,
    TPercentBase::ContainerWidth,
    TPercentBase::ContainerWidth,
    TPercentBase::ContainerWidth,
    TPercentBase::ContainerWidth,
    TPercentBase::ContainerWidth,
    TPercentBase::ContainerWidth,
    TPercentBase::ContainerWidth,
    TPercentBase::ParentFontSize,  // FontSize
    TPercentBase::BoxWidth,        // Left
    TPercentBase::OffsetHeight,    // Top
    TPercentBase::BoxWidth,        // Right
    TPercentBase::OffsetHeight,    // Bottom
    TPercentBase::Width,
    TPercentBase::Height,
    TPercentBase::HeightLimits,    // MinHeight
    TPercentBase::HeightLimits,    // MaxHeight
    TPercentBase::BoxWidth,        // MinWidth
    TPercentBase::BoxWidth,        // MaxWidth
    TPercentBase::OwnFontSize,     // LineHeight
    TPercentBase::None,            // BorderSpacingX
    TPercentBase::None,            // BorderSpacingY
    TPercentBase::ContainerWidth,  // TextIndent
    TPercentBase::OwnFontSize,     // LetterSpacing
    TPercentBase::OwnFontSize,     // WordSpacing
    TPercentBase::None,            // FlexBasis
    TPercentBase::None};           // BaselineShift

inline TMeasure& TStyleMeasures::Measure(int32_t i) {
  if (i < 4) return Margin[i];
  if (i < 8) return Padding[i - 4];
  return this->*kStyleSingleMeasures[i - 8];
}

// What layout depends on: a difference here needs a new layout.
struct TStyleLayout {
  TBorderCollapse BorderCollapse{};
  THAlign HAlign{};
  TVAlign VAlign{};
  TDisplayStyle fDisplay{};
  // A caption, header or footer group, column or column group as declared; dsInline for any other
  // display. The element is shown as a block, a row group or nothing.
  TDisplayStyle TablePart{};
  TCSSCaptionSide CaptionSide{};
  TFloat Float{};
  TElementPosition fPosition{};
  TElementClear Clear;
  THtFontStyles TextStyle;
  TElementOverflow OverflowX{};
  TElementOverflow OverflowY{};
  float Zoom = 1;  // 1 = 100 %
  // A list item outside any list shows the filled circle, the initial marker.
  TListStyleType ListStyleType{lstDisk};
  TListStylePosition ListStylePosition{};
  TWhiteSpace WhiteSpace{};
  TCSSWordWrap WordWrap{};
  TCSSTextTransform TextTransform{};
  TCSSUnicodeBidi UnicodeBidi{};
  TFlexDirection FlexDirection{};
  TFlexWrap FlexWrap{};
  TWritingMode WritingMode{};
  TFlexAlign JustifyContent = faNormal;
  TFlexAlign AlignContent = faNormal;
  TFlexAlign AlignItems = faNormal;
  TFlexAlign AlignSelf = faAuto;
  int32_t Order = 0;
  float FlexGrow = 0;
  float FlexShrink = 1;
  // flex-basis "content": the item's content size even where its width or height is set.
  bool FlexBasisContent = false;
  float AspectRatio = 0;  // the preferred width over height; 0 for none
  // contain names layout (content and strict include it): the box's content gives it no baseline.
  bool ContainLayout = false;
  int32_t StyleCounter = 0;
  TBoxSizing BoxSizing{};
  // The family is the generic monospace alone, which browsers size apart from the others.
  bool GenericMonospace = false;
  // The font size was given in absolute units, here or on an ancestor that relative sizes
  // (em, percent, larger) refer back to; keywords and the root's default are not absolute.
  bool FontSizeAbsolute = false;
  // An out-of-flow box declared inline-level, shown as a block all the same: its static place is
  // on its line, where a box declared block-level stands at the line's start edge.
  bool DeclaredInlineLevel = false;

  friend bool operator==(const TStyleLayout&, const TStyleLayout&) = default;
};

// The ZIndex that "z-index: inherit" gives, until the element's style pass takes its parent's.
constexpr int32_t kInheritedZIndex = std::numeric_limits<int32_t>::min();

// What painting depends on: a difference here needs a repaint.
struct TStylePaint {
  // The layer the box paints and is hit in: the CSS value + 10; 0 = none. Layout never reads it.
  int32_t ZIndex = 0;
  TElementCursor ElementCursor{};
  uint32_t fTextColor = 0;
  uint32_t fBorderColor = 0;  // written through SetBorderColor
  float fBorderRadius = 0;    // px
  uint32_t TextDecorationColor = 0;
  float fOpacity = 1;
  TElementResize Resize{};
  TCSSPageBreak PageBreakBefore{};
  TCSSPageBreak PageBreakAfter{};
  TCSSPageBreak PageBreakInside{};
  TCSSDraggable Draggable{};
  TCSSTextOverflow TextOverflow{};
  TCSSTableLayout TableLayout{};
  TCSSEmptyCells EmptyCells{};
  TCSSVisibility Visibility{};
  TCSSAppearance Appearance{};
  float BGTransitionProgress = 1;  // 1 when no background transition runs

  friend bool operator==(const TStylePaint&, const TStylePaint&) = default;
};

// What the element keeps across style computations: Reset leaves it.
struct TStyleState {
  TCSSDirection Direction{};
  bool ContentEditable = false;
  // The element's current pseudo-class state (hover, focus, first-child, ...), which selector
  // matching joins to the requested pseudo-classes.
  TCSSPseudo CurrentPC;

  friend bool operator==(const TStyleState&, const TStyleState&) = default;
};

// Class reference of TBaseElementStyle and its descendants. A descendant declares
// VEXO_CLASS_META(Self, TElementStyleClass) and defines VEXO_IMPLEMENT_CLASS_OF(Self, Parent,
// TElementStyleClass); its default constructor is the virtual constructor.
using TElementStyleClass = rtl::TClassOf<TBaseElementStyle>;

class VEXO_CORE_API TBaseElementStyle : public rtl::TObject,
                                        public TStyleMeasures,
                                        public TStyleLayout,
                                        public TStylePaint,
                                        public TStyleState {
  VEXO_CLASS_META(TBaseElementStyle, TElementStyleClass)

 public:
  // The virtual constructor: every measure bound to this style, margins 0 and not auto.
  TBaseElementStyle();
  ~TBaseElementStyle() override;
  TBaseElementStyle(const TBaseElementStyle&) = delete;
  TBaseElementStyle& operator=(const TBaseElementStyle&) = delete;

  TStyledHTMLNode* fElement = nullptr;  // not owned
  // What the percentages of the length group refer to, by TPercentBase; live values in other
  // nodes, not owned. SetPointers binds them on every style pass; layout binds Width and Height
  // apart where it sizes a box against another base.
  std::array<const float*, static_cast<size_t>(TPercentBase::kBoundCount)> fPercentBases{};
  // The font size resolved to whole pixels.
  float IntFontSize = 0;
  int32_t TransitionDelay = 0;       // ms
  TBaseSurface* fSurface = nullptr;  // not owned; gives the scale factor
  std::unique_ptr<THtBorder> fBorder;
  std::unique_ptr<TElementBackground> fBackground;
  // The previous style, kept for transitions.
  std::unique_ptr<TBaseElementStyle> Old;
  // Property name -> transition; sorted, owns its transitions.
  std::unique_ptr<TFastStringList> Transitions;
  std::unique_ptr<TCSSAnimation> Animation;
  // Shared with every style that names the same family.
  TInternedString FontName;
  // The name of a running element, or the raw text of an @page size; shared with the styles that
  // give the same.
  TInternedString RunningBlock;
  // The "quotes" pairs, shared with the descendants that inherit them; null for the initial ones.
  std::shared_ptr<const TQuotePairs> Quotes;
  // The custom properties, shared with the descendants that declare none; null for none.
  TCSSCustomPropertiesRef CustomProperties;
  std::unique_ptr<TTransform> Transform;
  std::unique_ptr<TBoxReflect> BoxReflect;
  std::unique_ptr<TElementOutline> Outline;
  std::unique_ptr<TElementShadow> BoxShadow;
  std::unique_ptr<TElementShadow> TextShadow;
  // The visible rectangle of an absolutely positioned box; none for "auto". Not inherited.
  std::unique_ptr<TElementClip> Clip;
  TCSSPointerEvents PointerEvents = peAuto;
  // The page selector of a running element: 0 none, n > 0 page n only, -n from page n on, or one
  // of the named codes kPageLast, kPageOdd, kPageEven, kPageAllButLast.
  int32_t Page = 0;

  // What Inherit read from the parent's style, so that relative sizes and counters take one step
  // up instead of a climb to the root: the parent's font size in whole and float pixels, the
  // root's in whole pixels (none without a root style), the document's mode, and whether any
  // ancestor held counters. Absent after Reset and when the style inherited from another than its
  // parent's; all of it is then read up the tree.
  struct TInheritedSizes {
    // As the font size measure gave them; exact, and widened to double where they are used.
    int32_t ParentFontPixels = 0;
    float ParentFontFPixels = 0;
    std::optional<int32_t> RootFontPixels;
    // What a table in quirks mode takes in place of its parent's text colour.
    std::optional<uint32_t> RootTextColor;
    bool Quirks = false;
  };
  std::optional<TInheritedSizes> fInherited;

  // Binds the element; the font size's percentages refer to the parent style's IntFontSize.
  void SetElement(TStyledHTMLNode* Value);

  // Applies a cascade list from first to last, each declaration through the routine the parser
  // bound it to. A declaration that raises is skipped; the others still apply. When "content"
  // changed the element's content, the element resolves it (counters and the like). Lengths
  // given as "inherit" then take the parent's computed values, and border sides without a
  // colour the text colour, whichever declaration came last.
  void ApplyValue(const TCSSWeightList& WL);
  // The property table: one declaration, TS standing on its first value token. Unknown names,
  // keywords that name no member and unreadable values leave the style as it was. A derived
  // style answers its own properties and hands the rest on.
  virtual void DoApplyValue(const TCSSValue& V, TCSSTokenSequence& TS);
  // After the declarations and animation frames: a size that is not absolute scales by the two
  // families' default sizes when the element moves into or out of the generic monospace family.
  void ScaleFontSizeForMonospace();
  // The family the fonts layer is asked for: FontName, except that the generic monospace family
  // draws with the family the system's font configuration gives "monospace", as browsers draw
  // it, where FontName names the platform's fixed-pitch font.
  const TInternedString& FontFaceName() const;
  // The family of the topmost style, the document's own: the family a page gets where none of the
  // families it asks for is installed.
  const String& DefaultFontName() const;
  // The routines the parser binds the frequent properties to.
  void DoApplyDisplay(const TCSSValue& V, TCSSTokenSequence& TS);
  void DoApplyBackground(const TCSSValue& V, TCSSTokenSequence& TS);
  void DoApplyFontFamily(const TCSSValue& V, TCSSTokenSequence& TS);
  void DoApplyFontSize(const TCSSValue& V, TCSSTokenSequence& TS);
  // "margin" and "padding" read one to four values as CSS fills them; the side names set one
  // side; other names with the prefix do nothing.
  void DoApplyMargins(const TCSSValue& V, TCSSTokenSequence& TS);
  void DoApplyPaddings(const TCSSValue& V, TCSSTokenSequence& TS);
  void DoApplyColor(const TCSSValue& V, TCSSTokenSequence& TS);
  // The "font" shorthand: styles, size, line height and the first family.
  void DecodeFont(TCSSTokenSequence& TS);
  // The "transition" list: one transition per property, the first one given kept.
  void AddTransition(TCSSTokenSequence& TS);
  // The "animation" shorthand; an existing animation keeps its values.
  void AddAnimation(TCSSTokenSequence& TS);
  // Binds the percentage bases of the measures to the container's (or the element's) live
  // geometry. Bases are raw pointers into other nodes: every style pass binds them again.
  virtual void SetPointers();
  // The base a percentage of the group's measure at Index refers to; null for none.
  const float* MeasureBase(int32_t Index) const;
  // Binds the base of M, one of this style's own lengths, and so of the lengths that share it.
  void SetPercentBase(const TMeasure& M, const float* Base);
  // Layout: whether layout may keep its results; otherwise whether painting may.
  virtual bool Same(const TBaseElementStyle& S, bool Layout) const;
  // Whether the two differ for layout in the offsets alone (left, top, right, bottom), which move
  // a relatively positioned box and nothing around it.
  bool DiffersInOffsetsAlone(const TBaseElementStyle& S) const;
  // The transform, created when missing: reset, both origins at the centre.
  virtual TTransform& CreateTransform();
  virtual void Assign(const TBaseElementStyle& S);
  // Takes the inherited properties of S, the parent's style; called after Reset.
  virtual void Inherit(const TBaseElementStyle& S);
  // The defaults before each computation. The state group, FontName, RunningBlock,
  // PointerEvents, Page, the transitions, Old, the element and the surface stay.
  virtual void Reset();

  // Adds or removes one pseudo-class; on a change calls the element's StyleChanged and answers
  // true.
  bool ApplyPseudoClass(TCSSPseudoClass PClass, bool Add);
  // The effective alignment: the first HAlign set on the element or its ancestors, with start and
  // end resolved by Direction.
  THAlign GetAlign() const;
  // Side 0 top, 1 right, 2 bottom, 3 left; without a border a shared empty side. Another index
  // raises rtl::ERangeError.
  const THtBorderStyle& GetBorder(int32_t Index) const;
  // The side's colour; the border colour where the border was let go for holding nothing else.
  uint32_t BorderSideColor(int32_t Index) const;
  // The border, created on first use.
  THtBorder& CreateBorder();
  void SetSolidBorder(int32_t AWidth, uint32_t AColor);
  // 0 and the unset colour create no border.
  void SetBorderColor(uint32_t Value);
  void SetBorderRadius(float Value);
  // The background, created when missing: no colour, sizes and positions against the element's
  // inner width (X) and height (Y).
  TElementBackground& GetBackground();
  // Also marks the element as having a background.
  void SetBackgroundColor(uint32_t Value);
  // The box shadow, created when missing, takes the colour; a visible shadow of Old is copied
  // first, so that a colour change alone keeps the old geometry.
  void SetShadowColor(uint32_t Value);
  // The shadows and the animation, created when missing. CreateAnimation marks it present.
  TElementShadow& CreateBoxShadow();
  TElementShadow& CreateTextShadow();
  TCSSAnimation& CreateAnimation();
  // The transition list, created when missing: sorted by property name, owning its transitions.
  TFastStringList& CreateTransitions();
  // On this style and every descendant element with a style of its own.
  void SetZoom(float Value);
  void SetOpacity(float Value);
  // Some side has a line and some side a positive width (not necessarily the same side).
  bool BorderPresent() const;
  // All sides share colour, line style and width value.
  bool BorderOneStyle() const;
  // Every corner's radii are RX and RY whole pixels; true without a border.
  bool BorderOneRadius(int32_t RX, int32_t RY) const;
  int32_t MaxBorderRadiusX() const;
  int32_t MaxBorderRadiusY() const;
  int32_t MaxBorderRadius() const;
  // The surface's scale factor; 1 without a surface.
  float SurfaceScaleFactor() const;
  // Each coordinate times SurfaceScaleFactor(), rounded half away from zero, saturating.
  rtl::TRect ScaleRect(const rtl::TRect& R) const;
  bool BackgroundPresent() const { return fBackground && fBackground->Present(); }
  // No box shadow, or one that draws nothing.
  bool NoShadow() const;
  // How far the shadows and the outline may paint beyond the border box, in pixels.
  float PaintReach() const;
  // Nothing to do for this style.
  void ResetMeasures(int32_t /*From*/, int32_t /*To*/) {}

  // The style of the element's parent when that is another style object.
  const TBaseElementStyle* ParentStyle() const;

  TStyledHTMLNode* Element() const { return fElement; }
  THtBorder* BorderObject() const { return fBorder.get(); }
  TElementBackground& Background() { return GetBackground(); }
  THAlign Align() const { return GetAlign(); }
  TDisplayStyle Display() const { return fDisplay; }
  TElementPosition Position() const { return fPosition; }
  uint32_t TextColor() const { return fTextColor; }
  uint32_t BorderColor() const { return fBorderColor; }
  // The opacity painting applies: the declared value clamped to 0..1 (NaN counts 0), as CSS does.
  float Opacity() const { return fOpacity > 0 ? std::min(fOpacity, 1.0f) : 0.0f; }

 private:
  // The group parts of this style, for whole-group resets and comparisons.
  TStyleMeasures& Measures() { return *this; }
  const TStyleMeasures& Measures() const { return *this; }
  TStyleLayout& LayoutGroup() { return *this; }
  const TStyleLayout& LayoutGroup() const { return *this; }
  TStylePaint& PaintGroup() { return *this; }
  const TStylePaint& PaintGroup() const { return *this; }
  TStyleState& StateGroup() { return *this; }
  const TStyleState& StateGroup() const { return *this; }

  // Every measure (0, px, auto), the margins 0 and not auto.
  void ClearMeasures();
  void BindFontSize();
  // Corner radii and background sizes and positions against the element's own inner width and
  // height.
  void BindOwnBoxBases();
  void InheritText(const TBaseElementStyle& S);
  // What a table in quirks mode takes in place of its parent's text: the root's colour and size.
  void TakeRootText();
  // The family and the size, a relative size as the pixels it came to.
  void InheritFontFace(const TBaseElementStyle& S);
  // "font: inherit": the face, the line height and the style bits of the parent.
  void InheritFont();
  // After the declarations: lengths given as "inherit" take the parent's computed values, and
  // border sides without a colour the text colour.
  void ResolveAppliedValues();
  void ResolveInheritedMeasures();
  // A border that gives every side the border colour and nothing else is let go: the table parts'
  // default colour alone would otherwise hold a border object on every cell.
  void ReleaseColorOnlyBorder();
  // Notes whether a font size read from T is absolute.
  void NoteFontSizeKind(const TCSSToken& T);
  bool SameLayout(const TBaseElementStyle& S) const;
  bool SamePaint(const TBaseElementStyle& S) const;
  // Offsets: left, top, right and bottom compared too.
  bool SameLayoutMeasures(const TBaseElementStyle& S, bool Offsets) const;
};

// The sides the "clear" keyword T names; Current for a keyword it does not know, Inherited for
// "inherit" (clear is not inherited by default).
VEXO_CORE_API TElementClear ClearOfKeyword(const TCSSToken* T, TElementClear Current,
                                           TElementClear Inherited);

inline TStyleMeasures::TStyleMeasures() {
  for (int32_t i = 0; i < kCount; ++i)
    Measure(i).fHome = static_cast<uint8_t>(i);
}

inline TBaseElementStyle& TStyleMeasures::OwnerOf(const TMeasure& M) {
  const char* first = reinterpret_cast<const char*>(&M) - M.GroupIndex() * sizeof(TMeasure);
  auto* group = const_cast<TStyleMeasures*>(reinterpret_cast<const TStyleMeasures*>(first));
  return static_cast<TBaseElementStyle&>(*group);
}

}  // namespace vexo
