/*
 * Holds a rule as selectors plus declarations, checks its media limits against an output, and
 * writes it back as text. Each added selector points back to its section. Through that link a
 * repeated bare "*" rule can hand its declarations to the first selector of a list, provided
 * weight and media limits agree.
 */
#include "vexo/style/css/css_section.h"

#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_value_text.h"

namespace vexo {

namespace {

// The universal selector with nothing else: no id, classes, pseudo-classes, negations, conditions
// or compound to its left.
bool SectionIsBareUniversal(const TCSSSelector& S) {
  return S.Universal && S.ID.empty() && S.Classes.empty() && S.PseudoCount == 0 && S.Pseudo.Empty() &&
         S.SNot.empty() && S.Condition.empty() && !S.Parent;
}

bool SectionIsOwnUniversalRule(const TCSSSelector& S, const TCSSStyleSheet* Owner) {
  return SectionIsBareUniversal(S) && S.Section && S.Section->Sheet == Owner &&
         S.Section->Selectors->Count() == 1;
}

// Importance is part of the match, so a normal and an important declaration of one property stay
// separate entries.
TCSSValue* SectionFindSameDeclaration(TCSSValues& Values, const TCSSValue& V) {
  for (TCSSValue& existing : Values)
    if (existing.Important == V.Important && existing.Name == V.Name) return &existing;
  return nullptr;
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TCSSSelectors, THtObjectList, THtObjectListClass)

bool TCSSSelectors::DistinctAdd(TCSSSelector* SL, const TCSSStyleSheet* Owner) {
  // True means SL's declarations were merged: "* {color: red}" followed by "* {color: blue;
  // margin: 0}" leaves the first rule with blue and the margin, and the second with no
  // declarations.
  if (Count() == 0 || !Owner) return false;
  TCSSSelector* first = GetSelector(0);
  if (first == SL || !SectionIsOwnUniversalRule(*SL, Owner) || !SectionIsOwnUniversalRule(*first, Owner) ||
      SL->Weight != first->Weight || !SL->Section->SameMediaLimits(*first->Section))
    return false;
  TCSSValues& target = first->Section->Values;
  // Both sections hold a single selector and the two selectors differ, so target is another list
  // and may grow while this one is walked.
  for (TCSSValue& V : SL->Section->Values) {
    if (TCSSValue* existing = SectionFindSameDeclaration(target, V)) {
      existing->Value = std::move(V.Value);
      existing->Proc = V.Proc;
    } else {
      target.push_back(std::move(V));
    }
  }
  SL->Section->Values.clear();
  return true;
}

TCSSSection::TCSSSection(bool FOwnsSelectors) : Selectors(std::make_unique<TCSSSelectors>(FOwnsSelectors)) {}

TCSSSection::~TCSSSection() = default;

void TCSSSection::AddSelector(TCSSSelector* S) {
  S->Section = this;
  Selectors->AddSelector(S);
}

void TCSSSection::AddValue(const TCSSValue& V) {
  Values.push_back(V);
}

// Index must be that of an existing declaration.
void TCSSSection::DeleteValue(int32_t Index) {
  Values.erase(Values.begin() + Index);
}

// Gives the first match in list order, whatever its importance. The pointer leads into Values, so
// adding or deleting a declaration can invalidate it.
const TCSSValue* TCSSSection::ValuebyName(std::u16string_view Name) const {
  for (const TCSSValue& V : Values)
    if (rtl::SameText(V.Name, Name)) return &V;
  return nullptr;
}

bool TCSSSection::CheckMedia(TCSSMedia AMedia, int32_t AWidth, int32_t ADeviceWidth) const {
  if (Medias != TCSSMedias{cmAll} && !Medias.Contains(AMedia)) return false;
  // A maximum of 0 sets no limit: with MinWidth 600 and MaxWidth 0, a width of 599 fails and 600
  // passes.
  if (AWidth < MinWidth || (MaxWidth != 0 && AWidth > MaxWidth)) return false;
  const int32_t deviceWidth = ADeviceWidth == 0 ? AWidth : ADeviceWidth;
  return deviceWidth >= MinDeviceWidth && (MaxDeviceWidth == 0 || deviceWidth <= MaxDeviceWidth);
}

String TCSSSection::AsString() const {
  String text;
  for (int32_t i = 0; i < Selectors->Count(); ++i) {
    if (i > 0) text += u", ";
    text += Selectors->GetSelector(i)->AsString();
  }
  text += u"\r\n{";
  for (const TCSSValue& V : Values)
    text.append(u"  ").append(CSSValuetoString(V)).append(u"\r\n");
  return text + u"}";
}

String TCSSSection::AsInlineString() const {
  String text;
  for (const TCSSValue& V : Values) {
    text += CSSValuetoString(V);
    text += u"  ";
  }
  return rtl::Trim(text);
}

bool TCSSSection::SameMediaLimits(const TCSSSection& Other) const {
  return Medias == Other.Medias && MinWidth == Other.MinWidth && MaxWidth == Other.MaxWidth &&
         MinDeviceWidth == Other.MinDeviceWidth && MaxDeviceWidth == Other.MaxDeviceWidth;
}

}  // namespace vexo
