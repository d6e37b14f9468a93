// The Direct2D canvas's states, clips and transforms.
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/matrix.h"
#include "vexo/backends/d2d/path.h"
#include "vexo/d2d/helpers.h"

namespace vexo {

// Each state pops only what it pushed, so an inner save and restore keeps the outer clips; clips
// pushed without a state are popped when the scene ends.
void THtCanvasDX::Push(TPush Entry) {
  // With no saved state the entry belongs to the scene itself. Entries are added here only while
  // the stack is empty, so they lie beneath the pushes of every state saved later.
  if (StateStack.empty()) {
    fScenePushes.push_back(std::move(Entry));
    return;
  }
  THtDXState& top = StateStack.back();
  // An empty variant stands for a rectangle clip and a held layer for a layer clip; ClipCount
  // counts the rectangles alone.
  if (std::holds_alternative<std::monostate>(Entry)) ++top.ClipCount;
  top.Pushes.push_back(std::move(Entry));
}

// Direct2D wants each push closed by its own kind of pop, in reverse order, and the variant tells
// which kind it was. The context must exist.
void THtCanvasDX::Pop(const TPush& Entry) {
  if (std::holds_alternative<std::monostate>(Entry))
    FContext->PopAxisAlignedClip();
  else
    FContext->PopLayer();
}

// Pops everything still open, newest first: the states from the top down, then the scene's own
// pushes beneath them. Both lists end up empty, so nothing is popped twice.
void THtCanvasDX::UnwindPushes() {
  for (auto state = StateStack.rbegin(); state != StateStack.rend(); ++state)
    for (auto push = state->Pushes.rbegin(); push != state->Pushes.rend(); ++push)
      Pop(*push);
  for (auto push = fScenePushes.rbegin(); push != fScenePushes.rend(); ++push)
    Pop(*push);
  StateStack.clear();
  fScenePushes.clear();
}

void THtCanvasDX::SaveState() {
  THtCanvas::SaveState();
  if (!FContext) return;
  // A state starts with the transform alone; Push adds the clips as they are made.
  THtDXState state;
  FContext->GetTransform(state.Matrix);
  StateStack.push_back(std::move(state));
}

void THtCanvasDX::RestoreState() {
  THtCanvas::RestoreState();
  // A restore without a matching save leaves the context as it is, though the base class has
  // already been told of it.
  if (!FContext || StateStack.empty()) return;
  const THtDXState& top = StateStack.back();
  for (auto push = top.Pushes.rbegin(); push != top.Pushes.rend(); ++push)
    Pop(*push);
  FContext->SetTransform(top.Matrix);
  // The state goes last, because the reference to it is used for both the pops and the matrix.
  StateStack.pop_back();
}

void THtCanvasDX::PushClipRect(const rtl::TRectF& R) {
  if (!FContext) return;
  FContext->PushAxisAlignedClip(d2d::D2D1RectF(R.Left, R.Top, R.Right, R.Bottom),
                                d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE);
  Push(std::monostate{});
}

void THtCanvasDX::IntersectClip(const rtl::TRectF& R) {
  PushClipRect(R);
}

// This goes on top of the clips in force, so it narrows them and doesn't replace them. The wider
// clip comes back when the state is restored.
void THtCanvasDX::SetClip(const rtl::TRectF& R) {
  PushClipRect(R);
}

// Clips to a shape with a layer masked by the path's geometry, since an axis-aligned clip can only
// be a rectangle. A path without geometry returns before PushLayer, so the recorded pushes still
// match the context's.
void THtCanvasDX::IntersectClip(const THtPath& ClipPath) {
  const auto* path = dynamic_cast<const THtPathDX*>(&ClipPath);
  if (!FContext || !path) return;
  rtl::TRefPtr<d2d::TLayer> layer;
  d2d::Check(FContext->CreateLayer(nullptr, layer));
  const d2d::TGeometry* geometry = path->EndedGeometry();
  if (!geometry) return;
  d2d::D2D1_LAYER_PARAMETERS parameters;
  // Unbounded content: a clip cuts nothing left of or above the origin of the coordinates in use.
  parameters.contentBounds = d2d::InfiniteRect();
  parameters.geometricMask = const_cast<d2d::TGeometry*>(geometry);
  parameters.maskAntialiasMode = d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE;
  parameters.maskTransform = d2d::IdentityMatrix();
  parameters.opacity = 1;
  parameters.opacityBrush = nullptr;
  parameters.layerOptions = d2d::D2D1_LAYER_OPTIONS::NONE;
  FContext->PushLayer(parameters, layer.Get());
  // The entry holds the reference to the layer until it is popped.
  Push(std::move(layer));
}

void THtCanvasDX::SetSmoothingMode(bool Smooth) {
  if (FContext)
    FContext->SetAntialiasMode(Smooth ? d2d::D2D1_ANTIALIAS_MODE::PER_PRIMITIVE
                                      : d2d::D2D1_ANTIALIAS_MODE::ALIASED);
}

// Transforms

void THtCanvasDX::ScaleTransform(float XScale, float YScale) {
  if (!FContext) return;
  d2d::TD2D_MATRIX_3X2_F current;
  FContext->GetTransform(current);
  // The scale comes first in the product, so it acts on coordinates before the current transform
  // does. Under a shift of 10, a scale of 2 takes x = 3 to 16, not 26.
  FContext->SetTransform(d2d::Matrix3X2F_Multiply(d2d::Matrix3x2F_Scale(XScale, YScale), current));
}

void THtCanvasDX::MatrixTransform(const THtMatrix& M, bool Add) {
  THtCanvas::MatrixTransform(M, Add);
  if (!FContext) return;
  const d2d::TD2D_MATRIX_3X2_F matrix = DXMatrixOf(M);
  // Without Add the matrix replaces the whole transform, earlier scales included. With it, M acts
  // before the current transform, in the same order as in ScaleTransform.
  if (!Add) {
    FContext->SetTransform(matrix);
    return;
  }
  d2d::TD2D_MATRIX_3X2_F current;
  FContext->GetTransform(current);
  FContext->SetTransform(d2d::Matrix3X2F_Multiply(matrix, current));
}

}  // namespace vexo
