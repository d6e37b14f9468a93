// Display lists: recorded drawing calls that replay onto any canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/refcount.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// One recorded call.
class VEXO_CORE_API THtMetaCanvasRec : public rtl::TObject {
  VEXO_CLASS(THtMetaCanvasRec)

 public:
  virtual void Draw(THtCanvas& Canvas) const = 0;
};

// Reference counted: recorded images and pages share their lists.
class VEXO_CORE_API THtMetaList : public rtl::TInterfacedObject {
  VEXO_CLASS(THtMetaList)

 public:
  // Takes ownership; answers the record.
  THtMetaCanvasRec* Add(std::unique_ptr<THtMetaCanvasRec> ARec);
  int32_t Count() const { return static_cast<int32_t>(fRecs.size()); }
  // 0-based; rtl::ERangeError outside the list.
  THtMetaCanvasRec& GetRec(int32_t Index) const;
  // Replays every record in order.
  void Play(THtCanvas& ACanvas) const;

 private:
  std::vector<std::unique_ptr<THtMetaCanvasRec>> fRecs;
};

}  // namespace vexo
