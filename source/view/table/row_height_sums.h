// TRowHeightSums, the outer heights of a table's rows as a binary indexed tree: a row grows and a
// run of rows is summed in logarithmic time, so cells spanning thousands of rows cost no more than
// short ones while a layout pass grows and places the rows.
#pragma once

#include <cstdint>
#include <vector>

namespace vexo {

class TRowHeightSums {
 public:
  // Heights[i] is row i's outer height.
  explicit TRowHeightSums(const std::vector<float>& Heights) : fTree(Heights.size() + 1, 0.0) {
    for (size_t i = 0; i < Heights.size(); ++i)
      Add(static_cast<int32_t>(i), Heights[i]);
  }

  int32_t Count() const { return static_cast<int32_t>(fTree.size()) - 1; }

  void Add(int32_t Index, float Delta) {
    for (size_t i = static_cast<size_t>(Index) + 1; i < fTree.size(); i += i & (~i + 1))
      fTree[i] += Delta;
  }

  // The heights of rows First..End-1.
  float Sum(int32_t First, int32_t End) const { return static_cast<float>(Prefix(End) - Prefix(First)); }

 private:
  // The heights of rows 0..End-1.
  double Prefix(int32_t End) const {
    double sum = 0;
    for (size_t i = static_cast<size_t>(End); i > 0; i -= i & (~i + 1))
      sum += fTree[i];
    return sum;
  }

  std::vector<double> fTree;
};

}  // namespace vexo
