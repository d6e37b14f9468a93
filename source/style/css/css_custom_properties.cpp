#include "vexo/style/css/css_custom_properties.h"

#include <algorithm>
#include <vector>

#include "style/css/css_variable_substitution.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// References chained deeper than this are not followed: the stack stays small whatever the sheet.
constexpr size_t kMaxChain = 64;
// The text one element's own values may resolve to in all; those past it are invalid, so that
// values fanning out cost bounded time and memory on every element that declares them.
constexpr size_t kResolvedTextBudget = 4 * kCSSVariableTextLimit;

enum class TDeclaredState : uint8_t { Unresolved, Resolving, Resolved, Invalid };

struct TDeclared {
  String Text;
  TDeclaredState State = TDeclaredState::Invalid;
  bool InCycle = false;
};

using TDeclaredMap = std::unordered_map<String, TDeclared>;

// The element's own values by name, and their names in the order first declared, the order they
// are resolved in: where a chain is cut at its depth limit, the same values are cut on every run.
struct TDeclaredValues {
  TDeclaredMap Values;
  std::vector<const String*> Order;
};

// Resolves the element's own values, each at most once, following references depth first.
class TResolution {
 public:
  TResolution(TDeclaredMap& Own, const TCSSCustomProperties* Inherited)
      : fOwn(Own),
        fInherited(Inherited),
        fResolver([this](std::u16string_view Name, String& Value) { return Lookup(Name, Value); }) {}

  TCSSVariableLookup Lookup(std::u16string_view Name, String& Value) {
    const auto own = fOwn.find(String(Name));
    if (own == fOwn.end()) {
      const String* inherited = fInherited ? fInherited->Find(Name) : nullptr;
      if (!inherited) return TCSSVariableLookup::Missing;
      Value = *inherited;
      return TCSSVariableLookup::Found;
    }
    TDeclared& d = own->second;
    if (d.State == TDeclaredState::Resolving) {
      // Every value from the first one of the cycle up is invalid, fallbacks or not.
      for (auto it = std::find(fStack.begin(), fStack.end(), &d); it != fStack.end(); ++it)
        (*it)->InCycle = true;
      return TCSSVariableLookup::Cyclic;
    }
    if (d.State == TDeclaredState::Unresolved) Resolve(d);
    if (d.State == TDeclaredState::Invalid) return TCSSVariableLookup::Missing;
    Value = d.Text;
    return TCSSVariableLookup::Found;
  }

  void Resolve(TDeclared& D) {
    if (fStack.size() >= kMaxChain) {
      D.State = TDeclaredState::Invalid;
      return;
    }
    D.State = TDeclaredState::Resolving;
    fStack.push_back(&D);
    String resolved;
    const bool valid = CSSSubstituteVariables(D.Text, fResolver, resolved);
    fStack.pop_back();
    fResolvedSize += resolved.size();
    D.State = valid && !D.InCycle && fResolvedSize <= kResolvedTextBudget ? TDeclaredState::Resolved
                                                                          : TDeclaredState::Invalid;
    D.Text = std::move(resolved);
  }

 private:
  TDeclaredMap& fOwn;
  const TCSSCustomProperties* fInherited;
  TCSSVariableResolver fResolver;
  std::vector<TDeclared*> fStack;
  size_t fResolvedSize = 0;
};

// The element's own declarations, the last one of each name kept, keywords settled.
TDeclaredValues DeclaredValues(const TCSSCustomProperties* Inherited,
                               std::span<const TCSSValue* const> Declared) {
  TDeclaredValues own;
  for (const TCSSValue* v : Declared) {
    const String& text = v->Value.front().Name;
    const auto [it, added] = own.Values.try_emplace(v->Name);
    if (added) own.Order.push_back(&it->first);
    TDeclared& d = it->second;
    d = {};
    if (rtl::SameText(text, u"inherit") || rtl::SameText(text, u"unset")) {
      if (const String* inherited = Inherited ? Inherited->Find(v->Name) : nullptr)
        d = {*inherited, TDeclaredState::Resolved};
    } else if (!rtl::SameText(text, u"initial")) {
      d = {text, TDeclaredState::Unresolved};
    }
  }
  return own;
}

}  // namespace

const String* TCSSCustomProperties::Find(std::u16string_view Name) const {
  const auto it = fValues.find(Name);
  return it == fValues.end() ? nullptr : &it->second;
}

rtl::TRefPtr<TCSSCustomProperties> TCSSCustomProperties::Compute(
    const rtl::TRefPtr<TCSSCustomProperties>& InheritedRef, std::span<const TCSSValue* const> Declared) {
  const TCSSCustomProperties* Inherited = InheritedRef.Get();
  TDeclaredValues declared = DeclaredValues(Inherited, Declared);
  TDeclaredMap& own = declared.Values;
  TResolution resolution(own, Inherited);
  for (const String* name : declared.Order)
    if (TDeclared& d = own.at(*name); d.State == TDeclaredState::Unresolved) resolution.Resolve(d);
  // Declarations that give what the parent has already, as "*" rules do, share the parent's.
  const auto same = [Inherited](const auto& own) {
    const String* inherited = Inherited ? Inherited->Find(own.first) : nullptr;
    return own.second.State == TDeclaredState::Resolved ? inherited && *inherited == own.second.Text
                                                        : !inherited;
  };
  if (std::ranges::all_of(own, same)) return InheritedRef;
  rtl::TRefPtr<TCSSCustomProperties> result(new TCSSCustomProperties);
  if (Inherited) result->fValues = Inherited->fValues;
  for (auto& [name, d] : own) {
    if (d.State == TDeclaredState::Resolved) {
      result->fValues.insert_or_assign(name, std::move(d.Text));
    } else {
      result->fValues.erase(name);
    }
  }
  if (result->Empty()) return nullptr;
  return result;
}

}  // namespace vexo
