// TCSSStyleSheet: parsing into the indexes, filing, clearing, assigning and the cascade query.
#include "vexo/style/css/css_style_sheet.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "vexo/core/base/urls.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// The first value token of a declaration as text; empty when the rule lacks it.
String SheetFirstToken(const TCSSSection& Section, std::u16string_view Name) {
  const TCSSValue* V = Section.ValuebyName(Name);
  return V && !V->Value.empty() ? V->Value.front().Name : String();
}

bool SheetHasWidthLimit(const TCSSSection& Section) {
  return Section.MinWidth != 0 || Section.MaxWidth != 0 || Section.MinDeviceWidth != 0 ||
         Section.MaxDeviceWidth != 0;
}

// Compares only the first selector: the rule "h1, h2" is found by "h1" and not by "h2". The text
// must be in the form that AsString writes.
bool SheetFirstSelectorIs(const TCSSSection& Section, const String& Text) {
  return Section.Selectors->Count() > 0 && Section.Selectors->GetSelector(0)->AsString() == Text;
}

}  // namespace

TCSSStyleSheet::TCSSStyleSheet() : Tags(std::make_unique<TCSSStyleMap>(false)) {}

// The indexes hold no selectors of their own; the rules go last.
TCSSStyleSheet::~TCSSStyleSheet() {
  Tags.reset();
  Ids.reset();
  Classes.reset();
  Conditions.reset();
  Pseudo.reset();
  KeyFrames.reset();
  fSections.clear();
}

// Creates an index for its first selector. Until then the pointer is null, which readers must
// allow for; Tags exists from the constructor on and is used unchecked.
TCSSStyleMap& TCSSStyleSheet::Map(std::unique_ptr<TCSSStyleMap>& Index, bool IsPseudo) {
  if (!Index) Index = std::make_unique<TCSSStyleMap>(IsPseudo);
  return *Index;
}

std::vector<const TCSSStyleMap*> TCSSStyleSheet::Indexes() const {
  std::vector<const TCSSStyleMap*> maps;
  for (const TCSSStyleMap* map : {Tags.get(), Ids.get(), Pseudo.get(), Classes.get(), Conditions.get()})
    if (map) maps.push_back(map);
  return maps;
}

void TCSSStyleSheet::RemoveFromIndexes(const TCSSSection* SC) {
  for (TCSSStyleMap* map : {Tags.get(), Ids.get(), Pseudo.get(), Classes.get(), Conditions.get()})
    if (map) map->RemoveSection(SC);
}

void TCSSStyleSheet::Parse(const String& s, int32_t SetWeight, bool Custom,
                           const TCSSImportLoader& LoadImport) {
  if (rtl::Trim(s).empty()) return;
  TCSSParser parser(s, true);
  size_t importsTaken = 0;
  // Each import is taken before the rule that the parser read after it is filed.
  const auto takeImports = [&] {
    for (; importsTaken < parser.Imports.size(); ++importsTaken) {
      const String url = ImportURL(parser.Imports[importsTaken]);
      if (url.empty()) continue;
      if (LoadImport)
        LoadImport(url);
      else
        Imports().Add(url);
    }
  };
  // Filed together after the text, so that the frames are sorted once.
  std::vector<std::pair<String, std::unique_ptr<TCSSSection>>> keyFrames;
  try {
    while (parser.NextSection()) {
      takeImports();
      // The rule is owned here from now on. A continue that has not moved it destroys it, so these
      // exits must stay ahead of AddSelector, which files bare pointers.
      std::unique_ptr<TCSSSection> section = std::move(parser.Section);
      if (section->Values.empty()) continue;
      // Set before AddSelector, which compares it with this to tell own rules from assigned ones.
      section->Sheet = this;
      if (section->FontFace) {
        const String name = SheetFirstToken(*section, u"font-family");
        const String src = SheetFirstToken(*section, u"src");
        if (!name.empty() && !rtl::SameText(name, u"inherit") && !src.empty())
          CustomFonts.push_back({name, src});
        continue;
      }
      if (!parser.KeyFrameName.empty()) {
        keyFrames.emplace_back(parser.KeyFrameName, std::move(section));
        continue;
      }
      section->Custom = Custom;
      for (int32_t i = 0; i < section->Selectors->Count(); ++i) {
        TCSSSelector* S = section->Selectors->GetSelector(i);
        // Any SetWeight other than kCSSWeightBySpecificity becomes the weight of every selector in
        // the text, however specific.
        S->Weight = SetWeight == kCSSWeightBySpecificity ? S->CalcWeight() : static_cast<uint32_t>(SetWeight);
        AddSelector(S);
      }
      const bool sized = SheetHasWidthLimit(*section);
      // HasMediaQueries lets GetElementSelectors skip CheckMedia altogether, so it has to be set
      // for any rule limited by medium or width.
      if (sized || section->Medias != TCSSMedias{cmAll}) HasMediaQueries = true;
      if (sized) {
        HasMediaSizeQueries = true;
        AddWidthSteps(*section);
      }
      // Moving the pointer leaves the rule at its address, so the selectors filed above stay
      // valid.
      fSections.push_back(std::move(section));
    }
  } catch (const rtl::Exception&) {
    // A token of unknown kind or an escape beyond Unicode ends the text; what was read stays.
  }
  // Reached after an rtl::Exception too, so the frames and imports read before it are kept.
  if (!keyFrames.empty()) {
    if (!KeyFrames) KeyFrames = std::make_unique<TCSSKeyFrameMap>();
    KeyFrames->AddSections(std::move(keyFrames));
  }
  takeImports();
}

// Gives the address of an import, resolved against the sheet's URL if it has one. The empty result
// for a missing address makes Parse skip the import.
String TCSSStyleSheet::ImportURL(const TCSSImport& Import) const {
  const String& text = Import.URI.Name;
  if (text.empty() || Import.URI.CType == ctSemicolon) return String();
  return URL.empty() ? text : CombineUrl(URL, text);
}

// Files a selector in the first index whose test it passes. The order of the tests has to agree
// with GetElementSelectors, which looks an element up under the same keys and leaves the remaining
// parts to TestElement: "p.a" is filed under tag p, ".a" under class a.
void TCSSStyleSheet::AddSelector(TCSSSelector* S) {
  ++SelectorCounter;
  int32_t index = S->CreationIndex;
  // Indexes from 1 to kCSSDefaultSheetIndexes are kept as they are; others are replaced by the
  // running number.
  const bool defaultIndex = index >= 1 && index <= kCSSDefaultSheetIndexes;
  if (S->Section && S->Section->Sheet == this) {
    if (!defaultIndex) S->CreationIndex = index = SelectorCounter;
  } else if (!defaultIndex) {
    // The selector is not one of this sheet's own, so its CreationIndex is left alone and the new
    // number goes only into the bucket.
    index = SelectorCounter;
  }

  // Tested ahead of the tag because GetElementSelectors reads nothing but the Pseudo index when
  // APseudo is given: "p::before" under tag p would be missed.
  if (!(S->Pseudo * kCSSPseudoElements).Empty()) {
    Map(Pseudo, true).AddPseudoSelector(S->FirstPseudo, S, index);
  } else if (!S->Tag.empty()) {
    const bool bareUniversal = S->Universal && S->Condition.empty() && !S->Parent;
    Tags->AddSelector(S->Tag, S, index, bareUniversal ? this : nullptr);
  } else if (S->PseudoCount >= 1) {
    Map(Pseudo, true).AddPseudoSelector(S->FirstPseudo, S, index);
  } else if (!S->ID.empty()) {
    Map(Ids, false).AddSelector(S->ID, S, index);
  } else if (!S->Classes.empty()) {
    // The first class is enough as key, since an element matching ".a.b" is looked up under both
    // of its classes.
    Map(Classes, false).AddSelector(S->Classes.front().s, S, index);
  } else if (!S->Condition.empty()) {
    // GetElementSelectors walks all these buckets, so the key only groups equal conditions and an
    // element never has to produce it.
    Map(Conditions, false).AddSelector(rtl::LowerCase(S->Condition), S, index);
  } else if (!S->Lang.empty()) {
    // A language is no key of its own: the selector is tried on every element, as "*:lang()".
    Tags->AddSelector(u"*", S, index, nullptr);
  }
  // Otherwise (only negations, or nothing recognised) the selector is not filed and never matches.
}

void TCSSStyleSheet::Clear() {
  // The indexes are emptied before the rules that their entries point into. They are kept as
  // objects, since AddSelector uses Tags unchecked.
  for (TCSSStyleMap* map : {Tags.get(), Ids.get(), Pseudo.get(), Classes.get(), Conditions.get()})
    if (map) map->Clear();
  fSections.clear();
  fWidthSteps.clear();
  fDeviceWidthSteps.clear();
  KeyFrames.reset();
}

void TCSSStyleSheet::ClearProp(std::u16string_view PropName) {
  // A copy: the name may be that of one of the declarations removed.
  const String name(PropName);
  // Rules left without declarations stay filed; GetElementSelectors passes over them. Assigned
  // rules are not in fSections and keep theirs.
  for (const auto& section : fSections)
    std::erase_if(section->Values, [&](const TCSSValue& V) { return rtl::SameText(V.Name, name); });
}

void TCSSStyleSheet::ClearSection(const String& Selector) {
  // Assigned rules with the text: found through the indexes, since this sheet does not own them.
  std::vector<const TCSSSection*> assigned;
  std::unordered_set<const TCSSSection*> seen;
  for (const TCSSStyleMap* map : Indexes()) {
    for (const TCSSSelectorBucket* bucket : map->Buckets()) {
      for (int32_t i = 0; i < bucket->Count(); ++i) {
        const TCSSSection* section = bucket->GetSelector(i)->Section;
        if (!section || section->Sheet == this || !seen.insert(section).second) continue;
        if (SheetFirstSelectorIs(*section, Selector)) assigned.push_back(section);
      }
    }
  }
  // Done after the walk, because removal changes the buckets being walked.
  for (const TCSSSection* section : assigned)
    RemoveFromIndexes(section);

  std::erase_if(fSections, [&](const std::unique_ptr<TCSSSection>& section) {
    if (!SheetFirstSelectorIs(*section, Selector)) return false;
    section->Values.clear();
    // Unfiled before the predicate returns, as erase_if then destroys the rule.
    RemoveFromIndexes(section.get());
    return true;
  });
}

// Files the rules of Source here by pointer without taking them over, so Source has to keep them
// for as long as they are filed. Only rules that Source owns are passed on, not those assigned to
// it.
void TCSSStyleSheet::Assign(const TCSSStyleSheet& Source) {
  if (&Source == this) return;
  for (const auto& section : Source.fSections)
    for (int32_t i = 0; i < section->Selectors->Count(); ++i)
      AddSelector(section->Selectors->GetSelector(i));
  if (Source.HasMediaQueries) HasMediaQueries = true;
  if (Source.HasMediaSizeQueries) HasMediaSizeQueries = true;
  for (const auto& [steps, sourceSteps] : {std::pair{&fWidthSteps, &Source.fWidthSteps},
                                           std::pair{&fDeviceWidthSteps, &Source.fDeviceWidthSteps}}) {
    // Both halves are sorted, so one merge restores the order that upper_bound needs: {600} with
    // {400, 800} becomes {400, 600, 800}.
    const auto middle = steps->insert(steps->end(), sourceSteps->begin(), sourceSteps->end());
    std::inplace_merge(steps->begin(), middle, steps->end());
  }
  CustomFonts.insert(CustomFonts.end(), Source.CustomFonts.begin(), Source.CustomFonts.end());
}

// A minimum matches from its value on, a maximum up to its value: both step where matching flips.
void TCSSStyleSheet::AddWidthSteps(const TCSSSection& Section) {
  const auto add = [](std::vector<int32_t>& Steps, int32_t Min, int32_t Max) {
    // A range of 400 to 600 gives the steps 400 and 601. The 64-bit sum keeps a maximum of
    // INT32_MAX from overflowing; its step is out of range and dropped.
    for (const int64_t step : {int64_t{Min}, Max == 0 ? int64_t{0} : int64_t{Max} + 1}) {
      if (step <= 0 || step > INT32_MAX) continue;
      Steps.insert(std::ranges::upper_bound(Steps, step), static_cast<int32_t>(step));
    }
  };
  add(fWidthSteps, Section.MinWidth, Section.MaxWidth);
  add(fDeviceWidthSteps, Section.MinDeviceWidth, Section.MaxDeviceWidth);
}

bool TCSSStyleSheet::SameWidthMatches(int32_t WidthA, int32_t DeviceWidthA, int32_t WidthB,
                                      int32_t DeviceWidthB) const {
  // Two widths match alike when as many steps lie at or below each.
  const auto stepsUpTo = [](const std::vector<int32_t>& Steps, int32_t Width) {
    // With steps 400 and 601, width 399 counts 0, 400 and 600 count 1, and 601 counts 2.
    return std::ranges::upper_bound(Steps, Width) - Steps.begin();
  };
  const int32_t deviceA = DeviceWidthA == 0 ? WidthA : DeviceWidthA;
  const int32_t deviceB = DeviceWidthB == 0 ? WidthB : DeviceWidthB;
  return stepsUpTo(fWidthSteps, WidthA) == stepsUpTo(fWidthSteps, WidthB) &&
         stepsUpTo(fDeviceWidthSteps, deviceA) == stepsUpTo(fDeviceWidthSteps, deviceB);
}

std::vector<const TCSSSelector*> TCSSStyleSheet::SelectorsMatchingOtherwise(TCSSMedia Media, int32_t WidthA,
                                                                            int32_t DeviceWidthA,
                                                                            int32_t WidthB,
                                                                            int32_t DeviceWidthB) const {
  std::vector<const TCSSSelector*> flipped;
  std::unordered_set<const TCSSSelector*> seen;
  for (const TCSSStyleMap* map : Indexes()) {
    for (const TCSSSelectorBucket* bucket : map->Buckets()) {
      for (int32_t i = 0; i < bucket->Count(); ++i) {
        const TCSSSelector* S = bucket->GetSelector(i);
        const TCSSSection* section = S->Section;
        if (!section || !SheetHasWidthLimit(*section)) continue;
        if (section->CheckMedia(Media, WidthA, DeviceWidthA) ==
            section->CheckMedia(Media, WidthB, DeviceWidthB))
          continue;
        if (seen.insert(S).second) flipped.push_back(S);
      }
    }
  }
  return flipped;
}

rtl::TStringList& TCSSStyleSheet::Imports() {
  if (!fImports) fImports = std::make_unique<rtl::TStringList>();
  return *fImports;
}

const rtl::TStringList& TCSSStyleSheet::Imports() const {
  static const rtl::TStringList empty;
  // The const form cannot create the list, so it hands out a shared empty one.
  return fImports ? *fImports : empty;
}

// Adds to WL the declarations of the rules that match the element. Buckets only narrow the
// candidates; collect then drops empty rules and those for other media before TestElement decides.
void TCSSStyleSheet::GetElementSelectors(const TStyledHTMLNode& E, TCSSWeightList& WL, TCSSPseudo APseudo,
                                         TCSSMedia AMedia, int32_t AMediaWidth, int32_t AMediaDeviceWidth,
                                         const TCSSAncestorFilter* Filter) const {
  const auto collect = [&](const TCSSSelectorBucket* bucket) {
    if (!bucket) return;
    for (int32_t i = 0; i < bucket->Count(); ++i) {
      const TCSSSelector* S = bucket->GetSelector(i);
      const TCSSSection* section = S->Section;
      if (section->Values.empty()) continue;
      if (HasMediaQueries && !section->CheckMedia(AMedia, AMediaWidth, AMediaDeviceWidth)) continue;
      if (!TestElement(E, *S, APseudo, Filter)) continue;
      // Taken from the bucket, not the selector, because an assigned selector may carry the index
      // of its own sheet.
      const auto index = static_cast<uint32_t>(bucket->GetCreationIndex(i));
      for (const TCSSValue& V : section->Values)
        WL.AddValue(V.Important ? S->Weight | kCSSImportantWeight : S->Weight, index, &V);
    }
  };

  if (APseudo.Empty()) {
    if (E.Attributes()) {
      if (Ids) {
        const String id = E.GetAttribute(u"id");
        if (!id.empty()) collect(Ids->FindList(id));
      }
      if (Classes)
        for (const TCSSClassRec& c : E.ClassHashes())
          collect(Classes->FindHashed(c.hash, c.s));
    }
    if (!E.Tag().empty()) collect(Tags->FindList(E.Tag()));
    collect(Tags->FindList(u"*"));
    if (Conditions)
      for (const TCSSSelectorBucket* bucket : Conditions->Buckets())
        collect(bucket);
  }
  if (Pseudo) {
    TCSSPseudo state = E.CurrentPC() + APseudo;
    // Added for every element, so that nth-child rules are always tried and TestElement settles
    // the match.
    state.Include(pcNthChild);
    if ((state * Pseudo->PseudoSet).Empty()) return;
    for (const TCSSPseudoBucket& pair : Pseudo->PseudoMap)
      if (state.Contains(pair.pc)) collect(pair.SL.get());
  }
}

void TCSSStyleSheet::GetAnimationSelectors(const String& KeyFramesName, double Percent,
                                           TCSSWeightList& WL) const {
  const TCSSKeyFrameList* list = KeyFrames ? KeyFrames->GetKeyFrameList(KeyFramesName) : nullptr;
  const TCSSSection* frame = list ? list->FindSection(Percent) : nullptr;
  if (!frame) return;
  // Specificity weights are capped below this bit, so frame values outrank normal declarations
  // weighted that way.
  for (const TCSSValue& V : frame->Values)
    WL.AddValue(kCSSImportantWeight, 0, &V);
}

void TCSSStyleSheet::GetAnimationSteps(const String& KeyFramesName, std::vector<int32_t>& Steps) const {
  const TCSSKeyFrameList* list = KeyFrames ? KeyFrames->GetKeyFrameList(KeyFramesName) : nullptr;
  if (!list) return;
  Steps.resize(static_cast<size_t>(list->Count()));
  for (int32_t i = 0; i < list->Count(); ++i)
    Steps[static_cast<size_t>(i)] = list->Get(i);
}

// Reads the first rule only. The reference points into that rule, or to a static empty list, and
// is valid no longer than the rule.
const TCSSTokens& TCSSStyleSheet::ValuebyName(std::u16string_view PropName) const {
  static const TCSSTokens none;
  if (fSections.empty()) return none;
  const TCSSValue* V = fSections.front()->ValuebyName(PropName);
  return V ? V->Value : none;
}

String TCSSStyleSheet::AsInlineString() const {
  String text;
  std::unordered_set<const TCSSSection*> seen;
  for (const TCSSStyleMap* map : Indexes()) {
    for (const TCSSSelectorBucket* bucket : map->Buckets()) {
      for (int32_t i = 0; i < bucket->Count(); ++i) {
        const TCSSSection* section = bucket->GetSelector(i)->Section;
        // A rule for "h1, .a" sits in two buckets, and seen keeps its text from appearing twice.
        // The order is that of the indexes, not of the source.
        if (!section || section->Values.empty() || !seen.insert(section).second) continue;
        text.append(section->AsInlineString()).append(u" ");
      }
    }
  }
  return rtl::Trim(text);
}

// L may already hold names; StyleMapAddOnce skips those, so the indexes add up without duplicates.
void TCSSStyleSheet::GetAllClasses(rtl::TStringList& L) const {
  for (const TCSSStyleMap* map : Indexes())
    map->GetAllClasses(L);
}

void TCSSStyleSheet::GetAllIds(rtl::TStringList& L) const {
  for (const TCSSStyleMap* map : Indexes())
    map->GetAllIds(L);
}

}  // namespace vexo
