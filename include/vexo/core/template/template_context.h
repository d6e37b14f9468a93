// The rendering context of templates: the current data node and repetition, and the stack of
// contexts saved by enclosing sections.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/export.h"
#include "vexo/core/xml/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"

namespace vexo {

class VEXO_CORE_API EHtTemplate : public rtl::Exception {
 public:
  using Exception::Exception;
};

class VEXO_CORE_API THtContext : public rtl::TObject {
 public:
  // 0-based index of the current repetition.
  int32_t IndexVar = 0;
  // Repetitions of the innermost repeating section.
  int32_t IndexCount = 0;
  // The current data node; not owned.
  THtXMLNode* Context = nullptr;
};

// Owns the saved contexts.
class VEXO_CORE_API THtContextStack : public rtl::TList {
 public:
  ~THtContextStack() override;

  // Saves CT and makes a copy of it current.
  void Push(std::unique_ptr<THtContext>& CT);
  // Frees CT and makes the last saved context current; EHtTemplate "Pop from empty stack".
  void Pop(std::unique_ptr<THtContext>& CT);
  THtContext* Last() const { return static_cast<THtContext*>(rtl::TList::Last()); }
  // The context saved Level levels out (1: the innermost); rtl::EListError beyond the outermost.
  THtContext* Saved(int32_t Level) const;
  void Clear() override;
};

}  // namespace vexo
