// The background image loader: one thread that fetches the bytes of queued image URLs and hands
// them to the UI thread, which alone writes into images and documents.
//
// Threads and locks:
// - The queue lock guards the queue; the result lock guards the request being served and every
//   document's THtImageLoads. Both are re-entrant; the queue lock is never taken inside the result
//   lock.
// - Host events run on the loader thread outside both locks and must be thread-safe: the document's
//   OnGetImage (as it was when the image was queued), else the global OnGetUrl.
// - Results wait in the document's THtImageLoads. In a program one queued main-thread call per
//   document runs THtDocument::ProcessBackgroundWork; in a library host the document's control is
//   invalidated and its next Draw runs it.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "vexo/rtl/refcount.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/threads.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/image.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// What the loader found for one image: bytes, text (one byte per code unit) or nothing.
struct THtFinishedLoad {
  rtl::TRefPtr<THtImage> Image;
  std::optional<rtl::TBytes> Bytes;
  std::optional<String> Text;
};

// A document's side of its background loads, shared with the loader; under the result lock.
struct THtImageLoads {
  explicit THtImageLoads(THtDocument* ADoc) : Doc(ADoc) {}
  THtDocument* const Doc;
  std::vector<THtFinishedLoad> Finished;
  // Cleared when the document goes: nothing reaches it afterwards.
  bool Alive = true;
  bool HandOverQueued = false;
};

// One pending load, with what the loader thread may read of its document.
struct TImageLoadRec {
  String Url;
  THtDocument* Doc = nullptr;  // handed to the host events; never dereferenced by the loader
  rtl::TRefPtr<THtImage> Image;
  std::shared_ptr<THtImageLoads> Loads;
  TGetImageEvent OnGetImage;
  // The confined local file the URL names, for when no host event answers; may be empty.
  String LocalFileName;
  vcl::TControl* Control = nullptr;
};

class VEXO_VIEW_API THtImageLoader : public rtl::TThread {
 public:
  // Started at once, named "HtImageLoader".
  THtImageLoader();
  // Terminates and waits; the images of requests still queued go back to hisNone.
  ~THtImageLoader() override;

  // UI thread. Nothing once terminated; else Image turns hisLoading and the request is queued.
  void LoadImage(const String& Url, THtDocument* Doc, THtImage* Image);
  // UI thread. Doc's queued requests go (their images hisNone), the one being served is forgotten
  // and Doc's loads are marked gone, so no result and no queued hand-over reaches Doc.
  void Unsubscribe(THtDocument* Doc);
  // Nothing waits in the queue (for any document).
  bool CheckAllLoaded();
  // UI thread: the finished loads of Loads, taken out.
  std::vector<THtFinishedLoad> TakeFinished(THtImageLoads& Loads);

 protected:
  void Execute() override;

 private:
  void Serve(TImageLoadRec& Request);
  void HandOver(const std::shared_ptr<THtImageLoads>& Loads, vcl::TControl* Control);

  rtl::TCriticalSection fQueueLock;
  rtl::TCriticalSection fResultLock;
  std::deque<std::unique_ptr<TImageLoadRec>> fQueue;
  TImageLoadRec* fCurrent = nullptr;
};

// The process-wide loader, made on first use (UI thread).
VEXO_VIEW_API THtImageLoader& HtImageLoader();
// The loader when one runs; null otherwise.
VEXO_VIEW_API THtImageLoader* HtExistingImageLoader();
// Terminates the loader, waits for it and frees it, when it exists.
VEXO_VIEW_API void HtDestroyImageThread();

}  // namespace vexo
