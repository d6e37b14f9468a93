// Reads bytes as operations on the two sides of a float map (additions, moves, clears), each
// followed by questions, and holds every answer against the row-by-row reference.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/support/float_map_reference.h"
#include "fuzz_styled_tree.h"

namespace {

// Applies one sequence of operations to two models, the float map of a styled node and a
// reference, and aborts at the first query on which they differ. Each step reads a kind, changes
// both models with the same numbers, then compares them through MapDisagreement. Both need the
// same block width and an empty start, or they would differ without a fault in the map.
constexpr int32_t kBlockWidth = 600;

// Takes bytes from the input, 0 past its end.
struct ByteReader {
  const uint8_t* Data;
  size_t Size;
  size_t At = 0;
  bool More() const { return At < Size; }
  // Zeros past the end let a step begun on the last byte still complete.
  int32_t Byte() { return At < Size ? Data[At++] : 0; }
  // Lies in 0 to 65535, so remainders taken from it are never negative.
  int32_t Word() { return Byte() | (Byte() << 8); }
};

void Fail(const std::string& What) {
  std::fprintf(stderr, "float map disagrees with the reference: %s\n", What.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzStyledNode container;
  container.Container = &container;
  container.InnerWidth = kBlockWidth;
  vexo::TBlockFloats& map = container.GetFloatMap();
  vexo::tests::TReferenceFloats reference;
  reference.BlockWidth = kBlockWidth;
  map.Clear();

  ByteReader in{Data, Size};
  // With its query an addition takes 14 bytes, a move 12 and a clear 8; the cap of 32 bounds the
  // run however long the input is.
  for (int32_t operations = 0; in.More() && operations < 32; ++operations) {
    const int32_t kind = in.Byte() % 9;
    // Matters for kinds 0 to 5 only: even adds to the left side, odd to the right.
    const bool left = kind % 2 == 0;
    if (kind < 6) {
      // Rows -300..6000, heights -20..1000, offsets -10..500.
      const int32_t top = in.Word() % 6301 - 300, bottom = top + in.Word() % 1021 - 20;
      const int32_t offset = in.Word() % 511 - 10;
      (left ? map.LeftSide : map.RightSide).AddBlock(top, bottom, offset);
      (left ? reference.LeftSide : reference.RightSide).AddBlock(top, bottom, offset);
    } else if (kind == 6) {
      // Shifts the left side by -100 to 300 in offset and -500 to 2500 in top, then assigns it to
      // the right side unshifted.
      const int32_t offsetDelta = in.Word() % 401 - 100, topDelta = in.Word() % 3001 - 500;
      vexo::TBlockSide moved;
      vexo::tests::TReferenceSide expected;
      moved.Assign(map.LeftSide, offsetDelta, topDelta);
      expected.Assign(reference.LeftSide, offsetDelta, topDelta);
      map.RightSide.Assign(moved, 0, 0);
      reference.RightSide.Assign(expected, 0, 0);
    } else {
      (kind == 7 ? map.LeftSide : map.RightSide).Clear();
      (kind == 7 ? reference.LeftSide : reference.RightSide).Clear();
    }
    const int32_t flags = in.Byte();
    // AWidth reaches 699, so a query can ask for more than the block's 600.
    const vexo::tests::TFloatQuery query{.StartY = in.Word() % 6601 - 50,
                                         .Height = in.Word() % 401,
                                         .AWidth = in.Word() % 700,
                                         .ClearLeft = (flags & 1) != 0,
                                         .ClearRight = (flags & 2) != 0};
    const std::string what = vexo::tests::MapDisagreement(map, reference, query);
    if (!what.empty()) Fail(what);
  }
  return 0;
}
