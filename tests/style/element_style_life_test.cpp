// The style's fields, its defaults, its destruction and Reset.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "styled_test_node.h"
#include "test_element_style.h"
#include "vexo/style/computed/element_style.h"

namespace vexo::tests {

// This stands outside the unnamed namespace, because other test files use the class's
// StaticClass() too. It may be in one source file only.
VEXO_IMPLEMENT_CLASS_OF(TTestElementStyle, TBaseElementStyle, TElementStyleClass)

namespace {

// The style's fields as they stand. A field added to the style outside its four groups changes
// its size: place it in a group (or, when Reset, Assign and Same must leave it, here and in them).
struct TStyleMirror : rtl::TObject, TStyleMeasures, TStyleLayout, TStylePaint, TStyleState {
  TStyledHTMLNode* fElement;
  // The array is sized by the enumeration, so a new kind of base makes the style and this mirror
  // grow alike.
  std::array<const float*, static_cast<size_t>(TPercentBase::kBoundCount)> fPercentBases;
  float IntFontSize;
  int32_t TransitionDelay;
  TBaseSurface* fSurface;
  // The objects held by unique_ptr rule out an implicit copy of the style. Assign has to copy each
  // of them itself, or leave it out.
  std::unique_ptr<THtBorder> fBorder;
  std::unique_ptr<TElementBackground> fBackground;
  // A style owns its snapshot, which is a full style again and may have a snapshot of its own.
  std::unique_ptr<TBaseElementStyle> Old;
  std::unique_ptr<TFastStringList> Transitions;
  std::unique_ptr<TCSSAnimation> Animation;
  TInternedString FontName;
  TInternedString RunningBlock;
  std::shared_ptr<const TQuotePairs> Quotes;
  TCSSCustomPropertiesRef CustomProperties;
  std::unique_ptr<TTransform> Transform;
  std::unique_ptr<TBoxReflect> BoxReflect;
  std::unique_ptr<TElementOutline> Outline;
  std::unique_ptr<TElementShadow> BoxShadow;
  std::unique_ptr<TElementShadow> TextShadow;
  std::unique_ptr<TElementClip> Clip;
  TCSSPointerEvents PointerEvents;
  int32_t Page;
  // Inherit's record: Reset clears it, Assign and Same leave it.
  std::optional<TBaseElementStyle::TInheritedSizes> fInherited;
};
// The check runs at compile time and compares the total size, not names or types. Order and types
// in the mirror still matter, since padding depends on them.
static_assert(sizeof(TBaseElementStyle) == sizeof(TStyleMirror), "a style field is outside the groups");

TEST(ElementStyle, CreateDefaults) {
  const TBaseElementStyle style;
  for (int32_t i = 0; i < TStyleMeasures::kCount; ++i) {
    const TMeasure& m = style.Measure(i);
    EXPECT_EQ(m.OwnerStyle(), &style) << i;
    EXPECT_EQ(m.fValue, 0) << i;
    EXPECT_EQ(m.fMUnit, muPX) << i;
    // The first four indices must be the margins. Putting another measure before them would shift
    // this rule onto the wrong fields.
    EXPECT_EQ(m.GetAuto(), i >= 4) << i;  // the margins are 0, not auto
  }
  const struct {
    const char* Field;
    // Floats, enumerations and 32-bit colours share one table as doubles, which hold each of these
    // values exactly.
    double Value;
    double Default;
  } scalars[] = {
      {"Opacity", style.Opacity(), 1},
      {"BGTransitionProgress", style.BGTransitionProgress, 1},
      {"Zoom", style.Zoom, 1},
      {"VAlign", static_cast<double>(style.VAlign), vaBaseLine},
      {"TableLayout", static_cast<double>(style.TableLayout), tlAuto},
      {"TextColor", static_cast<double>(style.TextColor()), 0},
      {"ZIndex", static_cast<double>(style.ZIndex), 0},
  };
  for (const auto& field : scalars)
    EXPECT_EQ(field.Value, field.Default) << field.Field;
  // Made on first use, or bound later.
  const struct {
    const char* Field;
    // The pointers are read as they stand. Asking through GetBackground or one of the Create calls
    // would make the object whose absence is tested.
    const void* Object;
  } absent[] = {
      {"border", style.BorderObject()},
      {"background", style.fBackground.get()},
      {"transform", style.Transform.get()},
      {"box shadow", style.BoxShadow.get()},
      {"text shadow", style.TextShadow.get()},
      {"animation", style.Animation.get()},
      {"Old", style.Old.get()},
      {"element", style.Element()},
  };
  for (const auto& object : absent)
    EXPECT_EQ(object.Object, nullptr) << object.Field;
  EXPECT_TRUE(style.FontName.empty());
}

TEST(ElementStyle, DestroysEveryOwnedObject) {
  // The style lives on the heap so that its destruction happens at a chosen point, the reset at
  // the end.
  auto style = std::make_unique<TBaseElementStyle>();
  style->SetSolidBorder(2, 0xFF00FF00);
  TFastStringList& transitions = style->CreateTransitions();
  EXPECT_EQ(&style->CreateTransitions(), &transitions);
  EXPECT_TRUE(transitions.Sorted());
  // The objects are made with new and nothing here deletes them, so the list has to release them
  // when it goes.
  transitions.AddObject(u"width", new TCSSTransition);
  transitions.AddObject(u"color", new TCSSTransition);
  // The list is sorted: "color" was added second but stands first. An index is therefore not the
  // order of adding and can shift with the next entry.
  EXPECT_EQ(transitions.Get(0), u"color");
  style->SetBackgroundColor(0xFF0000FF);
  style->GetBackground().Gradient.Colors.resize(2);
  style->CreateTransform().Items.push_back({ttScale, {TBoundMeasure(style.get())}});
  style->BoxReflect = std::make_unique<TBoxReflect>(style.get());
  // The cache hangs below the shadow, so it must go with its owner and not with the style
  // directly.
  style->CreateBoxShadow().ShadowCache = std::make_unique<THtShadowCache>();
  style->CreateTextShadow();
  style->CreateAnimation().Steps = {0, 50, 100};
  // The snapshot is of a derived class but held by a pointer to the base, so deleting it relies on
  // a virtual destructor.
  style->Old = std::make_unique<TTestElementStyle>();
  style->Old->SetSolidBorder(1, 0xFF000000);
  style->Old->CreateBoxShadow();
  // A snapshot of the snapshot makes the destruction run through a chain of three styles.
  style->Old->Old = std::make_unique<TBaseElementStyle>();
  style->Old->Old->CreateTransform();
  style.reset();  // leaks or double frees show under the sanitizers
}

// A style with every field away from its default.
void DirtyStyle(TBaseElementStyle& S) {
  // The loop reaches each measure by index, but the fields below are listed by hand. A new field
  // needs a line here, or the Reset test cannot tell a cleared field from one that was never set.
  for (int32_t i = 0; i < TStyleMeasures::kCount; ++i) {
    TMeasure& m = S.Measure(i);
    m.fValue = 7;
    m.fMUnit = muEM;
    // The flags are replaced as a whole, so the margins and the measures that start as auto all
    // end in one state, which is not the default of either.
    m.Flags = {mfNotAuto, mfInherit, mfChanged};
  }
  S.BorderCollapse = bcCollapse;
  S.HAlign = thCenter;
  S.VAlign = vaSub;
  S.fDisplay = dsTable;
  S.Float = fRight;
  S.fPosition = epAbsolute;
  S.ZIndex = 15;
  S.Clear = {ecLeft};
  S.TextStyle = {hfsBold};
  S.OverflowX = eoHidden;
  S.OverflowY = eoScroll;
  S.Zoom = 2;
  S.ListStyleType = lstDecimal;
  S.WhiteSpace = wsPre;
  S.WordWrap = wwBreakWord;
  S.TextTransform = cttUpperCase;
  S.FlexDirection = fdColumn;
  S.StyleCounter = 3;
  S.BoxSizing = bsBorderbox;
  S.ElementCursor = ecPointer;
  S.fTextColor = 0xFF112233;
  // This colour creates the border object, and so the test can see what Reset does to existing
  // sides.
  S.SetBorderColor(0xFF445566);
  S.SetBorderRadius(4);
  S.TextDecorationColor = 0xFF778899;
  S.fOpacity = 0.5f;
  S.Resize = erBoth;
  S.PageBreakBefore = pbAlways;
  S.PageBreakAfter = pbLeft;
  S.PageBreakInside = pbAvoid;
  S.Draggable = dgTrue;
  S.TextOverflow = toEllipsis;
  S.TableLayout = tlFixed;
  S.Visibility = cvHidden;
  S.Appearance = caButton;
  S.BGTransitionProgress = 0.25f;
  S.Direction = cdRTL;
  S.ContentEditable = true;
  // This field and Direction and ContentEditable above have to be set although Reset keeps them:
  // the test proves the keeping by their difference from a new style.
  S.CurrentPC = {pcHover};
  S.TransitionDelay = 300;
  S.FontName = u"Arial";
  S.RunningBlock = u"header";
  S.PointerEvents = peNone;
  S.Page = 2;
  S.CreateTransitions().AddObject(u"color", new TCSSTransition);
  S.SetBackgroundColor(0xFF00FF00);
  S.GetBackground().Image = u"a.png";
  S.GetBackground().Gradient.Colors.resize(2);
  S.CreateTransform().Items.push_back({ttRotate, {TBoundMeasure(&S)}});
  TElementShadow& box = S.CreateBoxShadow();
  box.Color = 0xFF000000;
  box.Opacity = 1;
  box.HOffset.SetPixels(2);
  TElementShadow& text = S.CreateTextShadow();
  text.Color = 0xFF0000FF;
  text.Opacity = 1;
  text.Blur.SetPixels(3);
  // A created animation is present from the start, so nothing more is needed for Reset to have
  // something to clear.
  S.CreateAnimation();
}

TEST(ElementStyle, ResetMatchesANewStyleButForWhatItKeeps) {
  const TBaseElementStyle fresh;
  TBaseElementStyle used;
  DirtyStyle(used);
  used.Reset();

  using TCompare = std::function<bool(const TBaseElementStyle&, const TBaseElementStyle&)>;
  const struct {
    const char* Field;
    // Some of the comparisons ignore the new style: it has no background, transform or shadow
    // objects, so there the used style is checked against fixed expectations.
    TCompare Same;
    // True means that the field must match a new style after Reset, false that it must still
    // differ. Making Reset clear a kept field thus fails the test just as forgetting to clear one
    // does.
    bool Reset;
  } cases[] = {
      {"measures: 0, px, auto; margins 0 not auto", SameMeasures, true},
      {"layout group",
       [](const auto& a, const auto& b) {
         // The cast is to a reference, so it copies nothing; it picks the group's own comparison,
         // which covers just the fields in that group.
         return static_cast<const TStyleLayout&>(a) == static_cast<const TStyleLayout&>(b);
       },
       true},
      {"paint group",
       [](const auto& a, const auto& b) {
         return static_cast<const TStylePaint&>(a) == static_cast<const TStylePaint&>(b);
       },
       true},
      {"visibility, text overflow, appearance",
       [](const auto& a, const auto& b) {
         // These three are compared one by one, because Direction, ContentEditable and CurrentPC
         // survive Reset and have rows of their own.
         return a.Visibility == b.Visibility && a.TextOverflow == b.TextOverflow &&
                a.Appearance == b.Appearance;
       },
       true},
      {"TransitionDelay", [](const auto& a, const auto& b) { return a.TransitionDelay == b.TransitionDelay; },
       true},
      {"background reset",
       [](const auto& a, const auto&) { return !a.BackgroundPresent() && a.fBackground->Image.empty(); },
       true},
      {"transform reset", [](const auto& a, const auto&) { return a.Transform->Items.empty(); }, true},
      {"box shadow reset", [](const auto& a, const auto&) { return a.NoShadow() && a.BoxShadow->Color == 0; },
       true},
      {"text shadow reset",
       [](const auto& a, const auto&) { return a.TextShadow->NoShadow() && a.TextShadow->Color == 0; }, true},
      {"animation not present", [](const auto& a, const auto&) { return !a.Animation->Present; }, true},
      {"border sides reset",
       [](const auto& a, const auto&) {
         // The border object is still there after Reset, but has nothing to draw, and the style's
         // colour went from 0xFF445566 to 0. Code after a Reset must not take the object's
         // presence for a border.
         return a.BorderObject() && !a.BorderPresent() && a.BorderColor() == 0;
       },
       true},
      {"Direction", [](const auto& a, const auto& b) { return a.Direction == b.Direction; }, false},
      {"ContentEditable", [](const auto& a, const auto& b) { return a.ContentEditable == b.ContentEditable; },
       false},
      {"CurrentPC", [](const auto& a, const auto& b) { return a.CurrentPC == b.CurrentPC; }, false},
      {"FontName", [](const auto& a, const auto& b) { return a.FontName == b.FontName; }, false},
      {"RunningBlock", [](const auto& a, const auto& b) { return a.RunningBlock == b.RunningBlock; }, false},
      {"PointerEvents", [](const auto& a, const auto& b) { return a.PointerEvents == b.PointerEvents; },
       false},
      {"Page", [](const auto& a, const auto& b) { return a.Page == b.Page; }, false},
      {"Transitions", [](const auto& a, const auto&) { return !a.Transitions; }, false},
  };
  // For FontName, "Arial" against an empty name compares as false, which equals the false in its
  // row, so the kept name passes.
  for (const auto& c : cases)
    EXPECT_EQ(c.Same(used, fresh), c.Reset) << c.Field;
}

}  // namespace
}  // namespace vexo::tests
