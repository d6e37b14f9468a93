// The two sorts of a node list: by attribute values and through a script comparison.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "vexo/core/base/conversions.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/core/tree/node.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

namespace {

int32_t NodeSortSign(auto Difference) {
  return Difference < 0 ? -1 : (Difference > 0 ? 1 : 0);
}

// Hoare's quicksort with the middle item as pivot, taken once per partition so that exchanges do
// not change it. The scans are bounded, and the first one of every range stops at the pivot's
// position, so an inconsistent comparison neither runs off the list nor stalls; a consistent one
// makes the same exchanges as the unbounded scans. The smaller part is sorted by recursion, the
// larger one by the loop, which keeps the depth within log2 of the count.
//
// Sorter: Take(Index) gives the pivot, Compare(Index, Pivot) compares an item with it, and
// Exchange(I, J) swaps two items.
template <class Sorter>
void NodeSortRange(Sorter& S, int32_t L, int32_t R) {
  while (L < R) {
    const int32_t middle = L + (R - L) / 2;
    const auto pivot = S.Take(middle);
    int32_t I = L;
    int32_t J = R;
    bool firstRound = true;
    do {
      const int32_t iLimit = firstRound ? middle : R + 1;
      const int32_t jLimit = firstRound ? middle : L - 1;
      while (I < iLimit && S.Compare(I, pivot) < 0)
        ++I;
      while (J > jLimit && S.Compare(J, pivot) > 0)
        --J;
      if (I <= J) {
        if (I != J) S.Exchange(I, J);
        ++I;
        --J;
      }
      firstRound = false;
    } while (I <= J);
    if (J - L < R - I) {
      NodeSortRange(S, L, J);
      L = I;
    } else {
      NodeSortRange(S, I, R);
      R = J;
    }
  }
}

// Orders by attribute values read once per node and name; numbers and dates are read when first
// compared, so a bad date raises mid-sort.
class NodeSortByAttr {
 public:
  NodeSortByAttr(THtNodeList& List, const String& AttrName, THtSortCompareType Compare, bool Asc)
      : fList(List), fCompare(Compare) {
    SplitNames(AttrName, Asc);
    fValues.reserve(static_cast<size_t>(List.Count()) * fNames.size());
    fSlots.reserve(List.Count());
    for (int32_t i = 0; i < List.Count(); ++i) {
      const THtNode* node = List.GetNode(i);
      for (const Name& name : fNames)
        fValues.push_back({node->GetAttribute(name.Text), std::nullopt});
      fSlots.push_back(i);
    }
  }

  int32_t Take(int32_t Index) const { return fSlots[Index]; }

  int32_t Compare(int32_t Index, int32_t PivotSlot) {
    for (size_t k = 0; k < fNames.size(); ++k) {
      const int32_t result = CompareValues(Value(fSlots[Index], k), Value(PivotSlot, k));
      if (result != 0) return fNames[k].Descending ? -result : result;
    }
    return 0;
  }

  void Exchange(int32_t I, int32_t J) {
    fList.Exchange(I, J);
    std::swap(fSlots[I], fSlots[J]);
  }

 private:
  struct Name {
    String Text;
    bool Descending;
  };
  struct AttrValue {
    String Text;
    std::optional<long double> Number;
  };

  // Names are taken as written; a leading "^" turns the direction.
  void SplitNames(const String& AttrName, bool Asc) {
    size_t start = 0;
    while (true) {
      const size_t comma = AttrName.find(u',', start);
      String text = AttrName.substr(start, comma == String::npos ? String::npos : comma - start);
      const bool reversed = !text.empty() && text[0] == u'^';
      if (reversed) text.erase(0, 1);
      fNames.push_back({std::move(text), reversed ? Asc : !Asc});
      if (comma == String::npos) return;
      start = comma + 1;
    }
  }

  AttrValue& Value(int32_t Slot, size_t Key) {
    return fValues[static_cast<size_t>(Slot) * fNames.size() + Key];
  }

  long double Number(AttrValue& V) {
    if (!V.Number) V.Number = fCompare == scFloat ? iStrtoFloat(V.Text) : StrtoDateFmt(V.Text, String());
    return *V.Number;
  }

  int32_t CompareValues(AttrValue& A, AttrValue& B) {
    switch (fCompare) {
      case scCaseSensitive:
        return NodeSortSign(rtl::CompareStr(A.Text, B.Text));
      case scCaseInsensitive:
        return NodeSortSign(rtl::CompareText(A.Text, B.Text));
      case scFloat:
      case scDate:
        return NodeSortSign(Number(A) - Number(B));
    }
    return 0;
  }

  THtNodeList& fList;
  const THtSortCompareType fCompare;
  std::vector<Name> fNames;
  std::vector<AttrValue> fValues;  // per slot, one per name
  std::vector<int32_t> fSlots;     // the slot of the node at each index
};

// Orders by the nodes' script comparison and keeps siblings' document order in step.
class NodeSortByScript {
 public:
  NodeSortByScript(THtNodeList& List, rtl::TObject* Func, bool Asc) : fList(List), fFunc(Func), fAsc(Asc) {}

  THtNode* Take(int32_t Index) const { return fList.GetNode(Index); }

  int32_t Compare(int32_t Index, THtNode* Pivot) const {
    const int32_t result = NodeSortSign(fList.GetNode(Index)->ScriptCompare(fFunc, Pivot));
    return fAsc ? result : -result;
  }

  void Exchange(int32_t I, int32_t J) {
    THtNode* first = fList.GetNode(I);
    THtNode* second = fList.GetNode(J);
    THtNode* parent = first->fParent;
    // When this list is the parent's children list, the one exchange below is the document's.
    if (parent && parent == second->fParent && parent->ChildNodeList() != &fList) {
      THtNodeList* siblings = parent->ChildNodeList();
      siblings->Exchange(first->NodeIndex(), second->NodeIndex());
    }
    fList.Exchange(I, J);
  }

 private:
  THtNodeList& fList;
  rtl::TObject* const fFunc;
  const bool fAsc;
};

}  // namespace

void THtNodeList::SortbyAttr(const String& AttrName, THtSortCompareType Compare, bool Asc) {
  if (Count() == 0) return;
  NodeSortByAttr sorter(*this, AttrName, Compare, Asc);
  NodeSortRange(sorter, 0, Count() - 1);
}

void THtNodeList::SortElements(rtl::TObject* Compare, bool Asc) {
  NodeSortByScript sorter(*this, Compare, Asc);
  NodeSortRange(sorter, 0, Count() - 1);
}

}  // namespace vexo
