// Reads arbitrary text as SVG path data into a custom path, writes it back and reads the text
// again. Nothing raises, every reading ends, and the records and the text stay linear in the
// input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_text.h"
#include "vexo/style/draw/custom_path.h"
#include "vexo/style/draw/matrix.h"

namespace {

using namespace vexo;

// A record per character at most twice (a close adds two), and a bounded text per record.
void CheckLinear(size_t Input, size_t Records) {
  if (Records > 2 * Input + 2) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText Input;
  if (!FuzzTextFrom(Data, Size, Input)) return 0;
  THtCustomPath Path(false);
  Path.Parse(Input.Text, &THtCustomMatrix::StaticClass());
  CheckLinear(Input.Text.size(), Path.Recs.size());

  const String Text = Path.AsString();
  // Every record writes at most a move or line and an arc of seven numbers, twice for a full turn,
  // or a curve of its points; a number takes at most 48 characters.
  size_t Bound = 0;
  for (const THtPathRec& Rec : Path.Recs)
    Bound += 2 + 49 * (Rec.Kind == prCurveTo ? 2 * Rec.Points.size() : 20);
  if (Text.size() > Bound) std::abort();

  THtCustomPath Again(false);
  Again.Parse(Text, &THtCustomMatrix::StaticClass());
  CheckLinear(Text.size(), Again.Recs.size());

  // Transforming and measuring take whatever was read.
  rtl::TRectF R;
  Again.GetBounds(R, nullptr);
  Again.Transform(THtCustomMatrix(1, 0.5f, -0.5f, 1, 3, 4));
  return 0;
}
