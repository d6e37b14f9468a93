// The document's element event queue entry and its host events: the callbacks through which a
// document asks its host for URLs, images and parameters and tells it what happened.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"

namespace vexo::vcl {
class TControl;
}  // namespace vexo::vcl

namespace vexo {

// A queued element event. E becomes null when the element is freed before the queue runs; such
// entries are skipped.
struct THtElementEvent {
  TElement* E;
  // The event name without "on".
  String Event;
  rtl::TShiftState Shift;
};

// Sender is the document, or the element for OnClick.
using TNotifyEvent = rtl::TNotifyEvent;
using TElementNotifyEvent = std::function<void(TElement*)>;
// The text of a URL (a style sheet, a script, a frame), asked for Element.
using TGetUrlEvent = std::function<String(THtDocument* Sender, const String& Url, TElement* Element)>;
// The value of a template parameter of a text element.
using THtGetParamEvent = std::function<String(TElement* Element, const String& Param)>;
// The bytes of an image.
using TGetImageEvent = std::function<rtl::TBytes(THtDocument* Sender, const String& Url, TElement* Element)>;
// A ready image; the document owns what it is given.
using TGetImageObject = std::function<THtImage*(THtDocument* Sender, const String& Url, TElement* Element)>;
using THtDragEndEvent = std::function<void(TElement* Element, const rtl::TPoint& Point)>;
using TNewPageEvent = std::function<void(THtDocument* Sender, int32_t Page)>;
using THtTableColumnMoveEvent = std::function<void(TElement* Table, int32_t OldIndex, int32_t NewIndex)>;
// False marks the word misspelled.
using TSpellCheckEvent = std::function<bool(TElement* Element, const String& Word)>;
using THtCreateControlEvent =
    std::function<void(THtDocument* Sender, TElement* Element, vcl::TControl*& Control)>;
using TAfterControlCreated = std::function<void(TElement* AElement, rtl::TObject* AControl)>;
using TAniNotifyEvent = std::function<void(THtDocument* Sender, rtl::TObject* AAnimation)>;
using TAfterImageLoadedEvent = std::function<void(THtImage* Sender)>;

// The host events of a document, all unassigned at first. Each is raised by the part of the
// document that the comment names. OnColorConversion, a plain routine, is the document's own
// property (SetColorConversion), since its weight lists follow it.
struct THtDocumentEvents {
  TNotifyEvent BeforePaint;          // at the start of every paint
  TGetUrlEvent OnGetUrl;             // GetURL
  THtGetParamEvent OnGetParam;       // template parameters of text
  TGetImageEvent OnGetImage;         // image loading
  TGetImageObject OnGetImageObject;  // image loading
  TNotifyEvent OnRepaint;            // Repaint
  TNotifyEvent OnClick;              // after a queued "click" ran
  TElementNotifyEvent OnURLEnter;    // hover over links
  TElementNotifyEvent OnURLExit;
  TElementNotifyEvent OnElementEnter;  // hover over elements
  TElementNotifyEvent OnElementExit;
  TNotifyEvent OnSizeChanged;        // a layout changed the height
  THtDragEndEvent OnElementDragEnd;  // dragging
  THtDragEndEvent OnElementDragMoved;
  TElementNotifyEvent OnElementResizeEnd;  // user resizing
  TNewPageEvent OnNewPage;                 // paging
  THtTableColumnMoveEvent AfterTableColumnMoved;
  TSpellCheckEvent OnSpellCheck;          // text layout
  THtCreateControlEvent OnCreateControl;  // control elements
  TAfterControlCreated AfterControlCreated;
  TAniNotifyEvent OnAnimationEnd;           // DoAnimationEnd
  TElementNotifyEvent OnElementDeleted;     // NotifyElementDeleted
  TAfterImageLoadedEvent AfterImageLoaded;  // the image loader
  TAfterImageLoadedEvent OnImageLoadedFailed;
};

}  // namespace vexo
