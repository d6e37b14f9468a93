// The "transition" and "animation" shorthands of a computed style.
#include <algorithm>
#include <memory>
#include <string_view>

#include "style/computed/element_style_timing.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"

namespace vexo {
namespace {

// Longer durations are taken as this many milliseconds.
constexpr int32_t kTimingMaxDuration = 100000;

// One comma item: [name] duration [timing] [delay].
struct TTimingItem {
  // The last identifier before the duration that is no timing keyword; empty when none.
  std::u16string_view Name;
  int32_t Duration = 0;  // ms, 0 to kTimingMaxDuration
  int32_t Delay = 0;     // ms
  TCSSTiming Timing = tmEase;
};

bool TimingIsKeyword(const TCSSToken& T, TCSSTiming& Timing) {
  return T.CType == ctIdent && IsEnum2(u"tm", T.Name, Timing);
}

// Reads one item and leaves the cursor after it; false when no duration comes before the end.
bool TimingReadItem(TCSSTokenSequence& TS, int32_t AbsentDelay, TTimingItem& Item) {
  Item = {};
  Item.Delay = AbsentDelay;
  for (; TS.T && TS.T->CType != ctDimension; TS.Next())
    if (TS.T->CType == ctIdent && !TimingIsKeyword(*TS.T, Item.Timing)) Item.Name = TS.T->Name;
  if (!TS.T) return false;
  Item.Duration = std::clamp(StyleMilliseconds(*TS.T), 0, kTimingMaxDuration);
  TS.Next();
  if (TS.T && TimingIsKeyword(*TS.T, Item.Timing)) TS.Next();
  if (TS.T && TS.T->CType == ctDimension) {
    Item.Delay = StyleMilliseconds(*TS.T);
    TS.Next();
  }
  return true;
}

// A property that has a transition keeps it.
void TimingAddTransition(TFastStringList& Transitions, const String& Property, const TTimingItem& Item) {
  int32_t index;
  if (Transitions.Find(Property, index)) return;
  auto transition = std::make_unique<TCSSTransition>();
  transition->Time = Item.Duration;
  transition->Delay = Item.Delay;
  transition->Timing = Item.Timing;
  Transitions.AddObject(Property, transition.get());
  transition.release();
}

}  // namespace

bool StyleIsTime(const TCSSToken& T) {
  return T.CType == ctNumber || T.CType == ctDimension;
}

int32_t StyleMilliseconds(const TCSSToken& T) {
  const double value = T.AsFloat();
  return rtl::SaturatedRound(T.CType == ctDimension && T.MUnit == muS ? value * 1000 : value);
}

// Property names are lower-cased: the element style looks its transitions up by the names of its
// own properties.
void TBaseElementStyle::AddTransition(TCSSTokenSequence& TS) {
  TTimingItem item;
  while (TimingReadItem(TS, -1, item)) {
    const String property = item.Name.empty() ? String(u"all") : rtl::LowerCase(item.Name);
    TFastStringList& transitions = CreateTransitions();
    if (property == u"background") {
      TimingAddTransition(transitions, u"background-color", item);
      TimingAddTransition(transitions, u"background-image", item);
    } else {
      TimingAddTransition(transitions, property, item);
    }
    if (!TS.T || TS.T->CType != ctComma) return;
    TS.Next();
  }
}

void TBaseElementStyle::AddAnimation(TCSSTokenSequence& TS) {
  TTimingItem item;
  if (!TimingReadItem(TS, 0, item)) return;
  if (!Animation) {
    TCSSAnimation& animation = CreateAnimation();
    animation.Name = item.Name;
    animation.Time = item.Duration;
    animation.Delay = item.Delay;
    animation.Timing = item.Timing;
  }
  Animation->Present = true;
}

}  // namespace vexo
