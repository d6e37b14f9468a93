// Opacity groups: what a group draws goes to a transparent bitmap beside the scene, laid onto the
// target at the group's opacity when the group ends.
#include <memory>
#include <utility>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/image_attributes.h"

namespace vexo {

bool THtCanvasGP::CanGroup() const {
  return G && G->HasPixels();
}

void THtCanvasGP::BeginGroup() {
  if (!CanGroup()) return;
  const gfx::TBitmap32& target = G->Target();
  auto layer = std::make_unique<gfx::TBitmap32>(target.Width(), target.Height());
  auto graphics = std::make_unique<gdip::TGraphics>(*layer);
  graphics->SetTransform(G->GetTransform());
  graphics->SetSmoothingMode(G->SmoothingMode());
  graphics->SetCompositingMode(G->CompositingMode());
  graphics->SetInterpolationMode(G->InterpolationMode());
  graphics->SetTextRenderingHint(G->TextRenderingHint());
  fGroups.push_back({std::move(layer), std::move(graphics), G});
  G = fGroups.back().Graphics.get();
}

void THtCanvasGP::EndGroup(float Opacity) {
  if (fGroups.empty()) return;
  const TGroup group = std::move(fGroups.back());
  fGroups.pop_back();
  G = group.Outer;
  const auto width = static_cast<float>(group.Layer->Width());
  const auto height = static_cast<float>(group.Layer->Height());
  // The layer holds device pixels: it goes on untransformed, through the target's clip.
  const gdip::TGraphicsState state = G->Save();
  G->ResetTransform();
  gdip::TImageAttributes attributes;
  gdip::TColorMatrix matrix = gdip::IdentityColorMatrix();
  matrix[3][3] = Opacity;
  attributes.SetColorMatrix(matrix);
  const gdip::TBitmap image(*group.Layer);
  G->DrawImage(image, {0, 0, width, height}, {0, 0, width, height}, &attributes);
  G->Restore(state);
}

}  // namespace vexo
