// Types shared by the drawing model and the logging callbacks.
#pragma once

#include <functional>
#include <utility>

#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"

namespace vexo {

enum THtFontStyle { hfsBold, hfsItalic, hfsUnderline, hfsStrikeOut, hfsLight, hfsUltraLight };
using THtFontStyles = rtl::TSet<THtFontStyle, hfsUltraLight + 1>;

enum THtLogEventType { leInfo, leWarning, leError };
using THtLogEvent = std::function<void(rtl::TObject* Sender, const String& s, THtLogEventType EventType)>;

// Annotates a method with the name under which run-time type information publishes it.
class MethodDesc {
 public:
  explicit MethodDesc(String AName) : Name(std::move(AName)) {}
  String Name;
};

}  // namespace vexo
