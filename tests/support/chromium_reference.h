// The references tools/chromium_rects.sh writes: for each element with an id, in document order,
// its tag, the id of its nearest ancestor with one and its data-* attributes, as headless Chromium
// saw them. Tests compare with the committed files; none runs a browser.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vexo::tests {

struct TChromiumRow {
  std::string Id;
  std::string Tag;
  std::string Parent;  // "null" when no ancestor has an id
  // The border box: left, top, width, height in document pixels.
  std::array<double, 4> Box{};
  // The data-* attributes, name and value, in the page's order.
  std::vector<std::pair<std::string, std::string>> Data;

  // The value of the data-* attribute Name; empty when absent.
  std::string DataValue(const std::string& Name) const;
};

// The rows of the reference file Name under tests/fixtures/view/.
std::vector<TChromiumRow> ReadChromiumRows(const std::string& Name);

}  // namespace vexo::tests
