/*
 * Keeps a current transform, initially the default matrix, and a stack of saved ones. SaveState
 * pushes the current object and continues on a copy, so RestoreState brings back the very object
 * that was current before.
 */
#include "vexo/style/draw/matrix_stack.h"

namespace vexo {

namespace {
std::unique_ptr<THtCustomMatrix> NewStackMatrix(const THtMatrixData& d) {
  return std::make_unique<THtCustomMatrix>(d.m11, d.m12, d.m21, d.m22, d.m31, d.m32);
}
}  // namespace

THtCustomMatrixStack::THtCustomMatrixStack() : fCurrentMatrix(NewStackMatrix({})) {}

void THtCustomMatrixStack::Multiply(const THtMatrix& M) {
  const auto temporary = NewStackMatrix(HtMatrixDataOf(M));
  fCurrentMatrix->Multiply(*temporary);
}

void THtCustomMatrixStack::SaveState() {
  auto copy = NewStackMatrix(fCurrentMatrix->Matrix);
  fSaved.push_back(std::move(fCurrentMatrix));
  fCurrentMatrix = std::move(copy);
}

void THtCustomMatrixStack::RestoreState() {
  // A restore without a matching save leaves the current matrix unchanged.
  if (fSaved.empty()) return;
  fCurrentMatrix = std::move(fSaved.back());
  fSaved.pop_back();
}

}  // namespace vexo
