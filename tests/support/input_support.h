// What input tests share: a host's press, release, click and move on a document, a host control that
// logs the cursors set on it, and a log of the host events raised.
#pragma once

#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/vcl/control.h"
#include "vexo/view/document/document.h"
#include "vexo/view/resources/global_services.h"

namespace vexo::tests {

// An element as the logs name it: its id, else its tag, else "#text"; "document" and "nil".
inline std::string ElementName(const TElement* E) {
  if (!E) return "nil";
  if (E == E->Document) return "document";
  const String id = E->GetAttribute(u"id");
  if (!id.empty()) return rtl::UTF8Encode(id);
  return E->Tag().empty() ? "#text" : rtl::UTF8Encode(E->Tag());
}

// The host's calls, in control pixels; the left button unless told otherwise.
inline void Press(THtDocument& Doc, int32_t X, int32_t Y, rtl::TShiftState Shift = {rtl::ssLeft}) {
  Doc.OnMouseDown(X, Y, true, Shift);
}
inline void Release(THtDocument& Doc, int32_t X, int32_t Y, rtl::TShiftState Shift = {rtl::ssLeft}) {
  Doc.OnMouseDown(X, Y, false, Shift);
}
inline void Click(THtDocument& Doc, int32_t X, int32_t Y, rtl::TShiftState Shift = {rtl::ssLeft}) {
  Press(Doc, X, Y, Shift);
  Release(Doc, X, Y, Shift);
}
inline void Move(THtDocument& Doc, int32_t X, int32_t Y, rtl::TShiftState State = {}) {
  Doc.OnMouseMove(X, Y, State);
}

// While it lives, the host has cleared the script adapter class: documents make no adapter.
class TNoScriptAdapterClass {
 public:
  TNoScriptAdapterClass() : fSaved(HtGlobal()->GetScriptAdapterClass()) {
    HtGlobal()->SetScriptAdapterClass(nullptr);
  }
  ~TNoScriptAdapterClass() { HtGlobal()->SetScriptAdapterClass(fSaved); }
  TNoScriptAdapterClass(const TNoScriptAdapterClass&) = delete;
  TNoScriptAdapterClass& operator=(const TNoScriptAdapterClass&) = delete;

 private:
  CHtScriptAdapter fSaved;
};

class TRecordingControl : public vcl::TControl {
 public:
  TRecordingControl() : vcl::TControl(nullptr) {}
  // Every cursor set on the control, in order.
  std::vector<rtl::TCursor> Cursors;

 protected:
  void WndProc(vcl::TMessage& Message) override {
    if (Message.Msg == vcl::CM_CURSORCHANGED) Cursors.push_back(Cursor());
  }
};

// Assigns the document's input host events, each logging "<event> <element>" (the drag events add
// the point), and counts the repaints asked for.
class THostEventRecorder {
 public:
  explicit THostEventRecorder(THtDocument& Doc) {
    const auto element = [this](const char* Name) {
      return [this, Name](TElement* E) { Events.push_back(std::string(Name) + " " + ElementName(E)); };
    };
    const auto drag = [this](const char* Name) {
      return [this, Name](TElement* E, const rtl::TPoint& P) {
        Events.push_back(std::string(Name) + " " + ElementName(E) + " " + std::to_string(P.X) + "," +
                         std::to_string(P.Y));
      };
    };
    Doc.OnClick = [this](rtl::TObject* Sender) {
      Events.push_back("OnClick " + ElementName(dynamic_cast<TElement*>(Sender)));
    };
    Doc.OnElementEnter = element("OnElementEnter");
    Doc.OnElementExit = element("OnElementExit");
    Doc.OnURLEnter = element("OnURLEnter");
    Doc.OnURLExit = element("OnURLExit");
    Doc.OnElementResizeEnd = element("OnElementResizeEnd");
    Doc.OnElementDeleted = element("OnElementDeleted");
    Doc.OnElementDragEnd = drag("OnElementDragEnd");
    Doc.OnElementDragMoved = drag("OnElementDragMoved");
    Doc.OnRepaint = [this](rtl::TObject*) { ++Repaints; };
  }

  std::vector<std::string> Events;
  int32_t Repaints = 0;
};

}  // namespace vexo::tests
