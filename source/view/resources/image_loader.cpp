// The background image loader thread and the process-wide instance.
#include "vexo/view/resources/image_loader.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "vexo/rtl/libraryhost.h"
#include "vexo/vcl/control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/resources/global_services.h"
#include "view/resources/stop_at_exit.h"
#include "view/resources/url_resolver.h"

namespace vexo {
namespace {

// The thread polls its queue, so this is roughly how long a new request may wait when the loader
// is idle.
constexpr auto kIdleSleep = std::chrono::milliseconds(5);

struct TLoaderInstance {
  std::mutex Lock;
  std::unique_ptr<THtImageLoader> Loader;
};

// Never destroyed by a static destructor: the view's finalization, which may run after those,
// still reaches it.
TLoaderInstance& LoaderInstance() {
  static TLoaderInstance& instance = *new TLoaderInstance;
  return instance;
}

// What no host event answered: the confined local file, read as bytes.
THtFinishedLoad Fetch(const TImageLoadRec& Request) {
  THtFinishedLoad result{Request.Image, std::nullopt, std::nullopt};
  // The first source that is set decides: the document's OnGetImage, then the global OnGetUrl,
  // then the local file. An empty answer from a handler does not lead on to the next source; the
  // result just carries neither bytes nor text.
  if (Request.OnGetImage) {
    rtl::TBytes bytes = Request.OnGetImage(Request.Doc, Request.Url, nullptr);
    if (!bytes.empty()) result.Bytes = std::move(bytes);
  } else if (const TGetUrlEvent reader = HtGlobal()->GetOnGetUrl()) {
    String text = reader(Request.Doc, Request.Url, nullptr);
    if (!text.empty()) result.Text = std::move(text);
  } else {
    rtl::TBytes bytes = HtImageFileBytes(Request.LocalFileName);
    if (!bytes.empty()) result.Bytes = std::move(bytes);
  }
  return result;
}

}  // namespace

THtImageLoader::THtImageLoader() {
  Start();
}

THtImageLoader::~THtImageLoader() {
  // The thread has to be finished before the rest: after that nobody adds queued events, which
  // hold a pointer to this object, and fQueue can be read without its lock.
  Terminate();
  WaitFor();
  RemoveQueuedEvents(this);
  // Requests never served would otherwise leave their images marked as loading.
  for (const auto& request : fQueue)
    request->Image->State = hisNone;
}

void THtImageLoader::LoadImage(const String& Url, THtDocument* Doc, THtImage* Image) {
  if (Terminated() || !Doc || !Image) return;
  auto request = std::make_unique<TImageLoadRec>();
  request->Url = Url;
  request->Doc = Doc;
  request->Image = Image;
  request->Loads = Doc->ImageLoads();
  // The handler, file name and control are taken from the document here, on the caller's side, so
  // the loader thread works from the request's own copies.
  request->OnGetImage = Doc->OnGetImage;
  request->LocalFileName = HtLocalFileName(*Doc, Url);
  request->Control = Doc->Control();
  // Marked before queueing, as the thread may pick the request up as soon as it is in the queue.
  Image->State = hisLoading;
  const std::lock_guard lock(fQueueLock);
  fQueue.push_back(std::move(request));
}

// Drops a document's requests in all three places: waiting in the queue, being fetched, and
// finished but not taken. It does not wait for a running fetch; clearing fCurrent makes Serve
// throw the result away.
void THtImageLoader::Unsubscribe(THtDocument* Doc) {
  const std::shared_ptr<THtImageLoads> loads = Doc->ImageLoads();
  {
    const std::lock_guard lock(fQueueLock);
    std::erase_if(fQueue, [&loads](const std::unique_ptr<TImageLoadRec>& request) {
      if (request->Loads != loads) return false;
      request->Image->State = hisNone;
      return true;
    });
  }
  const std::lock_guard lock(fResultLock);
  if (fCurrent && fCurrent->Loads == loads) {
    fCurrent->Image->State = hisNone;
    fCurrent = nullptr;
  }
  loads->Alive = false;
  loads->Finished.clear();
}

bool THtImageLoader::CheckAllLoaded() {
  const std::lock_guard lock(fQueueLock);
  return fQueue.empty();
}

// The flag is cleared under the same lock that empties the list, so a result arriving afterwards
// queues a new hand-over and is not left lying.
std::vector<THtFinishedLoad> THtImageLoader::TakeFinished(THtImageLoads& Loads) {
  const std::lock_guard lock(fResultLock);
  Loads.HandOverQueued = false;
  return std::exchange(Loads.Finished, {});
}

void THtImageLoader::Execute() {
  NameThreadForDebugging("HtImageLoader");
  while (!Terminated()) {
    std::unique_ptr<TImageLoadRec> request;
    {
      const std::lock_guard lock(fQueueLock);
      if (!fQueue.empty()) {
        request = std::move(fQueue.front());
        fQueue.pop_front();
        // Taken while the queue lock is still held, so that Unsubscribe finds a request either in
        // the queue or as the current one, never in between. Code that needs both locks must keep
        // this order.
        const std::lock_guard result(fResultLock);
        fCurrent = request.get();
      }
    }
    if (request) Serve(*request);
    if (Terminated()) break;
    if (request)
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(kIdleSleep);
  }
}

// The fetch runs outside both locks; its result is kept only while the request is still current.
void THtImageLoader::Serve(TImageLoadRec& Request) {
  THtFinishedLoad result;
  try {
    result = Fetch(Request);
  } catch (...) {
    // A fetch that throws counts as one that found nothing; the empty result is still handed over,
    // so the document hears of it.
    result = {Request.Image, std::nullopt, std::nullopt};
  }
  const std::lock_guard lock(fResultLock);
  const bool current = fCurrent == &Request;
  // Cleared on every path, as the request is destroyed at the end of the thread's loop pass and
  // the pointer would dangle.
  fCurrent = nullptr;
  if (!current || !Request.Loads->Alive || Terminated()) return;
  Request.Loads->Finished.push_back(std::move(result));
  HandOver(Request.Loads, Request.Control);
}

// Needs fResultLock held, which guards HandOverQueued. Three results finished before the document
// takes them cause one hand-over, and TakeFinished returns all three.
void THtImageLoader::HandOver(const std::shared_ptr<THtImageLoads>& Loads, vcl::TControl* Control) {
  if (std::exchange(Loads->HandOverQueued, true)) return;
  if (rtl::IsLibrary()) {
    if (Control) Control->InvalidateAsync();
    return;
  }
  // The event shares ownership of the loads, so it can still read Alive after the document has
  // gone.
  Queue(this, [this, loads = Loads] {
    {
      // A document made on another thread takes its results when it is next drawn there; one made
      // here cannot go while this runs.
      const std::lock_guard lock(fResultLock);
      if (!loads->Alive || !loads->Doc->OnUIThread()) return;
    }
    // Called after the lock is released, since TakeFinished takes the same lock.
    loads->Doc->ProcessBackgroundWork();
  });
}

THtImageLoader& HtImageLoader() {
  TLoaderInstance& instance = LoaderInstance();
  const std::lock_guard lock(instance.Lock);
  if (!instance.Loader) {
    detail::StopAtExit(HtDestroyImageThread);
    instance.Loader = std::make_unique<THtImageLoader>();
  }
  return *instance.Loader;
}

THtImageLoader* HtExistingImageLoader() {
  TLoaderInstance& instance = LoaderInstance();
  const std::lock_guard lock(instance.Lock);
  return instance.Loader.get();
}

// The loader stays reachable while it stops, so Repaint sees it terminating.
void HtDestroyImageThread() {
  TLoaderInstance& instance = LoaderInstance();
  THtImageLoader* loader = HtExistingImageLoader();
  if (!loader) return;
  // Stopping and waiting happen without the instance lock, so a handler still running in a fetch
  // can ask for the loader without blocking both threads.
  loader->Terminate();
  loader->WaitFor();
  // Declared before the lock, so the loader is destroyed only after the lock is released.
  std::unique_ptr<THtImageLoader> taken;
  const std::lock_guard lock(instance.Lock);
  taken = std::move(instance.Loader);
}

}  // namespace vexo
