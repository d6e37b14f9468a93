#include "vexo/style/css/css_selector_builder.h"

#include "core/base/interned_name.h"
#include "core/html/html_parser_tables.h"
#include "core/html/html_shared_names.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Type names share the records of the HTML side's global tag table, within its caps.
String SelInternTag(const String& Name) {
  if (static_cast<int64_t>(Name.size()) > HtMaxInternedNameLength || !HtGlobalTagList) return Name;
  if (const THtStringRec* found = HtGlobalTagList->Find(Name)) return found->Value;
  HtGlobalTagList->Add(Name);
  return Name;
}

bool SelIsDelimiter(const TCSSToken& T, Char c) {
  return T.CType == ctDelimiter && T.Name.size() == 1 && T.Name[0] == c;
}

// An id, a class, an attribute or a group: a condition of the compound other than a pseudo-class.
bool AddsCondition(const TCSSToken& T) {
  switch (T.CType) {
    case ctHash:
    case ctFunction:
    case ctOpenPar:
    case ctOpenBr:
      return true;
    default:
      return SelIsDelimiter(T, u'.');
  }
}

bool SelIsTypeToken(const TCSSToken& T) {
  switch (T.CType) {
    case ctIdent:
    case ctAtKeyword:
    case ctString:
    case ctNumber:
    case ctPercentage:
    case ctDimension:
      return true;
    default:
      return SelIsDelimiter(T, u'*');
  }
}

class TSelectorBuilder {
 public:
  explicit TSelectorBuilder(const TCSSTokens& ATokens) : Tokens(ATokens) {}

  std::unique_ptr<TCSSSelector> Build() {
    auto compound = std::make_unique<TCSSSelector>();
    while (!AtEnd()) {
      const size_t start = i;
      ReadCombinator(*compound);
      ReadType(*compound);
      const bool next = ReadParts(*compound);
      if (UnknownPseudo) return nullptr;
      if (i == start) ++i;  // a token no step takes must not stall the loop
      if (!next || AtEnd()) break;
      // A pseudo-element ends the selector: no compound follows it.
      if (HasPseudoElement(*compound) && !OnlySpaceLeft()) return nullptr;
      compound = std::make_unique<TCSSSelector>(std::move(compound));
    }
    compound->StartPos = Tokens.front().StartPos;
    compound->EndPos = Tokens.back().EndPos;
    compound->DetermineTestProc();
    return compound;
  }

 private:
  const TCSSTokens& Tokens;
  size_t i = 0;
  bool UnknownPseudo = false;
  TCSSSelector* Negation = nullptr;  // the negation being read

  bool AtEnd() const { return i >= Tokens.size(); }
  const TCSSToken& T() const { return Tokens[i]; }
  bool Is(TCSSTokenType Kind) const { return !AtEnd() && T().CType == Kind; }

  bool OnlySpaceLeft() const {
    for (size_t at = i; at < Tokens.size(); ++at)
      if (Tokens[at].CType != ctSpace) return false;
    return true;
  }

  static bool HasPseudoElement(const TCSSSelector& S) { return !(S.Pseudo * kCSSPseudoElements).Empty(); }

  void SkipSpace() {
    while (Is(ctSpace))
      ++i;
  }

  // A dropped comment leaves two blanks in a row: they are one combinator.
  void ReadCombinator(TCSSSelector& S) {
    SkipSpace();
    if (AtEnd() || T().CType != ctDelimiter || SelIsDelimiter(T(), u'.') || SelIsDelimiter(T(), u'*')) return;
    if (SelIsDelimiter(T(), u'+')) {
      S.Position = spSibling;
    } else if (SelIsDelimiter(T(), u'>')) {
      S.Position = spChild;
    } else if (SelIsDelimiter(T(), u'~')) {
      S.Position = spAllSiblings;
    }
    ++i;
    SkipSpace();
  }

  void ReadType(TCSSSelector& S) {
    if (AtEnd() || !S.Tag.empty() || !SelIsTypeToken(T())) return;
    S.Tag = SelInternTag(rtl::LowerCase(T().Name));
    S.Universal = S.Tag == u"*";
    ++i;
  }

  // The parts of one compound up to its end: ")" or "]" (taken) or a token that starts the next
  // compound (left). True when a token ended it, false at the end of the tokens.
  bool ReadParts(TCSSSelector& S) {
    while (!AtEnd() && !UnknownPseudo) {
      // After a pseudo-element only pseudo-classes may stand in the compound.
      if (HasPseudoElement(S) && AddsCondition(T())) {
        UnknownPseudo = true;
        break;
      }
      switch (T().CType) {
        case ctColon:
          ReadPseudo(S);
          break;
        case ctHash:
          S.ID = Tokens[i++].Name;
          break;
        case ctFunction:
        case ctOpenPar:
          AppendGroup(S, ctClosePar);
          break;
        case ctOpenBr:
          ++i;
          AppendGroup(S, ctCloseBr);
          break;
        case ctClosePar:
        case ctCloseBr:
          ++i;
          return true;
        default:
          if (!SelIsDelimiter(T(), u'.')) return true;
          ReadClass(S);
      }
    }
    return false;
  }

  void ReadClass(TCSSSelector& S) {
    ++i;
    if (Is(ctIdent)) S.AddClass(Tokens[i++].Name);
  }

  // The texts of the tokens up to Close (taken) become one more condition.
  void AppendGroup(TCSSSelector& S, TCSSTokenType Close) {
    if (!S.Condition.empty()) S.Condition += kCSSConditionSeparator;
    while (!AtEnd() && T().CType != Close) {
      const TCSSToken& token = Tokens[i++];
      // A quoted value keeps its quotes, so that its blanks stay part of it.
      if (token.CType == ctString)
        S.Condition.append(1, u'"').append(token.Name).append(1, u'"');
      else
        S.Condition += token.Name;
    }
    if (!AtEnd()) ++i;
  }

  // At ":": the keyword, then "()", a negation or an argument.
  void ReadPseudo(TCSSSelector& S) {
    ++i;
    if (Is(ctColon)) ++i;
    if (AtEnd()) return;
    const TCSSToken& keyword = Tokens[i++];
    const TCSSToken* arg = nullptr;
    if (Is(ctOpenPar)) {
      ++i;
      if (Is(ctClosePar)) {
        ++i;
      } else if (rtl::SameText(keyword.Name, u"not")) {
        // One level only: a negation inside a negation is no selector.
        if (&S == Negation) {
          UnknownPseudo = true;
          return;
        }
        Negation = S.SNot.emplace_back(std::make_unique<TCSSSelector>()).get();
        ReadParts(*Negation);
        Negation = nullptr;
        return;
      } else if (!AtEnd()) {
        arg = &Tokens[i];
        while (!AtEnd() && T().CType != ctClosePar)
          ++i;
        if (!AtEnd()) ++i;
      }
    }
    if (rtl::SameText(keyword.Name, u"lang")) {
      ReadLang(S, arg);
      return;
    }
    if (!S.AddPseudo(keyword.Name, arg)) UnknownPseudo = true;
  }

  // ":lang(range)": one per compound.
  void ReadLang(TCSSSelector& S, const TCSSToken* Range) {
    if (!Range || Range->Name.empty() || !S.Lang.empty() ||
        (Range->CType != ctIdent && Range->CType != ctString)) {
      UnknownPseudo = true;
      return;
    }
    S.Lang = rtl::LowerCase(Range->Name);
  }
};

}  // namespace

std::unique_ptr<TCSSSelector> CSSBuildSelector(const TCSSTokens& Tokens) {
  if (Tokens.empty()) return nullptr;
  return TSelectorBuilder(Tokens).Build();
}

}  // namespace vexo
