// A current matrix with a stack of saved ones, for back-ends that track transforms themselves.
#pragma once

#include <memory>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/style/draw/matrix.h"

namespace vexo {

class VEXO_CORE_API THtCustomMatrixStack {
 public:
  THtCustomMatrixStack();

  THtCustomMatrix& CurrentMatrix() { return *fCurrentMatrix; }
  // M is applied first, through a copy of its values.
  void Multiply(const THtMatrix& M);
  void SaveState();
  // Without a matching SaveState nothing changes.
  void RestoreState();
  int32_t SavedCount() const { return static_cast<int32_t>(fSaved.size()); }

 private:
  std::unique_ptr<THtCustomMatrix> fCurrentMatrix;
  std::vector<std::unique_ptr<THtCustomMatrix>> fSaved;
};

}  // namespace vexo
