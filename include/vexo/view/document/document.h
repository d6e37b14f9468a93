// THtDocument, the root element of a laid-out document: it keys its elements in document order,
// holds the flags that schedule restyling, layout and repaint, and the queue of element events.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtDocument : public TElement {
  VEXO_CLASS_META(THtDocument, TElementClass)

 public:
  // Without a canvas class the default one is used.
  explicit THtDocument(const THtCanvasClass* ACanvasClass = nullptr);
  // Frees the children first, telling nothing to the document that goes.
  ~THtDocument() override;

  // The order-key counter: returns it, then increments it.
  int32_t GenIndex() { return fIndexCounter++; }
  // Keys every element (the document 0) one unit more than the one before it in document order.
  void RecalcIndexes();
  // At least the largest key given to an element of this document; exactly it after
  // RecalcIndexes and after every key given at the document's end.
  int64_t LargestKey() const { return fLargestKey; }
  // Records a key just given; AtEnd: nothing follows it in the document.
  void KeyAssigned(int64_t Key, bool AtEnd);

  // Set from any thread.
  std::atomic<bool> NeedRepaint{false};
  bool NeedRecalc() const { return fNeedRecalc.load(); }
  void SetNeedRecalc(bool Value) { fNeedRecalc.store(Value); }
  bool Changed() const { return fChanged.load(); }
  void SetChanged(bool Value) { fChanged.store(Value); }

  // Restyles the whole document.
  virtual void RecalcStyles() {}

  // The element being dragged and the one being resized by the user; not owned.
  TElement* DragElement = nullptr;
  TElement* SizingElement = nullptr;
  // The element the mouse was last over; not owned.
  TElement* HoverElement() const { return fLastHovered; }
  void SetHoverElement(TElement* Value) { fLastHovered = Value; }

  // The element event queue.
  void AddElementEvent(TElement* E, const String& Event, rtl::TShiftState Shift);
  void ClearElementsEvents() { fElementEvents.clear(); }
  const std::vector<THtElementEvent>& ElementEvents() const { return fElementEvents; }

  // Called once for each element freed while the document lives.
  TElementNotifyEvent OnElementDeleted;
  // Forgets every reference the document holds to E, then calls OnElementDeleted (E). Nothing
  // while the document itself is being freed.
  void NotifyElementDeleted(TElement* E);

  const THtCanvasClass* CanvasClass() const { return fCanvasClass; }

 private:
  const THtCanvasClass* fCanvasClass;
  int32_t fIndexCounter = 0;
  int64_t fLargestKey = 0;
  std::atomic<bool> fNeedRecalc{true};
  std::atomic<bool> fChanged{false};
  bool fTearingDown = false;
  TElement* fLastHovered = nullptr;
  std::vector<THtElementEvent> fElementEvents;
};

}  // namespace vexo
