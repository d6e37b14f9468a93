// THtScriptAdapter, the contract between a document and a script engine: the document hands it the
// scripts of the page and runs element events and script callbacks through it. This base runs
// nothing; a script binding derives from it and is installed as a document's adapter or as the
// class documents make theirs from.
#pragma once

#include <span>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/variant.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/resources/forward.h"

namespace vexo {

// The metaclass of THtScriptAdapter, whose virtual constructor takes nothing, and the class
// reference: a pointer to it.
using THtScriptAdapterClass = rtl::TClassOf<THtScriptAdapter>;
using CHtScriptAdapter = const THtScriptAdapterClass*;

class VEXO_VIEW_API THtScriptAdapter : public rtl::TObject {
  VEXO_CLASS_META(THtScriptAdapter, THtScriptAdapterClass)

 public:
  THtScriptAdapter() = default;

  // The text of a script element (or of the file its "src" names) and its "type".
  virtual void AddScript(const String& Script, const String& ScriptType) {}
  // Called once the page's scripts were added.
  virtual void Compile() {}
  // Forgets every script, before the document gets new content.
  virtual void Clear() {}
  virtual void OnLoad(THtDocument* ADocument) {}
  // Runs the text of an element's "on" + Event attribute. Here only "form." + a name (any case):
  // the notify method of that name published by the owner of the document's control, called with
  // the element; any other text runs nothing.
  virtual void Run(TElement* Element, const String& Event, const String& Script);
  // Makes a host object known to scripts by Name; the adapter does not own it.
  virtual void RegisterObject(const String& Name, rtl::TObject* Value) {}
  // Calls a script function object of the adapter's engine with Params; Null here.
  virtual rtl::Variant RunFunction(TElement* Element, rtl::TObject* Func,
                                   std::span<const rtl::Variant> Params) {
    return rtl::Variant::Null();
  }
};

}  // namespace vexo
