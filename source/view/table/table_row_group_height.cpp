// A row group of a definite height grows its rows to fill it: the rows of no height of their own
// take the extra, in proportion to their heights, or evenly while they are all empty; when every
// row has a height, all of them share it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

bool HasDefiniteHeight(const TElement& E) {
  const TElementStyle* style = E.Style();
  return style && !style->Height.Relative();
}

// The row or one of its cells has a height of its own.
bool HasOwnHeight(const TTableRow& Row) {
  if (HasDefiniteHeight(Row)) return true;
  for (int32_t i = 0; i < Row.GetCount(); ++i)
    if (const auto* cell = dynamic_cast<const TTableCell*>(Row.E_(i)); cell && HasDefiniteHeight(*cell))
      return true;
  return false;
}

// Whether the element is a row group of the table, with a length for its height.
bool IsSizedRowGroup(const TElement* E, const TTableElement& Table) {
  return E && E != &Table && E->Style() && E->Style()->fDisplay == dsTableRowGroup && HasDefiniteHeight(*E);
}

// How much of the extra each of the rows takes: the non-empty rows of no height of their own by
// their heights, else those rows evenly, else every row likewise.
std::vector<float> Shares(const std::vector<float>& Heights, const std::vector<bool>& Own) {
  struct TPass {
    bool EveryRow, ByHeight;
  };
  constexpr TPass kPasses[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  for (const TPass& pass : kPasses) {
    std::vector<float> weights(Heights.size(), 0.0f);
    float sum = 0;
    for (size_t i = 0; i < Heights.size(); ++i) {
      if (!pass.EveryRow && Own[i]) continue;
      weights[i] = pass.ByHeight ? Heights[i] : 1;
      sum += weights[i];
    }
    if (sum <= 0) continue;
    for (float& w : weights)
      w /= sum;
    return weights;
  }
  return std::vector<float>(Heights.size(), 0.0f);
}

}  // namespace

void TTableElement::GrowRowGroupsToStyleHeight(int32_t LastRow) {
  for (int32_t first = 0; first <= LastRow && first < RowCount();) {
    const TElement* group = Row(first)->Parent();
    int32_t end = first + 1;
    while (end <= LastRow && end < RowCount() && Row(end)->Parent() == group)
      ++end;
    const float extra =
        IsSizedRowGroup(group, *this)
            ? static_cast<float>(group->Style()->Height.GetFPixels()) - RowHeight(first, end - first)
            : 0;
    if (extra > 0) {
      std::vector<float> heights;
      std::vector<bool> own;
      for (int32_t i = first; i < end; ++i) {
        heights.push_back(RowOuterHeight(i));
        own.push_back(HasOwnHeight(*Row(i)));
      }
      const std::vector<float> shares = Shares(heights, own);
      for (int32_t i = first; i < end; ++i)
        GrowRow(i, extra * shares[static_cast<size_t>(i - first)]);
    }
    first = end;
  }
}

}  // namespace vexo
