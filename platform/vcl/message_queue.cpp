/*
 * Holds posted control messages and repaint requests in one process-wide queue until
 * ProcessMessages delivers them in order. The lock covers only work on the queue itself, not the
 * handling of a message, so a handler can post or discard without deadlock.
 */
#include "message_queue.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include "vexo/vcl/control.h"

namespace vexo::vcl {
namespace headless {
namespace {

struct TQueued {
  // Not owned: a control's entries must be discarded before it is freed.
  TControl* Target;
  // Empty: an invalidation.
  std::optional<TMessage> Message;
};

class TMessageQueue {
 public:
  static TMessageQueue& Instance() {
    // C++ makes the first call safe when several threads arrive together.
    static TMessageQueue queue;
    return queue;
  }

  void Push(TQueued Item) {
    std::lock_guard<std::mutex> guard(fLock);
    fItems.push_back(std::move(Item));
  }

  std::optional<TQueued> Pop() {
    std::lock_guard<std::mutex> guard(fLock);
    if (fItems.empty()) return std::nullopt;
    TQueued item = fItems.front();
    fItems.pop_front();
    return item;
  }

  // Other controls' entries keep their order.
  void Discard(const TControl* Target) {
    std::lock_guard<std::mutex> guard(fLock);
    fItems.erase(std::remove_if(fItems.begin(), fItems.end(),
                                [Target](const TQueued& item) { return item.Target == Target; }),
                 fItems.end());
  }

 private:
  std::mutex fLock;
  std::deque<TQueued> fItems;
};

}  // namespace

void PostMessage(TControl* Target, const TMessage& Message) {
  TMessageQueue::Instance().Push({Target, Message});
}

void PostInvalidate(TControl* Target) {
  TMessageQueue::Instance().Push({Target, std::nullopt});
}

void DiscardMessages(const TControl* Target) {
  TMessageQueue::Instance().Discard(Target);
}

}  // namespace headless

// Runs until the queue is empty, so messages that handlers post meanwhile are delivered and
// counted in the same call.
int32_t ProcessMessages() {
  int32_t delivered = 0;
  // One at a time: a handler may free a control whose messages are still waiting.
  while (std::optional<headless::TQueued> item = headless::TMessageQueue::Instance().Pop()) {
    if (item->Message)
      item->Target->Perform(item->Message->Msg, item->Message->WParam, item->Message->LParam);
    else
      item->Target->Invalidate();
    ++delivered;
  }
  return delivered;
}

}  // namespace vexo::vcl
