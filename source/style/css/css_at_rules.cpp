// At-rules: @charset, @import, @font-face and @page, @keyframes, @media and unknown ones.
#include <cmath>

#include "style/css/css_block_nesting.h"
#include "vexo/core/base/conversions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_parser.h"

namespace vexo {
namespace {

constexpr double kAtPixelsPerEm = 16;
constexpr double kAtPixelsPerInch = 96;

bool AtIs(const TCSSToken& T, TCSSTokenType Kind) {
  return T.CType == Kind;
}

// Pixels of a media feature's value; false for a unit a width cannot have.
bool AtFeaturePixels(const TCSSToken& T, double& Pixels) {
  double factor = 1;
  if (T.CType == ctDimension) {
    switch (T.MUnit) {
      case muPX:
        break;
      case muEM:
      case muREM:
      case muPC:
        factor = kAtPixelsPerEm;
        break;
      case muPt:
        factor = kAtPixelsPerInch / 72;
        break;
      case muIN:
        factor = kAtPixelsPerInch;
        break;
      case muCM:
        factor = kAtPixelsPerInch / 2.54;
        break;
      case muMM:
        factor = kAtPixelsPerInch / 25.4;
        break;
      default:
        return false;
    }
  }
  Pixels = static_cast<double>(T.AsFloat()) * factor;
  return true;
}

// One query of a media list: its media, whether it is negated, whether a feature makes it
// match nothing.
struct TAtMediaQuery {
  TCSSMedias Medias;
  bool Negated = false;
  bool HasFeature = false;
  bool UnknownFeature = false;

  TCSSMedias Result() const {
    const TCSSMedias none{cmUnknown};
    if (UnknownFeature) return none;
    if (!Negated) return Medias;
    if (HasFeature || Medias.Count() != 1 || Medias.Contains(cmAll)) return none;
    return TCSSMedias{cmAural, cmBraille, cmHandheld, cmPrint, cmProjection, cmScreen, cmTV} - Medias;
  }
};

// At-rules whose block holds style rules that apply; the blocks of all others are dropped.
bool AtRuleHoldsRules(const String& Keyword) {
  return Keyword == u"@media" || Keyword == u"@supports" || Keyword == u"@layer" || Keyword == u"@container";
}

// The feature groups of an at-rule's prelude; the width features go to the parser's limits.
struct TAtFeature {
  String Name;
  int32_t Pixels = 0;
  bool Known = true;  // a width in a unit it can have
};

}  // namespace

void TCSSParser::AddAtKeyword() {
  const String& name = Token().Name;
  if (rtl::SameText(name, u"@charset")) {
    ReadCharset();
  } else if (rtl::SameText(name, u"@font-face") || rtl::SameText(name, u"@page")) {
    Section->FontFace = rtl::SameText(name, u"@font-face");
    AddSelector();
  } else if (rtl::SameText(name, u"@import")) {
    AddImport();
  } else if (rtl::SameText(name, u"@keyframes")) {
    ReadKeyFrames();
  } else {
    ReadAtRule(rtl::SameText(name, u"@media"));
  }
}

void TCSSParser::ReadCharset() {
  NextToken();
  while (!Empty() && !AtIs(Token(), ctSemicolon)) {
    if (AtIs(Token(), ctIdent) || AtIs(Token(), ctString)) Charset = Token().Name;
    NextToken();
  }
  NextToken();
}

void TCSSParser::AddImport() {
  NextToken();
  SkipSpace();
  if (Empty()) return;
  TCSSImport import;
  import.URI = Token();
  if (!AtIs(Token(), ctSemicolon) && !AtEnclosingBlockEnd()) {
    NextToken();
    TCSSBlockNesting nesting;
    while (!Empty() && (nesting.Inside() || (!AtIs(Token(), ctSemicolon) && !AtEnclosingBlockEnd()))) {
      nesting.Step(Token().CType);
      if (AtIs(Token(), ctIdent) || AtIs(Token(), ctString) || AtIs(Token(), ctFunction)) {
        import.Media.push_back(Token());
      }
      NextToken();
    }
  }
  Imports.push_back(std::move(import));
  if (!AtEnclosingBlockEnd()) NextToken();
}

void TCSSParser::ReadKeyFrames() {
  String name;
  NextToken();
  while (!Empty() && !AtIs(Token(), ctBlockStart) && !AtIs(Token(), ctSemicolon)) {
    if (AtIs(Token(), ctIdent) || AtIs(Token(), ctString)) name = Token().Name;
    NextToken();
  }
  if (!Empty() && AtIs(Token(), ctBlockStart)) {
    fOpenBlocks.push_back(SaveContext());
    KeyFrameName = name;
  }
  NextToken();
}

// @media and any other at-rule with a prelude: up to "{" (a block of rules follows) or ";".
void TCSSParser::ReadAtRule(bool Media) {
  const TAtContext enclosing = SaveContext();
  const String keyword = rtl::LowerCase(Token().Name);
  if (Media) {
    CurrentMedias = {};
    CurrentMinWidth = CurrentMaxWidth = CurrentMinDeviceWidth = CurrentMaxDeviceWidth = 0;
  }
  String context;
  String joined;
  TAtMediaQuery query;
  TCSSMedias medias;
  TAtFeature feature;
  bool featureOpen = false;  // read without its ")"

  const auto storeFeature = [&] {
    featureOpen = false;
    if (!Media) return;
    query.HasFeature = true;
    const String name = rtl::LowerCase(feature.Name);
    int32_t* limit = name == u"min-width"          ? &CurrentMinWidth
                     : name == u"max-width"        ? &CurrentMaxWidth
                     : name == u"min-device-width" ? &CurrentMinDeviceWidth
                     : name == u"max-device-width" ? &CurrentMaxDeviceWidth
                                                   : nullptr;
    if (limit && feature.Known) {
      *limit = feature.Pixels;
    } else {
      query.UnknownFeature = true;
    }
  };
  const auto skipTo = [&](TCSSTokenType A, TCSSTokenType B) {
    while (!Empty() && !AtIs(Token(), A) && !AtIs(Token(), B) && !AtIs(Token(), ctBlockStart) &&
           !AtIs(Token(), ctSemicolon)) {
      NextToken();
    }
  };
  const auto readFeature = [&] {
    feature = {};
    featureOpen = true;
    NextToken();
    SkipSpace();
    if (!Empty() && AtIs(Token(), ctIdent)) feature.Name = Token().Name;
    skipTo(ctColon, ctClosePar);
    if (!Empty() && AtIs(Token(), ctColon)) {
      NextToken();
      SkipSpace();
      double pixels = 0;
      if (!Empty() && (AtIs(Token(), ctNumber) || AtIs(Token(), ctDimension))) {
        feature.Known = AtFeaturePixels(Token(), pixels);
      }
      feature.Pixels = rtl::SaturatedRound(pixels);
      skipTo(ctClosePar, ctClosePar);
    }
    if (!Empty() && AtIs(Token(), ctClosePar)) {
      storeFeature();
      NextToken();
    }
  };
  const auto finishQuery = [&] {
    if (Media) medias += query.Result();
    query = {};
  };

  // The prelude runs to a "{" or ";" outside brackets, or to the end of the block around it.
  NextToken();
  while (!Empty() && !AtIs(Token(), ctBlockStart) && !AtIs(Token(), ctSemicolon) && !AtEnclosingBlockEnd()) {
    const TCSSToken& t = Token();
    if (AtIs(t, ctOpenPar) && Media) {
      readFeature();
      continue;
    }
    if (AtIs(t, ctOpenPar) || AtIs(t, ctOpenBr)) {
      SkipBlock();
      continue;
    }
    if (AtIs(t, ctComma)) finishQuery();
    const bool word = AtIs(t, ctIdent);
    if (!AtIs(t, ctSpace) && !AtIs(t, ctComment) &&
        !(word && (rtl::SameText(t.Name, u"only") || rtl::SameText(t.Name, u"and")))) {
      context += t.Name + u' ';
      joined += u' ' + t.Name;
    }
    TCSSMedia medium = cmAll;
    if (Media && word && rtl::SameText(t.Name, u"not")) {
      query.Negated = true;
    } else if (Media && word && IsEnum2(u"cm", t.Name, medium) && medium != cmUnknown) {
      query.Medias.Include(medium);
    }
    NextToken();
  }
  if (featureOpen) storeFeature();
  finishQuery();
  if (Media) {
    // The whole prelude as one name, for what no query gave (a quoted medium, for one).
    TCSSMedia whole = cmAll;
    if (medias.Empty() && IsEnum2(u"cm", rtl::Trim(joined), whole) && whole != cmUnknown)
      medias.Include(whole);
    CurrentMedias = medias;
    if (CurrentMedias.Empty() && !rtl::Trim(context).empty()) CurrentMedias = {cmUnknown};
  }
  if (!Empty() && AtIs(Token(), ctBlockStart) && AtRuleHoldsRules(keyword)) {
    fOpenBlocks.push_back(enclosing);
    CurrentAt = AtSelectorIndex(rtl::Trim(keyword + u' ' + context));
    NextToken();
    return;
  }
  // A statement opens no block, and the block of another at-rule is passed over: the rules after
  // it keep their context.
  RestoreContext(enclosing);
  if (!Empty() && AtIs(Token(), ctBlockStart))
    SkipBlock();
  else if (!AtEnclosingBlockEnd())
    NextToken();
}

}  // namespace vexo
