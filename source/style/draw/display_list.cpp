/*
 * Keeps recorded drawing commands and replays them on a canvas in the order they were added.
 */
#include "vexo/style/draw/display_list.h"

#include "vexo/rtl/exceptions.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtMetaCanvasRec, rtl::TObject)
VEXO_IMPLEMENT_CLASS(THtMetaList, rtl::TObject)

THtMetaCanvasRec* THtMetaList::Add(std::unique_ptr<THtMetaCanvasRec> ARec) {
  // The list owns the record; the returned pointer survives growth, since only the owning pointers
  // move.
  fRecs.push_back(std::move(ARec));
  return fRecs.back().get();
}

THtMetaCanvasRec& THtMetaList::GetRec(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw rtl::ERangeError("Record index out of range");
  return *fRecs[static_cast<std::size_t>(Index)];
}

void THtMetaList::Play(THtCanvas& ACanvas) const {
  for (const auto& rec : fRecs)
    rec->Draw(ACanvas);
}

}  // namespace vexo
