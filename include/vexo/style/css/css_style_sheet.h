// TCSSStyleSheet: the rules of one or more CSS texts, their selector indexes, @keyframes frames,
// @font-face fonts and @import URLs, and the cascade query that collects, for one element, every
// declaration that applies into a weight list.
//
// Ownership: a sheet owns the rules its Parse read. Assign files another sheet's selectors into this
// sheet's indexes by reference only, so a sheet that was assigned into another must stay unchanged
// and alive while the other uses it (style-element caches fill a sheet once and assign it into each
// document). Nothing this sheet does writes into assigned rules or their selectors, and its queries
// write into nothing at all: a parsed sheet may be read from any number of threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_keyframes.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_map.h"
#include "vexo/style/css/css_token.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/css/forward.h"
#include "vexo/style/node/forward.h"

namespace vexo {

// Parse's SetWeight that gives every selector its specificity.
inline constexpr int32_t kCSSWeightBySpecificity = -1;
// The bits an important declaration, an inline style and a keyframe frame weigh.
inline constexpr uint32_t kCSSImportantWeight = 0xFF000000u;
// Creation indexes from 1 to this one are the default sheet's; they travel with its selectors.
inline constexpr int32_t kCSSDefaultSheetIndexes = 9999;

struct TCSSCustomFont {
  String Name;  // the first token of "font-family"
  String URL;   // the first token of "src"
};
using TCSSCustomFonts = std::vector<TCSSCustomFont>;
// Reads the sheet at a resolved @import URL into the importing sheet.
using TCSSImportLoader = std::function<void(const String& URL)>;

class VEXO_CORE_API TCSSStyleSheet : public rtl::TObject {
 public:
  // An empty sheet with its sections and its tag index; SelectorCounter 10000.
  TCSSStyleSheet();
  ~TCSSStyleSheet() override;
  TCSSStyleSheet(const TCSSStyleSheet&) = delete;
  TCSSStyleSheet& operator=(const TCSSStyleSheet&) = delete;

  // Adds the rules of a CSS text. SetWeight kCSSWeightBySpecificity gives every selector its
  // specificity; any other value, read unsigned, is the weight of every selector of the text (0
  // for the default sheet, 0xFF000000 for inline styles). Custom is stored on each rule. Rules
  // without declarations are dropped, @font-face rules become CustomFonts, @keyframes frames go to
  // KeyFrames, every other rule is indexed; @import URLs are resolved against URL when it is set.
  // Given LoadImport, each import is handed to it where it stands, so the imported rules come
  // before the rules after it and lose to them at equal specificity; without it, the URLs go to
  // Imports. Errors in the text never raise: the rules read before one are kept.
  void Parse(const String& s, int32_t SetWeight = kCSSWeightBySpecificity, bool Custom = false,
             const TCSSImportLoader& LoadImport = {});
  // Files one selector in this sheet's indexes. A selector of a rule this sheet read keeps its
  // creation index, taking this sheet's next number when it has none yet; any other keeps its own
  // only when it is the default sheet's (1 to 9999) and otherwise gets this sheet's next number in
  // the index entry alone.
  void AddSelector(TCSSSelector* S);
  // Empties every index, the sections and the keyframes.
  void Clear();
  // Removes every declaration of the property (case ignored) from this sheet's own rules; rules
  // that came through Assign are never changed.
  void ClearProp(std::u16string_view PropName);
  // Every own rule whose first selector's text (TCSSSelector::AsString) equals Selector loses its
  // declarations, leaves every index and is freed; an assigned rule with that text only leaves
  // this sheet's indexes.
  void ClearSection(const String& Selector);
  // Files every selector of Source's rules here by reference (see the ownership rule above), takes
  // over Source's media flags when set and appends its CustomFonts. Source is never changed; its
  // keyframes are not copied.
  void Assign(const TCSSStyleSheet& Source);
  // The resolved @import URLs of the texts parsed without an import loader, created on demand;
  // the const form answers an empty list instead.
  rtl::TStringList& Imports();
  const rtl::TStringList& Imports() const;

  // Whether the whole selector S matches E. Requested names the pseudo-element being styled
  // (pcBefore, pcAfter, pcFirstLetter) or is empty; it is joined to every node's own state. Nodes
  // without a tag (the document node) are never matched on the way leftwards. A left part that
  // failed up to the root is never retried higher up, so no selector backtracks exponentially, and
  // the walk needs no stack frame per tree level. A Filter moved to E answers the same, sooner.
  static bool TestElement(const TStyledHTMLNode& E, const TCSSSelector& S, TCSSPseudo Requested = {},
                          const TCSSAncestorFilter* Filter = nullptr);

  // The cascade query: every declaration of every rule that applies to E (for the pseudo-element
  // APseudo, in the medium AMedia at the viewport width AMediaWidth; a device width of 0 counts as
  // the viewport width) is added to WL with its selector's weight, or'ed with 0xFF000000 when
  // important, under the creation index of the selector's index entry. A style pass passes its
  // Filter, moved to E, to TestElement.
  void GetElementSelectors(const TStyledHTMLNode& E, TCSSWeightList& WL, TCSSPseudo APseudo = {},
                           TCSSMedia AMedia = cmScreen, int32_t AMediaWidth = 0,
                           int32_t AMediaDeviceWidth = 0, const TCSSAncestorFilter* Filter = nullptr) const;
  // The declarations of the frame in force at Percent, at weight 0xFF000000 and index 0.
  void GetAnimationSelectors(const String& KeyFramesName, double Percent, TCSSWeightList& WL) const;
  // The percentages of the animation's frames, ascending; Steps is left alone for an unknown name.
  void GetAnimationSteps(const String& KeyFramesName, std::vector<int32_t>& Steps) const;
  // The value tokens of the property in the first rule; empty when absent.
  const TCSSTokens& ValuebyName(std::u16string_view PropName) const;
  // The declarations of every indexed rule, each rule once, in index order (tags, ids, pseudo,
  // classes, conditions), rules joined by a blank, trimmed.
  String AsInlineString() const;
  // Every class name (id) of every compound of every indexed selector and its negations, each once.
  void GetAllClasses(rtl::TStringList& L) const;
  void GetAllIds(rtl::TStringList& L) const;

  // Whether every width limit of the rules (min- and max-width, and their device forms) matches
  // alike at both sizes, so styles computed at one hold at the other. A device width of 0 is the
  // width, as the rules read it.
  bool SameWidthMatches(int32_t WidthA, int32_t DeviceWidthA, int32_t WidthB, int32_t DeviceWidthB) const;
  // The filed selectors, each once, whose rule applies in the medium at one size and not at the
  // other: what a style pass at the second size finds otherwise than one at the first.
  std::vector<const TCSSSelector*> SelectorsMatchingOtherwise(TCSSMedia Media, int32_t WidthA,
                                                              int32_t DeviceWidthA, int32_t WidthB,
                                                              int32_t DeviceWidthB) const;

  // The rules this sheet read, in source order.
  const std::vector<std::unique_ptr<TCSSSection>>& Sections() const { return fSections; }

  // Selector indexes; Tags exists from creation, the others from their first selector.
  std::unique_ptr<TCSSStyleMap> Tags;
  std::unique_ptr<TCSSStyleMap> Ids;
  std::unique_ptr<TCSSStyleMap> Classes;
  std::unique_ptr<TCSSStyleMap> Conditions;
  std::unique_ptr<TCSSStyleMap> Pseudo;  // the pseudo-class index
  std::unique_ptr<TCSSKeyFrameMap> KeyFrames;
  TCSSCustomFonts CustomFonts;
  bool HasMediaQueries = false;
  bool HasMediaSizeQueries = false;
  // How many extra owners share the sheet (inline sheets shared between elements).
  std::atomic<int32_t> RefCounter{0};
  // The last creation index handed out.
  int32_t SelectorCounter = 10000;
  // The style text a shared inline sheet is filed under.
  String Key;
  // The base URL of @import.
  String URL;

 private:
  TCSSStyleMap& Map(std::unique_ptr<TCSSStyleMap>& Index, bool IsPseudo);
  // Every index that exists, in the order tags, ids, pseudo, classes, conditions.
  std::vector<const TCSSStyleMap*> Indexes() const;
  void RemoveFromIndexes(const TCSSSection* SC);
  void AddWidthSteps(const TCSSSection& Section);
  // The import's URL resolved against URL; empty when the rule names none.
  String ImportURL(const TCSSImport& Import) const;

  std::vector<std::unique_ptr<TCSSSection>> fSections;
  // The widths at which a rule's width limit starts or stops matching, sorted, also of the rules
  // assigned from other sheets: a limit matches from its step on, or below it.
  std::vector<int32_t> fWidthSteps;
  std::vector<int32_t> fDeviceWidthSteps;
  std::unique_ptr<rtl::TStringList> fImports;
};

}  // namespace vexo
