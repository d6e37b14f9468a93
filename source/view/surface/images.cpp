/*
 * Keeps a sorted, case-sensitive list of images by URL and holds one reference for each image
 * entry. Every override that adds, replaces or removes an entry pairs the list operation with an
 * acquire or release; objects that are not images, null included, are stored without counting.
 */
#include "vexo/view/surface/images.h"

namespace vexo {
namespace {

void AcquireImage(rtl::TObject* object) {
  if (auto* image = dynamic_cast<THtImage*>(object)) image->_AddRef();
}

void ReleaseImage(rtl::TObject* object) {
  if (auto* image = dynamic_cast<THtImage*>(object)) image->_Release();
}

}  // namespace

THtImages::THtImages() {
  SetCaseSensitive(true);
  SetSorted(true);
}

THtImages::~THtImages() {
  // Needed here: once the base destructor runs, a virtual call no longer reaches this class's
  // Clear, and the references would stay held.
  THtImages::Clear();
}

THtImage* THtImages::FindImage(const String& Url) const {
  int32_t index = 0;
  return Find(Url, index) ? dynamic_cast<THtImage*>(GetObject(index)) : nullptr;
}

int32_t THtImages::AddObject(const String& s, rtl::TObject* object) {
  // The returned index does not tell an added entry from an existing one; the count does.
  const int32_t before = Count();
  const int32_t index = TStringList::AddObject(s, object);
  // A duplicate URL is ignored and its image not kept.
  if (Count() > before) AcquireImage(object);
  return index;
}

void THtImages::InsertObject(int32_t index, const String& s, rtl::TObject* object) {
  TStringList::InsertObject(index, s, object);
  AcquireImage(object);
}

void THtImages::PutObject(int32_t index, rtl::TObject* object) {
  rtl::TObject* old = GetObject(index);
  // Acquired before the old one is released, so putting the same image back cannot drop its count
  // to zero.
  AcquireImage(object);
  TStringList::PutObject(index, object);
  ReleaseImage(old);
}

void THtImages::Delete(int32_t index) {
  rtl::TObject* old = GetObject(index);
  TStringList::Delete(index);
  ReleaseImage(old);
}

void THtImages::Clear() {
  for (int32_t i = 0; i < Count(); ++i)
    ReleaseImage(GetObject(i));
  TStringList::Clear();
}

}  // namespace vexo
