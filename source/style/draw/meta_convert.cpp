/*
 * Decides for each drawing object whether the target canvas can use it directly, and rebuilds it
 * through the target's class objects if not. The test compares class objects by address, so an
 * instance of a derived class counts as foreign and is rebuilt too. References returned by these
 * functions stay valid only while both the source object and Holder live.
 */
#include "style/draw/meta_convert.h"

#include "vexo/style/draw/custom_path.h"

namespace vexo {

const THtCanvasClass& HtCanvasClassOf(const THtCanvas& Canvas) {
  return *Canvas.ClassTypeAs<THtCanvasClass>();
}

const THtBrush& HtBrushFor(const THtBrush& Brush, const THtCanvasClass& Target,
                           std::unique_ptr<THtBrush>& Holder) {
  const THtBrushClass& Class = *Target.BrushClass();
  if (Brush.ClassType() == &Class) return Brush;
  Holder.reset(Class.CreateLike(Brush));
  return *Holder;
}

const THtPen& HtPenFor(const THtPen& Pen, const THtCanvasClass& Target, std::unique_ptr<THtPen>& Holder) {
  const THtPenClass& Class = *Target.PenClass();
  if (Pen.ClassType() == &Class) return Pen;
  Holder.reset(Class.Create(Pen.Color(), Pen.Width()));
  return *Holder;
}

const THtMatrix& HtMatrixFor(const THtMatrix& M, const THtCanvasClass& Target,
                             std::unique_ptr<THtMatrix>& Holder) {
  const THtMatrixClass& Class = *Target.MatrixClass();
  if (M.ClassType() == &Class) return M;
  const THtMatrixData d = HtMatrixDataOf(M);
  Holder.reset(Class.Create(d.m11, d.m12, d.m21, d.m22, d.m31, d.m32));
  return *Holder;
}

String HtPathData(const THtPath& Path) {
  return Path.CustomPath() ? Path.CustomPath()->AsString() : Path.AsString();
}

const THtPath* HtPathFor(const THtPath& Path, const THtCanvasClass& Target,
                         std::unique_ptr<THtPath>& Holder) {
  const THtPathClass& Class = *Target.PathClass();
  if (Path.ClassType() == &Class) return &Path;
  const String Data = HtPathData(Path);
  // Tells the caller to draw nothing or to use a substitute, as THtMetaClipRec does with the
  // bounds.
  if (Data.empty()) return nullptr;
  Holder.reset(Class.Create(Path.ForClip()));
  Holder->Parse(Data, Target.MatrixClass());
  return Holder.get();
}

rtl::TRefPtr<THtImage> HtImageFor(const rtl::TRefPtr<THtImage>& Image, const THtCanvasClass& Target) {
  const THtImageClass& Class = *Target.ImageClass();
  if (Image->ClassType() == &Class || Image->IsMeta()) return Image;
  // The stream is not freed here, since it stays with the image.
  rtl::TStream* Data = Image->GetData();
  if (!Data) return nullptr;
  // Earlier reads may have left the stream anywhere, so it is rewound before its full size is
  // read.
  Data->SetPosition(0);
  rtl::TBytes Bytes(static_cast<std::size_t>(Data->Size()));
  Data->ReadBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  return Class.Create(Bytes);
}

}  // namespace vexo
