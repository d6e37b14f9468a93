// The font of a computed style: the "font" shorthand, family names and weights.
#include <string_view>

#include "style/computed/element_style_font.h"
#include "vexo/gfx/font_match.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {
namespace {

bool FontIsIdent(const TCSSToken& T, std::u16string_view Keyword) {
  return T.CType == ctIdent && rtl::SameText(T.Name, Keyword);
}

// A style keyword of the shorthand; false for any other word. Oblique takes the italic face, as
// browsers do when a family has no oblique one.
bool FontApplyKeyword(const TCSSToken& T, THtFontStyles& Style) {
  static constexpr struct {
    std::u16string_view Name;
    THtFontStyle Bit;
  } kBits[] = {{u"bold", hfsBold},           {u"italic", hfsItalic},       {u"oblique", hfsItalic},
               {u"underline", hfsUnderline}, {u"strikeout", hfsStrikeOut}, {u"small-caps", hfsSmallCaps}};
  for (const auto& bit : kBits) {
    if (FontIsIdent(T, bit.Name)) {
      Style.Include(bit.Bit);
      return true;
    }
  }
  if (FontIsIdent(T, u"bolder") || FontIsIdent(T, u"lighter")) {
    StyleApplyFontWeight(Style, T);
    return true;
  }
  // "normal" stands for a style, variant or weight the shorthand leaves at its start, so it takes
  // back none of the words before it.
  return FontIsIdent(T, u"normal") || FontIsIdent(T, u"inherit");
}

bool IsFontSizeKeyword(const TCSSToken& T) {
  static constexpr std::u16string_view kSizes[] = {u"xx-small", u"x-small",  u"small",  u"medium", u"large",
                                                   u"x-large",  u"xx-large", u"larger", u"smaller"};
  for (std::u16string_view size : kSizes)
    if (FontIsIdent(T, size)) return true;
  return false;
}

// A plain number before the size is a weight; only 0 may stand for a size without a unit.
bool IsFontSize(const TCSSToken& T) {
  if (T.CType == ctNumber) return T.AsFloat() == 0;
  return T.CType == ctPercentage || T.CType == ctDimension || IsFontSizeKeyword(T);
}

bool IsFamilyWord(const TCSSToken& T) {
  return T.CType == ctIdent || T.CType == ctString;
}

// Browsers drop a shorthand that lacks a size or a family, or has a word before the size that is
// no style or weight: the font stays as it was.
bool IsCompleteFont(TCSSTokenSequence TS) {
  THtFontStyles ignored;
  while (TS.T && !IsFontSize(*TS.T)) {
    if (TS.T->CType != ctNumber && !FontApplyKeyword(*TS.T, ignored)) return false;
    TS.Next();
  }
  if (!TS.T || !TS.Next()) return false;
  if (TS.T->CType == ctDelimiter && TS.T->Name == u"/" && !(TS.Next() && TS.Next())) return false;
  return IsFamilyWord(*TS.T);
}

// The default sizes browsers give the generic monospace family and every other family.
constexpr float kMonospaceDefaultPixels = 13;
constexpr float kDefaultPixels = 16;

// Sizes that refer to the parent's size keep its kind.
bool FontSizeRefersToParent(const TCSSToken& T) {
  if (T.CType == ctPercentage) return true;
  if (T.CType == ctDimension) return T.MUnit == muEM || T.MUnit == muEX || T.MUnit == muREM;
  return T.CType == ctIdent &&
         (FontIsIdent(T, u"inherit") || FontIsIdent(T, u"larger") || FontIsIdent(T, u"smaller"));
}

}  // namespace

void StyleTakeParentFontSize(TMeasure& Size, const TMeasure& Parent) {
  const TMeasureUnit unit = Parent.fMUnit;
  if (!Parent.GetAuto() && (unit == muPercent || unit == muEM || unit == muEX))
    Size.SetFPixels(Parent.GetFPixels());
  else
    Size.Assign(Parent);
}

void StyleTakeParentLineHeight(TMeasure& Height, const TMeasure& Parent) {
  Height.fValue = Parent.fValue;
  Height.fMUnit = Parent.fMUnit;
  Height.Flags = Parent.Flags;
  const TMeasureUnit unit = Parent.fMUnit;
  if (unit != muPercent && unit != muEM && unit != muEX) return;
  Height.fValue = Parent.GetFPixels();
  Height.fMUnit = muPX;
}

bool StyleFamilyIsGenericMonospace(TCSSTokenSequence TS) {
  return TS.T && FontIsIdent(*TS.T, u"monospace") && !TS.Next();
}

void TBaseElementStyle::NoteFontSizeKind(const TCSSToken& T) {
  if (FontSizeRefersToParent(T)) return;
  FontSizeAbsolute = T.CType == ctNumber || T.CType == ctDimension;
}

void TBaseElementStyle::ScaleFontSizeForMonospace() {
  const TBaseElementStyle* parent = ParentStyle();
  const bool parentMonospace = parent && parent->GenericMonospace;
  if (FontSizeAbsolute || GenericMonospace == parentMonospace) return;
  const float scale =
      GenericMonospace ? kMonospaceDefaultPixels / kDefaultPixels : kDefaultPixels / kMonospaceDefaultPixels;
  FontSize.SetFPixels(FontSize.GetFPixels() * scale);
  IntFontSize = static_cast<float>(FontSize.GetPixels());
}

namespace {

// The face fontconfig gives the generic name, looked up once: font matches are kept for the
// process's life, and this runs for every font a style asks for.
const TInternedString& GenericMonospaceFamily() {
  static const TInternedString family = [] {
    const std::shared_ptr<gfx::TFontFace> face = gfx::MatchFace(String(u"monospace"), false, false);
    return face ? TInternedString(face->Family()) : TInternedString();
  }();
  return family;
}

}  // namespace

const String& TBaseElementStyle::DefaultFontName() const {
  const TBaseElementStyle* top = this;
  while (const TBaseElementStyle* parent = top->ParentStyle())
    top = parent;
  return top->FontName;
}

const TInternedString& TBaseElementStyle::FontFaceName() const {
  if (!GenericMonospace) return FontName;
  const TInternedString& family = GenericMonospaceFamily();
  return family.empty() ? FontName : family;
}

String StyleFontFamilyName(std::u16string_view Family) {
  static constexpr struct {
    std::u16string_view Generic;
    std::u16string_view Font;
  } kGenerics[] = {{u"monospace", u"Courier New"}, {u"serif", u"Times New Roman"}, {u"sans-serif", u"Arial"}};
  for (const auto& generic : kGenerics)
    if (rtl::SameText(Family, generic.Generic)) return String(generic.Font);
  return String(Family);
}

String StyleFontFamilyOfList(const std::vector<String>& Families, const String& Fallback) {
  for (const String& family : Families) {
    const String name = StyleFontFamilyName(family);
    if (gfx::FamilyFace(name, false, false)) return name;
  }
  return Fallback;
}

void StyleSetNormalLineHeight(TMeasure& LineHeight) {
  LineHeight.fValue = 1.2f;
  LineHeight.fMUnit = muNone;
  LineHeight.Flags = {mfNotAuto, mfNormal};
}

// 600 is not bold yet.
void StyleApplyFontWeight(THtFontStyles& Style, const TCSSToken& T) {
  if (T.CType == ctNumber) {
    const float weight = T.AsFloat();
    if (weight > 600) {
      Style.Include(hfsBold);
      return;
    }
    Style.Exclude(hfsBold);
    if (weight < 300) {
      Style.Include(hfsUltraLight);
    } else if (weight < 400) {
      Style.Include(hfsLight);
    }
  } else if (FontIsIdent(T, u"bold") || FontIsIdent(T, u"bolder")) {
    Style.Include(hfsBold);
  } else if (FontIsIdent(T, u"lighter")) {
    Style.Exclude(hfsBold);
    Style.Include(hfsLight);
  } else {
    Style.Exclude(hfsBold);
  }
}

// Style and weight words come first, then the size, an optional line height after "/" and the
// families, commas parting them. What the shorthand leaves out starts over: the font's style bits
// empty, the line height normal. "inherit" alone takes the parent's font whole.
void TBaseElementStyle::DecodeFont(TCSSTokenSequence& TS) {
  if (TS.T && FontIsIdent(*TS.T, u"inherit")) {
    TCSSTokenSequence next = TS;
    if (!next.Next()) {
      InheritFont();
      return;
    }
  }
  if (!IsCompleteFont(TS)) return;
  // Underline and strike-out belong to text-decoration, which the shorthand leaves as it is.
  const THtFontStyles decoration = TextStyle * THtFontStyles{hfsUnderline, hfsStrikeOut};
  TextStyle = {};
  for (; !IsFontSize(*TS.T); TS.Next()) {
    if (TS.T->CType == ctNumber)
      StyleApplyFontWeight(TextStyle, *TS.T);
    else
      FontApplyKeyword(*TS.T, TextStyle);
  }
  TextStyle += decoration;
  NoteFontSizeKind(*TS.T);
  FontSize.Decode(TS);
  if (fElement && fElement->Parent()) IntFontSize = static_cast<float>(FontSize.GetPixels());
  TS.Next();
  StyleSetNormalLineHeight(LineHeight);
  if (TS.T->CType == ctDelimiter && TS.T->Name == u"/") {
    TS.Next();
    if (!FontIsIdent(*TS.T, u"normal")) LineHeight.Decode(TS);
    if (TS.T->CType == ctNumber) LineHeight.fMUnit = muNone;
    TS.Next();
  }
  std::vector<String> families(1);
  bool monospace = false;
  for (; TS.T; TS.Next()) {
    const TCSSToken& t = *TS.T;
    if (t.CType == ctComma) {
      families.emplace_back();
    } else if (t.CType == ctString) {
      families.back() = t.Name;
    } else if (t.CType == ctIdent) {
      String& family = families.back();
      monospace = family.empty() && families.size() == 1 && StyleFamilyIsGenericMonospace(TS);
      if (!family.empty()) family += u' ';
      family += t.Name;
    }
  }
  std::erase_if(families, [](const String& family) { return family.empty(); });
  if (families.empty()) return;
  FontName = StyleFontFamilyOfList(families, DefaultFontName());
  GenericMonospace = monospace;
}

}  // namespace vexo
