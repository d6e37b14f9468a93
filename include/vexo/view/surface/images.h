// THtImages: a document's images by URL.
#pragma once

#include <cstdint>

#include "vexo/rtl/classes.h"
#include "vexo/style/draw/image.h"
#include "vexo/view/export.h"

namespace vexo {

// Sorted by exact URL (case-sensitive, ordinal); each line's object is the THtImage for it. The list
// holds a reference to every image it is given and releases them as lines go, so an image that no
// global source shares goes with the list.
class VEXO_VIEW_API THtImages : public rtl::TStringList {
 public:
  THtImages();
  ~THtImages() override;
  THtImages(const THtImages&) = delete;
  THtImages& operator=(const THtImages&) = delete;

  // Binary search on the exact URL; null when absent.
  THtImage* FindImage(const String& Url) const;

  int32_t AddObject(const String& s, rtl::TObject* object) override;
  void InsertObject(int32_t index, const String& s, rtl::TObject* object) override;
  void PutObject(int32_t index, rtl::TObject* object) override;
  void Delete(int32_t index) override;
  void Clear() override;
};

}  // namespace vexo
