// The two sorts of a node list: by attribute values and through a script comparison.
#include <algorithm>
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

// Orders by attribute values read once per node and name before anything moves (so a bad date
// raises with the list untouched). The keys sit in rows per position and move with their items;
// the list takes the new order in one pass at the end.
class NodeSortByAttr {
 public:
  NodeSortByAttr(const THtNodeList& List, const String& AttrName, THtSortCompareType Compare, bool Asc)
      : fCompare(Compare), fItems(List.List(), List.List() + List.Count()) {
    SplitNames(AttrName, Asc);
    const size_t keys = static_cast<size_t>(List.Count()) * fNames.size();
    if (ComparesNumbers())
      fNumbers.reserve(keys);
    else
      fTexts.reserve(keys);
    for (int32_t i = 0; i < List.Count(); ++i) {
      const THtNode* node = List.GetNode(i);
      for (const Name& name : fNames) {
        String text = node->GetAttribute(name.Text);
        if (ComparesNumbers())
          fNumbers.push_back(fCompare == scFloat ? iStrtoFloat(text) : StrtoDateFmt(text, String()));
        else
          fTexts.push_back(std::move(text));
      }
    }
  }

  // The pivot's keys are copied aside, so that exchanges do not change them.
  int32_t Take(int32_t Index) {
    const size_t row = Row(Index);
    if (ComparesNumbers())
      fPivotNumbers.assign(fNumbers.begin() + row, fNumbers.begin() + row + fNames.size());
    else
      fPivotTexts.assign(fTexts.begin() + row, fTexts.begin() + row + fNames.size());
    return Index;
  }

  int32_t Compare(int32_t Index, int32_t /*Pivot*/) const {
    const size_t row = Row(Index);
    for (size_t k = 0; k < fNames.size(); ++k) {
      const int32_t result = ComparesNumbers() ? NodeSortSign(fNumbers[row + k] - fPivotNumbers[k])
                                               : CompareTexts(fTexts[row + k], fPivotTexts[k]);
      if (result != 0) return fNames[k].Descending ? -result : result;
    }
    return 0;
  }

  void Exchange(int32_t I, int32_t J) {
    std::swap(fItems[I], fItems[J]);
    if (ComparesNumbers())
      std::swap_ranges(fNumbers.begin() + Row(I), fNumbers.begin() + Row(I) + fNames.size(),
                       fNumbers.begin() + Row(J));
    else
      std::swap_ranges(fTexts.begin() + Row(I), fTexts.begin() + Row(I) + fNames.size(),
                       fTexts.begin() + Row(J));
  }

  // The list's items in the sorted order.
  const std::vector<void*>& Items() const { return fItems; }

 private:
  struct Name {
    String Text;
    bool Descending;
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

  bool ComparesNumbers() const { return fCompare == scFloat || fCompare == scDate; }
  size_t Row(int32_t Index) const { return static_cast<size_t>(Index) * fNames.size(); }

  int32_t CompareTexts(const String& A, const String& B) const {
    return NodeSortSign(fCompare == scCaseSensitive ? rtl::CompareStr(A, B) : rtl::CompareText(A, B));
  }

  const THtSortCompareType fCompare;
  std::vector<Name> fNames;
  std::vector<void*> fItems;
  // Per position, one per name: numbers under scFloat and scDate, texts otherwise.
  std::vector<long double> fNumbers;
  std::vector<String> fTexts;
  std::vector<long double> fPivotNumbers;
  std::vector<String> fPivotTexts;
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
  if (Count() < 2) return;
  NodeSortByAttr sorter(*this, AttrName, Compare, Asc);
  NodeSortRange(sorter, 0, Count() - 1);
  std::ranges::copy(sorter.Items(), List());
  Reordered(0, Count() - 1);
}

void THtNodeList::SortElements(rtl::TObject* Compare, bool Asc) {
  NodeSortByScript sorter(*this, Compare, Asc);
  NodeSortRange(sorter, 0, Count() - 1);
}

}  // namespace vexo
